// Frustum: the six planes of a view volume (from a view-projection matrix),
// with the box test used to cull what the camera or a shadow split can't see.
#pragma once
#include <glm/glm.hpp>

#include "motor/base/caja_ejes.h"

namespace motor {

class Frustum {
public:
    Frustum() = default;
    // Planes of the clip volume of `vista_proy` (OpenGL depth range -1..1).
    explicit Frustum(const glm::mat4& vista_proy);

    // False only when the box lies wholly outside one plane (conservative).
    bool ve(const CajaEjes& c) const;
    bool ve(glm::vec3 p) const;
    bool ve_esfera(glm::vec3 centro, float radio) const;
    // Plane i as (normal, d), normal pointing inside: dot(n, p) + d >= 0 inside.
    const glm::vec4& plano(int i) const { return _planos[i]; }

private:
    glm::vec4 _planos[6]{};
};

}  // namespace motor
