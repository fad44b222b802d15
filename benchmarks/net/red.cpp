// Snapshot handling and form encoding, the two per-request costs of the
// network layer that run on the main thread.
//   banco_red [--benchmark_filter=...]
// A busy map: 200 monsters, 50 other players and 30 drops on the ground,
// polled several times a second; every tap sends a walk of up to 40 tiles.
// A wide panel answer: two lists of 100,000 records beside 40 other keys,
// handed to a panel that reads its size, its ends and a page of entries: the
// figure is the longest single pump of the queue (a frame's share) while it
// goes through, worker read included in nothing but the wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "core/bus.h"
#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "motor/plataforma/canal_http.h"
#include "net/net.h"
#include "net/ses.h"

using motor::Valor;

namespace {

// Makes server answers in memory and times what the client does with them: reading the text,
// applying a snapshot to the session, encoding a walk and passing a very wide answer through the
// network queue. The snapshot is put together by foto from jugador, and respuesta_ancha makes the
// wide answer. The data is built before the timed loops, and no request is sent. The snapshot
// benchmarks that apply data switch between two versions, while the wide one takes its own times
// around each pump.
Valor jugador(int i, bool propio) {
    Valor p = Valor::de({{"id", 1000 + i},
                         {"name", "Jugador" + std::to_string(i)},
                         {"class", 1 + i % 7},
                         {"level", 10 + i % 90},
                         {"x", 10.5 + i},
                         {"y", 20.25 + i},
                         {"dir", i % 8},
                         {"hp", 400 + i},
                         {"mp", 120},
                         {"look", "h3.c1.p2.b4.s1"},
                         {"clan", "Los del Norte"},
                         {"pk", false},
                         {"anim", "correr"}});
    // Only the player's own record carries these fields, so the 50 records in the players list
    // stay smaller.
    if (propio) {
        p["map"] = "derivud";
        p["exp"] = 123456;
        p["exp_need"] = 200000;
        p["zen"] = 98765;
        p["stats"] = Valor::de({{"max_hp", 800}, {"max_mp", 300}, {"dmg_min", 40}, {"dmg_max", 55}, {"crit", 5}});
    }
    return p;
}

// vuelta stands for the poll number. It changes the hit points, now and since but no ids, so two
// snapshots look like successive polls of one map: from 1 to 2 monster 0 goes from 101 to 102 hp
// and now moves on by 400.
Valor foto(int vuelta) {
    Valor monstruos = Valor::nueva_lista();
    for (int i = 0; i < 200; ++i)
        monstruos.agregar(Valor::de({{"id", 50000 + i},
                                     {"kind", "lobo_" + std::to_string(i % 12)},
                                     {"x", 3.5 + i % 100},
                                     {"y", 7.25 + i / 100.0},
                                     {"hp", 100 + (i * 7 + vuelta) % 300},
                                     {"max_hp", 400},
                                     {"lvl", 12},
                                     {"st", i % 3 == 0 ? "atk" : "idle"},
                                     {"tg", i % 5 == 0 ? 1000 : 0},
                                     {"boss", i == 0}}));
    Valor jugadores = Valor::nueva_lista();
    for (int i = 0; i < 50; ++i) jugadores.agregar(jugador(i, false));
    Valor objetos = Valor::nueva_lista();
    for (int i = 0; i < 30; ++i)
        objetos.agregar(Valor::de({{"id", 90000 + i},
                                   {"item", "espada_" + std::to_string(i)},
                                   {"x", 40 + i},
                                   {"y", 41 + i},
                                   {"q", 1},
                                   {"rare", i % 4},
                                   {"owner", i % 2 ? 1000 : 0}}));
    // The own record has id 1000, the same number that the monsters use in tg and the drops in
    // owner.
    Valor me = jugador(0, true);
    me["hp"] = 400 + vuelta % 50;
    return Valor::de({{"ok", true},
                      {"on", 250},
                      {"now", 1700000000000ll + vuelta * 400},
                      {"since", 4000 + vuelta},
                      {"poll", 400},
                      {"me", me},
                      {"monsters", monstruos},
                      {"players", jugadores},
                      {"comps", Valor::nueva_lista()},
                      {"items", objetos},
                      {"events", Valor::nueva_lista()}});
}

void BM_FotoLeer(benchmark::State& st) {
    std::string texto = foto(1).a_json();
    for (auto _ : st) {
        bool ok = false;
        Valor v = Valor::desde_json(texto, &ok);
        benchmark::DoNotOptimize(v);
    }
    st.counters["bytes"] = static_cast<double>(texto.size());
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * static_cast<std::int64_t>(texto.size()));
}
BENCHMARK(BM_FotoLeer)->Unit(benchmark::kMicrosecond);

// Parse, then the service's own work: `yo`, the clock, the derived events
// and foto_nueva to one listener (as the world scene listens).
void BM_FotoLeerYAplicar(benchmark::State& st) {
    // Two different texts, so that each snapshot applied differs from the one before; repeating a
    // single one could leave few changes to work out. Both are written out before the timing
    // starts.
    std::string textos[2] = {foto(1).a_json(), foto(2).a_json()};
    velmora::Bus bus;
    velmora::Ses ses;
    // The session keeps using this bus, so it must be set before aplicar. Being declared first,
    // the bus is also destroyed last.
    ses.poner_bus(&bus);
    std::size_t vistos = 0;
    // Stands in for a scene that listens: it adds 200 for each snapshot, and the total is used
    // after the loop so the work can't be dropped.
    bus.foto_nueva.conectar([&](const Valor& f) { vistos += f.lista("monsters").tam(); });
    int i = 0;
    for (auto _ : st) {
        // The lowest bit of the counter picks 0, 1, 0, 1 and so on.
        Valor v = Valor::desde_json(textos[i++ & 1]);
        ses.aplicar(v);
    }
    benchmark::DoNotOptimize(vistos);
}
BENCHMARK(BM_FotoLeerYAplicar)->Unit(benchmark::kMicrosecond);

