// lagos: finds the lake cell of the offline test map's ground noise nearest
// to the town: the cell of the 256 × 256 grid whose noise is below −0.5 and
// that lies more than 30 cells from (128, 132), the nearest such cell (the
// first in row order on ties). Its line: "LAGO (x, y) d"; with no such cell
// the cell is (−1, −1) and the distance 1000000000.
#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace motor {
class Ruido;
}

namespace velmora {

struct Lago {
    glm::ivec2 casilla{-1, -1};
    float distancia = 1.0e9f;
};

class Lagos {
public:
    static constexpr std::int64_t SEMILLA = 20260913;
    static constexpr int LADO = 256;
    static constexpr float UMBRAL = -0.5f;
    static constexpr float LEJOS_DEL_PUEBLO = 30.0f;
    static constexpr glm::vec2 PUEBLO{128.0f, 132.0f};

    // On the test map's ground noise of that seed.
    static Lago buscar(std::int64_t semilla = SEMILLA);
    static Lago buscar(const motor::Ruido& ruido);
    static std::string linea(const Lago& l);
};

}  // namespace velmora
