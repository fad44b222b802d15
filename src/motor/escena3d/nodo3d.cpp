/*
 * Setters store position, rotation and scale and raise a dirty flag; no matrix is composed until
 * global() is asked for. That call refreshes the 3D ancestors first, then rebuilds its cached
 * matrix if the local flag, the parent's identity or the parent's stamp differs from what it last
 * saw. A rebuild takes a fresh stamp, which is how a change reaches descendants without any
 * downward notification. World-space setters go the other way: they multiply by the inverse of the
 * parent's global matrix and store the result as a local transform.
 */
#include "motor/escena3d/nodo3d.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>

namespace motor {

namespace {
// One counter serves all nodes and starts at 1, so a stamp of 0 can mean "never computed" and two
// parents never show the same one.
std::uint64_t nuevo_sello() {
    static std::uint64_t n = 0;  // main thread only, like the node tree
    return ++n;
}
}  // namespace

glm::mat4 transformacion_desde_filas(const float* t) {
    glm::mat4 m(1.0f);
    for (int f = 0; f < 3; ++f) {
        // glm indexes by column first, so t[1] (row 0, column 1) lands in m[1][0], and the origin
        // comes from t[3], t[7] and t[11].
        for (int c = 0; c < 3; ++c) m[c][f] = t[f * 4 + c];
        m[3][f] = t[f * 4 + 3];
    }
    return m;
}

void transformacion_a_filas(const glm::mat4& m, float* t) {
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 3; ++c) t[f * 4 + c] = m[c][f];
        t[f * 4 + 3] = m[3][f];
    }
}

Nodo3D::Nodo3D(std::string nombre) : Nodo(std::move(nombre)) {}

void Nodo3D::_tocar() { _local_cambio = true; }

void Nodo3D::poner_posicion(glm::vec3 p) {
    _posicion = p;
    _tocar();
}

void Nodo3D::poner_rotacion(glm::quat q) {
    float l = glm::length(q);
    // A zero quaternion has no direction to normalize, so it becomes the identity instead of
    // dividing by zero.
    _rotacion = l > 0.0f ? q / l : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    _tocar();
}

void Nodo3D::poner_escala(glm::vec3 e) {
    _escala = e;
    _tocar();
}

void Nodo3D::poner_rotacion_euler(glm::vec3 r) {
    poner_rotacion(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Nodo3D::rotacion_euler() const {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(_rotacion), y, x, z);
    return {x, y, z};
}

void Nodo3D::rotar(glm::vec3 eje, float radianes) {
    if (glm::length(eje) <= 0.0f) return;
    poner_rotacion(glm::angleAxis(radianes, glm::normalize(eje)) * _rotacion);
}

void Nodo3D::rotar_local(glm::vec3 eje, float radianes) {
    if (glm::length(eje) <= 0.0f) return;
    poner_rotacion(_rotacion * glm::angleAxis(radianes, glm::normalize(eje)));
}

glm::mat4 Nodo3D::transformacion() const {
    glm::mat4 m = glm::mat4_cast(_rotacion);
    // Scaling the columns of the rotation matrix gives R * S: the scale acts first, along the
    // node's own axes.
    m[0] *= _escala.x;
    m[1] *= _escala.y;
    m[2] *= _escala.z;
    m[3] = glm::vec4(_posicion, 1.0f);
    return m;
}

void Nodo3D::poner_transformacion(const glm::mat4& m) {
    glm::vec3 x(m[0]), y(m[1]), z(m[2]);
    glm::vec3 e(glm::length(x), glm::length(y), glm::length(z));
    // A mirrored basis keeps its mirror in the scale's x.
    if (glm::dot(glm::cross(x, y), z) < 0.0f) e.x = -e.x;
    glm::mat3 r(1.0f);
    // Dividing by the signed scale leaves a right-handed basis: x = (-2, 0, 0) with unit y and z
    // gives e.x = -2 and r[0] = (1, 0, 0). If an axis has zero length the rotation falls back to
    // the identity, while the scale keeps the measured lengths.
    if (e.x != 0.0f && e.y != 0.0f && e.z != 0.0f) r = glm::mat3(x / e.x, y / e.y, z / e.z);
    // Gram-Schmidt against drift or shear before taking the quaternion.
    r[0] = glm::normalize(r[0]);
    r[1] = glm::normalize(r[1] - glm::dot(r[1], r[0]) * r[0]);
    r[2] = glm::cross(r[0], r[1]);
    _posicion = glm::vec3(m[3]);
    _escala = e;
    _rotacion = glm::normalize(glm::quat_cast(r));
    _tocar();
}

Nodo3D* Nodo3D::padre3d() const {
    for (Nodo* n = padre(); n; n = n->padre())
        if (auto* p = dynamic_cast<Nodo3D*>(n)) return p;
    return nullptr;
}

const glm::mat4& Nodo3D::global() const {
    const Nodo3D* p = padre3d();
    std::uint64_t sello_padre = 0;
    const glm::mat4* mp = nullptr;
    if (p) {
        // The parent must be refreshed before its stamp is read, since this call may change it.
        mp = &p->global();
        sello_padre = p->_sello;
    }
    if (_local_cambio || p != _padre_visto || sello_padre != _sello_padre || _sello == 0) {
        _global = mp ? *mp * transformacion() : transformacion();
        _local_cambio = false;
        _padre_visto = p;
        _sello_padre = sello_padre;
        _sello = nuevo_sello();
    }
    return _global;
}

void Nodo3D::poner_global(const glm::mat4& m) {
    const Nodo3D* p = padre3d();
    poner_transformacion(p ? glm::inverse(p->global()) * m : m);
}

void Nodo3D::poner_posicion_global(glm::vec3 pos) {
    const Nodo3D* p = padre3d();
    poner_posicion(p ? glm::vec3(glm::inverse(p->global()) * glm::vec4(pos, 1.0f)) : pos);
}

glm::vec3 Nodo3D::adelante() const {
    glm::vec3 z(global()[2]);
    float l = glm::length(z);
    return l > 0.0f ? -z / l : glm::vec3(0.0f, 0.0f, -1.0f);
}

void Nodo3D::mirar_a(glm::vec3 objetivo, glm::vec3 arriba) {
    mirar_desde(posicion_global(), objetivo, arriba);
}

void Nodo3D::mirar_desde(glm::vec3 pos, glm::vec3 objetivo, glm::vec3 arriba) {
    glm::vec3 z = pos - objetivo;  // the node's +Z points away from the target
    if (glm::dot(z, z) < 1e-12f) {
        // Nowhere to look: only the position changes.
        poner_posicion_global(pos);
        return;
    }
    z = glm::normalize(z);
    if (glm::dot(arriba, arriba) < 1e-12f) arriba = {0.0f, 1.0f, 0.0f};
    glm::vec3 x = glm::cross(glm::normalize(arriba), z);
    if (glm::dot(x, x) < 1e-8f) {
        // Looking straight along the up vector: take another one.
        glm::vec3 otro = std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
        x = glm::cross(otro, z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    // poner_transformacion() below overwrites _escala with the lengths of the local axes. The look
    // matrix has unit axes, so under a parent scaled by 2 those lengths would be 0.5; the present
    // scale is saved here and put back afterwards.
    glm::vec3 e = _escala;
    // The global scale is kept as the local one times the parent's (uniform case).
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    m[3] = glm::vec4(pos, 1.0f);
    const Nodo3D* p = padre3d();
    glm::mat4 local = p ? glm::inverse(p->global()) * m : m;
    poner_transformacion(local);
    // Rotation from the look, scale as it was.
    _escala = e;
    _tocar();
}

}  // namespace motor
