// LineaRendimiento: where the developer's performance text stands on the
// screen. Its rows (the text's lines; a line wider than the column breaks
// after a " | ") stack from the bottom left, FILA px a row in LETRA px
// letters, in a column at most COLUMNA of the screen wide; the block slides
// up above every control it would cover, so it never hides a button, the
// stick or the chat bar. Pure layout: the caller measures with its font and
// draws the rows at the planned baselines.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/rect.h"

namespace velmora {

class LineaRendimiento {
public:
    static constexpr float LETRA = 14, FILA = 18, MARGEN = 14, ABAJO = 10, COLUMNA = 0.46f;

    struct Plan {
        std::vector<std::string> filas;
        float primera = 0;  // the first row's baseline; each next row FILA lower
        motor::Rect caja;   // the block with its margin (empty without rows)
    };
    // The width of a text in LETRA px letters.
    using Medir = std::function<float(std::string_view)>;

    static Plan planear(std::string_view texto, glm::vec2 pantalla, const std::vector<motor::Rect>& controles,
                        const Medir& medir);
    // The text's lines, each wider than `ancho` broken after its " | ".
    static std::vector<std::string> filas(std::string_view texto, float ancho, const Medir& medir);
};

}  // namespace velmora
