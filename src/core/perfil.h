// Perfil: how long the sections of the world scene's frame loop take. A class
// without instances: desde() before a section, hasta(key, t0) after it, and
// cuadro() once at the start of every frame; every 5 s it prints the average
// time per frame of each key, largest first. Off unless the developer switch
// --perfil turns it on; off, every call costs one test.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

class Perfil {
public:
    Perfil() = delete;

    static constexpr std::int64_t CADA_MS = 5000;

    static void poner_activo(bool si);
    static bool activo() { return _activo; }

    // Monotonic microseconds when on, else 0.
    static std::int64_t desde() { return _activo ? _ahora_us() : 0; }
    // Adds the microseconds since t0 to the key's sum (when on).
    static void hasta(std::string_view clave, std::int64_t t0) {
        if (_activo) _sumar(clave, _ahora_us() - t0);
    }
    // Once per frame, at the start of the loop.
    static void cuadro() {
        if (_activo) _cuadro();
    }

    // The clock in microseconds (tests set their own; empty: the monotonic clock).
    static void poner_reloj(std::function<std::int64_t()> us);
    // Forgets sums, count and the time of the last print.
    static void reiniciar();

private:
    static std::int64_t _ahora_us();
    static void _sumar(std::string_view clave, std::int64_t us);
    static void _cuadro();

    static inline bool _activo = false;
};

}  // namespace velmora
