/*
 * Feeds libvorbisfile from a block of memory and turns what it decodes into mono or stereo frames.
 * The three callbacks stand in for fread, fseek and ftell on an Estado, whose address
 * libvorbisfile keeps from the opening on; it lives on the heap and must not move. abrir() settles
 * the channel choice and the output format once, and leer() applies them to each block it decodes.
 */
#include "motor/sonido/ogg.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "motor/base/log.h"

namespace motor {

struct DecodificadorOgg::Estado {
    const std::uint8_t* datos = nullptr;
    std::size_t tam = 0;
    std::size_t pos = 0;
    OggVorbis_File vf{};
    // Set only after a successful open, since the destructor may call ov_clear() only then.
    bool abierto = false;
    int canales_origen = 0;
    int izquierdo = 0, derecho = 0;  // source channels taken for a stereo output
    std::vector<std::int16_t> temporal;
};

namespace {

std::size_t leer_mem(void* destino, std::size_t tam, std::size_t cuenta, void* u) {
    auto* e = static_cast<DecodificadorOgg::Estado*>(u);
    if (tam == 0) return 0;
    // Whole items only, as with fread: 10 bytes left and items of 4 give 2.
    std::size_t n = std::min(cuenta, (e->tam - e->pos) / tam);
    std::memcpy(destino, e->datos + e->pos, n * tam);
    e->pos += n * tam;
    return n;
}

int buscar_mem(void* u, ogg_int64_t desplazamiento, int desde) {
    auto* e = static_cast<DecodificadorOgg::Estado*>(u);
    ogg_int64_t base = desde == SEEK_SET ? 0 : desde == SEEK_CUR ? static_cast<ogg_int64_t>(e->pos)
                                                                  : static_cast<ogg_int64_t>(e->tam);
    if (desde != SEEK_SET && desde != SEEK_CUR && desde != SEEK_END) return -1;
    // Tested before the sum below, which an extreme offset could overflow.
    if (desplazamiento > static_cast<ogg_int64_t>(e->tam) || desplazamiento < -static_cast<ogg_int64_t>(e->tam))
        return -1;
    ogg_int64_t p = base + desplazamiento;
    // The end itself is a valid position. With 100 bytes and pos at 40, a move of -50 from the
    // current place gives -10 and is refused, leaving pos as it was.
    if (p < 0 || p > static_cast<ogg_int64_t>(e->tam)) return -1;
    e->pos = static_cast<std::size_t>(p);
    return 0;
}

long decir_mem(void* u) { return static_cast<long>(static_cast<DecodificadorOgg::Estado*>(u)->pos); }

}  // namespace

DecodificadorOgg::DecodificadorOgg() : _e(std::make_unique<Estado>()) {}

DecodificadorOgg::~DecodificadorOgg() {
    if (_e->abierto) ov_clear(&_e->vf);
}

std::unique_ptr<DecodificadorOgg> DecodificadorOgg::abrir(const std::uint8_t* datos, std::size_t tam,
                                                          std::string* error) {
    auto fallar = [&](const std::string& porque) -> std::unique_ptr<DecodificadorOgg> {
        if (error) *error = porque;
        return nullptr;
    };
    if (!datos || tam < 4 || std::memcmp(datos, "OggS", 4) != 0) return fallar("no es un OGG");
    std::unique_ptr<DecodificadorOgg> d(new DecodificadorOgg());
    Estado& e = *d->_e;
    e.datos = datos;
    e.tam = tam;
    // No close callback: the bytes belong to the caller, and ov_clear() must not touch them.
    ov_callbacks cb{leer_mem, buscar_mem, nullptr, decir_mem};
    int r = ov_open_callbacks(&e, &e.vf, nullptr, 0, cb);
    // After a failed open libvorbisfile has already cleared vf, so abierto stays false and the
    // destructor leaves it alone.
    if (r != 0) return fallar(fmt("OGG Vorbis ilegible (error %d)", r));
    e.abierto = true;
    vorbis_info* vi = ov_info(&e.vf, -1);
    if (!vi || vi->channels < 1 || vi->channels > 255) return fallar("OGG sin canales");
    if (vi->rate < 1000 || vi->rate > 384000) return fallar(fmt("OGG a %ld Hz", vi->rate));
    e.canales_origen = vi->channels;
    // Vorbis channel order: 3 and 5 to 8 channels put the centre second.
    e.izquierdo = 0;
    // Mono gets 2 here as well, but leer() uses these indexes only for stereo output.
    e.derecho = vi->channels == 2 || vi->channels == 4 ? 1 : 2;
    d->_canales = vi->channels >= 2 ? 2 : 1;
    d->_frecuencia = static_cast<int>(vi->rate);
    return d;
}

double DecodificadorOgg::duracion() const {
    double t = ov_time_total(&_e->vf, -1);
    // ov_time_total() answers with a negative code when the stream cannot seek; that becomes 0.
    return t > 0.0 ? t : 0.0;
}

std::size_t DecodificadorOgg::leer(std::int16_t* salida, std::size_t max) {
    Estado& e = *_e;
    // Rounded down to whole frames: room for 5 samples in stereo takes 2 frames, 4 samples.
    const std::size_t cuadros_max = max / static_cast<std::size_t>(_canales);
    std::size_t hechos = 0;
    const auto origen = static_cast<std::size_t>(e.canales_origen);
    while (hechos < cuadros_max) {
        // The limit of 4096 frames keeps the byte count within ov_read()'s int even with 255
        // channels (about 2 million bytes).
        std::size_t pedir = std::min<std::size_t>(cuadros_max - hechos, 4096);
        e.temporal.resize(pedir * origen);
        int seccion = 0;
        // One call may give far less than asked, hence the outer loop. The 0, 2, 1 ask for
        // little-endian, 16-bit, signed samples.
        long bytes = ov_read(&e.vf, reinterpret_cast<char*>(e.temporal.data()),
                             static_cast<int>(e.temporal.size() * sizeof(std::int16_t)), 0, 2, 1, &seccion);
        if (bytes == OV_HOLE) continue;  // a gap in the data: go on after it
        if (bytes <= 0) break;           // the end, or a broken stream
        vorbis_info* vi = ov_info(&e.vf, seccion);
        if (!vi || vi->channels != e.canales_origen) break;  // a chained stream of another layout ends it
        // The bytes cover all the source channels: 4608 bytes of a six-channel stream are 384
        // frames.
        std::size_t cuadros = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * origen);
        for (std::size_t i = 0; i < cuadros; ++i) {
            const std::int16_t* c = e.temporal.data() + i * origen;
            if (_canales == 1) {
                salida[hechos + i] = c[0];
            } else {
                salida[(hechos + i) * 2] = c[e.izquierdo];
                salida[(hechos + i) * 2 + 1] = c[e.derecho];
            }
        }
        hechos += cuadros;
    }
    return hechos * static_cast<std::size_t>(_canales);
}

bool DecodificadorOgg::al_principio() { return ov_pcm_seek(&_e->vf, 0) == 0; }

}  // namespace motor
