// The progression panels at 1280 × 720 on the software GL renderer, as a
// player keeps them open: the tasks window's Hoy and Temporada tabs (redrawn
// about twelve times a second while shown, so each redraw must stay well
// under 1 ms of CPU), the evolution window's Demonio tab (redrawn every
// frame for its pulsing picture, goal under 1 ms), and a hidden tasks window
// stepped every frame (goal: no redraw, next to nothing). Each iteration
// rebuilds the panel's draw list and renders it; the CPU time is the figure.
#include <benchmark/benchmark.h>

#include "apoyo/banco_2d.h"
#include "ui/pantallas/evolucion.h"
#include "ui/pantallas/tareas.h"
#include "world/mundo/tareas_mundo.h"

namespace {


motor::Valor temporada_llena() {
    motor::Valor esc = motor::Valor::nueva_lista();
    for (int i = 1; i <= 30; i++)
        esc.agregar(motor::Valor::lista_de({motor::Valor::de({{"zen", 1000 * i}}), motor::Valor::de({{"gems", i}})}));
    motor::Valor d = velmora::TareasMundo::muestra(1'800'000'000);
    d["temporada"]["esc"] = esc;
    return d;
}

void tareas(benchmark::State& st, int solapa) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Tareas p;
    p.reloj_srv = [] { return std::int64_t{1'800'000'000}; };
    p.abrir();
    p.poner(temporada_llena());
    p.ir_a_solapa(solapa);
    for (auto _ : st) b.pintar(p);
    velmora::Pantalla::poner_sonido(nullptr);
}

void BM_TareasHoy(benchmark::State& st) { tareas(st, velmora::Tareas::HOY); }
void BM_TareasTemporada(benchmark::State& st) { tareas(st, velmora::Tareas::TEMPORADA); }

void BM_EvolucionDemonio(benchmark::State& st) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Evolucion p;
    p.abrir();
    p.poner(motor::Valor::nuevo_dic());
    motor::Valor pide = motor::Valor::nueva_lista();
    for (int i = 0; i < 4; i++)
        pide.agregar(motor::Valor::de({{"code", "dm_sangre"}, {"name", "Sangre"}, {"tengo", i}, {"qty", 3}}));
    p.poner_capas(motor::Valor::de({{"demonio", motor::Valor::de({{"code", "wg_demonio"}, {"zen", 1000}, {"pide", pide}})},
                                    {"zen_tengo", 500}}));
    p.ir_a_solapa(velmora::Evolucion::DEMONIO);
    for (auto _ : st) b.pintar(p);
    velmora::Pantalla::poner_sonido(nullptr);
}

void BM_TareasEscondida(benchmark::State& st) {
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Tareas p;
    p.poner(temporada_llena());
    const int antes = p.redibujos();
    for (auto _ : st) p.paso(1.0 / 60);
    st.counters["redibujos"] = p.redibujos() - antes;
    velmora::Pantalla::poner_sonido(nullptr);
}

BENCHMARK(BM_TareasHoy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TareasTemporada)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvolucionDemonio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TareasEscondida)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();
