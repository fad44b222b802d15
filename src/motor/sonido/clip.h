// Clip: a short sound decoded whole into memory (effects, voice lines).
// Reads WAV (PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo)
// and OGG Vorbis (more than two channels are mixed down to stereo). Bad or
// unsupported data gives no clip and a reason, never a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace motor {

class Sonido;

class Clip {
public:
    // Samples of 16 bits, channels interleaved.
    struct Pcm {
        int canales = 0;
        int frecuencia = 0;
        std::vector<std::int16_t> muestras;
    };

    // Decodes by content (the "RIFF" or "OggS" signature), not by name.
    static std::shared_ptr<Clip> desde_bytes(const std::uint8_t* datos, std::size_t tam, std::string* error = nullptr);
    static std::shared_ptr<Clip> desde_bytes(const std::vector<std::uint8_t>& datos, std::string* error = nullptr) {
        return desde_bytes(datos.data(), datos.size(), error);
    }
    static std::shared_ptr<Clip> desde_pcm(Pcm pcm);

    // The decoders on their own; false with a reason.
    static bool decodificar_wav(const std::uint8_t* datos, std::size_t tam, Pcm& salida, std::string* error);
    static bool decodificar_ogg(const std::uint8_t* datos, std::size_t tam, Pcm& salida, std::string* error);

    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    int canales() const { return _canales; }
    int frecuencia() const { return _frecuencia; }
    std::size_t cuadros() const { return _cuadros; }  // samples per channel
    double duracion() const { return _frecuencia > 0 ? static_cast<double>(_cuadros) / _frecuencia : 0.0; }
    // The OpenAL buffer, 0 without a sound device.
    unsigned buffer() const { return _buffer; }

private:
    Clip() = default;
    std::shared_ptr<Sonido> _sonido;
    unsigned _buffer = 0;
    int _canales = 0;
    int _frecuencia = 0;
    std::size_t _cuadros = 0;
};

}  // namespace motor
