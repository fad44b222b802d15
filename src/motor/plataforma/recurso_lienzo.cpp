#include "motor/plataforma/recurso_lienzo.h"

#include "motor/plataforma/recursos.h"

namespace motor {

// Through Recursos, so patch packs mounted over the root replace images,
// fonts and shaders too; it logs what is missing or refused.
std::optional<std::vector<std::uint8_t>> leer_recurso_lienzo(std::string_view ruta, std::string_view) {
    return Recursos::global().leer_bytes(ruta);
}

std::optional<std::string> leer_texto_recurso_lienzo(std::string_view ruta, std::string_view quien) {
    auto b = leer_recurso_lienzo(ruta, quien);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

}  // namespace motor
