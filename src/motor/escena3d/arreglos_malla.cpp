/*
 * Checks that the vertex arrays of a mesh surface agree with each other and measures their bounds;
 * the position count is the length the other per-vertex arrays are held to.
 */
#include "motor/escena3d/arreglos_malla.h"

namespace motor {

bool ArreglosMalla::valido(std::string* porque) const {
    auto mal = [&](const char* m) {
        if (porque) *porque = m;
        return false;
    };
    std::size_t n = posiciones.size();
    if (n == 0) return mal("sin posiciones");
    // An empty array means the attribute is absent; with 4 positions, 4 normals or none pass, 3
    // fail.
    auto ok = [n](std::size_t k) { return k == 0 || k == n; };
    if (!ok(normales.size())) return mal("normales de otro largo");
    if (!ok(tangentes.size())) return mal("tangentes de otro largo");
    if (!ok(colores.size())) return mal("colores de otro largo");
    if (!ok(uv.size())) return mal("uv de otro largo");
    if (!ok(uv2.size())) return mal("uv2 de otro largo");
    // Bones and weights come as a pair: one filled without the other is rejected, even at the
    // right length.
    if (!ok(huesos.size()) || huesos.size() != pesos.size()) return mal("huesos o pesos de otro largo");
    if (formas.size() > MAX_FORMAS_MEZCLA) return mal("demasiadas formas de mezcla");
    for (const auto& f : formas)
        if (f.posiciones.size() != n || !ok(f.normales.size())) return mal("forma de mezcla de otro largo");
    if (indices.empty()) {
        if (n % 3 != 0) return mal("vertices sin indices que no forman triangulos");
    } else {
        if (indices.size() % 3 != 0) return mal("indices que no forman triangulos");
        for (std::uint32_t i : indices)
            if (i >= n) return mal("indice fuera de rango");
    }
    return true;
}

// Takes in every position, including those no index uses.
CajaEjes ArreglosMalla::caja() const {
    CajaEjes c;
    for (const auto& p : posiciones) c.crecer(p);
    return c;
}

}  // namespace motor
