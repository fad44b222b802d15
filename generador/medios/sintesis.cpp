/*
 * Builds sounds from arithmetic alone and packs them as 16-bit WAV data. Notes and noises are
 * added into one interleaved float buffer, which the effects then change in place; nothing limits
 * the level until the conversion to integers, which clips. Level changes such as reverb,
 * saturation and offset removal therefore belong before normalizar, and wav comes last. The random
 * source is passed in by the caller, so the same seed and the same order of calls repeat the same
 * noise.
 */
#include "generador/medios/sintesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace gen::medios {

// The length is rounded to whole frames and a negative duration gives an empty buffer. Half a
// second of stereo at 44100 is 22050 frames, or 44100 floats.
Pcm Pcm::de_duracion(double segundos, int frecuencia, int canales, bool circular) {
    Pcm p;
    p.frecuencia = frecuencia;
    p.canales = canales;
    p.circular = circular;
    std::size_t n = static_cast<std::size_t>(std::max(0.0, std::round(segundos * frecuencia)));
    p.m.assign(n * static_cast<std::size_t>(canales), 0.0f);
    return p;
}

// A xorshift generator with a final multiplication. The state must not be zero, because shifts and
// xors would keep it there and each draw would return 0.
std::uint64_t Dado::siguiente() {
    _s ^= _s >> 12;
    _s ^= _s << 25;
    _s ^= _s >> 27;
    return _s * 2685821657736338717ull;
}

std::uint64_t semilla_de(const std::string& nombre) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Reading bytes as unsigned keeps accented letters from being sign-extended, so a name hashes
    // alike whether or not plain char is signed.
    for (unsigned char c : nombre) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void Biquad::poner(Tipo t, double fc, double q, int fs) {
    // The cutoff stays between 10 Hz and 0.45 of the sample rate (19845 Hz at 44100), below the
    // half-rate limit where the formulas break down. The floor on q avoids a division by zero.
    fc = std::clamp(fc, 10.0, fs * 0.45);
    q = std::max(q, 0.05);
    double w = DOS_PI * fc / fs;
    double cw = std::cos(w), sw = std::sin(w);
    double alfa = sw / (2.0 * q);
    double a0 = 1.0 + alfa;
    double b0, b1, b2;
    switch (t) {
        case Tipo::PASA_BAJOS: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
        case Tipo::PASA_ALTOS: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
        // Band-pass with a gain of 1 at the centre frequency, whatever the q.
        default: b0 = alfa; b1 = 0; b2 = -alfa; break;
    }
    // Only the coefficients are written, divided by a0 so that processing needs no division. The
    // filter's past samples are left as they are, which lets the noise version of sumar move the
    // cutoff in the middle of a sound.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2 * cw / a0;
    _a2 = (1 - alfa) / a0;
}

// Rises linearly to 1 during the attack, then falls exponentially towards the sustain level, or
// holds at 1 when caida is zero. With ataque 0.01, caida 0.1 and sostener 0.3, the value at t =
// 0.11 is 0.3 + 0.7 / e, about 0.56.
double envolvente(double t, double dur, double ataque, double caida, double sostener) {
    if (t < 0 || t >= dur) return 0.0;
    double e;
    if (ataque > 0 && t < ataque) {
        e = t / ataque;
    } else {
        double td = t - ataque;
        e = caida > 0 ? sostener + (1.0 - sostener) * std::exp(-td / caida) : 1.0;
    }
    constexpr double SOLTAR = 0.012;  // s: a short release so no voice ends in a click
    double resta = dur - t;
    // Multiplies the envelope instead of replacing it, so the release starts from whatever level
    // was reached: 3 ms before the end it is a quarter of that.
    if (resta < SOLTAR) e *= resta / SOLTAR;
    return e;
}

