// Sintesis: the small sound kit the generator's sounds and music are made
// with. Everything is plain arithmetic on float buffers: oscillators (sine,
// triangle, soft square and saw, FM pairs), envelopes, coloured noise through
// biquad filters, a feedback reverb, and the final gain stage that keeps every
// file below full scale. A buffer may be circular (a music loop): what is
// written past its end lands at its start, so a loop joins itself without a
// seam. Randomness comes from a seeded `Dado`, so a build makes the same files
// on every machine. No GL, no files, no global state: safe on any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gen::medios {

inline constexpr double DOS_PI = 6.283185307179586;

// Samples in floats (nominal range -1 … 1), channels interleaved.
struct Pcm {
    int frecuencia = 44100;
    int canales = 1;
    bool circular = false;  // writes past the end wrap to the start
    std::vector<float> m;

    static Pcm de_duracion(double segundos, int frecuencia = 44100, int canales = 1, bool circular = false);
    std::size_t cuadros() const { return canales > 0 ? m.size() / static_cast<std::size_t>(canales) : 0; }
    double duracion() const { return frecuencia > 0 ? static_cast<double>(cuadros()) / frecuencia : 0.0; }
    // Adds v to channel c of frame i (wrapping on a circular buffer, dropped past the end otherwise).
    void sumar(std::size_t i, int c, float v) {
        std::size_t n = cuadros();
        if (i >= n) {
            if (!circular || n == 0) return;
            i %= n;
        }
        m[i * static_cast<std::size_t>(canales) + static_cast<std::size_t>(c)] += v;
    }
};

// Seeded random numbers (xorshift64*): the same seed, the same sound.
class Dado {
public:
    explicit Dado(std::uint64_t semilla) : _s(semilla * 2654435761ull + 0x9E3779B97F4A7C15ull) {}
    std::uint64_t siguiente();
    double uniforme() { return static_cast<double>(siguiente() >> 11) * (1.0 / 9007199254740992.0); }
    double entre(double a, double b) { return a + (b - a) * uniforme(); }
    int entero(int n) { return n > 0 ? static_cast<int>(siguiente() % static_cast<std::uint64_t>(n)) : 0; }

private:
    std::uint64_t _s;
};

// A seed from a name, so every sound has its own stable randomness.
std::uint64_t semilla_de(const std::string& nombre);

// Biquad filter (RBJ cookbook forms), transposed direct form II.
class Biquad {
public:
    enum class Tipo { PASA_BAJOS, PASA_ALTOS, PASA_BANDA };
    void poner(Tipo t, double frecuencia_corte, double q, int frecuencia_muestreo);
    float procesar(float x) {
        double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return static_cast<float>(y);
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _z1 = 0, _z2 = 0;
};

enum class Forma { SENO, TRIANGULO, CUADRADA, SIERRA };

// One pitched voice: an oscillator (optionally frequency-modulated) under an
// attack / exponential decay envelope, gliding from f0 to f1.
struct Nota {
    double inicio = 0;     // s
    double dur = 0.3;      // s, the envelope ends with a short release at dur
    double f0 = 440;       // Hz
    double f1 = 0;         // Hz at the end (exponential glide); 0: no glide
    double amp = 0.5;
    double ataque = 0.005;  // s
    double caida = 0.0;     // s, time constant of the decay (0: flat until the release)
    double sostener = 0.0;  // level the decay falls to (0 … 1)
    Forma forma = Forma::SENO;
    double fm_razon = 0;    // modulator frequency / carrier frequency (0: no FM)
    double fm_indice = 0;   // modulation index at the start
    double fm_caida = 0;    // s, decay of the index (0: constant)
    double vibrato_hz = 0;
    double vibrato = 0;     // depth, fraction of the frequency
    double corte = 0;       // Hz, low-pass on the voice (0: none)
    double pan = 0;         // -1 left … 1 right (stereo buffers)
};
void sumar(Pcm& p, const Nota& n);

enum class ColorRuido { BLANCO, ROSA, MARRON };

// A burst of filtered noise under the same kind of envelope; the filter's
// centre glides from corte0 to corte1.
struct Ruido {
    double inicio = 0;
    double dur = 0.2;
    double amp = 0.5;
    double ataque = 0.002;
    double caida = 0.0;
    double sostener = 0.0;
    ColorRuido color = ColorRuido::BLANCO;
    Biquad::Tipo filtro = Biquad::Tipo::PASA_BAJOS;
    double corte0 = 4000;
    double corte1 = 0;  // 0: no glide
    double q = 0.7;
    double pan = 0;
};
void sumar(Pcm& p, const Ruido& r, Dado& dado);

// Envelope value at t seconds into a voice of length dur.
double envolvente(double t, double dur, double ataque, double caida, double sostener);

// A feedback-delay reverb mixed in at `mezcla` (0 … 1). On a circular buffer
// the tail wraps round, so the loop stays seamless.
void reverberar(Pcm& p, double mezcla, double tamano = 1.0, double brillo = 0.5);
// A soft saturation, for drums and bass.
void saturar(Pcm& p, double cantidad);
// Fades the ends to silence (not on a circular buffer, where the ends join).
void fundir_bordes(Pcm& p, double entrada, double salida);
// Removes the DC offset (mean of each channel).
void quitar_continua(Pcm& p);
// Scales so that the largest sample is `pico` (0 … 1); a silent buffer stays silent.
void normalizar(Pcm& p, double pico = 0.89);
double pico(const Pcm& p);

// 16-bit samples, rounded and clamped.
std::vector<std::int16_t> a_enteros(const Pcm& p);
// A RIFF WAV file of 16-bit PCM.
std::string wav(const Pcm& p);

}  // namespace gen::medios
