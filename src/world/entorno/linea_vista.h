// LineaVista: whether something of the world stands on the straight line
// from the camera's eye to a point. The town's occluders are the vertical
// cylinders of Ciudad (centre, radius, top; they reach down into the ground):
// the segment meets one when some part of it lies within the radius and
// below the top. A cylinder reaches out to the corners of its piece, further
// than its walls: for a label's point only its inner ALCANCE counts, so what
// stands beside a house is not taken for hidden by it. The ground hides the
// point when a sample of the segment lies
// under the terrain. The last MARGEN units of the segment, next to the point,
// are not looked at, so a point on a roof's edge or at a figure's feet is not
// hidden by what it stands on. Pure functions; any thread that may read the
// terrain.
#pragma once
#include <span>

#include <glm/vec3.hpp>

#include "world/entorno/ciudad_plano.h"

namespace velmora {

class Terreno;

class LineaVista {
public:
    static constexpr float MARGEN = 0.6f;
    static constexpr float ALCANCE = 0.75f;  // share of an occluder's radius that hides a point
    static constexpr int MUESTRAS_SUELO = 12;

    // The part of the segment from `ojo` to `punto`, up to `hasta` of its
    // length (0 … 1), passes inside the cylinder.
    static bool corta(const Oclusor& o, glm::vec3 ojo, glm::vec3 punto, float hasta = 1.0f);
    // An occluder (within ALCANCE of its radius) or the ground (when given)
    // hides `punto` from `ojo`.
    static bool tapada(glm::vec3 ojo, glm::vec3 punto, std::span<const Oclusor> oclusores,
                       const Terreno* terreno = nullptr);
};

}  // namespace velmora