namespace {

// The phase counts cycles, not radians. Taking off the floor also wraps negative values, which
// frequency modulation can produce: -0.25 becomes 0.75.
double oscilar(Forma f, double fase) {
    fase -= std::floor(fase);
    switch (f) {
        case Forma::SENO: return std::sin(DOS_PI * fase);
        case Forma::TRIANGULO: return fase < 0.5 ? 4 * fase - 1 : 3 - 4 * fase;
        // The tanh rounds the square's edges, which softens its highest harmonics.
        case Forma::CUADRADA: return std::tanh(4.0 * std::sin(DOS_PI * fase)) * 0.8;
        case Forma::SIERRA: {
            // A few harmonics only: bright without the aliasing of a naive saw.
            double s = 0;
            for (int k = 1; k <= 6; ++k) s += std::sin(DOS_PI * fase * k) / k;
            return s * 0.55;
        }
    }
    return 0.0;
}

// Equal-power panning scaled so the centre gives 1 on both sides and a centred voice is as loud
// per channel as in mono. Hard right gives 0 and about 1.41.
void panear(double pan, float& izq, float& der) {
    double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * 3.141592653589793;
    izq = static_cast<float>(std::cos(a) * 1.41421356);
    der = static_cast<float>(std::sin(a) * 1.41421356);
}

void escribir_muestra(Pcm& p, std::size_t i, float v, float izq, float der) {
    if (p.canales == 1) {
        p.sumar(i, 0, v);
    } else {
        p.sumar(i, 0, v * izq);
        p.sumar(i, 1, v * der);
    }
}

}  // namespace

void sumar(Pcm& p, const Nota& n) {
    const double fs = p.frecuencia;
    const std::size_t i0 = static_cast<std::size_t>(std::max(0.0, std::round(n.inicio * fs)));
    const std::size_t total = static_cast<std::size_t>(std::round(n.dur * fs));
    float izq, der;
    panear(n.pan, izq, der);
    Biquad filtro;
    if (n.corte > 0) filtro.poner(Biquad::Tipo::PASA_BAJOS, n.corte, 0.707, p.frecuencia);
    double fase = 0, fase_mod = 0;
    // The glide is exponential, so it covers equal musical intervals in equal times: from 440 to
    // 880 it passes 622 at the halfway point, not 660. An f1 of zero means no glide, and f0 must
    // be positive when there is one.
    const double razon_glide = n.f1 > 0 ? std::log(n.f1 / n.f0) : 0.0;
    for (std::size_t k = 0; k < total; ++k) {
        double t = k / fs;
        double f = n.f0;
        if (razon_glide != 0.0) f = n.f0 * std::exp(razon_glide * t / n.dur);
        if (n.vibrato > 0) f *= 1.0 + n.vibrato * std::sin(DOS_PI * n.vibrato_hz * t);
        double desvio = 0;
        if (n.fm_razon > 0) {
            double indice = n.fm_caida > 0 ? n.fm_indice * std::exp(-t / n.fm_caida) : n.fm_indice;
            desvio = indice * std::sin(DOS_PI * fase_mod);
            fase_mod += f * n.fm_razon / fs;
        }
        // The modulation index is in radians, hence the division to get cycles. The phase is
        // accumulated sample by sample, not computed as f * t, so glide and vibrato bend the pitch
        // without jumps.
        double v = oscilar(n.forma, fase + desvio / DOS_PI);
        fase += f / fs;
        // Dropping whole cycles does not change the waveform and keeps the fraction precise in
        // long notes.
        if (fase > 1e6) fase -= std::floor(fase);
        float s = static_cast<float>(v * n.amp * envolvente(t, n.dur, n.ataque, n.caida, n.sostener));
        if (n.corte > 0) s = filtro.procesar(s);
        escribir_muestra(p, i0 + k, s, izq, der);
    }
}

void sumar(Pcm& p, const Ruido& r, Dado& dado) {
    const double fs = p.frecuencia;
    const std::size_t i0 = static_cast<std::size_t>(std::max(0.0, std::round(r.inicio * fs)));
    const std::size_t total = static_cast<std::size_t>(std::round(r.dur * fs));
    float izq, der;
    panear(r.pan, izq, der);
    Biquad filtro;
    filtro.poner(r.filtro, r.corte0, r.q, p.frecuencia);
    std::array<double, 3> rosa{};  // pink: three leaky integrators (Paul Kellet's economy form)
    double marron = 0;
    for (std::size_t k = 0; k < total; ++k) {
        double t = k / fs;
        // Recomputing the filter every 32 samples is cheap and still sounds continuous. The sweep
        // is exponential: from 200 to 3200 Hz it is at 800 halfway through.
        if (r.corte1 > 0 && k % 32 == 0)
            filtro.poner(r.filtro, r.corte0 * std::pow(r.corte1 / r.corte0, t / r.dur), r.q, p.frecuencia);
        double b = dado.entre(-1.0, 1.0);
        double x = b;
        if (r.color == ColorRuido::ROSA) {
            rosa[0] = 0.99765 * rosa[0] + b * 0.0990460;
            rosa[1] = 0.96300 * rosa[1] + b * 0.2965164;
            rosa[2] = 0.57000 * rosa[2] + b * 1.0526913;
            x = (rosa[0] + rosa[1] + rosa[2] + b * 0.1848) * 0.25;
        } else if (r.color == ColorRuido::MARRON) {
            // A leaky sum that cannot leave -1 to 1, since an input of 1 held for ever settles at
            // exactly 1. In practice it stays much smaller, so the next line raises it.
            marron = (marron + 0.02 * b) / 1.02;
            x = marron * 3.5;
        }
        // Noise is filtered before the envelope, so the filter's ringing fades with the sound;
        // notes are filtered after it.
        float s = filtro.procesar(static_cast<float>(x));
        s *= static_cast<float>(r.amp * envolvente(t, r.dur, r.ataque, r.caida, r.sostener));
        escribir_muestra(p, i0 + k, s, izq, der);
    }
}

