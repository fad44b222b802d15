/*
 * Gives elapsed time from a steady clock, measured against a start point fixed at static
 * initialisation, and Unix time from the system clock, which may jump when adjusted.
 */
#include "motor/base/reloj.h"

#include <chrono>

namespace motor {
namespace {
using Monotono = std::chrono::steady_clock;
const Monotono::time_point g_inicio = Monotono::now();
}  // namespace

std::int64_t Reloj::us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Monotono::now() - g_inicio).count();
}

// Whole milliseconds, truncated: 1999 µs gives 1.
std::int64_t Reloj::ms() { return us() / 1000; }

std::int64_t Reloj::unix_s() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t Reloj::unix_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace motor
