#include "motor/base/ruido.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace motor {

namespace {

// Skew of the plane onto the square lattice and back (simplex lattice).
constexpr double SESGO = 0.36602540378443864676;     // (√3 − 1) / 2
constexpr double DESESGO = 0.21132486540518711775;   // (3 − √3) / 6

// Falloff radius² of a lattice corner, per kind.
constexpr double RADIO2_SIMPLE = 0.5;
constexpr double RADIO2_SUAVE = 2.0 / 3.0;

// 1 / the largest sum that the corners can reach when every gradient points
// straight at the sample (sup over the cell of Σ (r² − |d|²)⁴ |d|), so that no
// sample leaves −1 … 1. Found by dense sampling of one triangle.
constexpr double NORMA_SIMPLE = 99.2043;
constexpr double NORMA_SUAVE = 18.1223;

constexpr int NUM_GRADIENTES = 24;

struct Gradiente {
    double x, y;
};

// 24 unit directions, 15° apart, none on an axis.
const std::array<Gradiente, NUM_GRADIENTES>& gradientes() {
    static const std::array<Gradiente, NUM_GRADIENTES> tabla = [] {
        std::array<Gradiente, NUM_GRADIENTES> t{};
        const double paso = 2.0 * 3.14159265358979323846 / NUM_GRADIENTES;
        for (int k = 0; k < NUM_GRADIENTES; ++k) {
            const double ang = (k + 0.5) * paso;
            t[static_cast<std::size_t>(k)] = {std::cos(ang), std::sin(ang)};
        }
        return t;
    }();
    return tabla;
}

// Gradient of lattice corner (i, j) for a seed: a 64-bit mix of the three.
const Gradiente& gradiente(std::uint64_t semilla, std::int64_t i, std::int64_t j) {
    std::uint64_t h = semilla ^ (static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL) ^
                      (static_cast<std::uint64_t>(j) * 0xC2B2AE3D27D4EB4FULL);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBULL;
    h ^= h >> 31;
    const std::uint64_t indice = ((h >> 32) * NUM_GRADIENTES) >> 32;
    return gradientes()[static_cast<std::size_t>(indice)];
}

// Contribution of corner (i + a, j + b), (x0, y0) being the sample's offset
// from corner (i, j) in the plane.
inline double esquina(std::uint64_t semilla, std::int64_t i, std::int64_t j, int a, int b,
                      double x0, double y0, double radio2) {
    const double dx = x0 - a + (a + b) * DESESGO;
    const double dy = y0 - b + (a + b) * DESESGO;
    double q = radio2 - dx * dx - dy * dy;
    if (q <= 0.0) return 0.0;
    q *= q;
    const Gradiente& g = gradiente(semilla, i + a, j + b);
    return q * q * (g.x * dx + g.y * dy);
}

}  // namespace

Ruido::Ruido(const AjustesRuido& a) : _a(a) {
    _a.octavas = std::clamp(_a.octavas, 1, MAX_OCTAVAS);
    double amp = 1.0, total = 0.0;
    for (int o = 0; o < _a.octavas; ++o) {
        total += std::fabs(amp);
        amp *= _a.ganancia;
    }
    _escala = total > 0.0 ? 1.0 / total : 1.0;
}

double Ruido::base(TipoRuido tipo, std::int64_t semilla, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0;
    const std::uint64_t s = static_cast<std::uint64_t>(semilla) * 0xD6E8FEB86659FD93ULL;
    const double k = (x + y) * SESGO;
    const double fi = std::floor(x + k), fj = std::floor(y + k);
    // Far outside any sensible world the lattice repeats instead of overflowing.
    const std::int64_t i = static_cast<std::int64_t>(std::fmod(fi, 4294967296.0));
    const std::int64_t j = static_cast<std::int64_t>(std::fmod(fj, 4294967296.0));
    const double xi = x + k - fi, yi = y + k - fj;  // position inside the skewed cell, 0 … 1
    const double t = (xi + yi) * DESESGO;
    const double x0 = xi - t, y0 = yi - t;
    const bool abajo = xi > yi;  // the triangle (0,0) (1,0) (1,1), else (0,0) (0,1) (1,1)

    double v;
    if (tipo == TipoRuido::OPENSIMPLEX2) {
        const double r2 = RADIO2_SIMPLE;
        v = esquina(s, i, j, 0, 0, x0, y0, r2) + esquina(s, i, j, 1, 1, x0, y0, r2) +
            (abajo ? esquina(s, i, j, 1, 0, x0, y0, r2) : esquina(s, i, j, 0, 1, x0, y0, r2));
        v *= NORMA_SIMPLE;
    } else {
        const double r2 = RADIO2_SUAVE;
        v = esquina(s, i, j, 0, 0, x0, y0, r2) + esquina(s, i, j, 1, 1, x0, y0, r2);
        // The triangle's third corner and the far corners of the three
        // triangles that share its edges.
        if (abajo) {
            v += esquina(s, i, j, 1, 0, x0, y0, r2) + esquina(s, i, j, 0, -1, x0, y0, r2) +
                 esquina(s, i, j, 2, 1, x0, y0, r2) + esquina(s, i, j, 0, 1, x0, y0, r2);
        } else {
            v += esquina(s, i, j, 0, 1, x0, y0, r2) + esquina(s, i, j, -1, 0, x0, y0, r2) +
                 esquina(s, i, j, 1, 2, x0, y0, r2) + esquina(s, i, j, 1, 0, x0, y0, r2);
        }
        v *= NORMA_SUAVE;
    }
    return std::clamp(v, -1.0, 1.0);
}

double Ruido::muestra(double x, double y) const {
    double suma = 0.0, amp = 1.0;
    double f = _a.frecuencia;
    for (int o = 0; o < _a.octavas; ++o) {
        suma += amp * base(_a.tipo, _a.semilla + o, x * f, y * f);
        amp *= _a.ganancia;
        f *= _a.lacunaridad;
    }
    return std::clamp(suma * _escala, -1.0, 1.0);
}

}  // namespace motor
