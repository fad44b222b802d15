// Scenario: a crowded field. Each snapshot of the game server lists 200
// monsters of mixed families, 50 other players with looks, 30 drops on the
// ground and 40 blows, the actors a little further along than in the last
// one. As in a busy fight, a quarter of the monsters move from one snapshot
// to the next, a tenth lose life and forty are struck (in the world scene,
// the forty nearest the hero).
//
// BM_FotoEnElMundo measures what the game does with it: the world scene,
// headless, on the offline test map around the hero, takes the snapshot as
// it comes from the request queue (the JSON text read into a record on the
// main thread, then Ses::aplicar and every foto_nueva listener: the snapshot
// actors, the ground loot, the position correction with the blows, numbers
// and hit reactions, the HUD's parts). Between two snapshots one frame runs,
// outside the timing, as long as the poll interval (0.4 s), so hit flashes
// fade and pain clips end as they do in play. Reported: the median of the
// main thread's CPU time per snapshot, read and applied, beside the goal
// (150 µs), and the apply alone. The level is the low one (--calidad=N of
// the scene in BANCO_CALIDAD to choose another), so the figure cap hides
// all but the nearest.
// Another applies a snapshot of 100,000 players (goal: under 100 ms more
// than the crowded field, the figures made over several frames).
// The last benchmark applies 10,000 snapshots and reports how many more
// allocations are alive at the end than after the first hundred (goal: 0).
// The figures are the game's generated models (the build's resource folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "apoyo/datos_propios.h"
#include "apoyo/registro_mapa.h"
#include "apoyo/reloj_hilo.h"
#include "core/arranque/servicios.h"
#include "core/bus.h"
#include "core/pool.h"
#include "motor/base/arbol.h"
#include "net/ses.h"
#include "world/actores/botin.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/mundo.h"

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

// Where a field lies: its corner, the own character's map and place, and
// the block of monsters (rows of 20, 5 m apart) the blows land on.
struct Sitio {
    double ox = 20.0, oy = 20.0, yo_x = 40.0, yo_y = 40.0;
    const char* mapa = "campo";
    int fila = 0, columna = 0, columnas = 20;
    int golpeado(int j) const { return 1000 + (fila + j / columnas) * 20 + columna + j % columnas; }
};

