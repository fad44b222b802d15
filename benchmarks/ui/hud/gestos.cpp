// The gestures wheel opening at 1280×720: the button with its label and the
// six entries springing out along their arc, each with its animated icon and
// label, redrawn at the times of the first 0.3 s after opening (every frame
// at 60 per second). Measures one redraw: the layer's step and its drawing
// list built on the CPU, and the same list also drawn and finished on the
// GPU (offscreen; the software renderer on a machine without one), as a
// player waits for a frame; the counters give vertices and glyphs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "apoyo/banco_2d.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "ui/hud/gestos.h"
#include "ui/marco/estilo.h"

namespace {

constexpr glm::vec2 TAM{1280, 720};

struct Entorno : prueba::Banco2D {
    std::unique_ptr<velmora::Gestos> g;
    int cuadro = 0;

    Entorno() : Banco2D(static_cast<int>(TAM.x), static_cast<int>(TAM.y)) {
        if (!ok) return;
        g = std::make_unique<velmora::Gestos>();
        g->tam_pantalla = [] { return TAM; };
        g->sonar = [](const std::string&, double) {};
    }
    // One frame of the opening: 18 frames of 1/60 s cover its first 0.3 s.
    void construir() {
        if (cuadro++ % 18 == 0) g->poner_abierto(true);
        g->paso(1.0 / 60);
        g->_dibujar_ahora(TAM);
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_RuedaAbriendoLista(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.construir();
        benchmark::DoNotOptimize(e.g->lienzo().lista().vertices.data());
    }
    st.counters["vertices"] = static_cast<double>(e.g->lienzo().lista().vertices.size());
    st.counters["glifos"] = static_cast<double>(e.g->lienzo().lista().glifos.size());
}
BENCHMARK(BM_RuedaAbriendoLista)->Unit(benchmark::kMicrosecond);

void BM_RuedaAbriendoCompleta(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.construir();
        e.dibujar({&e.g->lienzo()});
        glFinish();
    }
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
}
BENCHMARK(BM_RuedaAbriendoCompleta)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
