/*
 * Scans the grid for the nearest cell that is both low in noise and far enough from the town, and
 * prints it. The seed form only builds the noise for the other.
 */
#include "world/herramientas/lagos.h"

#include <glm/geometric.hpp>

#include "motor/base/ruido.h"
#include "world/entorno/mapa_prueba.h"
#include "world/herramientas/formato.h"

namespace velmora {

Lago Lagos::buscar(std::int64_t semilla) { return buscar(motor::Ruido(MapaPrueba::ajustes_suelo(semilla))); }

Lago Lagos::buscar(const motor::Ruido& ruido) {
    Lago mejor;
    for (int y = 0; y < LADO; ++y)
        for (int x = 0; x < LADO; ++x) {
            if (ruido.muestra(x, y) >= UMBRAL) continue;
            const float d = glm::distance(glm::vec2(static_cast<float>(x), static_cast<float>(y)), PUEBLO);
            // The starting distance of 1e9 lets the first fitting cell win.
            if (d > LEJOS_DEL_PUEBLO && d < mejor.distancia) mejor = {{x, y}, d};
        }
    return mejor;
}

std::string Lagos::linea(const Lago& l) { return "LAGO " + formato::vec(l.casilla) + " " + formato::real(l.distancia); }

}  // namespace velmora
