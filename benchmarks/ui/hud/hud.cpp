// The HUD in a busy fight at 1920×1080: 40 name plates over actors spread
// 8 to 40 units in front of the camera (half of them near enough to show
// their names, one chosen with a speech bubble), 20 floating numbers in the
// air (five of them critical), the own panel with four status chips, the
// target panel, and all 15 action buttons (the mount buttons shown, two
// cool-downs running) with the joystick. Measures one frame of it: the
// HUD's step and every canvas's drawing list built on the CPU, and the same
// lists drawn and finished on the GPU (offscreen), as a player waits for a
// frame; the counters give draw calls, vertices and glyphs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include <glm/geometric.hpp>
#include <string>

#include "apoyo/banco_2d.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/escena3d/camara3d.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/hud/botonera.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/marco/estilo.h"

namespace {

constexpr glm::vec2 TAM{1920, 1080};

struct Entorno : prueba::Banco2D {
    motor::Camara3D cam;
    prueba::ActoresFalsos actores;
    motor::Valor yo;
    std::unique_ptr<velmora::Hud> hud;
    std::unique_ptr<velmora::Botonera> botones;
    std::unique_ptr<velmora::Joystick> joystick;

    Entorno() : Banco2D(static_cast<int>(TAM.x), static_cast<int>(TAM.y)) {
        if (!ok) return;
        cam.mirar_desde({0, 6, 0}, {0, 0, -20});
        for (int i = 0; i < 40; i++) {
            const float d = 8.0f + static_cast<float>(i % 20) * 1.6f;
            const float x = static_cast<float>(i % 8 - 4) * 2.5f;
            auto& a = actores.poner(100 + i, {x, 0, -d}, i % 3 != 0, "Actor " + std::to_string(i), 10 + i,
                                    i % 3 == 0 ? "campeon" : "");
            a.hp = 0.3f + 0.017f * static_cast<float>(i);
        }
        yo = motor::Valor::de({{"id", 7},
                               {"name", "Aria"},
                               {"level", 40},
                               {"hp", 900},
                               {"stats", motor::Valor::de({{"max_hp", 1200}})},
                               {"com", motor::Valor::de({{"ms", 1500000}, {"regen", 3}})},
                               {"pr", 1800},
                               {"buffs", motor::Valor::de({{"dmg", 1'060'000}, {"def", 1'120'000}})},
                               {"buffs_pct", motor::Valor::de({{"dmg", 15}, {"def", 10}})}});
        hud = std::make_unique<velmora::Hud>();
        hud->camara3d = &cam;
        hud->entidades = &actores;
        hud->yo = [this] { return &yo; };
        hud->ahora_srv = [] { return std::int64_t{1'000'000}; };
        hud->objetivo_cambio(105);
        hud->decir_sobre(105, "¡Por aquí no pasás, forastero!", 1e6);
        for (int i = 0; i < 20; i++)
            hud->numero({static_cast<float>(i % 5 - 2), 2.0f, -10.0f - static_cast<float>(i)},
                        std::to_string(100 + 37 * i), i % 4 == 0, i % 7 == 0 ? "recibido" : "normal");
        hud->vida_cambio(900, 1200, 200, 300);
        botones = std::make_unique<velmora::Botonera>();
        botones->poner_oculto("montar", false);
        botones->poner_oculto("golpe_mt", false);
        botones->poner_cantidad("vida", 12);
        botones->enfriar_id("mana", 1e6);
        botones->enfriar_resto(1, 0.6);
        joystick = std::make_unique<velmora::Joystick>();
    }
    void construir() {
        hud->paso(0.0);  // the numbers stay in the air
        hud->capa_cuadro()._dibujar_ahora(TAM);
        hud->capa_fija()._dibujar_ahora(TAM);
        botones->_dibujar_ahora(TAM);
        joystick->_dibujar_ahora(TAM);
    }
    void enviar() {
        dibujar({&hud->capa_fija().lienzo(), &hud->capa_cuadro().lienzo(), &botones->lienzo(), &joystick->lienzo()});
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_HudListas(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.construir();
        benchmark::DoNotOptimize(e.hud->capa_cuadro().lienzo().lista().vertices.data());
    }
    std::size_t v = 0, g = 0;
    for (const motor::Lienzo* l :
         {&e.hud->capa_cuadro().lienzo(), &e.hud->capa_fija().lienzo(), &e.botones->lienzo(), &e.joystick->lienzo()}) {
        v += l->lista().vertices.size();
        g += l->lista().glifos.size();
    }
    // How many of the 40 plates pass the culling (on screen, within 46 units).
    int placas = 0;
    velmora::ActorHud a;
    for (std::size_t i = 0; i < e.actores.cuantos(); i++) {
        e.actores.actor(i, a);
        const glm::vec3 p = a.pos + glm::vec3(0, 1.75f, 0);
        if (e.cam.esta_detras(p) || glm::length(p - e.cam.posicion_global()) > 46) continue;
        const glm::vec2 q = e.cam.proyectar(p, TAM);
        placas += q.x >= -120 && q.x <= TAM.x + 120 && q.y >= -60 && q.y <= TAM.y + 60;
    }
    st.counters["placas"] = placas;
    st.counters["vertices"] = static_cast<double>(v);
    st.counters["glifos"] = static_cast<double>(g);
}
BENCHMARK(BM_HudListas)->Unit(benchmark::kMicrosecond);

void BM_HudCuadroCompleto(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.construir();
        e.enviar();
        glFinish();
    }
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
}
BENCHMARK(BM_HudCuadroCompleto)->Unit(benchmark::kMicrosecond);

// Only the per-frame canvas (what changes every frame during play), built and submitted.
void BM_HudSoloCuadro(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.hud->paso(0.0);
        e.hud->capa_cuadro()._dibujar_ahora(TAM);
        e.dibujar({&e.hud->capa_cuadro().lienzo()});
    }
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
}
BENCHMARK(BM_HudSoloCuadro)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