void reverberar(Pcm& p, double mezcla, double tamano, double brillo) {
    const std::size_t n = p.cuadros();
    if (n == 0 || mezcla <= 0) return;
    // Four comb filters with damping, then two all-passes (a small Schroeder room), per channel.
    static constexpr std::array<double, 4> PEINES = {0.0297, 0.0371, 0.0411, 0.0437};
    static constexpr std::array<double, 2> PASOS = {0.0050, 0.0017};
    const double fs = p.frecuencia;
    // The feedback is capped at 0.9 so the echoes die away. A tamano of 1 gives 0.82.
    const double realimentacion = std::clamp(0.70 + 0.12 * tamano, 0.5, 0.9);
    const double amortiguar = std::clamp(1.0 - brillo, 0.05, 0.95);
    // The wet signal is collected apart, so both turns of a circular buffer read the untouched dry
    // sound.
    std::vector<float> humedo(p.m.size(), 0.0f);
    for (int c = 0; c < p.canales; ++c) {
        std::array<std::vector<float>, 4> lineas;
        std::array<std::size_t, 4> pos{};
        std::array<float, 4> filtrado{};
        // Each further channel gets delays 23 samples longer, so left and right echoes differ and
        // the room sounds wide: at 44100 with tamano 1 the first comb is 1310 samples, then 1333.
        // The extra sample keeps a line from being empty, which the modulo below needs.
        for (std::size_t j = 0; j < 4; ++j)
            lineas[j].assign(static_cast<std::size_t>(PEINES[j] * tamano * fs) + 1 + static_cast<std::size_t>(c) * 23,
                             0.0f);
        std::array<std::vector<float>, 2> pasos;
        std::array<std::size_t, 2> pos_paso{};
        for (std::size_t j = 0; j < 2; ++j) pasos[j].assign(static_cast<std::size_t>(PASOS[j] * fs) + 1, 0.0f);
        // A circular buffer goes round twice: the first turn fills the tails,
        // the second writes them, so the reverb of the end rings into the start.
        const int vueltas = p.circular ? 2 : 1;
        for (int v = 0; v < vueltas; ++v) {
            for (std::size_t i = 0; i < n; ++i) {
                float x = p.m[i * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(c)] * 0.25f;
                float suma = 0;
                for (std::size_t j = 0; j < 4; ++j) {
                    float salida = lineas[j][pos[j]];
                    // A low-pass inside the loop: each echo loses more treble than the last,
                    // faster when brillo is low.
                    filtrado[j] = static_cast<float>(salida * (1 - amortiguar) + filtrado[j] * amortiguar);
                    lineas[j][pos[j]] = x + static_cast<float>(filtrado[j] * realimentacion);
                    pos[j] = (pos[j] + 1) % lineas[j].size();
                    suma += salida;
                }
                for (std::size_t j = 0; j < 2; ++j) {
                    float b = pasos[j][pos_paso[j]];
                    float y = -suma + b;
                    pasos[j][pos_paso[j]] = suma + b * 0.5f;
                    pos_paso[j] = (pos_paso[j] + 1) % pasos[j].size();
                    suma = y;
                }
                if (v == vueltas - 1) humedo[i * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(c)] = suma;
            }
        }
    }
    // The dry sound drops by only half the mix: a mezcla of 0.3 keeps 0.85 of it and adds 0.3 of
    // the reverb.
    for (std::size_t i = 0; i < p.m.size(); ++i)
        p.m[i] = static_cast<float>(p.m[i] * (1.0 - mezcla * 0.5) + humedo[i] * mezcla);
}

