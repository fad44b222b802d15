// Input event, as it travels through the tree: phase 1 (Nodo::entrada),
// phase 2 (interface layers), phase 3 (Nodo::entrada_sin_manejar). Marking it
// handled stops it.
#pragma once
#include <cstdint>
#include <string>

namespace motor {

enum class TipoEvento : std::uint8_t {
    TECLA,           // keyboard key by physical position (codigo is an SDL scancode)
    BOTON_RATON,     // mouse button press/release (boton 1 left, 2 right, 3 middle, 8/9 side)
    RUEDA,           // mouse wheel (dx, dy steps; dy > 0 away from the user), at the pointer
    MOVIMIENTO,      // mouse motion (boton: mask of held buttons, bit 0 left, 1 right, 2 middle;
                     // pulsado: the left one is held)
    TOQUE,           // touch press/release of a finger (dedo: 0 the first finger down)
    ARRASTRE,        // touch drag of a finger
    TEXTO,           // text typed (UTF-8 in texto)
};

struct Evento {
    TipoEvento tipo = TipoEvento::TECLA;
    bool pulsado = false;       // key/button/touch down
    bool repeticion = false;    // key auto-repeat
    int codigo = 0;             // physical key (SDL_Scancode)
    int boton = 0;              // mouse button
    int dedo = 0;               // finger index
    float x = 0, y = 0;         // position in window pixels
    float dx = 0, dy = 0;       // motion / drag relative, or wheel steps
    bool desde_toque = false;   // mouse event synthesised from a touch
    bool sintetico = false;     // injected by the program (scripted input)
    std::uint16_t modificadores = 0;  // SDL_Keymod
    std::string texto;

    bool manejado = false;
    void marcar_manejado() { manejado = true; }
};

}  // namespace motor
