// The guide's "Dónde cazar" section at 1280 × 720 with a catalogue of 40
// maps and 60 monsters, each monster living on two maps: building the
// section's blocks from the catalogue, as each choice of the section does,
// and redrawing the guide on that section (the CPU of one redraw, pictures
// still loading, as a player sees it on first opening). A third case adds
// the drawing of the lists and waits for the GPU (offscreen).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "apoyo/banco_2d.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/guia_secciones.h"

namespace {

using motor::Valor;

Valor catalogo() {
    Valor mapas = Valor::nueva_lista(), mobs = Valor::nueva_lista();
    for (int i = 0; i < 40; i++)
        mapas.agregar(Valor::de({{"id", "mapa_" + std::to_string(i)},
                                 {"lv", i * 10},
                                 {"rs", i / 20},
                                 {"pn", i % 2},
                                 {"xm", 1.0 + i * 0.05}}));
    for (int i = 0; i < 60; i++) {
        Valor w = Valor::lista_de({Valor::de({{"map", "mapa_" + std::to_string(i % 40)}}),
                                   Valor::de({{"map", "mapa_" + std::to_string((i * 7) % 40)}})});
        mobs.agregar(Valor::de({{"c", "mob_" + std::to_string(i)},
                                {"n", "Bicho " + std::to_string(i)},
                                {"lv", i * 5},
                                {"b", i % 10 == 0 ? 1 : 0},
                                {"fx", Valor::lista_de({i % 3 ? "poison" : "burn"})},
                                {"w", w}}));
    }
    return Valor::de({{"maps", mapas}, {"mobs", mobs}});
}

struct Entorno : prueba::Banco2D {
    std::unique_ptr<velmora::Guia> g;
    Valor cat = catalogo();
    Valor yo = Valor::de({{"class", 1}, {"level", 150}, {"resets", 1}});
    Entorno() : prueba::Banco2D(1280, 720) {
        if (!ok) return;
        g = std::make_unique<velmora::Guia>();
        g->catalogo = [this] { return cat; };
        // No server: every fetched picture stays missing, as while it loads.
        g->imagenes().base = [] { return std::string("http://127.0.0.1:9/"); };
        g->mostrar_bloques(velmora::SeccionesGuia::armar("cazar", cat, yo));
        g->_dibujar_ahora({1280, 720});
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_GuiaCazarArmar(benchmark::State& st) {
    const Valor cat = catalogo();
    const Valor yo = Valor::de({{"class", 1}, {"level", 150}, {"resets", 1}});
    std::size_t n = 0;
    for (auto _ : st) {
        Valor b = velmora::SeccionesGuia::armar("cazar", cat, yo);
        n = b.tam();
        benchmark::DoNotOptimize(b);
    }
    st.counters["bloques"] = static_cast<double>(n);
}
BENCHMARK(BM_GuiaCazarArmar)->Unit(benchmark::kMicrosecond);

void BM_GuiaCazarRedibujo(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) e.g->_dibujar_ahora({1280, 720});
    st.counters["vertices"] = static_cast<double>(e.g->lienzo().lista().vertices.size());
}
BENCHMARK(BM_GuiaCazarRedibujo)->Unit(benchmark::kMicrosecond);

void BM_GuiaCazarCuadroDibujado(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.g->_dibujar_ahora({1280, 720});
        e.dibujar({&e.g->lienzo()});
        glFinish();
    }
}
BENCHMARK(BM_GuiaCazarCuadroDibujado)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
