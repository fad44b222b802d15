// Inicio: the start of the world scene, run once per load of the scene. It
// reads the switches and sets what they ask of the services (server
// address, developer delay and failures on Net, frame timing, the graphics
// level, screen sync), schedules the patch confirmation 8 s later, makes
// the debug line, connects the snapshot handler and chooses how the game
// starts: the offline test map, the developer sign-in, or the title screen
// (going straight on to the character list with a saved sign-in token); the
// title flow itself is Titulo (titulo.h).
//
// Credentials go only to a safe server: the password and the saved token
// are sent only when the base address is https://, or http:// on this
// machine's loopback address; otherwise nothing is sent and the status line
// says why.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Inicio {
public:
    static constexpr double CONFIRMAR_PARCHE = 8.0;

    explicit Inicio(Mundo& m) : _m(m) {}

    void empezar();
    // Signs in with the developer name and password.
    void entrar();
    // Fetches the character list and plays the chosen one.
    void elegir_personaje();
    void tomar_personaje(std::int64_t id);

private:
    void _leer_argumentos();
    void _aplicar_servicios();
    void _armar_hud();
    void _rama();
    bool _credenciales_seguras();

    Mundo& _m;
};

}  // namespace velmora
