// The duels window at 1280 × 720 on the software GL renderer, as a player
// keeps it open: the Semana tab with three prize boxes and a full top list,
// and the Duelo tab while waiting in the queue (redrawn once a second as the
// wait counts up). Each iteration rebuilds the panel's draw list and renders
// it to the end; the CPU time of one redraw is the figure (goal ≤ 1 ms).
#include <benchmark/benchmark.h>

#include "apoyo/banco_2d.h"
#include "ui/pantallas/duelos.h"

namespace {

using motor::Valor;

constexpr std::int64_t AHORA = 1'800'000'000;

Valor semana_llena() {
    Valor top = Valor::nueva_lista();
    for (int i = 1; i <= 20; i++)
        top.agregar(Valor::de({{"pos", i}, {"id", i}, {"n", "Duelista" + std::to_string(i)},
                               {"pts", 90 - 3 * i}, {"w", 30 - i}, {"l", i}}));
    Valor premios = Valor::nueva_lista();
    for (int i = 0; i < 3; i++)
        premios.agregar(Valor::de({{"items", Valor::lista_de({Valor::de({{"code", "jw_bless"}, {"icon", "jewel"}, {"qty", 3 - i}}),
                                                              Valor::de({{"code", "jw_soul"}, {"icon", "jewel"}, {"qty", 2}})})},
                                   {"gems", 50 - 15 * i},
                                   {"zen", 2'500'000 - 800'000 * i}}));
    return Valor::de({{"semana", 1}, {"fin", AHORA + 3 * 86400 + 5 * 3600}, {"premios", premios}, {"top", top},
                      {"yo", Valor::de({{"pos", 7}, {"pts", 61}, {"w", 19}, {"l", 4}})},
                      {"hoy", Valor::de({{"quedan", 3}, {"tope", 5}})}});
}

void duelos(benchmark::State& st, int solapa) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Duelos p;
    p.reloj_s = [] { return AHORA; };
    p.abrir_duelos(7);
    p.poner(semana_llena());
    p.poner(Valor::de({{"me", Valor::de({{"rating", 1180}, {"wins", 12}, {"losses", 7}, {"rank", 14}, {"streak", 3},
                                         {"bracket", Valor::de({{"type", "level"}, {"min", 60}, {"max", 120}})}})},
                       {"queue", Valor::de({{"since", (AHORA - 95) * 1000}})},
                       {"last", Valor::de({{"at", AHORA - 60}, {"win", 1}, {"opp", "Draven"}, {"delta", 18}})}}));
    p.solapa = solapa;
    for (auto _ : st) b.pintar(p);
    velmora::Pantalla::poner_sonido(nullptr);
}

void BM_DuelosSemana(benchmark::State& st) { duelos(st, velmora::Duelos::SEMANA); }
void BM_DuelosEnLaCola(benchmark::State& st) { duelos(st, velmora::Duelos::DUELO); }
BENCHMARK(BM_DuelosSemana)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuelosEnLaCola)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
