// MallaTrozo: builds the vertex arrays of one terrain chunk (16 × 16 tiles):
// the ground with its colours and layer weights, and the water near the
// shore. It only reads the terrain (heights, tables, noise, theme colours)
// and the grid snapshot it is given, and makes plain arrays, so it runs on
// worker tasks; meshes and nodes are made from the arrays on the main thread.
//
// Ground vertices, in rows of increasing z, each in increasing x, lie at
// chunk-local (x, h, z); UV is world (x, z) · 0.25; UV2 holds the layer
// weights (path, paved) for the ground shader, (0, 0) meaning grass.
// Water vertices lie at the water level; UV2.x is the shore distance O
// (positive over water) and the colour's alpha the foam strength.
#pragma once
#include "motor/escena3d/arreglos_malla.h"

namespace velmora {

class RejillaCasillas;
class Terreno;

struct PartesTrozo {
    motor::ArreglosMalla suelo;
    motor::ArreglosMalla agua;  // empty when the chunk has no water
};

class MallaTrozo {
public:
    static constexpr int CASILLAS = 16;          // tiles per chunk side
    static constexpr int SUB_AGUA = 3;           // water vertices per tile
    static constexpr double CORTE_AGUA = -0.25;  // a water cell needs a corner with O above this

    // The arrays of chunk (cx, cz) with `sub` mesh subdivisions per tile
    // (1 or 2), reading grid snapshot `r` of terrain `t`. Without
    // `tangentes` the ground has none (a ground drawn without relief never
    // reads them); the other arrays are the same.
    static PartesTrozo construir(const Terreno& t, const RejillaCasillas& r, int cx, int cz, int sub,
                                 bool tangentes = true);
};

}  // namespace velmora
