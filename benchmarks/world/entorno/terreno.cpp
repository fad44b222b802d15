// Ground heights and tile paths on a 256 × 256 map.
//   banco_terreno [--benchmark_filter=...]
// altura is called for every actor, marker and scattered prop, and a path
// search runs on every tap, so both are measured on a full-size map: meadow
// with rock masses, lakes, plant groves, paths and a walled town.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "world/actores/ruta.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::Ruta;
using velmora::Terreno;

namespace {

constexpr int LADO = 256;

std::vector<std::string> mapa_grande() {
    std::vector<std::string> f(LADO, std::string(LADO, '0'));
    auto rect = [&](int x0, int y0, int w, int h, char c) {
        for (int y = y0; y < y0 + h && y < LADO; ++y) {
            for (int x = x0; x < x0 + w && x < LADO; ++x) f[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
        }
    };
    for (int k = 0; k < 24; ++k) {
        const int x = static_cast<int>((k * 97 + 13) % 230), y = static_cast<int>((k * 61 + 29) % 230);
        rect(x, y, 6 + k % 9, 5 + k % 7, k % 3 == 0 ? '2' : (k % 3 == 1 ? '3' : '4'));
    }
    rect(100, 100, 56, 56, '5');  // the town
    rect(100, 100, 56, 1, '8');
    rect(100, 155, 56, 1, '8');
    rect(100, 100, 1, 56, '8');
    rect(155, 100, 1, 50, '8');
    for (int k = 0; k < 6; ++k) rect(106 + k * 8, 110, 3, 3, '6');
    rect(0, 128, LADO, 1, '1');  // a road across
    // Long walls with gaps that make searches go round.
    for (int k = 0; k < 5; ++k) rect(20 + k * 40, 10, 1, 200, '8');
    rect(200, 200, 20, 20, '8');  // a closed yard
    rect(202, 202, 16, 16, '0');
    return f;
}

const Terreno& terreno() {
    static const std::unique_ptr<Terreno> t = [] {
        auto r = std::make_unique<Terreno>();
        r->configurar(apoyo::registro_mapa(mapa_grande()), velmora::Temas::colores(velmora::Temas::tema("meadow")));
        return r;
    }();
    return *t;
}

void BM_Configurar(benchmark::State& s) {
    const motor::Valor mapa = apoyo::registro_mapa(mapa_grande());
    const auto colores = velmora::Temas::colores(velmora::Temas::tema("meadow"));
    Terreno t;
    for (auto _ : s) {
        t.configurar(mapa, colores);
        benchmark::DoNotOptimize(t.roca_alrededor(10, 10));
    }
}
BENCHMARK(BM_Configurar)->Unit(benchmark::kMillisecond);

// One height per tile of the whole map, off the tile centres.
void BM_AlturaMapa(benchmark::State& s) {
    const Terreno& t = terreno();
    for (auto _ : s) {
        float suma = 0.0f;
        for (int z = 0; z < LADO; ++z) {
            for (int x = 0; x < LADO; ++x) suma += t.altura(x + 0.37f, z - 0.21f);
        }
        benchmark::DoNotOptimize(suma);
    }
    s.SetItemsProcessed(s.iterations() * LADO * LADO);
}
BENCHMARK(BM_AlturaMapa)->Unit(benchmark::kMillisecond);

// The hero's walk to the far side of the map, along the bottom of the long
// walls (the search finds the whole way and keeps its first 40 steps).
void BM_RutaLarga(benchmark::State& s) {
    const Terreno& t = terreno();
    std::size_t pasos = 0;
    for (auto _ : s) {
        const Ruta::Camino c = Ruta::buscar(t, {5, 240}, {250, 225});
        pasos = c.size();
        benchmark::DoNotOptimize(c.data());
    }
    s.counters["pasos"] = static_cast<double>(pasos);
}
BENCHMARK(BM_RutaLarga)->Unit(benchmark::kMicrosecond);

// A goal behind the long walls: the search floods the strip beside the
// first wall and gives up at its node limit.
void BM_RutaTrasMuros(benchmark::State& s) {
    const Terreno& t = terreno();
    for (auto _ : s) {
        const Ruta::Camino c = Ruta::buscar(t, {5, 240}, {250, 5});
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_RutaTrasMuros)->Unit(benchmark::kMicrosecond);

// The worst tap: a goal walled in, so the search runs to its node limit.
void BM_RutaSinSalida(benchmark::State& s) {
    const Terreno& t = terreno();
    for (auto _ : s) {
        const Ruta::Camino c = Ruta::buscar(t, {60, 60}, {210, 210});
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_RutaSinSalida)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
