// Pintor: draws pictures with the game's own 2D canvas off screen and reads
// them back (icons, button base, logos, backgrounds, item pictures). It opens
// one hidden window with a GL context on first use (SDL's offscreen driver
// when there is no display), draws a canvas list into a render target that is
// `ss` times larger than the picture and averages each ss × ss block, so
// edges come out smooth. The background is transparent unless given; colours
// come back unpremultiplied. Main thread only (the GL families run there).
#pragma once
#include <functional>
#include <optional>

#include "motor/base/color.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/imagen.h"

namespace gen::medios {

class Pintor {
public:
    // The painter of the run; nullptr (logged once) without GL.
    static Pintor* uno();

    // A picture of ancho × alto pixels: `dibujar` draws on a canvas of that
    // size in picture pixels (the supersampling is applied outside it).
    std::optional<motor::Imagen> pintar(int ancho, int alto, const std::function<void(motor::Lienzo&)>& dibujar,
                                        int ss = 4, const motor::Color& fondo = {0, 0, 0, 0});

    ~Pintor();
    Pintor(const Pintor&) = delete;
    Pintor& operator=(const Pintor&) = delete;

private:
    Pintor() = default;
    struct Estado;
    Estado* _e = nullptr;
};

// Averages each f × f block (f ≥ 1) of a premultiplied picture, then unpremultiplies.
motor::Imagen reducir(const motor::Imagen& grande, int f);

}  // namespace gen::medios
