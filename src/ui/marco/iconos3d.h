// Iconos3D: the interface's icon pictures by name ("boton_cerrar",
// "boton_gemas", "poder_holy"): the picture of a name is
// ui_iconos/<name>.png. Looked up once and cached for the run (a name
// without picture caches as none); drawn as a round button icon with an
// off and a pressed look. precargar() starts background reads of every icon
// file of the folder when the world starts, so the first use does not wait
// for the disk: a lookup decodes the bytes read (waiting for that read only
// if it still runs). Only the icons looked up are decoded and on the GPU;
// the others hold their file's bytes.
//
// A name that is not plain (letters, digits, '_', '-') never becomes a path:
// it has no picture (one log line). Pictures are square; the icon's circle
// fills 90% of the side. No instances; main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace motor {
class Lienzo;
class Textura;
}  // namespace motor

namespace velmora {

class Iconos3D {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;
    static constexpr const char* CARPETA = "ui_iconos";
    static constexpr const char* PODER_COMUN = "boton_poder";

    static std::string ruta(std::string_view nombre);
    // The icon of a name; nullptr when there is none.
    static TexturaPtr textura(std::string_view nombre);
    // "poder_<fx>", else the common power icon.
    static TexturaPtr de_poder(std::string_view fx);
    // A round icon of radius r centred on c: a square of side 2r / 0.9 (0.93
    // of that when pressed), greyed when off, darkened when pressed. Nothing for nullptr.
    static void dibujar(motor::Lienzo& l, const TexturaPtr& t, glm::vec2 c, float r, bool apagado = false,
                        bool apretado = false);
    // Background reads of every ui_iconos/*.png not cached or pending; gives how many started.
    static int precargar();
    // Whether a preload of the name is pending (not yet decoded by a lookup).
    static bool pendiente(std::string_view nombre);
    // Forgets the cache and the pending notes (tests; a new resource root).
    static void olvidar();
};

}  // namespace velmora
