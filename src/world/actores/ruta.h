// Ruta: tile paths for the hero's walking. A path is the list of tiles from
// the first step after the start up to and including the goal (the start is
// not in it); an empty list means no path, or nothing to do. Every call stands
// alone and runs to its end on the caller's thread, bounded by MAX_NODOS
// expanded tiles.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Terreno;

class Ruta {
public:
    static constexpr int MAX_NODOS = 6000;           // the most tiles a search expands
    static constexpr double DIAGONAL = 1.41421356;   // the cost of a diagonal step

    using Camino = std::vector<glm::ivec2>;

    // A* over the walkable tiles of `t` with eight neighbours (corners never
    // cut). A goal that cannot be walked is replaced by the nearest walkable
    // tile within four rings of it, the one closest to the start. A path
    // longer than `max_pasos` keeps its first `max_pasos` tiles.
    static Camino buscar(const Terreno& t, glm::ivec2 inicio, glm::ivec2 meta, int max_pasos = 40);

    // The move order's `path` field: one [x, y] list per tile, in order.
    static motor::Valor a_pares(const Camino& camino);

    // The octile distance between two tiles with the diagonal cost above.
    static double estimacion(glm::ivec2 a, glm::ivec2 b);
    // The replacement of an unwalkable goal, or false when rings 1 to 4 hold
    // no walkable tile.
    static bool meta_caminable(const Terreno& t, glm::ivec2 inicio, glm::ivec2 meta, glm::ivec2& salida);
};

}  // namespace velmora
