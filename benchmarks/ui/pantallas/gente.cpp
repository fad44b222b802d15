// The social panels at 1920 × 1080 built into the drawing list on the CPU:
// the clan window's members tab over a clan of 200 members (the leader's
// view, every row's controls), the friends window over 200 friends (half of
// them online, the last-seen texts of the rest), and a party finder refresh
// of 100 players: the answer handed to the panel and the list redrawn.
#include <benchmark/benchmark.h>

#include <string>

#include "apoyo/contexto_gl.h"
#include "motor/base/valor.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/amigos.h"
#include "ui/pantallas/clan_panel.h"
#include "ui/pantallas/grupos.h"

namespace {

using motor::Valor;

// Times three social panels fed with generated people. Each case first calls this function to
// reset the state shared by all screens, then creates its panel, calls usar_grabador before
// opening it, and loops over redraws at one fixed size. The clan and friends cases load their data
// once, while the finder case parses and loads its answer again on every pass. Each case ends by
// clearing the shared sound callback that was set here.
void preparar() {
    auto& gl = prueba::ContextoGL::uno();
    if (gl.ok()) gl.hacer_actual();
    velmora::Estilo::poner_dispositivo({});
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
}

void BM_ClanDe200(benchmark::State& st) {
    preparar();
    Valor socios = Valor::nueva_lista();
    // Member 0 gets id 1 and rk 3, matching the id and rank under "me" below, so the viewer is one
    // of the rows. Members 1 to 5 get rk 2 and the rest 1.
    for (int i = 0; i < 200; i++)
        socios.agregar(Valor::de({{"id", i + 1}, {"n", "Socio" + std::to_string(i)}, {"lv", 100 + i}, {"r", i % 9},
                                  {"rk", i == 0 ? 3 : i < 6 ? 2 : 1}, {"on", i % 3 == 0 ? 1 : 0}}));
    const Valor estado = Valor::de(
        {{"me", Valor::de({{"rank", 3}, {"id", 1}, {"zen", 5000000}})},
         {"colors", Valor::lista_de({"#e0b84f", "#e0743a", "#e04a44", "#4f96e8"})},
         {"clan", Valor::de({{"id", 1}, {"t", "GDA"}, {"n", "Guardia del Alba"}, {"notice", "Cacería a las 21"}})},
         {"members", socios}});
    velmora::ClanPanel p;
    p.usar_grabador();
    p.abrir_con(estado, velmora::ClanPanel::MIEMBROS);
    for (auto _ : st) {
        p._dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(p.botones().data());
    }
    st.counters["botones"] = static_cast<double>(p.botones().size());
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_ClanDe200)->Unit(benchmark::kMicrosecond);

void BM_AmigosDe200(benchmark::State& st) {
    preparar();
    Valor amigos = Valor::nueva_lista();
    // Odd rows are online. Row 0 was last seen 10,000 s before the fixed clock below, about 2 h 46
    // min, and each later row 10 minutes earlier, so row 198 comes to nearly 36 hours. The product
    // i * 600'000 is computed as int and peaks at 119,400,000, well within range.
    for (int i = 0; i < 200; i++)
        amigos.agregar(Valor::de({{"id", i + 1}, {"n", "Amigo" + std::to_string(i)}, {"c", 1 + i % 7},
                                  {"lv", 50 + i}, {"r", i % 4}, {"on", i % 2}, {"map", "umbra"},
                                  {"visto", 1'799'990'000'000 - i * 600'000}}));
    velmora::Amigos p;
    p.usar_grabador();
    // A fixed clock keeps the elapsed times, and so the texts to lay out, the same in every run.
    p.ahora_ms = [] { return std::int64_t{1'800'000'000'000}; };
    p.abrir();
    p.poner(Valor::de({{"amigos", amigos}}));
    for (auto _ : st) {
        p._dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(p.botones().data());
    }
    st.counters["botones"] = static_cast<double>(p.botones().size());
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_AmigosDe200)->Unit(benchmark::kMicrosecond);

void BM_BuscadorDe100(benchmark::State& st) {
    preparar();
    Valor gente = Valor::nueva_lista();
    for (int i = 0; i < 100; i++)
        gente.agregar(Valor::de({{"id", i + 1}, {"n", "Jugador" + std::to_string(i)}, {"c", 1 + i % 7},
                                 {"lv", 10 + i}, {"r", i % 5}, {"map", i % 3 ? "derivud" : "umbra"},
                                 {"pt", i % 4 == 0 ? 3 : 0}, {"lfg", i % 2}}));
    // Serialised once outside the loop, so writing the JSON is not timed but parsing it is.
    const std::string json = Valor::de({{"me", Valor::de({{"lfg", 1}, {"map", "derivud"}})}, {"people", gente},
                                        {"groups", Valor::nueva_lista()}, {"reqs", Valor::nueva_lista()}})
                                 .a_json();
    velmora::Grupos p;
    p.usar_grabador();
    p.abrir_grupos();
    for (auto _ : st) {
        bool ok = false;
        // Every pass parses the same text into a new value, so the time covers parsing, loading
        // and redrawing together.
        p.poner(Valor::desde_json(json, &ok));
        p._dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(p.botones().data());
    }
    st.counters["botones"] = static_cast<double>(p.botones().size());
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_BuscadorDe100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