// The text of snapshot number k: everyone a little further along.
std::string texto_foto(int k, const Sitio& sitio = {}) {
    const double ox = sitio.ox, oy = sitio.oy;
    motor::Valor mons = motor::Valor::nueva_lista(), jug = motor::Valor::nueva_lista(),
                 gotas = motor::Valor::nueva_lista(), ev = motor::Valor::nueva_lista();
    for (int i = 0; i < MONSTRUOS; ++i)
        mons.agregar(motor::Valor::de({{"id", 1000 + i},
                                       {"s", ESPECIES[i % 8]},
                                       {"c", ""},
                                       {"n", "Bicho"},
                                       {"lv", 10 + i % 30},
                                       {"x", ox + (i % 20) * 5 + ((i + k) % 4 == 0 ? 0.3 * (k % 3) : 0.0)},
                                       {"y", oy + (i / 20) * 5 + ((i + k) % 4 == 0 ? 0.2 * (k % 2) : 0.0)},
                                       {"hp", (i + k) % 10 == 0 ? 0.9 - 0.01 * (k % 5) : 1.0},
                                       {"sz", 10},
                                       {"a", k}}));
    for (int i = 0; i < JUGADORES; ++i)
        jug.agregar(motor::Valor::de({{"id", 50 + i},
                                      {"n", "Jugador"},
                                      {"c", 1 + i % 7},
                                      {"lv", 100},
                                      {"x", ox + 10.0 + i + 0.4 * (k % 2)},
                                      {"y", oy + 40.0},
                                      {"hp", 1.0},
                                      {"ti", "t_novato"},
                                      {"lk", motor::Valor::de({{"w", "sword"}, {"wt", 3}, {"wc", "#c0c0c0"}})}}));
    for (int i = 0; i < GOTAS; ++i)
        gotas.agregar(motor::Valor::de({{"id", 5000 + i},
                                        {"x", ox + 5.0 + i},
                                        {"y", oy + 10.0},
                                        {"n", "Espada"},
                                        {"c", "sw_corta"},
                                        {"k", i % 5 == 0 ? "jewel" : "sword"},
                                        {"q", 1},
                                        {"col", "#ffffff"}}));
    for (int i = 0; i < EVENTOS; ++i)
        ev.agregar(motor::Valor::de({{"t", "hit"}, {"d", motor::Valor::de({{"id", sitio.golpeado(i)}, {"dmg", 12}})}}));
    motor::Valor f = motor::Valor::de({{"ok", true},
                                       {"on", 320},
                                       {"now", 1700000000000LL + k * 400},
                                       {"since", k},
                                       {"poll", 400},
                                       {"me", motor::Valor::de({{"id", 7},
                                                                {"hp", 500},
                                                                {"mp", 200},
                                                                {"map", sitio.mapa},
                                                                {"x", sitio.yo_x},
                                                                {"y", sitio.yo_y},
                                                                {"level", 80}})},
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

// The world scene as the game runs it offline, without a window: the
// services, the test map built at once, the hero at its start.
struct EnElMundo {
    prueba::DatosPropios datos;  // first: it outlives the tree and whatever saves on the way out
    motor::Arbol arbol;
    velmora::Mundo* m = nullptr;
    velmora::Ses* ses = nullptr;
    std::vector<std::string> textos;

    EnElMundo() {
        arbol.poner_salir_al_cerrar(false);
        velmora::crear_servicios(arbol);
        ses = velmora::Ses::uno();
        velmora::Mundo::Opciones op;
        const char* calidad = std::getenv("BANCO_CALIDAD");
        op.argumentos = {"--prueba", "--fijo", std::string("--calidad=") + (calidad ? calidad : "0")};
        op.exportado = false;
        op.con_vista = false;
        arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
        arbol.paso(0.0);
        m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
        if (!m || m->s.cargando || !m->s.heroe || !ses) return;
        // The field around the hero, on the map in play.
        const glm::vec3 h = m->pos_heroe();
        Sitio sitio;
        sitio.ox = h.x - 48.0;
        sitio.oy = h.z - 22.0;
        sitio.yo_x = h.x;
        sitio.yo_y = h.z;
        sitio.mapa = "prueba";
        // The blows land on the forty monsters nearest the hero, the fight's own.
        sitio.fila = 3;
        sitio.columna = 5;
        sitio.columnas = 10;
        ses->mapa_actual = sitio.mapa;
        for (int k = 0; k < VARIANTES; ++k) textos.push_back(texto_foto(k, sitio));
    }
    bool listo() const { return !textos.empty(); }
    velmora::Entidades* actores() const { return m->actores().actores(); }
    motor::Valor leer(int k) const { return motor::Valor::desde_json(textos[static_cast<std::size_t>(k % VARIANTES)]); }
};

double mediana(std::vector<double> v) {
    if (v.empty()) return 0.0;
    const auto mitad = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mitad, v.end());
    return *mitad;
}

constexpr double META_US = 150.0;
constexpr double INTERVALO_S = 0.4;  // the snapshots' poll interval

void BM_FotoEnElMundo(benchmark::State& state) {
    EnElMundo w;
    if (!w.listo()) {
        state.SkipWithError("the world scene did not build the test map");
        return;
    }
    for (int k = 0; k < 30; ++k) {  // the figures made (a few a frame) and dressed once
        w.ses->aplicar(w.leer(k));
        w.arbol.paso(INTERVALO_S);
    }
    std::vector<double> todo, solo_aplicar;
    int k = 0;
    for (auto _ : state) {
        const double t0 = 1000.0 * prueba::ms_de_hilo();
        motor::Valor f = w.leer(k++);
        const double t1 = 1000.0 * prueba::ms_de_hilo();
        w.ses->aplicar(std::move(f));
        const double t2 = 1000.0 * prueba::ms_de_hilo();
        state.SetIterationTime((t2 - t0) / 1.0e6);
        todo.push_back(t2 - t0);
        solo_aplicar.push_back(t2 - t1);
        w.arbol.paso(INTERVALO_S);
    }
    state.counters["mediana_us"] = mediana(todo);
    state.counters["meta_us"] = META_US;
    state.counters["aplicar_us"] = mediana(solo_aplicar);
    int visibles = 0;
    if (const velmora::Entidades* e = w.actores())
        for (std::int64_t id : e->lista())
            if (const velmora::Figura* f = e->figura(id); f && f->visible()) ++visibles;
    state.counters["actores"] = static_cast<double>(w.actores() ? w.actores()->cuantas() : 0);
    state.counters["visibles"] = visibles;
}
BENCHMARK(BM_FotoEnElMundo)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// The reading of the text alone, to tell it from the rest.
void BM_SoloLeer(benchmark::State& state) {
    const std::string t = texto_foto(1);
    for (auto _ : state) benchmark::DoNotOptimize(motor::Valor::desde_json(t));
}
BENCHMARK(BM_SoloLeer)->Unit(benchmark::kMicrosecond);

// A hostile snapshot: 100,000 players in one list (read off the main thread,
// as the request queue reads a large answer). Measured: the main thread's
// part, the snapshot taken by the polling service and the actors, and the
// frame after it. Goal: under 100 ms more than a crowded snapshot.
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "metas: BM_FotoEnElMundo mediana_us ≤ %.0f (hilo principal, leída y aplicada); "
        "BM_CienMilJugadores < 100 ms más; BM_DiezMilFotos crecimiento_vivas 0\n",
        META_US);
    return 0;
}
