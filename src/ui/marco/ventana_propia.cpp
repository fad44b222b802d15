/*
 * Draws the dimmed backdrop and window for panels that have no shared frame, and sorts the layer's
 * events into a few virtual calls. ventana keeps no state: it gives back the rectangle and the
 * scale, and the caller lays out its content from them. entrada_capa converts the point to local
 * coordinates once, and the result of each call, or a fixed rule, decides whether the event is
 * taken.
 */
#include "ui/marco/ventana_propia.h"

#include <algorithm>
#include <utility>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/estilo.h"

namespace velmora {

using motor::Evento;
using motor::TipoEvento;

VentanaPropia::VentanaPropia(int orden, std::string nombre) : motor::Capa(orden, std::move(nombre)) {}

VentanaPropia::Marco VentanaPropia::ventana(motor::Lienzo& l, float ancho, float alto, float adorno) {
    const glm::vec2 v = l.tam();
    const float e = Estilo::escala_ui(v.y, 0.5f, 1.6f);
    l.rect({0, 0, v.x, v.y}, {0, 0, 0, FONDO});
    // At scale 1 on a screen 700 wide, a window of 760 shrinks to 670, leaving 15 on each side.
    const float w = std::min(ancho * e, v.x - 2 * MARGEN * e), h = std::min(alto * e, v.y - 2 * MARGEN * e);
    const motor::Rect caja{(v.x - w) / 2, (v.y - h) / 2, w, h};
    l.caja(caja, Estilo::panel(false, true));
    Estilo::adornar(l, caja, e, adorno * e);
    return {caja, e};
}

void VentanaPropia::entrada_capa(Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol()) return;
    const glm::vec2 p = a_local({e.x, e.y});
    switch (e.tipo) {
        case TipoEvento::TOQUE:
        case TipoEvento::BOTON_RATON:
            if (e.tipo == TipoEvento::BOTON_RATON && e.boton != 1) {
                // Only the press is taken; the release of such a button passes on.
                if (e.pulsado) e.marcar_manejado();
                return;
            }
            if (e.pulsado) {
                _al_apretar(p);
                e.marcar_manejado();
            } else if (_al_soltar(p)) {
                e.marcar_manejado();
            }
            return;
        case TipoEvento::ARRASTRE:
        case TipoEvento::MOVIMIENTO:
            // The flag tells the panel a drag from a plain pointer move.
            if (_al_mover(p, e.tipo == TipoEvento::ARRASTRE)) e.marcar_manejado();
            return;
        case TipoEvento::RUEDA:
            _al_rodar(p, e.dy);
            e.marcar_manejado();
            return;
        case TipoEvento::TECLA:
            if (e.pulsado && e.codigo == motor::tecla::ESCAPE) {
                e.marcar_manejado();
                cerrar_pedido.emitir();
            }
            return;
        default:
            return;
    }
}

}  // namespace velmora
