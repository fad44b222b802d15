// Particle emitters: 40 emitters of 64 particles each (figure auras: a sphere,
// gravity, orbiting, a scale curve, world space, the emitters moving).
//   BM_ActualizarYConstruir: CPU time of one frame's simulation and instance lists.
//   BM_Cuadro: the same plus drawing them at 1280 x 720 (GL, off-screen).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "apoyo/banco_gl.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/particulas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"

using namespace motor;

namespace {

// Moves a grid of aura emitters and times their frame, first on the CPU alone and then with
// drawing. Escena::cuadro does the whole simulation step for both benchmarks: it shifts each
// emitter, advances its particles and only then builds the instance list, so the list shows the
// new state. Each benchmark runs some frames before its timed loop.
constexpr int EMISORES = 40;
constexpr int PARTICULAS = 64;

AjustesParticulas aura() {
    AjustesParticulas a;
    a.cantidad = PARTICULAS;
    a.vida = 1.6f;
    a.prerun = 1.6f;
    a.forma = FormaEmision::ESFERA;
    a.radio = 0.5f;
    a.dispersion = 180.0f;
    a.velocidad_min = 0.1f;
    a.velocidad_max = 0.2f;
    a.gravedad = {0.0f, 0.3f, 0.0f};
    a.orbita_min = 0.15f;
    a.orbita_max = 0.3f;
    a.tamano = 0.07f;
    a.escala_min = 0.6f;
    // The size grows from nothing to full in the first fifth of the curve and shrinks back to
    // nothing at its end, so particles neither pop in nor vanish at full size.
    a.curva_escala.puntos = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}};
    a.color = {1.0f, 0.8f, 0.3f, 1.0f};
    a.energia = 2.0f;
    return a;
}

struct Escena {
    Nodo3D raiz{"escena"};
    std::vector<EmisorParticulas*> emisores;
    float t = 0.0f;
    Escena() {
        for (int i = 0; i < EMISORES; ++i) {
            auto* e = raiz.crear<EmisorParticulas>("aura");
            e->poner_ajustes(aura());
            // Fixed seeds 1 to 40 give the emitters different particles, yet the same ones on
            // every run.
            e->sembrar(static_cast<std::uint64_t>(i) + 1);
            // Eight columns and five rows, 2 apart: emitter 39 stands at x 7, z 4.
            e->poner_posicion({static_cast<float>(i % 8) * 2.0f - 7.0f, 1.0f, static_cast<float>(i / 8) * 2.0f - 4.0f});
            emisores.push_back(e);
        }
    }
    void cuadro() {
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < emisores.size(); ++i) {
            auto* e = emisores[i];
            glm::vec3 p = e->posicion();
            // The sine is added to the current position, so it acts as a speed. At 60 steps a
            // second the sum sways over about 2.4 units, and adding i puts the emitters out of
            // step.
            e->poner_posicion({p.x + 0.02f * std::sin(t + static_cast<float>(i)), p.y, p.z});
            e->avanzar(1.0 / 60.0);
            e->construir();
        }
    }
};

void BM_ActualizarYConstruir(benchmark::State& st) {
    Escena esc;
    for (int i = 0; i < 10; ++i) esc.cuadro();
    for (auto _ : st) esc.cuadro();
    st.counters["particulas"] = EMISORES * PARTICULAS;
    st.SetItemsProcessed(st.iterations() * EMISORES * PARTICULAS);
}
BENCHMARK(BM_ActualizarYConstruir)->Unit(benchmark::kMicrosecond);

void BM_Cuadro(benchmark::State& st) {
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // gl_listo, which needs the context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!prueba::gl_listo(st)) return;
    Renderizador3D r;
    auto vista = VistaTextura::crear(1280, 720);
    if (!r.iniciar() || !vista) {
        st.SkipWithError("sin renderizador");
        return;
    }
    Escena esc;
    auto* cam = esc.raiz.crear<Camara3D>("camara");
    cam->poner_posicion({0.0f, 6.0f, 12.0f});
    cam->mirar_a({0.0f, 1.0f, 0.0f});
    Entorno3D ent;
    for (int i = 0; i < 5; ++i) {
        esc.cuadro();
        r.dibujar_en(*vista, esc.raiz, *cam, ent, {});
        r.esperar_gpu();
    }
    double gpu = 0.0;
    int medidos = 0;
    for (auto _ : st) {
        esc.cuadro();
        r.dibujar_en(*vista, esc.raiz, *cam, ent, {});
        r.esperar_gpu();
        // A negative gpu_ms means there is no GPU time for the frame. Such frames are left out of
        // both the sum and the count, and if none was measured the counter reads -1.
        if (r.estadisticas().gpu_ms >= 0.0) {
            gpu += r.estadisticas().gpu_ms;
            ++medidos;
        }
    }
    st.counters["llamadas"] = r.estadisticas().llamadas;
    st.counters["gpu_ms"] = medidos ? gpu / medidos : -1.0;
}
BENCHMARK(BM_Cuadro)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
