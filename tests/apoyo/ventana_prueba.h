// The tests' game window: hidden, without vsync, small unless asked (a real
// window of the game's own kind, for what needs one: the frame loop, the
// workers' shared contexts, the quality probe).
#pragma once
#include "motor/plataforma/ventana.h"

namespace prueba {

inline motor::OpcionesVentana ventana_oculta(int ancho = 64, int alto = 48) {
    motor::OpcionesVentana o;
    o.ancho = ancho;
    o.alto = alto;
    o.oculta = true;
    o.vsync = false;
    return o;
}

}  // namespace prueba
