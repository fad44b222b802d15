// Reading server answers into records: a 1 MB and a 10 MB answer (a long list
// of monster records, as a crowded map's snapshot or a market listing would
// be) read by Valor::desde_json, and the same bytes read by nlohmann-json into
// its own type, timed side by side in each iteration. `veces` is nlohmann's
// time over Valor's: above 1 Valor reads faster.
//   banco_valor [--benchmark_filter=...]
// Also: a record of 200,000 keys (adding and finding keys must not grow with
// the record's size).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "motor/base/valor.h"

using motor::Valor;

namespace {

std::string respuesta_de(std::size_t bytes) {
    Valor lista = Valor::nueva_lista();
    Valor r = Valor::de({{"ok", true}, {"now", 1700000000000ll}});
    std::size_t tam = 0;
    for (int i = 0; tam < bytes; ++i) {
        Valor m = Valor::de({{"id", 50000 + i},
                             {"kind", "lobo_" + std::to_string(i % 12)},
                             {"x", 3.5 + i % 100},
                             {"y", 7.25 + i / 100.0},
                             {"hp", 100 + (i * 7) % 300},
                             {"st", i % 3 == 0 ? "atk" : "idle"},
                             {"boss", i == 0},
                             {"drops", Valor::lista_de({1, 2, 3})}});
        tam += m.a_json().size() + 1;
        lista.agregar(m);
    }
    r["monsters"] = lista;
    return r.a_json();
}

void BM_RespuestaValorFrenteANlohmann(benchmark::State& st) {
    const std::string texto = respuesta_de(static_cast<std::size_t>(st.range(0)) << 20);
    double valor_s = 0.0, nlohmann_s = 0.0;
    using Reloj = std::chrono::steady_clock;
    for (auto _ : st) {
        auto t0 = Reloj::now();
        bool ok = false;
        Valor v = Valor::desde_json(texto, &ok);
        benchmark::DoNotOptimize(v);
        auto t1 = Reloj::now();
        nlohmann::json j = nlohmann::json::parse(texto, nullptr, false);
        benchmark::DoNotOptimize(j);
        auto t2 = Reloj::now();
        valor_s += std::chrono::duration<double>(t1 - t0).count();
        nlohmann_s += std::chrono::duration<double>(t2 - t1).count();
        if (!ok || j.is_discarded()) st.SkipWithError("no se leyó");
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["valor_ms"] = valor_s / n * 1e3;
    st.counters["nlohmann_ms"] = nlohmann_s / n * 1e3;
    st.counters["veces"] = valor_s > 0.0 ? nlohmann_s / valor_s : 0.0;
    st.counters["MB"] = static_cast<double>(texto.size()) / (1 << 20);
}
BENCHMARK(BM_RespuestaValorFrenteANlohmann)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_RegistroDeMuchasClaves(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    for (auto _ : st) {
        Valor v = Valor::nuevo_dic();
        for (int i = 0; i < n; ++i) v["k" + std::to_string(i)] = i;
        std::int64_t suma = 0;
        for (int i = 0; i < n; i += 7) suma += v.entero("k" + std::to_string(i));
        benchmark::DoNotOptimize(suma);
    }
    st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_RegistroDeMuchasClaves)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
