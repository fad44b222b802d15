// VentanaPropia: what the own-frame panels share (the bag, the shop and
// vault, the quests), which draw their window themselves on a layer of
// their own instead of the frame of Pantalla.
//
// ventana() dims the whole screen and draws the window of a design size in
// interface units, scaled with the screen height (0.5 … 1.6) and kept 15
// units inside the screen, with its ornaments; it gives the window and the
// scale. The input comes as a few calls, in the layer's own coordinates:
// - a press (a touch, or the left mouse button) goes to _al_apretar and is
//   always taken; a press of another mouse button is taken and does nothing;
// - a release goes to _al_soltar, a drag or a mouse move to _al_mover: each
//   is taken only when the panel says so (by default neither is);
// - the wheel goes to _al_rodar and is always taken;
// - Escape asks to close (cerrar_pedido).
// Nothing reaches a hidden panel. Main thread only.
#pragma once
#include <string>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"

namespace motor {
class Lienzo;
}

namespace velmora {

class VentanaPropia : public motor::Capa {
public:
    // The window drawn: its rectangle and the interface scale.
    struct Marco {
        motor::Rect caja;
        float escala = 1.0f;
    };
    static constexpr float FONDO = 0.62f;  // the dimming of the screen around the window
    static constexpr float MARGEN = 15.0f;

    VentanaPropia(int orden, std::string nombre);

    motor::Senal<> cerrar_pedido;

    // Dims the screen and draws a window of ancho × alto units with an ornament band of `adorno` units.
    static Marco ventana(motor::Lienzo& l, float ancho, float alto, float adorno);

protected:
    void entrada_capa(motor::Evento& e) override;

    virtual void _al_apretar(glm::vec2 p) = 0;
    // True when the panel took it.
    virtual bool _al_soltar(glm::vec2 /*p*/) { return false; }
    virtual bool _al_mover(glm::vec2 /*p*/, bool /*arrastre*/) { return false; }
    virtual void _al_rodar(glm::vec2 /*p*/, float /*dy*/) {}
};

}  // namespace velmora
