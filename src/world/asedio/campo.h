// CampoAsedio: the fixed ground of a siege run. From the map record's `fort`
// (FortPlan) and the map's size it derives the fort rectangle, its centre and
// 3×3 keep, the four exits at the map's edges, the four hero posts inside
// the walls, the gates' wall tiles and up to eight turret places; then it
// runs one breadth-first search from the ring around the keep over the
// walkable tiles (eight neighbours, no corner cut) and keeps the number of
// steps to the keep of every tile (−1: not walkable or cut off). Monsters
// find their way with three queries: the distance at a tile (d), the next
// tile from a tile (siguiente) and whether a unit may be gone for
// (alcanzable). Built once per run, never changed; any thread.
//
// Coordinates are tiles: x the column (world x), y the row (world z); row 0
// is the north edge. Slots 0 to 3 of exits, posts and gates are north,
// south, west and east.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/valor.h"

namespace velmora {

// The map's `fort` record; anything but a record takes every default.
struct FortPlan {
    struct Puerta {
        std::string side = "n";
        int a = 0, b = 0;
    };
    int x1 = 19, y1 = 19, x2 = 43, y2 = 43;
    std::vector<Puerta> gates;
    std::vector<glm::ivec2> towers;  // entries 4..11 are the turret places
    static FortPlan leer(const motor::Valor& fort);
};

class CampoAsedio {
public:
    static constexpr double ALTO_TORRE = 2.6;  // a turret's height: its top is its place
    static constexpr std::int64_t ID_MOB = 900000000;
    static constexpr std::int64_t ID_HEROE = -2000000;
    static constexpr std::int64_t ID_JUGADOR = 1;
    static constexpr int MAX_LADO = 1024;  // a map's side is held to this

    struct Puerta {
        std::string lado;  // "n", "s", "w", or "e" for any other side
        std::vector<glm::ivec2> casillas;
    };

    using Caminable = std::function<bool(int x, int y)>;
    using Altura = std::function<float(float x, float z)>;

    // Derives the layout of the map record `mapa` (`w`, `h`, `fort`) and the
    // distance field. Without a walkability test every tile in the grid is
    // walkable; without heights the ground is at 0.
    void armar(const motor::Valor& mapa, Caminable caminable, Altura altura);

    // The distance at a tile: −1 outside the grid or the field.
    int d(int x, int y) const;
    int d(glm::ivec2 c) const { return d(c.x, c.y); }
    // The tile a monster on `c` with lateral offset `off` walks to next.
    glm::ivec2 siguiente(glm::ivec2 c, double off) const;
    // Whether a monster at `a` may go for a unit at `b` (points on the ground plane).
    bool alcanzable(glm::vec2 a, glm::vec2 b) const;
    // The nearest tile of a point (halves upward).
    static glm::ivec2 casilla(double x, double z);

    int ancho() const { return _w; }
    int alto() const { return _h; }
    const FortPlan& fort() const { return _plan; }
    glm::ivec2 centro() const { return _centro; }
    glm::vec3 pos_torre() const { return _pos_torre; }
    const std::array<glm::ivec2, 4>& salidas() const { return _salidas; }
    const std::array<glm::ivec2, 4>& puestos() const { return _puestos; }
    const std::vector<Puerta>& puertas() const { return _puertas; }
    const std::vector<glm::vec3>& lugares_torre() const { return _lugares; }
    bool es_torre(int x, int y) const;
    float altura(float x, float z) const { return _altura ? _altura(x, z) : 0.0f; }
    const std::vector<int>& distancias() const { return _dist; }

private:
    void _calcular(const Caminable& caminable);

    FortPlan _plan;
    int _w = 63, _h = 63;
    glm::ivec2 _centro{31, 31};
    glm::vec3 _pos_torre{31.0f, 0.0f, 31.0f};
    std::array<glm::ivec2, 4> _salidas{};
    std::array<glm::ivec2, 4> _puestos{};
    std::vector<Puerta> _puertas;
    std::vector<glm::vec3> _lugares;
    std::vector<int> _dist;
    Altura _altura;
};

}  // namespace velmora
