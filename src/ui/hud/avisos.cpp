/*
 * Compares the overlay's queue with its state at the previous frame to decide on a redraw, and
 * lets the overlay paint.
 */
#include "ui/hud/avisos.h"

#include "ui/hud/cartel.h"

namespace velmora {

Avisos::Avisos(Cartel& cartel) : motor::Capa(ORDEN, "Avisos"), _cartel(cartel) { poner_proceso(true); }

void Avisos::procesar(double) {
    const bool hay = !_cartel.anuncios().empty();
    if (hay || _habia) redibujar();
    _habia = hay;
}

void Avisos::al_dibujar(motor::Lienzo& l) { _cartel.dibujar_anuncios(l); }

}  // namespace velmora
