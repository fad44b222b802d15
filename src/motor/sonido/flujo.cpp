/*
 * Keeps an OpenAL source fed with short pieces of decoded music. cargar() opens the decoder over
 * the track's bytes, reproducir() fills the buffers from the first sample, and actualizar() takes
 * back the played ones and has _llenar() decode into them again. _cola mirrors the source's queue
 * with the frames of each buffer, which lets posicion() count past buffers already taken back.
 * With _fuente at 0 the same calls keep _sonando and _inicio, and position and end come from the
 * clock.
 */
#include "motor/sonido/flujo.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "motor/base/log.h"
#include "motor/sonido/ogg.h"
#include "motor/sonido/sonido.h"

namespace motor {

Flujo::Flujo() : _sonido(Sonido::compartido()) {
    if (!_sonido->disponible()) return;
    ALuint f = 0;
    alGenSources(1, &f);
    if (_sonido->revisar("crear el reproductor de música")) return;
    ALuint b[BUFFERS] = {};
    alGenBuffers(BUFFERS, b);
    if (_sonido->revisar("crear los buffers de música")) {
        // A source without buffers cannot play: _fuente stays 0 and the object runs on the clock.
        alDeleteSources(1, &f);
        return;
    }
    _fuente = f;
    std::copy(b, b + BUFFERS, _buffers);
    alSourcei(f, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(f, AL_LOOPING, AL_FALSE);  // the loop is made by the decoder
}

Flujo::~Flujo() {
    _cerrar();
    if (!_fuente) return;
    // The source goes first: OpenAL refuses to delete a buffer that is still attached to one.
    ALuint f = _fuente;
    alDeleteSources(1, &f);
    alDeleteBuffers(BUFFERS, reinterpret_cast<ALuint*>(_buffers));
}

void Flujo::_cerrar() {
    detener();
    // The decoder reads straight from the bytes of _datos, so it goes before them.
    _decodificador.reset();
    _datos.reset();
    _duracion = 0.0;
    _canales = _frecuencia = 0;
}

bool Flujo::cargar(Datos datos, std::string* error) {
    _cerrar();
    if (!datos || datos->size() < 4 || std::memcmp(datos->data(), "OggS", 4) != 0) {
        if (error) *error = "no es un OGG";
        return false;
    }
    std::string porque;
    auto v = DecodificadorOgg::abrir(datos->data(), datos->size(), &porque);
    if (!v) {
        if (error) *error = porque;
        return false;
    }
    _canales = v->canales();
    _frecuencia = v->frecuencia();
    _duracion = v->duracion();
    _decodificador = std::move(v);
    // Moving the pointer leaves the vector where it was, so the address given to the decoder still
    // holds.
    _datos = std::move(datos);
    // A quarter of a second: 44100 Hz in stereo gives 11025 frames, 22050 shorts.
    _temporal.assign(static_cast<std::size_t>(_frecuencia / 4) * _canales, 0);
    return true;
}

void Flujo::poner_volumen(double lineal) {
    if (!(lineal == lineal)) lineal = 0.0;  // NaN
    _volumen = std::clamp(lineal, 0.0, 1.0);
    if (_fuente) alSourcef(_fuente, AL_GAIN, static_cast<float>(_volumen));
}

void Flujo::_vaciar_cola() {
    if (!_fuente) return;
    // Stopping marks the queued buffers as processed, and OpenAL unqueues no others.
    alSourceStop(_fuente);
    ALint en_cola = 0;
    alGetSourcei(_fuente, AL_BUFFERS_QUEUED, &en_cola);
    while (en_cola-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_fuente, 1, &b);
    }
    _cola.clear();
}

bool Flujo::_llenar(unsigned buffer) {
    DecodificadorOgg& v = *_decodificador;
    std::size_t lleno = 0;  // shorts
    bool vuelta = false;
    while (lleno < _temporal.size()) {
        std::size_t n = v.leer(_temporal.data() + lleno, _temporal.size() - lleno);
        if (n > 0) {
            lleno += n;
            vuelta = false;
            continue;
        }
        // End of the track: start again, unless it does not loop or is empty.
        if (!_bucle || vuelta) break;
        if (!v.al_principio()) break;
        // A second end with nothing read since the rewind means an empty track; without this mark
        // the loop would never finish.
        vuelta = true;
    }
    if (lleno == 0) {
        _fin = true;
        return false;
    }
    ALuint b = buffer;
    alBufferData(b, _canales == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _temporal.data(),
                 static_cast<ALsizei>(lleno * sizeof(std::int16_t)), _frecuencia);
    alSourceQueueBuffers(_fuente, 1, &b);
    _cola.push_back(lleno / _canales);
    // A short buffer holds the last piece of a track played once; with _bucle on, the rewind fills
    // the rest instead.
    if (lleno < _temporal.size() && !_bucle) _fin = true;
    return true;
}

void Flujo::reproducir() {
    if (!_decodificador) return;
    _sonando = true;
    _fin = false;
    _cuadros_hechos = 0;
    _inicio = Reloj::now();
    _decodificador->al_principio();
    if (!_fuente) return;
    _vaciar_cola();
    for (unsigned b : _buffers)
        if (_fin || !_llenar(b)) break;
    alSourcePlay(_fuente);
    _sonido->revisar("reproducir música");
}

void Flujo::detener() {
    _sonando = false;
    _vaciar_cola();
}

void Flujo::actualizar() {
    if (!_sonando || !_fuente || !_decodificador) return;
    ALint hechos = 0;
    alGetSourcei(_fuente, AL_BUFFERS_PROCESSED, &hechos);
    while (hechos-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_fuente, 1, &b);
        if (!_cola.empty()) {
            _cuadros_hechos += _cola.front();
            _cola.pop_front();
        }
        if (!_fin) _llenar(b);
    }
    ALint estado = AL_STOPPED;
    alGetSourcei(_fuente, AL_SOURCE_STATE, &estado);
    // The source also stops when it runs out of buffers, so a stop means the end only with _cola
    // empty and _fin set.
    if (estado != AL_PLAYING) {
        if (!_cola.empty())
            alSourcePlay(_fuente);  // the queue ran dry during a long frame
        else if (_fin)
            _sonando = false;
    }
    _sonido->revisar("alimentar la música");
}

double Flujo::_segundos_sin_dispositivo() const {
    return std::chrono::duration<double>(Reloj::now() - _inicio).count();
}

bool Flujo::reproduciendo() const {
    if (!_sonando || !_decodificador) return false;
    if (!_fuente) return _bucle || _segundos_sin_dispositivo() < _duracion;
    // _fin says only that decoding is over; the buffers still queued have yet to sound.
    return !_fin || !_cola.empty();
}

double Flujo::posicion() const {
    if (!reproduciendo() || _frecuencia <= 0) return 0.0;
    double t;
    if (_fuente) {
        ALint muestra = 0;
        alGetSourcei(_fuente, AL_SAMPLE_OFFSET, &muestra);
        // AL_SAMPLE_OFFSET counts from the head of the current queue, so the frames of removed
        // buffers are added: three of 11025 plus an offset of 11025 at 44100 Hz make 1 second.
        t = static_cast<double>(_cuadros_hechos + static_cast<std::uint64_t>(std::max(muestra, 0))) / _frecuencia;
    } else {
        t = _segundos_sin_dispositivo();
    }
    // The count runs on through the loops: 65 seconds into a track of 60 is second 5.
    return _duracion > 0.0 ? std::fmod(t, _duracion) : t;
}

}  // namespace motor
