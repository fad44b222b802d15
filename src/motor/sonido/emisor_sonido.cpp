/*
 * Plays one clip through an OpenAL source, or only keeps time when there is no source or the clip
 * has no buffer. In that silent mode, playing state and position are worked out from the clock,
 * the pitch and the clip's length, so callers see sounds progress and end as usual.
 */
#include "motor/sonido/emisor_sonido.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "motor/sonido/sonido.h"

namespace motor {

EmisorSonido::EmisorSonido() : _sonido(Sonido::compartido()) {
    if (!_sonido->disponible()) return;
    ALuint f = 0;
    alGenSources(1, &f);
    if (_sonido->revisar("crear un reproductor")) return;
    _fuente = f;
    // A position of zero relative to the listener keeps the sound centred wherever the listener
    // is.
    alSourcei(f, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(f, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

EmisorSonido::~EmisorSonido() {
    if (!_fuente) return;
    ALuint f = _fuente;
    alSourceStop(f);
    // OpenAL refuses to delete a buffer still attached to a source, so it is detached before _clip
    // can release it.
    alSourcei(f, AL_BUFFER, 0);
    alDeleteSources(1, &f);
}

void EmisorSonido::poner_clip(std::shared_ptr<Clip> c) {
    // OpenAL does not allow changing the buffer of a playing source, so the stop comes first.
    detener();
    _clip = std::move(c);
    if (_fuente) alSourcei(_fuente, AL_BUFFER, _clip ? static_cast<ALint>(_clip->buffer()) : 0);
}

void EmisorSonido::poner_volumen(double lineal) {
    if (!(lineal == lineal)) lineal = 0.0;  // NaN
    _volumen = std::clamp(lineal, 0.0, 1.0);
    if (_fuente) alSourcef(_fuente, AL_GAIN, static_cast<float>(_volumen));
}

void EmisorSonido::poner_tono(double t) {
    // std::clamp would let NaN through.
    if (!(t == t)) t = 1.0;
    _tono = std::clamp(t, 0.01, 8.0);
    if (_fuente) alSourcef(_fuente, AL_PITCH, static_cast<float>(_tono));
}

void EmisorSonido::poner_bucle(bool b) {
    _bucle = b;
    if (_fuente) alSourcei(_fuente, AL_LOOPING, b ? AL_TRUE : AL_FALSE);
}

void EmisorSonido::reproducir() {
    if (!_clip) return;
    _sonando = true;
    _inicio = Reloj::now();
    if (_fuente && _clip->buffer()) {
        alSourceRewind(_fuente);
        alSourcePlay(_fuente);
        _sonido->revisar("reproducir un sonido");
    }
}

void EmisorSonido::detener() {
    _sonando = false;
    if (_fuente) alSourceStop(_fuente);
}

double EmisorSonido::_segundos_desde_inicio() const {
    // Clip time, not real time: 3 s at a pitch of 2 count as 6 s.
    return std::chrono::duration<double>(Reloj::now() - _inicio).count() * _tono;
}

bool EmisorSonido::reproduciendo() const {
    // _sonando stays true when a clip ends by itself, so the checks below decide.
    if (!_sonando || !_clip) return false;
    if (_fuente && _clip->buffer()) {
        ALint estado = AL_STOPPED;
        alGetSourcei(_fuente, AL_SOURCE_STATE, &estado);
        return estado == AL_PLAYING;
    }
    return _bucle || _segundos_desde_inicio() < _clip->duracion();
}

double EmisorSonido::posicion() const {
    if (!reproduciendo()) return 0.0;
    if (_fuente && _clip->buffer()) {
        ALfloat s = 0.0f;
        alGetSourcef(_fuente, AL_SEC_OFFSET, &s);
        return s;
    }
    double d = _clip->duracion();
    double t = _segundos_desde_inicio();
    // Wraps for loops: 5 s into a 2 s clip is position 1.
    return d > 0.0 ? std::fmod(t, d) : 0.0;
}

}  // namespace motor
