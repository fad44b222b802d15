// DecodificadorOgg: an OGG Vorbis file in memory decoded with libvorbisfile
// into 16-bit samples, mono or stereo (streams of more channels give their
// front left and right). The bytes must outlive the decoder. A broken stream
// ends where it breaks; nothing here reads outside the bytes given. Used by
// Clip (whole sounds) and Flujo (music). Any thread, one decoder per thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace motor {

class DecodificadorOgg {
public:
    // Nothing (and the reason in `error`) when the bytes are no OGG Vorbis
    // stream of 1000 to 384000 Hz.
    static std::unique_ptr<DecodificadorOgg> abrir(const std::uint8_t* datos, std::size_t tam, std::string* error);
    ~DecodificadorOgg();
    DecodificadorOgg(const DecodificadorOgg&) = delete;
    DecodificadorOgg& operator=(const DecodificadorOgg&) = delete;

    int canales() const { return _canales; }  // of the samples given: 1 or 2
    int frecuencia() const { return _frecuencia; }
    double duracion() const;  // seconds, 0 when unknown
    // Up to `max` interleaved samples (whole frames); 0 at the end of the stream.
    std::size_t leer(std::int16_t* salida, std::size_t max);
    // Back to the first sample; false when the stream cannot seek.
    bool al_principio();

    struct Estado;  // the bytes, the read position and libvorbisfile's state

private:
    DecodificadorOgg();
    std::unique_ptr<Estado> _e;
    int _canales = 0, _frecuencia = 0;
};

}  // namespace motor
