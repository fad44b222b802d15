// The game's materials at work, at 1280 x 720 off-screen, in each render
// style (argument 0 realistic, 1 anime):
//   BM_Precalentado: what a player waits for when a world is built: a fresh
//     Arte (shaders read again, no compiled program kept), the warm-up of the
//     theme "meadow" and the first frame that draws it, finished on the GPU.
//   BM_CajasDeRecetas: one frame of 500 boxes, each with a recipe material of
//     the 28 recipes (tints varied, so about 500 materials), lit by the sun with
//     shadows; CPU time of the frame and, as gpu_ms, the GPU's, waiting for the
//     frame to finish. The texture sets are the generated ones of the build's
//     resource folder (con_texturas counts the boxes drawn textured).
//   BM_ParedDeCasa: one frame of a wall of the town's planks filling the view
//     at the low level (no relief, no shadows), as a house near the camera is:
//     argument 0 with the material's own program, 1 with the whole main
//     program; CPU time of all threads (the software renderer's raster
//     threads included) a frame as cpu_todos_ms.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "apoyo/banco_gl.h"
#include "core/acceso_ajustes.h"
#include "core/catalogo/arte.h"
#include "core/quality.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/gpu/sombreador.h"

using namespace velmora;

namespace {

struct Mundo {
    motor::Renderizador3D r;
    std::unique_ptr<motor::VistaTextura> vista;
    motor::Nodo3D raiz{"escena"};
    motor::Camara3D* cam = nullptr;
    motor::Entorno3D ent;
    AjustesEnMemoria ajustes;
    Quality calidad{ajustes, VistaCalidad{}};

    bool iniciar(benchmark::State& st) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!prueba::gl_listo(st)) return false;
        vista = motor::VistaTextura::crear(1280, 720);
        if (!r.iniciar() || !vista) {
            st.SkipWithError("sin renderizador");
            return false;
        }
        calidad.contornos = calidad.texturas = calidad.relieve = true;
        calidad.capas_suelo = 3;
        cam = raiz.crear<motor::Camara3D>("camara");
        cam->mirar_desde({0.0f, 14.0f, 22.0f}, {0.0f, 0.0f, 0.0f});
        auto* sol = raiz.crear<motor::LuzSol>("sol");
        sol->apuntar({-0.4f, -1.0f, -0.3f});
        sol->sombras = true;
        sol->energia = 1.4f;
        ent.ambiente = glm::vec3(0.25f, 0.27f, 0.32f);
        return true;
    }
    std::unique_ptr<Arte> arte(bool anime) {
        Arte::Arranque a;
        a.argumento_anime = anime;
        auto x = std::make_unique<Arte>(ajustes, a);
        x->poner_calidad(&calidad);
        return x;
    }
    void cuadro() {
        r.dibujar_en(*vista, raiz, *cam, ent, {});
        r.esperar_gpu();
    }
};

void BM_Precalentado(benchmark::State& st) {
    Mundo m;
    if (!m.iniciar(st)) return;
    motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
    for (auto _ : st) {
        motor::Sombreador::vaciar_cache();
        auto a = m.arte(st.range(0) == 1);
        auto* padre = m.raiz.crear<motor::Nodo3D>("mundo");
        a->precalentar(padre, "meadow");
        m.cuadro();
        st.PauseTiming();
        m.raiz.soltar(padre);
        st.ResumeTiming();
    }
    motor::poner_gancho_log(nullptr);
}
BENCHMARK(BM_Precalentado)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CajasDeRecetas(benchmark::State& st) {
    Mundo m;
    if (!m.iniciar(st)) return;
    motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
    auto a = m.arte(st.range(0) == 1);
    auto caja = motor::Malla::desde(motor::primitivas::caja(glm::vec3(0.8f)));
    const auto& recetas = Arte::RECETAS();
    int con_texturas = 0;
    for (int i = 0; i < 500; ++i) {
        const MaterialRecipe& rec = recetas[static_cast<std::size_t>(i) % recetas.size()];
        float t = static_cast<float>(i / static_cast<int>(recetas.size())) / 18.0f;
        auto* n = m.raiz.crear<motor::InstanciaMalla>("caja");
        n->poner_malla(caja);
        auto mat = a->mat(rec.nombre, {0.5f + 0.5f * t, 0.8f, 1.0f - 0.5f * t, 1.0f});
        if (auto* ms = dynamic_cast<motor::MaterialShader*>(mat.get()); ms && ms->logico("con_mapas")) ++con_texturas;
        n->poner_material(std::move(mat));
        n->poner_posicion({static_cast<float>(i % 25) * 1.2f - 14.4f, 0.0f, static_cast<float>(i / 25) * 1.2f - 12.0f});
        n->poner_rotacion_euler({0.0f, 0.1f * static_cast<float>(i), 0.0f});
    }
    for (int i = 0; i < 5; ++i) m.cuadro();
    double gpu = 0.0;
    int medidos = 0;
    for (auto _ : st) {
        m.cuadro();
        if (m.r.estadisticas().gpu_ms >= 0.0) {
            gpu += m.r.estadisticas().gpu_ms;
            ++medidos;
        }
    }
    motor::poner_gancho_log(nullptr);
    st.counters["materiales"] = static_cast<double>(a->materiales_en_cache());
    st.counters["con_texturas"] = con_texturas;  // boxes whose recipe drew its generated texture set
    st.counters["llamadas"] = m.r.estadisticas().llamadas;
    st.counters["gpu_ms"] = medidos ? gpu / medidos : -1.0;
}
BENCHMARK(BM_CajasDeRecetas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double cpu_todos_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void BM_ParedDeCasa(benchmark::State& st) {
    Mundo m;
    if (!m.iniciar(st)) return;
    motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
    m.calidad.relieve = false;
    for (motor::Nodo* n : m.raiz.hijos())
        if (auto* sol = dynamic_cast<motor::LuzSol*>(n)) sol->sombras = false;
    auto a = m.arte(false);
    auto mat = a->mat("tablas")->copia_shader();
    if (st.range(0) == 1) {
        mat->poner_regla_defines(nullptr);
        mat->poner_defines("");
    }
    auto* n = m.raiz.crear<motor::InstanciaMalla>("pared");
    n->poner_malla(motor::Malla::desde(motor::primitivas::caja(glm::vec3(40.0f, 40.0f, 1.0f))));
    n->poner_material(mat);
    m.cam->mirar_desde({0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) m.cuadro();
    double cpu = 0.0;
    int cuadros = 0;
    for (auto _ : st) {
        const double t0 = cpu_todos_ms();
        m.cuadro();
        cpu += cpu_todos_ms() - t0;
        ++cuadros;
    }
    motor::poner_gancho_log(nullptr);
    st.counters["cpu_todos_ms"] = cuadros ? cpu / cuadros : 0.0;
}
BENCHMARK(BM_ParedDeCasa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
