// CartelBienvenida: the welcome card of Bienvenida, drawn over the dimmed
// world: it bounces in, with turning rays behind it, a sheen passing every
// 3.2 s, the class portrait's head in a medallion on its top edge, the
// "arriba" heading, the greeting, the hero's name fitted to the card, the
// class name, the text, three hints with their icons, the pulsing go button
// and the "no" link, and twinkles on its edges. Drawing registers the go
// button's and the no link's rectangles; the press rule (after 0.5 s, each
// rectangle grown by 8 px, the go button first) is Bienvenida's.
#pragma once
#include <memory>

#include "motor/base/rect.h"
#include "ui/pantallas/historia_estado.h"

namespace motor {
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class CartelBienvenida {
public:
    static constexpr const char* ICONOS[3] = {"boton_atacar", "boton_ficha", "boton_evolucion"};

    // The dimming of the back canvas.
    static void oscurecer(const EstadoHistoria& s, motor::Lienzo& l);
    // The card on the front canvas; sets the go button's and the no link's rectangles.
    static void dibujar(EstadoHistoria& s, motor::Lienzo& l, const std::shared_ptr<motor::Textura>& retrato,
                        motor::Rect& ir, motor::Rect& no);
    // The size of the name on a card of width w.
    static int tam_nombre(float e, float w, int caracteres);

private:
    static void _cuerpo(EstadoHistoria& s, motor::Lienzo& l, const motor::Rect& c, float a);
    static void _medallon(EstadoHistoria& s, motor::Lienzo& l, glm::vec2 centro, float a,
                          const std::shared_ptr<motor::Textura>& retrato);
    static float _textos(EstadoHistoria& s, motor::Lienzo& l, float cx, float y, float w, float a);
    static void _pistas(EstadoHistoria& s, motor::Lienzo& l, float cx, float y, float w, float a);
    static void _destellos(EstadoHistoria& s, motor::Lienzo& l, const motor::Rect& c, float a);
};

}  // namespace velmora
