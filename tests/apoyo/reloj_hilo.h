// Clocks the benchmarks read. CLOCK_THREAD_CPUTIME_ID is this thread's CPU
// time, which holds on a busy machine where the wall clock does not: a slice
// timed on the wall clock also counts the time the thread was not running.
// The wall clock is still what a player waits through: `ms_desde`.
#pragma once
#include <time.h>

#include <chrono>

namespace prueba {

// Milliseconds `reloj` reads now.
inline double ms_de(clockid_t reloj) {
    timespec t{};
    clock_gettime(reloj, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// This thread's CPU time, in ms.
inline double ms_de_hilo() { return ms_de(CLOCK_THREAD_CPUTIME_ID); }

// Wall-clock milliseconds since `t0`.
inline double ms_desde(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace prueba
