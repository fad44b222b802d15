// Azar: random number generators. Each instance is a xoshiro256** generator
// seeded through splitmix64, so a seed gives the same sequence on every
// machine, compiler and run (the ranges are computed here, not by the
// standard library's distributions, whose results differ between libraries).
//
// Azar::global() is the generator of the main thread, seeded at random at
// start; code that needs a repeatable sequence keeps an instance of its own.
// An instance is not shared between threads: a worker task makes its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace motor {

class Azar {
public:
    explicit Azar(std::uint64_t semilla = 0) { sembrar(semilla); }

    // The main thread's generator.
    static Azar& global();

    void sembrar(std::uint64_t semilla);
    // Seeds from the system's secure generator (the clock when that fails).
    void aleatorizar();
    std::uint64_t semilla() const { return _semilla; }

    std::uint64_t siguiente();             // 64 random bits
    std::uint32_t entero32() { return static_cast<std::uint32_t>(siguiente() >> 32); }
    // Whole number in [min, max], both included (the ends are swapped if given backwards).
    std::int64_t entero(std::int64_t min, std::int64_t max);
    // Real in [0, 1).
    double real01();
    // Real in [min, max).
    double real(double min, double max) { return min + (max - min) * real01(); }
    // True with probability p.
    bool probabilidad(double p) { return real01() < p; }
    // Index of a list of n (n > 0); 0 for an empty list.
    std::size_t indice(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(entero(0, static_cast<std::int64_t>(n) - 1)); }
    // A random element; the default value for an empty list.
    template <class T>
    T elegir(const std::vector<T>& lista) {
        return lista.empty() ? T() : lista[indice(lista.size())];
    }
    template <class T>
    void barajar(std::vector<T>& lista) {
        for (std::size_t i = lista.size(); i > 1; --i) std::swap(lista[i - 1], lista[indice(i)]);
    }

private:
    std::uint64_t _s[4]{};
    std::uint64_t _semilla = 0;
};

}  // namespace motor
