// casilla_leida: a tile coordinate that came from outside (a server record)
// as a whole number: cut toward zero (or down, with `abajo`), kept within
// ten million tiles either way, and −1 for a value that is not a number, so
// a huge or broken value never overflows an integer. Any thread.
#pragma once
#include <algorithm>
#include <cmath>

namespace velmora {

inline int casilla_leida(double v, bool abajo = false) {
    constexpr double LIMITE = 1.0e7;
    if (std::isnan(v)) return -1;
    v = std::clamp(v, -LIMITE, LIMITE);
    return static_cast<int>(abajo ? std::floor(v) : std::trunc(v));
}

}  // namespace velmora
