// Cifras: arithmetic on numbers that come from outside (server records,
// settings, files), held to the range of their type instead of overflowing.
// A server may send any 64-bit number as a time or a count; what the client
// adds, subtracts or narrows from it goes through these, so that 2^63 - 1,
// -2^63 or 2^31 give the nearest number the type holds, never a wrapped one
// or undefined behaviour. Pure functions, safe on any thread.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace motor {

// The latest moment the client takes from a server: the last second of the
// year 9999, in Unix seconds and milliseconds. Server times are held to
// 0 .. these where they are read.
inline constexpr std::int64_t MAX_HORA_S = 253'402'300'799;
inline constexpr std::int64_t MAX_HORA_MS = MAX_HORA_S * 1000 + 999;

// a + b and a - b, held to the 64-bit range.
inline std::int64_t sumar_sat(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}
inline std::int64_t restar_sat(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// a × b, held to the 64-bit range.
inline std::int64_t multiplicar_sat(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// v as an int, the nearest one the type holds.
inline int a_int_sat(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A server clock run on: `srv` read at the local tick `desde`, seen at the
// local tick `ahora` (same unit throughout), held to 0 .. year 9999 in ms.
inline std::int64_t hora_corrida(std::int64_t srv, std::int64_t ahora, std::int64_t desde) {
    return std::clamp<std::int64_t>(sumar_sat(srv, restar_sat(ahora, desde)), 0, MAX_HORA_MS);
}

// A server time in seconds or milliseconds, held to 0 .. year 9999.
inline std::int64_t hora_s(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, MAX_HORA_S); }
inline std::int64_t hora_ms(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, MAX_HORA_MS); }

}  // namespace motor
