#include "motor/sonido/sonido.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>

#include "motor/base/log.h"

namespace motor {
namespace {
bool g_sin_dispositivo = false;
}  // namespace

void Sonido::poner_sin_dispositivo(bool si) { g_sin_dispositivo = si; }

std::shared_ptr<Sonido> Sonido::compartido() {
    // Weak at the centre: the output closes when its last user goes, and a
    // later user opens it again.
    static std::weak_ptr<Sonido> g_sonido;
    std::shared_ptr<Sonido> s = g_sonido.lock();
    if (!s) {
        s = std::shared_ptr<Sonido>(new Sonido());
        g_sonido = s;
    }
    return s;
}

Sonido::Sonido() {
    ALCdevice* d = g_sin_dispositivo ? nullptr : alcOpenDevice(nullptr);
    if (!d) {
        static bool avisado = false;
        if (!avisado) {
            avisado = true;
            avisar("[audio] sin dispositivo de sonido, se sigue en silencio");
        }
        return;
    }
    // No effect sends: the game uses none, and each of the context's voices
    // holds the state of every send it might feed.
    const ALCint atributos[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* c = alcCreateContext(d, atributos);
    if (!c || !alcMakeContextCurrent(c)) {
        if (c) alcDestroyContext(c);
        alcCloseDevice(d);
        avisar("[audio] el dispositivo de sonido no abrió un contexto, se sigue en silencio");
        return;
    }
    _dispositivo = d;
    _contexto = c;
    const ALCchar* n = alcGetString(d, ALC_DEVICE_SPECIFIER);
    _nombre = n ? n : "";
    alDistanceModel(AL_NONE);  // the game's sounds are not placed in space
    alGetError();
}

Sonido::~Sonido() {
    if (!_contexto) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_contexto));
    alcCloseDevice(static_cast<ALCdevice*>(_dispositivo));
}

void Sonido::poner_volumen_general(double v) {
    _general = std::clamp(v, 0.0, 1.0);
    if (_contexto) alListenerf(AL_GAIN, static_cast<float>(_general));
}

bool Sonido::revisar(const char* operacion) const {
    if (!_contexto) return false;
    ALenum e = alGetError();
    if (e == AL_NO_ERROR) return false;
    avisar(fmt("[audio] %s: error de OpenAL 0x%x", operacion, static_cast<unsigned>(e)));
    return true;
}

}  // namespace motor
