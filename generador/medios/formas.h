// Formas: the item shapes of the icon kinds ("sword", "potion", "ring" …),
// drawn from polygons in a rectangle with three shades (base, light, dark).
// They are the interface's last fall-back for an item without picture, and
// the generator draws the kind icons ui_iconos/obj_<kind>.png and the item
// pictures from them. The item icons component of the interface (not built
// yet) will own this table; until then it lives here.
#pragma once
#include <array>
#include <string_view>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/dibujo2d/lienzo.h"

namespace gen::medios {

// Every icon kind with a shape of its own, and "misc" (the generic square of any other kind).
inline constexpr std::array<std::string_view, 28> TIPOS_ICONO = {
    "sword",  "greatsword", "fist",   "staff",  "scepter", "bow",   "book",   "shield", "armor2", "armor3",
    "armor4", "armor5",     "armor6", "ring",   "pendant", "wings", "potion", "jewel",  "scroll", "scrollsk",
    "orb",    "box",        "ticket", "evomat", "qmat",    "misc",  "pet",    "mount"};

void dibujar_forma(motor::Lienzo& l, std::string_view tipo, const motor::Rect& r, const motor::Color& base,
                   const motor::Color& claro, const motor::Color& oscuro);

}  // namespace gen::medios
