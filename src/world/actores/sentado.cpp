/*
 * Bends the rider's pose of the current frame into a seat on a mount. Sentado::modificar brings
 * the rider's forward and the world's up into the skeleton's space, tilts the spine, then aims
 * each thigh and shin through apuntar. The thigh goes before the shin, because apuntar works out a
 * bone's local rotation from its parent's pose in progress.
 */
#include "world/actores/sentado.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

#include "world/actores/figura.h"

namespace velmora {

namespace {

glm::quat rot_global(const glm::mat4& g) { return glm::normalize(glm::quat_cast(glm::mat3(g))); }

// Removes scale and skew from the matrix: y loses its part along x, and z comes from their cross
// product. The result is a pure rotation, so its transpose is its inverse.
glm::mat3 ortonormal(const glm::mat4& m) {
    glm::vec3 x = glm::normalize(glm::vec3(m[0])), y = glm::vec3(m[1]);
    y = glm::normalize(y - x * glm::dot(x, y));
    return glm::mat3(x, y, glm::cross(x, y));
}

// The shortest rotation taking unit vector a to unit vector b.
glm::quat rotacion_entre(glm::vec3 a, glm::vec3 b) {
    const float c = glm::dot(a, b);
    // Nearly opposite vectors have a cross product close to zero, so a half turn about an axis
    // perpendicular to a is used instead.
    if (c < -0.9999f) {
        glm::vec3 eje = glm::cross(glm::vec3(1, 0, 0), a);
        // When a lies along x the first cross product vanishes too, and z supplies the axis.
        if (glm::dot(eje, eje) < 1e-6f) eje = glm::cross(glm::vec3(0, 0, 1), a);
        return glm::angleAxis(3.14159265f, glm::normalize(eje));
    }
    const glm::vec3 x = glm::cross(a, b);
    // Normalizing (1 + cos, cross) gives the half-angle quaternion without trigonometry: x to y
    // gives (1, 0, 0, 1), a quarter turn about z.
    return glm::normalize(glm::quat(1.0f + c, x.x, x.y, x.z));
}

// Turns a bone so that its y axis (bones point along y) points along `dir`, in the skeleton's space.
void apuntar(motor::Esqueleto& e, int i, glm::vec3 dir) {
    const glm::mat4 g = e.global_en_curso(i);
    const glm::vec3 y = glm::normalize(glm::vec3(g[1]));
    const glm::quat q = rotacion_entre(y, glm::normalize(dir));
    const int p = e.padre_hueso(i);
    const glm::quat padre = p >= 0 ? rot_global(e.global_en_curso(p)) : glm::quat(1, 0, 0, 0);
    // The wanted global rotation is q after the present one; the inverse of the parent's turns it
    // into the local rotation that the pose stores.
    e.pose_en_curso(i).rotacion = glm::normalize(glm::inverse(padre) * (q * rot_global(g)));
}

}  // namespace

void Sentado::modificar(motor::Esqueleto& e, double) {
    if (!_jinete) return;
    const glm::mat3 marco = glm::transpose(ortonormal(e.global()));  // world -> skeleton
    const glm::vec3 adelante = glm::normalize(marco * _jinete->adelante());
    const glm::vec3 arriba = glm::normalize(marco * glm::vec3(0, 1, 0));
    const glm::vec3 izq = glm::normalize(glm::cross(arriba, adelante));
    if (int s = e.buscar_hueso("Spine"); s >= 0) {
        const int p = e.padre_hueso(s);
        const glm::quat padre = p >= 0 ? rot_global(e.global_en_curso(p)) : glm::quat(1, 0, 0, 0);
        // The local rotation acts in the parent's space, so the left axis is moved there first. A
        // positive angle about it carries up towards forward.
        const glm::vec3 eje = glm::normalize(glm::inverse(padre) * izq);
        e.pose_en_curso(s).rotacion = glm::normalize(glm::angleAxis(INCLINA, eje) * e.pose_en_curso(s).rotacion);
    }
    const float k = static_cast<float>(encoge);
    for (const char* lado : {"Left", "Right"}) {
        const int muslo = e.buscar_hueso(std::string(lado) + "UpLeg");
        const int pierna = e.buscar_hueso(std::string(lado) + "Leg");
        if (muslo < 0 || pierna < 0) continue;
        const glm::vec3 fuera = std::string_view(lado) == "Left" ? izq : -izq;
        // At the default tuck of 0.4 the thigh points 0.48 forward and 0.632 down, before apuntar
        // normalizes the direction. More tuck raises the knee.
        apuntar(e, muslo, adelante * (0.38f + 0.25f * k) + fuera * 0.52f - arriba * (0.76f - 0.32f * k));
        apuntar(e, pierna, -arriba * (0.86f - 0.5f * k) - adelante * (0.42f + 0.5f * k) + fuera * 0.06f);
    }
}

}  // namespace velmora
