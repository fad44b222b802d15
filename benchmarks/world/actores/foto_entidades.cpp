// Scenario: a crowded field. Each snapshot of the game server lists 200
// monsters of mixed families, 50 other players with looks, 30 drops on the
// ground and 40 events, the actors a little further along than in the last
// one. Measured: a whole snapshot on the main thread, end to end: reading
// the JSON text into a record, the polling service taking it (own record,
// derived signals, foto_nueva), the snapshot actors applying it (pooled
// figures found, targets and speeds updated, looks compared) and the ground
// loot updating its markers. As in a busy fight, a quarter of the monsters
// move from one snapshot to the next and a tenth lose life. Goal: under
// 0.1 ms per snapshot, read and applied (a Release build on an idle machine).
// Another applies a snapshot of 100,000 players (goal: under 100 ms more
// than the crowded field, the figures made over several frames).
// The last benchmark applies 10,000 snapshots and reports how many more
// allocations are alive at the end than after the first hundred (goal: 0).
// The figures are the game's generated models (the build's resource folder).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "core/bus.h"
#include "core/pool.h"
#include "motor/base/arbol.h"
#include "net/ses.h"
#include "world/actores/botin.h"
#include "world/actores/entidades.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

namespace {

std::atomic<long long> g_vivas{0};

}  // namespace