void saturar(Pcm& p, double cantidad) {
    if (cantidad <= 0) return;
    const double k = 1.0 + cantidad * 4.0;
    // Dividing by tanh(k) keeps full scale at full scale while quieter samples rise: with cantidad
    // 0.5, k is 3 and 0.5 becomes about 0.91.
    const double norma = 1.0 / std::tanh(k);
    for (float& v : p.m) v = static_cast<float>(std::tanh(v * k) * norma);
}

void fundir_bordes(Pcm& p, double entrada, double salida) {
    // A loop has no edges to hide, and fading it would leave a gap at the join.
    if (p.circular) return;
    const std::size_t n = p.cuadros();
    // Both fades are cut to the buffer's length; in a short sound they overlap and multiply. The
    // first and last frames become exactly 0.
    const std::size_t ne = std::min(n, static_cast<std::size_t>(entrada * p.frecuencia));
    const std::size_t ns = std::min(n, static_cast<std::size_t>(salida * p.frecuencia));
    for (int c = 0; c < p.canales; ++c) {
        for (std::size_t i = 0; i < ne; ++i)
            p.m[i * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(c)] *= static_cast<float>(i) / ne;
        for (std::size_t i = 0; i < ns; ++i)
            p.m[(n - 1 - i) * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(c)] *=
                static_cast<float>(i) / ns;
    }
}

// Subtracts each channel's own mean. This moves the peaks, so it belongs before normalizar.
void quitar_continua(Pcm& p) {
    const std::size_t n = p.cuadros();
    if (n == 0) return;
    for (int c = 0; c < p.canales; ++c) {
        double suma = 0;
        for (std::size_t i = 0; i < n; ++i) suma += p.m[i * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(c)];
        float media = static_cast<float>(suma / static_cast<double>(n));
        for (std::size_t i = 0; i < n; ++i) p.m[i * static_cast<std::size_t>(p.canales) + static_cast<std::size_t>(c)] -= media;
    }
}

double pico(const Pcm& p) {
    double m = 0;
    for (float v : p.m) m = std::max(m, static_cast<double>(std::fabs(v)));
    return m;
}

void normalizar(Pcm& p, double objetivo) {
    double m = pico(p);
    // Silence is left alone, since scaling it would divide by zero or blow up rounding noise.
    // Otherwise one gain serves all channels and keeps the stereo balance: a peak of 0.5 with a
    // target of 0.9 multiplies by 1.8.
    if (m < 1e-9) return;
    float k = static_cast<float>(objetivo / m);
    for (float& v : p.m) v *= k;
}

std::vector<std::int16_t> a_enteros(const Pcm& p) {
    std::vector<std::int16_t> r(p.m.size());
    for (std::size_t i = 0; i < p.m.size(); ++i)
        r[i] = static_cast<std::int16_t>(std::lround(std::clamp(static_cast<double>(p.m[i]), -1.0, 1.0) * 32767.0));
    return r;
}

namespace {
// Writes the low byte first by shifting, as WAV requires, whatever the byte order of the machine.
void poner32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void poner16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string wav(const Pcm& p) {
    std::vector<std::int16_t> e = a_enteros(p);
    const std::uint32_t datos = static_cast<std::uint32_t>(e.size() * 2);
    std::string s;
    s.reserve(44 + datos);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data. One second of stereo at 44100 has 176400 data bytes and stores 176436 here. The field
    // has 32 bits, so the data must stay under 4 GiB.
    poner32(s, 36 + datos);
    s += "WAVEfmt ";
    poner32(s, 16);
    poner16(s, 1);  // PCM
    poner16(s, static_cast<std::uint16_t>(p.canales));
    poner32(s, static_cast<std::uint32_t>(p.frecuencia));
    poner32(s, static_cast<std::uint32_t>(p.frecuencia * p.canales * 2));
    poner16(s, static_cast<std::uint16_t>(p.canales * 2));
    poner16(s, 16);
    s += "data";
    poner32(s, datos);
    for (std::int16_t v : e) poner16(s, static_cast<std::uint16_t>(v));
    return s;
}

}  // namespace gen::medios
