// The prize wheel and the events herald at 1920 × 1080, redrawn as a player
// sees them: the wheel of 12 sectors with item pictures turning frame by
// frame through a spin and its glow (each frame steps the spin and rebuilds
// the panel's canvas), and the herald's schedule of ten events rebuilt as
// its clock ticks. What is measured is the CPU of one redraw (the canvas
// the 2D renderer gets); the goal is at most 1 ms for each.
#include <benchmark/benchmark.h>

#include "apoyo/banco_2d.h"
#include "ui/pantallas/heraldo.h"
#include "ui/pantallas/ruleta.h"

namespace {

using motor::Valor;

void BM_RuletaGirando(benchmark::State& st) {
    prueba::Banco2D b;
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Ruleta r;
    Valor sectores = Valor::nueva_lista();
    const char* codigos[] = {"jw_chaos", "jw_bless", "jw_soul", "mt_silla"};
    for (int k = 0; k < 12; k++)
        sectores.agregar(Valor::de({{"zen", k % 2 ? 0 : 1000 * k},
                                    {"item", Valor::de({{"code", codigos[k % 4]}, {"icon", "jewel"}, {"q", 1 + k % 3}})}}));
    r.abrir();
    r.poner(Valor::de({{"sectores", sectores}, {"gratis", 1}}));
    int giros = 0;
    for (auto _ : st) {
        if (!r.girando() && r.brillo() <= 0) {
            r.poner(Valor::de({{"giro", Valor::de({{"i", giros % 12}, {"zen", 1000}})}}));
            giros++;
        }
        r.avanzar(1.0 / 60);
        r._dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(r.lienzo());
    }
    st.counters["giros"] = giros;
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_RuletaGirando)->Unit(benchmark::kMicrosecond);

void BM_HeraldoDiezEventos(benchmark::State& st) {
    prueba::Banco2D b;
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Heraldo h;
    Valor lista = Valor::nueva_lista();
    const std::int64_t t = velmora::Pantalla::ahora();
    for (int i = 0; i < 10; i++)
        lista.agregar(Valor::de(
            {{"code", i % 2 ? "coliseo" : "golden"}, {"type", i % 3 ? "arena" : "invasion"}, {"active", i < 3 ? 1 : 0},
             {"end", t + 600}, {"next", t + 900 * i}, {"maps", Valor::lista_de({"derivud"})}, {"entry_zen", 100000},
             {"top", Valor::lista_de({Valor::de({{"n", "Kaelen"}, {"s", 42}}), Valor::de({{"n", "Nimue"}, {"s", 31}})})}}));
    h.abrir_con("1");
    h.poner(Valor::de({{"now", t}, {"events", lista}}));
    for (auto _ : st) {
        h._dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(h.lienzo());
    }
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_HeraldoDiezEventos)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
