// Mando: the player's input in the world. A press on the 3D view (mouse or
// finger 0) walks to the ground under it and, held, keeps re-planning toward
// the finger every 0.3 s; the on-screen joystick steers in the camera's
// frame; offline the keys walk the hero (WASD or arrows, Shift runs). The
// hotkeys open panels and use powers and potions, never while a text field
// has the keyboard. Mouse events made up from touches are ignored, so one
// tap counts once. Scripted finger steps of the developer switches go in
// through the engine's input like real touches.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "world/mundo/interruptores.h"

namespace motor {
struct Evento;
}

namespace velmora {

class Mundo;

class Mando {
public:
    static constexpr double VELOCIDAD = 3.1;
    static constexpr double VELOCIDAD_CORRER = 6.3;
    static constexpr float GIRO_JOYSTICK = 0.42f;

    explicit Mando(Mundo& m) : _m(m) {}

    // An input event the layers above did not take.
    void evento(motor::Evento& e);
    // The hotkey of a key press, when it is one; true when handled.
    bool tecla(int codigo);
    void joystick_empezo();
    // Steering by a joystick direction (zero inside the dead zone).
    void manejar_joystick(double dt, bool activo, glm::vec2 v);
    void manejar_apretado(double dt);
    void teclado(double dt);
    void simular_dedo(const PasoDedo& paso);

private:
    void _apretar(glm::vec2 pos);

    Mundo& _m;
};

}  // namespace velmora
