// Ruido: 2D gradient noise on the simplex lattice, with a fractal sum.
//
// Two kinds:
//   OPENSIMPLEX2   each point feels the three corners of its triangle
//                  (falloff radius² 1/2); cheaper, a little more grainy.
//   OPENSIMPLEX2S  each point also feels the far corners of the neighbouring
//                  triangles (falloff radius² 2/3); smoother.
// A sample at (x, y) evaluates the lattice at (x, y) · frecuencia. With more
// than one octave the octaves are summed as fractal Brownian motion: each
// octave multiplies the frequency by `lacunaridad` and the amplitude by
// `ganancia`, uses the seed plus its index, and the sum is divided by the sum
// of the amplitudes. Values always lie within −1 … 1.
//
// The result depends only on the settings and the point, never on the run or
// the thread: a Ruido is immutable once built and may be sampled from any
// thread at once.
#pragma once
#include <cstdint>

namespace motor {

enum class TipoRuido : std::uint8_t { OPENSIMPLEX2, OPENSIMPLEX2S };

struct AjustesRuido {
    TipoRuido tipo = TipoRuido::OPENSIMPLEX2;
    std::int64_t semilla = 1337;
    double frecuencia = 0.01;
    int octavas = 1;           // fractal octaves, at least 1 (more than 16 are cut to 16)
    double lacunaridad = 2.0;  // frequency factor from one octave to the next
    double ganancia = 0.5;     // amplitude factor from one octave to the next
};

class Ruido {
public:
    static constexpr int MAX_OCTAVAS = 16;

    Ruido() = default;
    explicit Ruido(const AjustesRuido& a);

    const AjustesRuido& ajustes() const { return _a; }

    // The fractal sum at world point (x, y), within −1 … 1.
    double muestra(double x, double y) const;

    // One octave at lattice point (x, y) (no frequency applied), within −1 … 1.
    static double base(TipoRuido tipo, std::int64_t semilla, double x, double y);

private:
    AjustesRuido _a;
    double _escala = 1.0;  // 1 / sum of the octave amplitudes
};

}  // namespace motor
