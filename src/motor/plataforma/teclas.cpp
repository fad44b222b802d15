/*
 * Converts between key codes and SDL's key names; a code outside 1 to CANTIDAD - 1 gives an empty
 * name.
 */
#include "motor/plataforma/teclas.h"

#include <SDL2/SDL_keyboard.h>

namespace motor::tecla {

std::string nombre(int codigo) {
    if (codigo <= 0 || codigo >= CANTIDAD) return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(codigo));
}

int de_nombre(std::string_view n) {
    if (n.empty()) return NINGUNA;
    // The copy supplies the terminating zero that SDL needs and a string_view may lack.
    std::string s(n);
    return static_cast<int>(SDL_GetScancodeFromName(s.c_str()));
}

}  // namespace motor::tecla
