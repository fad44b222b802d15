// CeldaObjeto: an item's cell as every item screen draws it: the glow behind
// (excellent green, +7 and above gold), the picture or kind icon tinted by the
// item's colour in the inner part of the cell, "+N" in gold at the top left,
// a green frame for an excellent item, the pink frame and the "PRUEBA" band of
// a loaned trial item, and the quantity at the bottom right when above 1.
// Only the cell's content: the cell's box, selection and hit area are the
// screen's. No state; main thread only (pictures load through Iconos).
#pragma once
#include "motor/base/rect.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class CeldaObjeto {
public:
    struct Opciones {
        float icono = 0.72f;   // share of the cell the picture takes
        bool centrado = true;  // false: placed `desde` in from the top left corner
        float desde = 0.14f;   // the picture's inset when not centred, share of the side
        bool cantidad = true;  // the quantity at the bottom right
        bool prueba = true;    // the trial frame and band
    };
    static constexpr motor::Color VERDE_EXC{0.35f, 0.95f, 0.5f};

    // `e` is the screen's scale.
    static void dibujar(motor::Lienzo& l, const motor::Fuente& f, const ItemRecord& o, const motor::Rect& r, float e,
                        const Opciones& op);
    static void dibujar(motor::Lienzo& l, const motor::Fuente& f, const ItemRecord& o, const motor::Rect& r, float e) {
        dibujar(l, f, o, r, e, Opciones{});
    }
};

}  // namespace velmora
