// casilla_leida: a tile coordinate that came from outside (a server record)
// as a whole number: cut toward zero (or down, with `abajo`), kept within
// ten million tiles either way, and −1 for a value that is not a number, so
// a huge or broken value never overflows an integer. Any thread.
#pragma once
#include <algorithm>
#include <cmath>

namespace velmora {

inline constexpr double LIMITE_LEIDO = 1.0e7;

inline int casilla_leida(double v, bool abajo = false) {
    constexpr double LIMITE = LIMITE_LEIDO;
    if (std::isnan(v)) return -1;
    v = std::clamp(v, -LIMITE, LIMITE);
    return static_cast<int>(abajo ? std::floor(v) : std::trunc(v));
}

// A world position (x or z, in tiles) from outside, kept real: within the
// same ten million tiles, and `si_no` for a value that is not a number.
inline double posicion_leida(double v, double si_no = 0.0) {
    if (std::isnan(v)) return si_no;
    return std::clamp(v, -LIMITE_LEIDO, LIMITE_LEIDO);
}

}  // namespace velmora
