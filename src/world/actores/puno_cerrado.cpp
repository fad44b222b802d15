/*
 * Works out once, from the rest pose, a bending axis in the frame of each finger bone, then every
 * frame adds a turn about it to the pose in progress. The list is cached, so an instance serves
 * one skeleton and a later change of mano has no effect, while cierre is read each frame.
 */
#include "world/actores/puno_cerrado.h"

#include <glm/gtc/quaternion.hpp>

namespace velmora {

PunoCerrado::PunoCerrado(std::string mano_, double cierre_, std::string nombre)
    : motor::ModificadorEsqueleto(std::move(nombre)), mano(std::move(mano_)), cierre(cierre_) {}

const std::vector<PunoCerrado::Curva>& PunoCerrado::curvas(const motor::Esqueleto& e) {
    if (_hecho) return _curvas;
    _hecho = true;
    const int h = e.buscar_hueso(mano), i1 = e.buscar_hueso(mano + "Index1"), p1 = e.buscar_hueso(mano + "Pinky1"),
              m1 = e.buscar_hueso(mano + "Middle1");
    if (h < 0 || i1 < 0 || p1 < 0 || m1 < 0) return _curvas;
    auto pos = [&](int b) { return glm::vec3(e.reposo_global(b)[3]); };
    const glm::vec3 k = glm::normalize(pos(i1) - pos(p1));
    const glm::vec3 a = glm::normalize(pos(m1) - pos(h));
    // Mirrored hands must turn in opposite directions to close; a name starting with "Right" takes
    // +1, any other -1.
    const float s = mano.rfind("Right", 0) == 0 ? 1.0f : -1.0f;
    auto en_hueso = [&](int b, glm::vec3 eje) {
        const glm::mat3 base(e.reposo_global(b));
        return glm::normalize(glm::inverse(base) * eje);
    };
    for (const char* d : DEDOS)
        for (int f = 1; f <= 3; ++f) {
            const int b = e.buscar_hueso(mano + d + std::to_string(f));
            if (b >= 0) _curvas.push_back({b, en_hueso(b, s * k), GRADOS[static_cast<std::size_t>(f - 1)]});
        }
    for (int f = 1; f <= 3; ++f) {
        const int b = e.buscar_hueso(mano + "Thumb" + std::to_string(f));
        if (b >= 0) _curvas.push_back({b, en_hueso(b, s * a), GRADOS_PULGAR[static_cast<std::size_t>(f - 1)]});
    }
    return _curvas;
}

void PunoCerrado::modificar(motor::Esqueleto& e, double) {
    for (const Curva& c : curvas(e)) {
        auto& p = e.pose_en_curso(c.hueso);
        // Multiplying on the right turns about the bone's own axis, which is why the axes were
        // converted. With cierre 0.5, a 78 degree joint turns 39.
        p.rotacion =
            glm::normalize(p.rotacion * glm::angleAxis(glm::radians(c.grados * static_cast<float>(cierre)), c.eje));
    }
}

}  // namespace velmora
