/*
 * Turns WAV or OGG bytes into 16-bit interleaved samples and loads them into an OpenAL buffer.
 * desde_bytes() picks the decoder by signature, the decoder fills a Pcm, and desde_pcm() builds
 * the clip from it. Decoding failures come back as a null clip with a reason, whereas a missing
 * sound device still gives a clip with its length known and buffer 0. Each clip shares ownership
 * of the Sonido it was loaded with, which its destructor consults before deleting the buffer.
 */
#include "motor/sonido/clip.h"

#include <AL/al.h>

#include <cstring>

#include "motor/base/log.h"
#include "motor/sonido/ogg.h"
#include "motor/sonido/sonido.h"

namespace motor {
namespace {

// Always returns false, so a decoder can store its reason and leave in one statement; `error` may
// be null.
bool fallar(std::string* error, std::string motivo) {
    if (error) *error = std::move(motivo);
    return false;
}

// Assembles little-endian bytes one by one, so neither the machine's byte order nor the alignment
// of p matters. The top byte is widened to unsigned first, because shifting it by 24 as an int
// could overflow.
std::uint32_t leer32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t leer16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t WAV_PCM = 1;
constexpr std::uint16_t WAV_REAL = 3;
constexpr std::uint16_t WAV_EXTENSIBLE = 0xFFFE;
// Longest clip accepted whole: 10 minutes of 48 kHz stereo. Music is streamed.
constexpr std::size_t CUADROS_MAX = 48000u * 600u;

}  // namespace

bool Clip::decodificar_wav(const std::uint8_t* d, std::size_t tam, Pcm& salida, std::string* error) {
    if (tam < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return fallar(error, "no es un WAV");
    std::uint16_t formato = 0, canales = 0, bits = 0;
    std::uint32_t frecuencia = 0;
    const std::uint8_t* datos = nullptr;
    std::size_t tam_datos = 0;
    std::size_t pos = 12;
    // Guarantees a complete chunk header, which also keeps the subtraction for `resto` from
    // wrapping below zero.
    while (pos + 8 <= tam) {
        const std::uint8_t* trozo = d + pos;
        std::size_t largo = leer32(trozo + 4);
        std::size_t resto = tam - pos - 8;
        if (std::memcmp(trozo, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk's content, so a shorter chunk
            // would be read past its end.
            if (largo < 16 || largo > resto) return fallar(error, "WAV con formato cortado");
            formato = leer16(trozo + 8);
            canales = leer16(trozo + 10);
            frecuencia = leer32(trozo + 12);
            bits = leer16(trozo + 22);
            if (formato == WAV_EXTENSIBLE) {
                if (largo < 40) return fallar(error, "WAV extensible sin subformato");
                // The extensible header keeps the real format in the first two bytes of its
                // subformat, at byte 24 of the content; hence the 40-byte minimum above.
                formato = leer16(trozo + 32);
            }
        } else if (std::memcmp(trozo, "data", 4) == 0) {
            datos = trozo + 8;
            tam_datos = largo > resto ? resto : largo;  // a truncated file keeps what it has
            break;
        }
        // A chunk that claims more than is left ends the search, so pos does not jump beyond the
        // data.
        if (largo > resto) break;
        // A chunk of 5 bytes advances 8 + 5 + 1 = 14.
        pos += 8 + largo + (largo & 1);  // chunks are padded to even sizes
    }
    if (!formato) return fallar(error, "WAV sin formato");
    if (!datos) return fallar(error, "WAV sin datos");
    if (canales < 1 || canales > 2) return fallar(error, fmt("WAV de %u canales (se admiten 1 o 2)", canales));
    if (frecuencia < 1000 || frecuencia > 384000) return fallar(error, fmt("WAV a %u Hz", frecuencia));
    bool entero = formato == WAV_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool real = formato == WAV_REAL && bits == 32;
    if (!entero && !real) return fallar(error, fmt("WAV de formato %u con %u bits no admitido", formato, bits));

    std::size_t bytes_muestra = bits / 8u;
    std::size_t n = tam_datos / bytes_muestra;
    // Drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are
    // kept, making 2 frames.
    n -= n % canales;
    if (n / canales > CUADROS_MAX) return fallar(error, "WAV demasiado largo");
    salida.canales = canales;
    salida.frecuencia = static_cast<int>(frecuencia);
    salida.muestras.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = datos + i * bytes_muestra;
        std::int32_t v = 0;
        if (real) {
            float f;
            std::uint32_t u = leer32(p);
            std::memcpy(&f, &u, 4);
            // NaN is the only value unequal to itself. It would pass through the clamp below, and
            // converting it to an integer is undefined.
            if (!(f == f)) f = 0.0f;  // NaN
            f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
            // After the clamp the result stays within -32767 to 32767; 0.5 becomes 16383, as the
            // cast truncates.
            v = static_cast<std::int32_t>(f * 32767.0f);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            v = (static_cast<std::int32_t>(p[0]) - 128) << 8;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(leer16(p));
        } else if (bits == 24) {
            v = static_cast<std::int16_t>(p[1] | (p[2] << 8));  // the top 16 bits
        } else {
            // Keeps the upper half of the 32 bits, where the sign is.
            v = static_cast<std::int16_t>(leer16(p + 2));
        }
        salida.muestras[i] = static_cast<std::int16_t>(v);
    }
    return true;
}

bool Clip::decodificar_ogg(const std::uint8_t* d, std::size_t tam, Pcm& salida, std::string* error) {
    std::string porque;
    auto v = DecodificadorOgg::abrir(d, tam, &porque);
    if (!v) return fallar(error, porque);
    const int canales = v->canales();
    salida.canales = canales;
    salida.frecuencia = v->frecuencia();
    salida.muestras.clear();
    // Sized as a multiple of the channel count, so the buffer has room for whole frames.
    std::vector<std::int16_t> trozo(4096u * static_cast<std::size_t>(canales));
    for (;;) {
        std::size_t n = v->leer(trozo.data(), trozo.size());
        if (n == 0) break;
        salida.muestras.insert(salida.muestras.end(), trozo.begin(), trozo.begin() + static_cast<std::ptrdiff_t>(n));
        // Checked after each block, so an overlong stream is abandoned early instead of being
        // decoded to its end in memory.
        if (salida.muestras.size() / static_cast<std::size_t>(canales) > CUADROS_MAX)
            return fallar(error, "OGG demasiado largo para un sonido corto");
    }
    if (salida.muestras.empty()) return fallar(error, "OGG sin muestras");
    return true;
}

std::shared_ptr<Clip> Clip::desde_bytes(const std::uint8_t* datos, std::size_t tam, std::string* error) {
    Pcm pcm;
    bool ok;
    // The length is tested first so that memcmp does not read beyond a very short input.
    if (tam >= 4 && std::memcmp(datos, "OggS", 4) == 0)
        ok = decodificar_ogg(datos, tam, pcm, error);
    else if (tam >= 4 && std::memcmp(datos, "RIFF", 4) == 0)
        ok = decodificar_wav(datos, tam, pcm, error);
    else
        ok = fallar(error, "formato de sonido desconocido (se esperaba WAV u OGG)");
    if (!ok) return nullptr;
    return desde_pcm(std::move(pcm));
}

std::shared_ptr<Clip> Clip::desde_pcm(Pcm pcm) {
    std::shared_ptr<Clip> c(new Clip());
    // Anything other than 2 is treated as mono, which also keeps the division below from having a
    // zero divisor.
    c->_canales = pcm.canales == 2 ? 2 : 1;
    c->_frecuencia = pcm.frecuencia;
    c->_cuadros = pcm.muestras.size() / c->_canales;
    c->_sonido = Sonido::compartido();
    if (c->_sonido->disponible() && c->_cuadros > 0 && c->_frecuencia > 0) {
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, c->_canales == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.muestras.data(),
                     static_cast<ALsizei>(c->_cuadros * c->_canales * sizeof(std::int16_t)), c->_frecuencia);
        // A true result means the upload failed. The buffer is deleted and the clip is still
        // returned, with buffer 0.
        if (c->_sonido->revisar("cargar un sonido")) {
            alDeleteBuffers(1, &b);
            b = 0;
        }
        c->_buffer = b;
    }
    return c;
}

Clip::~Clip() {
    if (_buffer && _sonido->disponible()) {
        ALuint b = _buffer;
        alDeleteBuffers(1, &b);
    }
}

}  // namespace motor
