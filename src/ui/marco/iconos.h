// Iconos: the picture of an item, by its code. The item picture is
// ui_objetos/<code>.png, loaded in the background so a panel full of items
// opens at once and the pictures come in as they arrive (panels redraw
// while cargando() is true). Until then, and for items without a picture of
// their own, the fall-back chain is: the potion picture of the code
// (ui_iconos/objeto_<name>.png, for items of kind "potion"), the picture of
// the item's icon kind (ui_iconos/obj_<kind>.png), and finally a shape of
// the kind drawn with polygons, so every item always shows something and
// no missing picture is an error.
//
// Codes and kinds come from server records: only plain names (letters,
// digits, '_', '-') become paths; any other counts as having no picture.
// A failed background load is retried once, in the foreground.
//
// No instances; caches kept for the run (a name found missing is not
// looked for again). Main thread only: the loads run on the engine's loader
// threads, and a picture enters the cache when a lookup collects it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/base/valor.h"

namespace motor {
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class Iconos {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;
    // The picture, and true when it is the kind icon standing in (a placeholder).
    using Resultado = std::pair<TexturaPtr, bool>;

    static std::string ruta_objeto(std::string_view codigo);
    static std::string ruta_tipo(std::string_view icono);
    static std::string ruta_pocion(std::string_view nombre);
    // The potion picture name of a code ("potion_big", "potion_hp", "potion_mp",
    // "potion_antidote", "elixir" or "potion").
    static std::string pocion_de(std::string_view codigo);

    // `esperar` loads at once instead of in the background (always on the web build).
    static Resultado textura_objeto(std::string_view codigo, std::string_view icono, bool esperar = false);
    // The picture of an item record (`code`, `icon`) in r, never waiting;
    // `color` is the item's colour; `opacidad` fades the whole picture (a
    // locked or out-of-reach cell). Only the picture: cells, names, counts are the caller's.
    static void dibujar_objeto(motor::Lienzo& l, const motor::Valor& o, const motor::Rect& r,
                               const motor::Color& color, float opacidad = 1.0f);
    // The kind icon, or the drawn shape of the kind, in r.
    static void dibujar(motor::Lienzo& l, std::string_view icono, const motor::Rect& r, const motor::Color& color);
    // The glow behind the cell of an excellent (`exc`) or highly upgraded (`plus` ≥ 7) item.
    static void halo(motor::Lienzo& l, const motor::Valor& o, const motor::Rect& q);
    // Whether any background load is still to be collected.
    static bool cargando();
    static TexturaPtr textura_tipo(std::string_view icono);
    static TexturaPtr textura_pocion(std::string_view nombre);
    // Forgets caches and pending notes (tests; a new resource root).
    static void olvidar();

private:
    static void _forma(motor::Lienzo& l, std::string_view icono, const motor::Rect& r, const motor::Color& color);
};

}  // namespace velmora
