// Joystick: the round stick at the bottom left with which a touch (or mouse)
// player walks without lifting the finger. A layer at order 6 that owns only
// its drawing and the capture of one finger or the mouse: it reports
// `direccion` (screen axes, x right, y down, length at most 1, zero inside
// the dead zone or released) and `activo`, and emits `empezo` when taken and
// `solto` when let go. The world scene turns the direction into short tile
// walks. Taken by a press within 1.35 radii of its centre; any other finger
// is left for the layers below. Hidden, it draws nothing and takes nothing.
// Placed for the canvas size (scale: escala_ui of the height, 0.55 to 1.35),
// again whenever that size changes. Main thread only.
#pragma once
#include <glm/vec2.hpp>

#include "motor/base/senal.h"
#include "motor/dibujo2d/capa.h"

namespace velmora {

class Joystick : public motor::Capa {
public:
    static constexpr int ORDEN = 6;
    static constexpr float RADIO = 66.0f, RADIO_PERILLA = 30.0f, MARGEN = 22.0f, ZONA_MUERTA = 0.22f;
    static constexpr float CAPTURA = 1.35f;
    static constexpr int NADIE = -99, RATON = -1;

    Joystick();

    glm::vec2 direccion{0.0f};
    bool activo = false;
    motor::Senal<> empezo, solto;

    // Releases the stick when held (a panel covers the world).
    void soltar();
    // The height it takes at the bottom of the screen (the chat keeps above it).
    float alto_ocupado() const;
    // Places it for a screen of this size.
    void ajustar(glm::vec2 tam);

    glm::vec2 centro() const { return _centro; }
    float radio() const { return _radio; }
    float escala() const { return _escala; }
    glm::vec2 perilla() const { return _perilla; }
    int dedo() const { return _dedo; }

    void tomar(motor::Evento& e);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void entrada_capa(motor::Evento& e) override { tomar(e); }

private:
    void _mover(glm::vec2 p);
    bool _dentro(glm::vec2 p) const;

    glm::vec2 _tam{0.0f};
    float _escala = 1.0f;
    float _radio = RADIO;
    glm::vec2 _centro{0.0f};
    glm::vec2 _perilla{0.0f};
    int _dedo = NADIE;
};

}  // namespace velmora
