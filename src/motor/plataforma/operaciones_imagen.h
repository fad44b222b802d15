// OperacionesImagen: the picture operations of the portrait and icon
// renderers, on RGBA8 pictures (Imagen): the rectangle that holds a
// picture's visible pixels, the share of opaque pixels, copying a rectangle
// into another picture, and resampling with a Lanczos filter (a = 3, on
// alpha-premultiplied colour so transparent edges do not darken). Pure
// functions, safe on any thread.
#pragma once
#include <optional>

#include "motor/plataforma/imagen.h"

namespace motor {

struct RectPixeles {
    int x = 0, y = 0, ancho = 0, alto = 0;
    bool operator==(const RectPixeles&) const = default;
};

class OperacionesImagen {
public:
    // The bounds of the pixels whose alpha is above `umbral` (0 … 255); nothing
    // for a picture without one.
    static std::optional<RectPixeles> rect_usado(const Imagen& img, int umbral = 0);
    // The share of pixels with alpha above `alfa` (0 … 1), looking at every
    // `paso`th pixel of every `paso`th row.
    static double parte_opaca(const Imagen& img, double alfa = 0.8, int paso = 4);
    // A transparent picture of that size with the rectangle of `img` copied
    // in at (x, y); what falls outside is cut.
    static Imagen copiar(const Imagen& img, const RectPixeles& r, int ancho, int alto, int x, int y);
    // The picture resampled to that size.
    static Imagen lanczos(const Imagen& img, int ancho, int alto);
};

}  // namespace motor
