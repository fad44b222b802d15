// The invitation window at 1280 × 720 on the software GL context, as a
// player sees it: with a visit to collect, two prize pictures and the
// collect message running, its reward box glowing (each frame steps the
// window's clock and rebuilds its canvas; one case also hands the lists to
// the 2D renderer). What is measured is the CPU of one redraw; the goal is
// at most 1 ms. A second case leaves the window idle for 10 s of frames with
// nothing to collect and counts the redraws it asked for (goal: none).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "apoyo/banco_2d.h"
#include "ui/pantallas/compartir.h"

namespace {

using motor::Valor;

Valor estado(int cobrar) {
    return Valor::de(
        {{"enlace", "https://velmora.test/i.php?c=V4K7Q"},
         {"codigo", "V4K7Q"},
         {"total", 4},
         {"cobrar", cobrar},
         {"hoy", 1},
         {"dia", 3},
         {"premio", Valor::lista_de({Valor::de({{"code", "jw_bless"}, {"icon", "jewel"}, {"q", 1}, {"name", "Joya"}}),
                                     Valor::de({{"code", "jw_soul"}, {"icon", "jewel"}, {"q", 2}, {"name", "Alma"}})})},
         {"zen", 30000}});
}

// First: a picture load another case left pending would make every panel redraw while it waits.
void BM_CompartirQuietoDiezSegundos(benchmark::State& st) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Compartir c;
    c.abrir();
    Valor d = estado(0);
    d["premio"] = Valor::nueva_lista();
    c.poner(d);
    std::int64_t redibujos = 0, vueltas = 0;
    for (auto _ : st) {
        c._dibujar_ahora({1280, 720});
        for (int i = 0; i < 600; i++) {
            c.paso(1.0 / 60);
            if (c.redibujo_pendiente()) {
                ++redibujos;
                c._dibujar_ahora({1280, 720});
            }
        }
        ++vueltas;
    }
    st.counters["redibujos_en_10s"] = static_cast<double>(redibujos) / static_cast<double>(std::max<std::int64_t>(1, vueltas));
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_CompartirQuietoDiezSegundos)->Unit(benchmark::kMicrosecond);

void BM_CompartirBrillando(benchmark::State& st) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Compartir c;
    c.abrir();
    c.poner(estado(2));
    const bool con_render = st.range(0) == 1;
    for (auto _ : st) {
        c.paso(1.0 / 60);
        c._dibujar_ahora({1280, 720});
        if (con_render) b.dibujar({&c.lienzo()});
        benchmark::DoNotOptimize(c.lienzo());
    }
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_CompartirBrillando)->Arg(0)->Arg(1)->ArgName("con_render")->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
