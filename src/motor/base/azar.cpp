/*
 * Turns a seed into a stream of 64-bit numbers and shapes them into integers and reals. The state
 * lives in _s: sembrar fills it and each draw through siguiente changes it, so the order of calls
 * decides the results.
 */
#include "motor/base/azar.h"

#include <openssl/rand.h>

#include <cstdint>
#include <utility>

#include "motor/base/reloj.h"

namespace motor {
namespace {

std::uint64_t rotar(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Advances x, so successive calls give four different words: the state is never all zeros, which
// would make siguiente return 0 for ever.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Azar& Azar::global() {
    static Azar instancia = [] {
        Azar a;
        a.aleatorizar();
        return a;
    }();
    return instancia;
}

void Azar::sembrar(std::uint64_t semilla) {
    _semilla = semilla;
    std::uint64_t x = semilla;
    for (auto& s : _s) s = splitmix(x);
}

void Azar::aleatorizar() {
    std::uint64_t s = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&s), sizeof s) != 1)
        s = static_cast<std::uint64_t>(Reloj::unix_ms()) ^ static_cast<std::uint64_t>(Reloj::us()) << 20;
    sembrar(s);
}

std::uint64_t Azar::siguiente() {
    const std::uint64_t r = rotar(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotar(_s[3], 45);
    return r;
}

std::int64_t Azar::entero(std::int64_t min, std::int64_t max) {
    if (min > max) std::swap(min, max);
    const std::uint64_t rango = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    // Here n would wrap to 0 and the remainder below would divide by zero.
    if (rango == UINT64_MAX) return static_cast<std::int64_t>(siguiente());
    const std::uint64_t n = rango + 1;
    // Rejection of the short last stretch keeps every value equally likely.
    const std::uint64_t limite = UINT64_MAX - (UINT64_MAX % n);
    std::uint64_t x;
    do x = siguiente();
    while (x >= limite);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + x % n);
}

// The top 53 bits fit a double exactly; the largest result is 1 - 2^-53, never 1.
double Azar::real01() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }

}  // namespace motor