void* operator new(std::size_t n) {
    g_vivas.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_vivas.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_vivas.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

constexpr int MONSTRUOS = 200, JUGADORES = 50, GOTAS = 30, EVENTOS = 40, VARIANTES = 8;
constexpr const char* ESPECIES[] = {"zombie", "goblin", "skeleton", "orc", "bandit", "wraith", "mummy", "demon"};

// The text of snapshot number k: everyone a little further along.
std::string texto_foto(int k) {
    motor::Valor mons = motor::Valor::nueva_lista(), jug = motor::Valor::nueva_lista(),
                 gotas = motor::Valor::nueva_lista(), ev = motor::Valor::nueva_lista();
    for (int i = 0; i < MONSTRUOS; ++i)
        mons.agregar(motor::Valor::de({{"id", 1000 + i},
                                       {"s", ESPECIES[i % 8]},
                                       {"c", ""},
                                       {"n", "Bicho"},
                                       {"lv", 10 + i % 30},
                                       {"x", 20.0 + (i % 20) * 5 + ((i + k) % 4 == 0 ? 0.3 * (k % 3) : 0.0)},
                                       {"y", 20.0 + (i / 20) * 5 + ((i + k) % 4 == 0 ? 0.2 * (k % 2) : 0.0)},
                                       {"hp", (i + k) % 10 == 0 ? 0.9 - 0.01 * (k % 5) : 1.0},
                                       {"sz", 10},
                                       {"a", k}}));
    for (int i = 0; i < JUGADORES; ++i)
        jug.agregar(motor::Valor::de({{"id", 50 + i},
                                      {"n", "Jugador"},
                                      {"c", 1 + i % 7},
                                      {"lv", 100},
                                      {"x", 30.0 + i + 0.4 * (k % 2)},
                                      {"y", 60.0},
                                      {"hp", 1.0},
                                      {"ti", "t_novato"},
                                      {"lk", motor::Valor::de({{"w", "sword"}, {"wt", 3}, {"wc", "#c0c0c0"}})}}));
    for (int i = 0; i < GOTAS; ++i)
        gotas.agregar(motor::Valor::de({{"id", 5000 + i},
                                        {"x", 25 + i},
                                        {"y", 30},
                                        {"n", "Espada"},
                                        {"c", "sw_corta"},
                                        {"k", i % 5 == 0 ? "jewel" : "sword"},
                                        {"q", 1},
                                        {"col", "#ffffff"}}));
    for (int i = 0; i < EVENTOS; ++i)
        ev.agregar(motor::Valor::de({{"t", "hit"}, {"d", motor::Valor::de({{"id", 1000 + i}, {"dmg", 12}})}}));
    motor::Valor f = motor::Valor::de(
        {{"ok", true},
         {"on", 320},
         {"now", 1700000000000LL + k * 400},
         {"since", k},
         {"poll", 400},
         {"me", motor::Valor::de(
                    {{"id", 7}, {"hp", 500}, {"mp", 200}, {"map", "campo"}, {"x", 40}, {"y", 40}, {"level", 80}})},
         {"monsters", mons},
         {"players", jug},
         {"comps", motor::Valor::nueva_lista()},
         {"items", gotas},
         {"events", ev}});
    return f.a_json();
}

struct Campo {
    motor::Arbol arbol;
    velmora::Ses* ses = nullptr;
    velmora::Entidades* ent = nullptr;
    velmora::Botin* botin = nullptr;
    std::vector<std::string> textos;

    Campo() {
        arbol.poner_salir_al_cerrar(false);
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        std::vector<std::string> filas(160, std::string(160, '0'));
        auto* t = arbol.raiz()->crear<velmora::Terreno>();
        t->configurar(apoyo::registro_mapa(filas), velmora::Temas::colores(velmora::Temas::tema("meadow")));
        ent = arbol.raiz()->crear<velmora::Entidades>();
        ent->max_figuras = [] { return 0; };
        ent->preparar(t);
        botin = arbol.raiz()->crear<velmora::Botin>();
        botin->poner_terreno(t);
        botin->poner_iconos([](std::string_view, std::string_view, bool) {
            return std::pair<std::shared_ptr<motor::Textura>, bool>{nullptr, true};
        });
        botin->sonar = [](const std::string&, double) {};
        for (int k = 0; k < VARIANTES; ++k) textos.push_back(texto_foto(k));
    }
    void aplicar(int k) {
        motor::Valor f = motor::Valor::desde_json(textos[static_cast<std::size_t>(k % VARIANTES)]);
        ses->aplicar(f);
        botin->actualizar(f.lista("items"));
    }
};

void BM_FotoDeCampo(benchmark::State& state) {
    Campo c;
    for (int k = 0; k < 30; ++k) {  // the figures made (a few a frame) and dressed once
        c.aplicar(k);
        c.arbol.paso(0.016);
    }
    int k = 0;
    for (auto _ : state) c.aplicar(k++);
    state.counters["actores"] = static_cast<double>(c.ent->cuantas());
}
BENCHMARK(BM_FotoDeCampo)->Unit(benchmark::kMicrosecond);

// The reading of the text alone, to tell it from the rest.
void BM_SoloLeer(benchmark::State& state) {
    const std::string t = texto_foto(1);
    for (auto _ : state) benchmark::DoNotOptimize(motor::Valor::desde_json(t));
}
BENCHMARK(BM_SoloLeer)->Unit(benchmark::kMicrosecond);

// A hostile snapshot: 100,000 players in one list (read off the main thread,
// as the request queue reads a large answer). Measured: the main thread's
// part, the snapshot taken by the polling service and the actors, and the
// frame after it. Goal: under 100 ms more than BM_FotoDeCampo.
void BM_CienMilJugadores(benchmark::State& state) {
    Campo c;
    motor::Valor jug = motor::Valor::nueva_lista();
    for (int i = 0; i < 100000; ++i)
        jug.agregar(motor::Valor::de({{"id", 100 + i},
                                      {"n", "J"},
                                      {"c", 1 + i % 7},
                                      {"x", 20.0 + i % 100},
                                      {"y", 20.0 + i / 1000 % 100},
                                      {"hp", 1.0}}));
    const motor::Valor f = motor::Valor::de({{"now", 1700000000000LL}, {"players", jug}});
    for (auto _ : state) {
        c.ses->aplicar(f);
        c.arbol.paso(0.016);
    }
    state.counters["actores"] = static_cast<double>(c.ent->cuantas());
}
BENCHMARK(BM_CienMilJugadores)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DiezMilFotos(benchmark::State& state) {
    for (auto _ : state) {
        Campo c;
        for (int k = 0; k < 100; ++k) c.aplicar(k);
        const long long antes = g_vivas.load();
        for (int k = 100; k < 10100; ++k) c.aplicar(k);
        state.counters["crecimiento_vivas"] = static_cast<double>(g_vivas.load() - antes);
    }
}
BENCHMARK(BM_DiezMilFotos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
