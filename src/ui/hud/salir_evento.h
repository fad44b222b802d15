// SalirEvento: the leave-event button, a small dark red "Salir" in the top
// row of the screen, 8 units right of the HUD's status box, on the maps of
// timed events and of the siege. A layer at order 6 that draws only the
// button and lets every other pointer event through to the world; it only
// reports a press (pedido) and the world scene asks whether to leave.
//
// Its scale is the siege HUD's (screen height × 1.2, within 0.72 and 1.6).
// The rectangle is worked out at each redraw; a press counts within it grown
// on every side by max(8, (touch minimum − height) / 2), so that on touch
// screens the target is at least the minimum touch size tall. A press on
// the target is consumed; mouse events made from touches are dropped, so
// one tap counts once. Hidden when made; hidden it draws and takes nothing.
// Main thread only.
#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"
#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"

namespace velmora {

class SalirEvento : public motor::Capa {
public:
    static constexpr int ORDEN = 6;
    static constexpr float ANCHO = 84, ALTO = 30;
    static constexpr float DESDE_IZQUIERDA = 296;  // the HUD's box (288) and a gap of 8
    static constexpr motor::Color ROJO{0.55f, 0.14f, 0.12f};

    SalirEvento();

    // Shows or hides the layer and redraws it.
    void mostrar(bool si);
    void tomar(motor::Evento& e);

    // The button and its hit area for a screen size.
    static motor::Rect rect_para(glm::vec2 pantalla);
    static motor::Rect zona_para(glm::vec2 pantalla);

    // The screen size (the window's by default).
    std::function<glm::vec2()> tam_pantalla;

    motor::Senal<> pedido;

    // ---- read by tests
    const motor::Rect& rect() const { return _rect; }

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    glm::vec2 _pantalla() const;

    motor::Rect _rect{};
    bool _colocado = false;
    motor::FuentePtr _fuente;
};

}  // namespace velmora
