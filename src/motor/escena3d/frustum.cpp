/*
 * Extracts the six clip planes from a view-projection matrix and tests boxes, points and spheres
 * against them, rejecting a shape once it lies wholly outside one plane.
 */
#include "motor/escena3d/frustum.h"

namespace motor {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    glm::vec4 f0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 f1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 f2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 f3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip-space point is inside when -w <= x <= w, so w + x >= 0 gives the left plane; the
    // others follow the same pattern.
    _planos[0] = f3 + f0;  // left
    _planos[1] = f3 - f0;  // right
    _planos[2] = f3 + f1;  // bottom
    _planos[3] = f3 - f1;  // top
    _planos[4] = f3 + f2;  // near
    _planos[5] = f3 - f2;  // far
    for (auto& p : _planos) {
        float l = glm::length(glm::vec3(p));
        // With unit normals the plane equation gives a true distance, which ve_esfera needs to
        // compare with a radius.
        if (l > 0.0f) p /= l;
    }
}

bool Frustum::ve(const CajaEjes& c) const {
    if (c.vacia()) return false;
    for (const auto& p : _planos) {
        glm::vec3 n(p);
        // The corner farthest along the plane's normal.
        glm::vec3 v(n.x >= 0 ? c.max.x : c.min.x, n.y >= 0 ? c.max.y : c.min.y, n.z >= 0 ? c.max.z : c.min.z);
        // If even this corner is outside, the whole box is. For the plane x >= -5, a box reaching
        // x = -4 gives 1 and stays; one ending at -6 gives -1 and is culled.
        if (glm::dot(n, v) + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::ve(glm::vec3 q) const {
    for (const auto& p : _planos)
        if (glm::dot(glm::vec3(p), q) + p.w < 0.0f) return false;
    return true;
}

bool Frustum::ve_esfera(glm::vec3 centro, float radio) const {
    for (const auto& p : _planos)
        if (glm::dot(glm::vec3(p), centro) + p.w < -radio) return false;
    return true;
}

}  // namespace motor
