// Scenario: the largest siege fight the rules allow. 20 monsters alive (a
// boss among them) spread over the field, four stage-3 heroes, eight
// level-10 turrets, a defence on each of the four gates, and the queue of
// delayed hits that all of them keep full; monsters are too tough to die,
// so the load holds for the whole minute. Measured: every 0.1 s step of a
// 60 s fight (600 steps), with the figure sink faked (BM_PasoPelea) and with
// the headless scene's snapshot actors (BM_PasoPeleaEntidades); the counters
// give the median and the worst step in milliseconds (goal: 0.1 and 0.5).
// BM_Armar: laying out the fort and the distance field and building the
// keep's shapes, on a 63×63 and a 256×256 map (goal: 1 and 10 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "apoyo/asedio_mudo.h"
#include "apoyo/registro_mapa.h"
#include "apoyo/reloj_hilo.h"
#include "core/pool.h"
#include "motor/base/arbol.h"
#include "world/actores/entidades.h"
#include "world/asedio/asedio.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using namespace velmora;
using V = motor::Valor;
using prueba::EscenaMuda;
using prueba::FigurasMudas;

namespace {

V fuerte(int lado) {
    const int c = lado / 2, a = c - 12, b = c + 12;
    V gates =
        V::lista_de({V::de({{"side", "n"}}), V::de({{"side", "s"}}), V::de({{"side", "w"}}), V::de({{"side", "e"}})});
    V t = V::nueva_lista();
    for (int i = 0; i < 4; ++i) t.agregar(V::lista_de({0, 0}));
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {c - 4, a}, {c + 4, a}, {c - 4, b}, {c + 4, b}, {a, c - 4}, {a, c + 4}, {b, c - 4}, {b, c + 4}})
        t.agregar(V::lista_de({x, y}));
    return V::de({{"x1", a}, {"y1", a}, {"x2", b}, {"y2", b}, {"gates", gates}, {"towers", t}});
}

V plan() {
    V reglas = V::de({{"sim", V::de({{"roles", V::de({{"jefe", V::de({{"hp", 6.0}})}})}})},
                      {"heroes", V::de({{"guardian", V::nuevo_dic()},
                                        {"arquera", V::de({{"rng", 5.0}})},
                                        {"hechicera", V::de({{"rng", 4.0}, {"area", 1.6}})},
                                        {"sacerdotisa", V::de({{"cura", V::lista_de({0.12, 0.0})}})}})},
                      {"torres", V::de({{"ballesta", V::nuevo_dic()},
                                        {"escarcha", V::de({{"lento", V::lista_de({0.3, 0.02})}})},
                                        {"arcana", V::de({{"area", 1.5}})},
                                        {"sagrada", V::de({{"cura", V::lista_de({0.05, 0.0})}})}})},
                      {"puertas", V::de({{"barricada", V::de({{"hp", V::lista_de({1.0, 0.3})}})},
                                         {"pinchos", V::de({{"dps", V::lista_de({0.4, 0.1})}})},
                                         {"runa", V::de({{"lento", V::lista_de({0.3, 0.0})}})}})}});
    V heroes = V::nueva_lista();
    for (const char* k : {"guardian", "arquera", "hechicera", "sacerdotisa"})
        heroes.agregar(V::de({{"k", k}, {"lv", 30}, {"r", 2}}));
    V torres = V::nueva_lista();
    for (const char* k : {"ballesta", "escarcha", "arcana", "sagrada", "ballesta", "escarcha", "arcana", "sagrada"})
        torres.agregar(V::de({{"k", k}, {"lv", 10}}));
    V puertas = V::lista_de(
        {V::de({{"k", "pinchos"}}), V::de({{"k", "runa"}}), V::de({{"k", "pinchos"}}), V::de({{"k", "runa"}})});
    V orden = V::nueva_lista();
    for (int i = 0; i < 40; ++i) orden.agregar(i == 5 ? 1 : 0);
    return V::de({{"reglas", reglas},
                  {"tipos", V::lista_de({V::de({{"n", "Lobo"}}), V::de({{"rol", "jefe"}, {"n", "Ogro"}})})},
                  {"siguiente", V::de({{"n", 1}, {"jefe", 1}, {"orden", orden}, {"cada_ms", 50}})},
                  {"mejoras", V::de({{"heroes", heroes}, {"torres", torres}, {"puertas", puertas}})}});
}

// A fight of twenty tough monsters; `cada_paso` measures one step in ms.
template <class F>
void pelear(Asedio& a, F&& cada_paso) {
    a.max_figuras = [] { return 25; };
    a.sembrar(3);
    a.armar(V::de({{"w", 63}, {"h", 63}, {"fort", fuerte(63)}}));
    a.poner_plan(plan());
    a.ya();
    // The twenty come out (one a step), then stay: none can die.
    for (int i = 0; i < 30; ++i) {
        a.paso(Asedio::PASO);
        for (SiegeMonster& m : a.s.vivos) m.hp = m.max = 1e15;
    }
    for (int i = 0; i < 600; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        a.cuadro(Asedio::PASO);
        cada_paso(prueba::ms_desde(t0));
        for (SiegeMonster& m : a.s.vivos) m.hp = 1e15;
    }
}

void informar(benchmark::State& st, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    st.counters["mediana_ms"] = ms[ms.size() / 2];
    st.counters["peor_ms"] = ms.back();
}

void BM_PasoPelea(benchmark::State& st) {
    std::vector<double> ms;
    for (auto _ : st) {
        FigurasMudas f;
        EscenaMuda e;
        Asedio a;
        a.figuras = &f;
        a.mundo = &e;
        pelear(a, [&](double x) { ms.push_back(x); });
        st.counters["vivos"] = double(a.s.vivos.size());
    }
    informar(st, ms);
}
BENCHMARK(BM_PasoPelea)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasoPeleaEntidades(benchmark::State& st) {
    std::vector<double> ms;
    for (auto _ : st) {
        motor::Arbol arbol;
        arbol.poner_salir_al_cerrar(false);
        arbol.registrar_global("Pool", std::make_unique<Pool>());
        const V mapa = apoyo::registro_mapa(std::vector<std::string>(63, std::string(63, '0')));
        Terreno* t = arbol.raiz()->crear<Terreno>();
        t->configurar(mapa, Temas::colores(Temas::tema("meadow")));
        Entidades* ent = arbol.raiz()->crear<Entidades>();
        ent->preparar(t);
        EscenaMuda e;
        auto n = std::make_unique<Asedio>();
        n->entidades = ent;
        n->terreno = t;
        n->mundo = &e;
        Asedio* a = static_cast<Asedio*>(arbol.raiz()->agregar(std::move(n)));
        a->poner_proceso(false);
        pelear(*a, [&](double x) { ms.push_back(x); });
    }
    informar(st, ms);
}
BENCHMARK(BM_PasoPeleaEntidades)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Armar(benchmark::State& st) {
    const int lado = int(st.range(0));
    const V mapa = V::de({{"w", lado}, {"h", lado}, {"fort", fuerte(lado)}});
    for (auto _ : st) {
        Asedio a;
        a.armar(mapa);
        benchmark::DoNotOptimize(a.campo().distancias().data());
    }
}
BENCHMARK(BM_Armar)->Arg(63)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
