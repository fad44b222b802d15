// TiempoGpu: how long the GPU took to draw a frame, measured with timer
// queries (GL_TIME_ELAPSED) around everything drawn. Results arrive a few
// frames late and are read without waiting for the GPU; until the first one
// arrives, and where timer queries are missing (GLES without the extension),
// the time is 0. Needs a current GL context for its whole life.
#pragma once
#include <array>
#include <cstdint>

#include "motor/base/vida.h"

namespace motor {

class Bucle;

class TiempoGpu : public ConVida {
public:
    static constexpr int CONSULTAS = 4;  // frames in flight

    TiempoGpu();
    ~TiempoGpu() override;
    TiempoGpu(const TiempoGpu&) = delete;
    TiempoGpu& operator=(const TiempoGpu&) = delete;

    // Whether timer queries work on this context.
    bool disponible() const { return _disponible; }

    // Around the drawing of one frame.
    void empezar();
    void terminar();
    // GPU milliseconds of the latest frame whose result has arrived (0 before).
    double ultimo_ms();

    // Measures every frame of the loop: starts before its first draw callback
    // and ends after its last one.
    void seguir(Bucle& bucle);

private:
    void _recoger();

    bool _disponible = false;
    std::array<unsigned, CONSULTAS> _consultas{};
    std::array<bool, CONSULTAS> _pendiente{};
    int _siguiente = 0;
    bool _midiendo = false;
    double _ultimo_ms = 0.0;
};

}  // namespace motor