// Leaves out the parsing and the listener: the records are built beforehand, so the loop holds
// little besides aplicar.
void BM_FotoAplicar(benchmark::State& st) {
    Valor fotos[2] = {foto(1), foto(2)};
    velmora::Bus bus;
    velmora::Ses ses;
    ses.poner_bus(&bus);
    int i = 0;
    for (auto _ : st) ses.aplicar(fotos[i++ & 1]);
}
BENCHMARK(BM_FotoAplicar)->Unit(benchmark::kMicrosecond);

void BM_CodificarMarcha40(benchmark::State& st) {
    Valor camino = Valor::nueva_lista();
    // The walk goes one tile in x at each step and one in y at every second step, from 100, 120 to
    // 139, 139.
    for (int i = 0; i < 40; ++i) camino.agregar(Valor::lista_de({100 + i, 120 + i / 2}));
    Valor datos = Valor::de({{"path", camino}, {"client", "a1b2c3d4e5"}, {"char_id", 7}});
    std::size_t largo = 0;
    for (auto _ : st) {
        std::string s = velmora::Net::codificar(datos);
        largo = s.size();
        benchmark::DoNotOptimize(s);
    }
    st.counters["bytes"] = static_cast<double>(largo);
}
BENCHMARK(BM_CodificarMarcha40)->Unit(benchmark::kMicrosecond);

// The refused answer adds a code but keeps both lists, so the two cases carry nearly the same
// amount of data.
Valor respuesta_ancha(bool ok) {
    Valor r = Valor::de({{"ok", ok}});
    if (!ok) r["code"] = "err.ocupado";
    for (int i = 0; i < 40; ++i) r["k" + std::to_string(i)] = i;
    for (const char* nombre : {"items", "ventas"}) {
        Valor l = Valor::nueva_lista();
        for (int i = 0; i < 100000; ++i)
            l.agregar(Valor::de({{"id", i},
                                 {"name", "Objeto " + std::to_string(i)},
                                 {"price", 100 + i % 900},
                                 {"qty", i % 7},
                                 {"tags", Valor::lista_de({"a", "b"})},
                                 {"opt", Valor::de({{"lvl", i % 400}, {"exc", i % 3 == 0}})}}));
        r[nombre] = l;
    }
    return r;
}

// Times the longest single stretch on the calling thread, not the total, since one long pump is
// what would make a frame late. Argument 1 sends an accepted answer and 0 a refused one.
void BM_RespuestaAnchaPeorBombeo(benchmark::State& st) {
    const bool ok = st.range(0) != 0;
    const std::string texto = respuesta_ancha(ok).a_json();
    velmora::Bus bus;
    velmora::Net net;
    net.poner_bus(&bus);
    // An empty hook swallows log lines so that writing them doesn't enter the times. It is removed
    // after the loop.
    motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
    double peor_ms = 0.0;
    for (auto _ : st) {
        bool llego = false;
        std::int64_t leido = 0;
        // The clock starts before the body is copied, so the first stretch holds that copy as well
        // as the call that hands the answer over.
        auto t0 = std::chrono::steady_clock::now();
        motor::RespuestaHttp r;
        r.cuerpo = texto;
        r.estado = 200;
        // The callback refers to variables of this iteration. The loop below doesn't end until it
        // has run, so they are still alive when it writes to them.
        net.manejar_respuesta("api/tienda.php", std::move(r), [&](bool, const velmora::ApiReply& v) {
            llego = true;
            // Touches the answer as a panel would: the size, both ends and the first 50 names. The
            // last index is the size minus one, so the list must not be empty; here the ends have
            // ids 0 and 99999.
            Valor l = v.lista("items");
            leido = static_cast<std::int64_t>(l.tam()) + l.en(0).entero("id") + l.en(l.tam() - 1).entero("id") +
                    v.entero("k39");
            for (std::size_t i = 0; i < 50; ++i) leido += static_cast<std::int64_t>(l.en(i).texto("name").size());
        });
        double peor = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        while (!llego) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Taken again after the sleep, so the wait for the worker is not counted and each pump
            // is measured alone.
            t0 = std::chrono::steady_clock::now();
            net.bombear();
            peor = std::max(peor, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        benchmark::DoNotOptimize(leido);
        // This time is in seconds and replaces the library's own measure. The library averages it
        // over the iterations, while peor_ms keeps the worst of them all.
        st.SetIterationTime(peor);
        peor_ms = std::max(peor_ms, peor * 1000.0);
    }
    motor::poner_gancho_log(nullptr);
    st.counters["peor_ms"] = peor_ms;
    st.counters["MB"] = static_cast<double>(texto.size()) / (1 << 20);
}
// The count is fixed because, with manual time, the library would repeat until these short
// stretches added up to its minimum, and each costs a full read of the answer.
BENCHMARK(BM_RespuestaAnchaPeorBombeo)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
