// Glifos: the symbols drawn on the interface icons (a sword for "atacar", a
// gear for "ajustes", a flame for the power "fire" …), as vector shapes on
// the game's 2D canvas in a unit box: x and y from -1 to 1 around a centre,
// scaled by a radius. A symbol is drawn in one colour; the icon around it
// (disc, rim, shadow) is the caller's.
#pragma once
#include <glm/vec2.hpp>

#include <initializer_list>
#include <string_view>

#include "motor/base/color.h"
#include "motor/dibujo2d/lienzo.h"

namespace gen::medios {

// Drawing in the unit box of a symbol.
class Trazo {
public:
    Trazo(motor::Lienzo& l, glm::vec2 centro, float radio, const motor::Color& c) : _l(l), _c(centro), _r(radio), _col(c) {}
    glm::vec2 p(float x, float y) const { return _c + _r * glm::vec2(x, y); }
    float r() const { return _r; }
    const motor::Color& color() const { return _col; }
    void poner_color(const motor::Color& c) { _col = c; }
    Trazo con_color(const motor::Color& c) const { Trazo t = *this; t._col = c; return t; }

    void poligono(std::initializer_list<glm::vec2> puntos) const;
    void disco(float x, float y, float radio) const;
    void anillo(float x, float y, float radio, float ancho) const;
    void linea(float x0, float y0, float x1, float y1, float ancho) const;
    // An arc from angle a0 to a1 (radians, 0 to the right, growing clockwise on screen).
    void arco(float x, float y, float radio, float a0, float a1, float ancho) const;
    void rect(float x0, float y0, float x1, float y1) const;
    void elipse(float x, float y, float rx, float ry, float giro = 0) const;
    motor::Lienzo& lienzo() const { return _l; }

private:
    motor::Lienzo& _l;
    glm::vec2 _c;
    float _r;
    motor::Color _col;
};

// Draws the symbol of a name; false (drawing nothing) for a name without one.
// Interface symbols are named by the icon without "boton_", powers by their
// effect kind ("fire", "ice" …).
bool dibujar_glifo(const Trazo& t, std::string_view nombre);
bool dibujar_glifo_poder(const Trazo& t, std::string_view fx);

}  // namespace gen::medios
