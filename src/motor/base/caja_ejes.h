// CajaEjes: an axis-aligned box (bounds of meshes, instances and nodes). An
// empty box holds no point; growing it by a point or another box makes it hold
// them; transforming it gives the box around the transformed corners.
#pragma once
#include <glm/glm.hpp>

#include <limits>
#include <utility>

namespace motor {

struct CajaEjes {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    CajaEjes() = default;
    CajaEjes(glm::vec3 a, glm::vec3 b) : min(glm::min(a, b)), max(glm::max(a, b)) {}
    static CajaEjes desde_centro(glm::vec3 centro, glm::vec3 medio) { return {centro - medio, centro + medio}; }

    bool vacia() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 centro() const { return (min + max) * 0.5f; }
    glm::vec3 tamano() const { return vacia() ? glm::vec3(0.0f) : max - min; }
    bool contiene(glm::vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    void crecer(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void crecer(const CajaEjes& o) {
        if (o.vacia()) return;
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    // Box around the eight transformed corners (an empty box stays empty).
    CajaEjes transformada(const glm::mat4& m) const {
        if (vacia()) return {};
        // Arvo's method: per axis, the extreme contributions of each basis column.
        glm::vec3 a(m[3]), b(m[3]);
        for (int c = 0; c < 3; ++c) {
            for (int f = 0; f < 3; ++f) {
                float e = m[c][f] * min[c];
                float g = m[c][f] * max[c];
                a[f] += e < g ? e : g;
                b[f] += e < g ? g : e;
            }
        }
        return {a, b};
    }
    // Whether a ray (origin, direction of any length) meets the box at or past
    // its origin; `t` gets the distance along the direction where it enters
    // (0 when the origin is inside). Picking uses this.
    bool interseca_rayo(glm::vec3 o, glm::vec3 d, float* t = nullptr) const {
        if (vacia()) return false;
        float t0 = 0.0f, t1 = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0.0f) {
                if (o[i] < min[i] || o[i] > max[i]) return false;
                continue;
            }
            float a = (min[i] - o[i]) / d[i], b = (max[i] - o[i]) / d[i];
            if (a > b) std::swap(a, b);
            t0 = a > t0 ? a : t0;
            t1 = b < t1 ? b : t1;
            if (t0 > t1) return false;
        }
        if (t) *t = t0;
        return true;
    }
    bool operator==(const CajaEjes& o) const { return min == o.min && max == o.max; }
};

}  // namespace motor
