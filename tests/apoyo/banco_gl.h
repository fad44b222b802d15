// The benchmarks' way to the tests' hidden GL context: gl_listo() makes it
// current, or, without one, skips the benchmark with "sin contexto GL" and
// returns false.
#pragma once
#include <benchmark/benchmark.h>

#include "apoyo/contexto_gl.h"

namespace prueba {

inline bool gl_listo(benchmark::State& st) {
    auto& c = ContextoGL::uno();
    if (!c.ok()) {
        st.SkipWithError("sin contexto GL");
        return false;
    }
    c.hacer_actual();
    return true;
}

}  // namespace prueba
