/*
 * Turns a distance into a logarithmic band and compares draws key by key, the first key that
 * differs deciding.
 */
#include "motor/escena3d/orden_opacos.h"

#include <cmath>
#include <functional>

namespace motor {

int banda_distancia(float dist) {
    if (!(dist > BASE_BANDA)) return 0;  // NaN too
    static const float LOG_RAZON = std::log(RAZON_BANDA);
    // A distance of 4 gives log(2) / log(1.5) = 1.71, floored to 1, so band 2, which spans 3 to
    // 4.5.
    const float b = std::floor(std::log(dist / BASE_BANDA) / LOG_RAZON);
    // Past any view distance the bands stop counting (an infinite box).
    return 1 + static_cast<int>(std::fmin(b, 1000.0f));
}

bool antes_opaco(const PuestoOpaco& a, const PuestoOpaco& b) {
    if (a.prioridad != b.prioridad) return a.prioridad < b.prioridad;
    if (a.suelo != b.suelo) return b.suelo;
    if (a.banda != b.banda) return a.banda < b.banda;
    // std::less orders unrelated pointers consistently, which a plain < does not guarantee.
    if (a.programa != b.programa) return std::less<const void*>()(a.programa, b.programa);
    if (a.material != b.material) return std::less<const void*>()(a.material, b.material);
    if (a.dist != b.dist) return a.dist < b.dist;
    return a.orden < b.orden;
}

}  // namespace motor
