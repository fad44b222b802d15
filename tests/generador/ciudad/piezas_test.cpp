// The town's roofs: a slope seen face-on shows its courses of tiles, each
// standing a little off the one below, rather than one flat slab.
#include "generador/ciudad/piezas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

// The distinct planes (their offsets along their own normal, to the
// millimetre) of the triangles of `p` that face within 11° of `n`.
std::set<long> planos(const gen::ciudad::Parte& p, glm::vec3 n) {
    std::set<long> r;
    for (std::size_t i = 0; i + 2 < p.posiciones.size(); i += 3) {
        const glm::vec3 a = p.posiciones[i], b = p.posiciones[i + 1], c = p.posiciones[i + 2];
        const glm::vec3 x = glm::cross(b - a, c - a);
        if (glm::length(x) < 1e-9f) continue;
        const glm::vec3 cara = glm::normalize(x);
        if (glm::dot(cara, n) > 0.98f) r.insert(std::lround(glm::dot(a, cara) * 1000.0f));
    }
    return r;
}

TEST(TejadoGenerado, CadaFaldonEnHileras) {
    struct Caso {
        const char* que;
        std::function<void(gen::ciudad::Parte&)> hacer;
        glm::vec3 normal;  // of the slope facing +z
    };
    const float w = 2.6f, d = 2.4f, alto = 1.2f;
    const Caso casos[] = {
        {"a dos aguas",
         [&](gen::ciudad::Parte& p) {
             gen::ciudad::tejado(p, {0, 2.0f, 0}, w, d, alto, 0.28f);
         },
         glm::normalize(glm::vec3(0, d * 0.5f, alto))},
        {"a cuatro aguas",
         [&](gen::ciudad::Parte& p) {
             gen::ciudad::tejado_punta(p, {0, 2.0f, 0}, w, d, alto, 0.25f);
         },
         glm::normalize(glm::vec3(0, d * 0.5f + 0.25f, alto))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        gen::ciudad::Parte p;
        c.hacer(p);
        ASSERT_FALSE(p.posiciones.empty());
        EXPECT_GE(planos(p, c.normal).size(), 3u) << "the slope is one flat slab";
    }
}

}  // namespace
