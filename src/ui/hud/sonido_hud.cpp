/*
 * Sends HUD sounds to one shared listener if set, else to the running game's Audio.
 */
#include "ui/hud/sonido_hud.h"

#include "core/audio.h"

namespace velmora {

namespace {
SonidoHud::Funcion& oyente() {
    // Built at first use and shared by poner() and sonar().
    static SonidoHud::Funcion f;
    return f;
}
}  // namespace

void SonidoHud::poner(Funcion f) { oyente() = std::move(f); }

void SonidoHud::sonar(const std::string& nombre, double volumen, double tono) {
    if (oyente()) {
        oyente()(nombre, volumen, tono);
        return;
    }
    if (Audio* a = Audio::uno()) a->sonar(nombre, volumen, tono);
}

}  // namespace velmora
