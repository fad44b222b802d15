// Rect: an axis-aligned rectangle in canvas pixels. It contains its left and
// top edges and not its right and bottom ones.
#pragma once
#include <glm/vec2.hpp>

#include <algorithm>

namespace motor {

struct Rect {
    float x = 0, y = 0, ancho = 0, alto = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), ancho(w), alto(h) {}
    Rect(glm::vec2 pos, glm::vec2 tam) : x(pos.x), y(pos.y), ancho(tam.x), alto(tam.y) {}

    float izquierda() const { return x; }
    float arriba() const { return y; }
    float derecha() const { return x + ancho; }
    float abajo() const { return y + alto; }
    glm::vec2 pos() const { return {x, y}; }
    glm::vec2 tam() const { return {ancho, alto}; }
    glm::vec2 centro() const { return {x + ancho * 0.5f, y + alto * 0.5f}; }
    bool vacio() const { return ancho <= 0 || alto <= 0; }

    bool contiene(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + ancho && p.y < y + alto; }
    // Grown by d on every side (shrunk when d < 0).
    Rect crecido(float d) const { return {x - d, y - d, ancho + 2 * d, alto + 2 * d}; }
    Rect crecido(float dx, float dy) const { return {x - dx, y - dy, ancho + 2 * dx, alto + 2 * dy}; }
    Rect movido(glm::vec2 d) const { return {x + d.x, y + d.y, ancho, alto}; }
    Rect interseccion(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(derecha(), o.derecha()), y1 = std::min(abajo(), o.abajo());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace motor
