#include "world/entorno/linea_vista.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "world/entorno/terreno.h"

namespace velmora {

bool LineaVista::corta(const Oclusor& o, glm::vec3 ojo, glm::vec3 punto, float hasta) {
    // Where along the segment (u in 0 … hasta) the horizontal distance to the
    // centre is below the radius: a x² + b x + c < 0 in u.
    const glm::vec3 d = punto - ojo;
    const float px = ojo.x - o.x, pz = ojo.z - o.z;
    const float a = d.x * d.x + d.z * d.z, b = 2.0f * (px * d.x + pz * d.z), c = px * px + pz * pz - o.radio * o.radio;
    float u0 = 0.0f, u1 = hasta;
    if (a < 1e-9f) {
        if (c >= 0.0f) return false;  // straight up or down, outside the cylinder
    } else {
        const float disc = b * b - 4.0f * a * c;
        if (disc <= 0.0f) return false;
        const float r = std::sqrt(disc);
        u0 = std::max(u0, (-b - r) / (2.0f * a));
        u1 = std::min(u1, (-b + r) / (2.0f * a));
        if (u0 >= u1) return false;
    }
    // The height is linear along the segment: its lowest point inside is at an end.
    const float y = std::min(ojo.y + d.y * u0, ojo.y + d.y * u1);
    return y < o.arriba;
}

bool LineaVista::tapada(glm::vec3 ojo, glm::vec3 punto, std::span<const Oclusor> oclusores, const Terreno* terreno) {
    const float largo = glm::length(punto - ojo);
    if (largo <= MARGEN) return false;
    const float hasta = 1.0f - MARGEN / largo;
    for (Oclusor o : oclusores) {
        o.radio *= ALCANCE;
        if (corta(o, ojo, punto, hasta)) return true;
    }
    if (!terreno) return false;
    for (int i = 1; i <= MUESTRAS_SUELO; ++i) {
        const glm::vec3 p = ojo + (punto - ojo) * (hasta * static_cast<float>(i) / MUESTRAS_SUELO);
        if (p.y < terreno->altura(p.x, p.z)) return true;
    }
    return false;
}

}  // namespace velmora
