// Carga: the loading screen shown while a map's world is built. Its static
// drawing services are shared with the start-up scene: the interface fonts
// at a weight, the soft glow picture, the animated game logo and the names
// of the background pictures.
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/dibujo2d/fuente.h"
#include "motor/plataforma/imagen.h"

namespace motor {
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class Carga {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;

    // Background pictures, in order; the picture of a name is
    // ui_iconos/fondos/<name>.jpg, and FONDO_UNICO stands in when none exists.
    static constexpr std::array<const char*, 5> FONDOS = {"jefe", "volcan", "nieve", "montura", "ciudad"};
    static constexpr const char* FONDO_UNICO = "ui_iconos/fondo_carga.jpg";
    static std::string ruta_fondo(std::string_view nombre);

    // The font file at `ruta` with its "wght" axis set to `peso` (and the
    // interface's fall-back fonts after it), cached; none when there is no
    // such file.
    static motor::FuentePtr letra(std::string_view ruta, int peso);

    // A soft white glow, 128 × 128: opaque at the centre, alpha 0.35 at 0.4 of
    // the radius (half the side), transparent at the radius and beyond. Made
    // on the first call, the same picture afterwards.
    static TexturaPtr halo();
    static const motor::Imagen& imagen_halo();

    // Draws the animated logo for `t` seconds since it appeared, centred on
    // `centro`, the title picture `ancho` wide; gives the y of the title's
    // bottom edge, or 0 (drawing nothing) without a title picture.
    static float dibujar_logo(motor::Lienzo& lienzo, const TexturaPtr& llama, const TexturaPtr& titulo,
                              const TexturaPtr& halo, double t, glm::vec2 centro, float ancho);
};

}  // namespace velmora
