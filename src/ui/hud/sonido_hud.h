// SonidoHud: where the sounds of the HUD's own elements go (side menu,
// minimap, world overlay, chat): the game's Audio by default; a test or a
// tool puts a listener of its own with poner(). Main thread only.
#pragma once
#include <functional>
#include <string>

namespace velmora {

class SonidoHud {
public:
    using Funcion = std::function<void(const std::string& nombre, double volumen, double tono)>;
    // nullptr: back to Audio of the running game.
    static void poner(Funcion f);
    // Plays `nombre` through the listener, else through Audio (nothing without either).
    static void sonar(const std::string& nombre, double volumen = 1.0, double tono = 1.0);
};

}  // namespace velmora
