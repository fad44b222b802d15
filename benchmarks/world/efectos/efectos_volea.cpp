// Scenario: a volley of 20 powers in view. Twenty casters in a row each cast
// a power with signature extras (summons, falling beams, orbs, rains, claws,
// sigils), fly a projectile and strike a target 6 units ahead; a new volley
// starts every 40 frames, so the pool of 170 layers stays full and its
// oldest layers are reused. Measured: the CPU time of the effects' update
// with the volleys' starts (per frame, at 60 frames a second), the CPU time of
// the draw submission (collecting the render queue), and the whole frame drawn
// offscreen at 1280x720 on the software renderer at each graphics level, with
// its draw calls. Uses the build's own resources (the effect shader and the
// generated fa_* models).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <memory>

#include "apoyo/banco_gl.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "world/efectos/efectos.h"
#include "world/efectos/invocaciones.h"

using namespace velmora;

namespace {

constexpr int PODERES = 20;
constexpr int CADA = 40;
constexpr double DT = 1.0 / 60.0;

const std::array<const char*, PODERES> IDS = {"s_requiem",  "m_hundred", "l_emperor", "k_sun",     "w_prism",
                                              "a_moon",     "g_blades",  "s_drain",   "m_tiger",   "w_cosmos",
                                              "k_judgment", "a_stars",   "g_runes",   "s_swarm",   "l_legion",
                                              "m_heaven",   "w_comet",   "a_hunt",    "g_eclipse", "l_meteor"};
const std::array<const char*, 5> FX = {"fire", "thunder", "holy", "nova", "curse"};

struct Volea {
    motor::Arbol arbol;
    Efectos* fx = nullptr;
    int cuadro = 0;

    explicit Volea(int nivel) {
        fx = static_cast<Efectos*>(arbol.raiz()->agregar(std::make_unique<Efectos>()));
        fx->poner_nivel(nivel);
        fx->precalentar(6);
        fx->sembrar(1);
    }
    void lanzar() {
        for (int i = 0; i < PODERES; ++i) {
            const glm::vec3 desde((static_cast<float>(i) - 9.5f) * 1.3f, 0.0f, 0.0f);
            const glm::vec3 hasta = desde + glm::vec3(0.0f, 0.0f, -6.0f);
            const char* f = FX[static_cast<std::size_t>(i) % FX.size()];
            fx->poder_lanzado(IDS[static_cast<std::size_t>(i)], 1, desde, {0, 0, -1}, f, hasta);
            const float llega = fx->proyectil(f, desde + glm::vec3(0, 1, 0), hasta + glm::vec3(0, 1, 0));
            fx->poder_impacto(IDS[static_cast<std::size_t>(i)], 1, f, hasta, 1.0f, hasta - desde, llega, true);
        }
    }
    // One frame of the effects: a volley every CADA frames, then the update.
    void paso() {
        if (cuadro++ % CADA == 0) lanzar();
        fx->avanzar(DT);
    }
};

void BM_VoleaActualizar(benchmark::State& st) {
    Volea v(static_cast<int>(st.range(0)));
    for (int i = 0; i < CADA * 2; ++i) v.paso();
    for (auto _ : st) v.paso();
    st.counters["capas"] = static_cast<double>(v.fx->capas_vivas().size());
    st.counters["nivel"] = static_cast<double>(st.range(0));
}
BENCHMARK(BM_VoleaActualizar)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_VoleaEnvio(benchmark::State& st) {
    Volea v(Efectos::ALTA);
    for (int i = 0; i < CADA + 8; ++i) v.paso();
    motor::ColaRender cola;
    for (auto _ : st) {
        cola.vaciar();
        v.fx->recorrer([&](motor::Nodo& x) {
            if (!x.visible_en_arbol()) return;
            if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(&x)) mi->recolectar(cola);
        });
        benchmark::DoNotOptimize(cola.elementos().data());
    }
    st.counters["elementos"] = static_cast<double>(cola.elementos().size());
}
BENCHMARK(BM_VoleaEnvio)->Unit(benchmark::kMicrosecond);

void BM_VoleaCuadro(benchmark::State& st) {
    if (!prueba::gl_listo(st)) return;
    motor::Renderizador3D r;
    if (!r.iniciar()) {
        st.SkipWithError("sin renderizador");
        return;
    }
    Volea v(static_cast<int>(st.range(0)));
    auto* cam = v.fx->crear<motor::Camara3D>("camara");
    cam->mirar_desde({0, 7, 11}, {0, 0.5f, -3});
    v.fx->poner_camara(cam);
    auto vista = motor::VistaTextura::crear(1280, 720);
    motor::Entorno3D ent;
    ent.color_fondo = {0.05f, 0.06f, 0.08f};
    // Warm-up: every variant compiled, the pool full.
    for (int i = 0; i < CADA + 10; ++i) {
        v.paso();
        r.dibujar_en(*vista, *v.arbol.raiz(), *cam, ent, {});
    }
    glFinish();
    for (auto _ : st) {
        v.paso();
        r.dibujar_en(*vista, *v.arbol.raiz(), *cam, ent, {});
        glFinish();
    }
    st.counters["llamadas"] = r.estadisticas().llamadas;
    st.counters["cpu_render_ms"] = r.estadisticas().cpu_ms;
    st.counters["nivel"] = static_cast<double>(st.range(0));
}
BENCHMARK(BM_VoleaCuadro)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
