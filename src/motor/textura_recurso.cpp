/*
 * Loads textures by path and options, handing out the existing one while somebody still holds it
 * and otherwise decoding the image and building it anew.
 */
#include "motor/textura_recurso.h"

#include <string>
#include <unordered_map>

#include "motor/imagen.h"

namespace motor {

namespace {
// Weak entries: the map keeps no texture alive.
std::unordered_map<std::string, std::weak_ptr<Textura>>& cache() {
    static std::unordered_map<std::string, std::weak_ptr<Textura>> c;
    return c;
}
}  // namespace

OpcionesTextura opciones_textura_3d() {
    OpcionesTextura op;
    op.mipmaps = true;
    op.filtro = FiltroTextura::LINEAL;
    op.envoltura = EnvolturaTextura::REPETIR;
    return op;
}

std::shared_ptr<Textura> cargar_textura(std::string_view ruta, const OpcionesTextura& op) {
    // The options are part of the key: one path with and without mipmaps makes two textures.
    std::string clave = std::string(ruta) + "|" + std::to_string(op.mipmaps) + std::to_string(static_cast<int>(op.filtro)) +
                        std::to_string(static_cast<int>(op.envoltura));
    auto& c = cache();
    if (auto it = c.find(clave); it != c.end())
        if (auto t = it->second.lock()) return t;
    auto im = cargar_imagen(ruta);
    if (!im) return nullptr;
    auto t = Textura::desde_imagen(*im, op);
    // Replaces an expired entry. Failures are not stored, so the next call tries again.
    if (t) c[clave] = t;
    return t;
}

void vaciar_cache_texturas() { cache().clear(); }

}  // namespace motor
