// wav_prueba: small WAV files made in memory for the sound tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace prueba {

inline void poner32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void poner16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A WAV with `cuadros` frames of the given layout; the sample bytes are
// `muestras` when given, else a quiet tone in 16-bit PCM.
inline std::vector<std::uint8_t> wav(int canales, int frecuencia, int bits, std::size_t cuadros,
                                     std::uint16_t formato = 1, std::vector<std::uint8_t> muestras = {}) {
    if (muestras.empty()) {
        for (std::size_t i = 0; i < cuadros * static_cast<std::size_t>(canales); ++i)
            for (int k = 0; k < bits / 8; ++k) muestras.push_back(static_cast<std::uint8_t>((i * 37 + k) & 0x3f));
    }
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    poner32(b, static_cast<std::uint32_t>(36 + muestras.size()));
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    poner32(b, 16);
    poner16(b, formato);
    poner16(b, static_cast<std::uint16_t>(canales));
    poner32(b, static_cast<std::uint32_t>(frecuencia));
    poner32(b, static_cast<std::uint32_t>(frecuencia * canales * bits / 8));
    poner16(b, static_cast<std::uint16_t>(canales * bits / 8));
    poner16(b, static_cast<std::uint16_t>(bits));
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    poner32(b, static_cast<std::uint32_t>(muestras.size()));
    b.insert(b.end(), muestras.begin(), muestras.end());
    return b;
}

inline std::string como_texto(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace prueba
