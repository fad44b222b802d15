// Nodo3D: a node with a place in the 3D world. Its local transform is a
// position, a rotation (quaternion) and a scale relative to the nearest 3D
// ancestor (plain nodes in between pass their children's transforms through).
// The global transform is worked out on demand and cached; moving a node makes
// every 3D descendant see the change. Y is up; a node looks along its -Z.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

#include "motor/base/nodo.h"

namespace motor {

class ColaRender;

// A 3x4 transform stored as 12 reals, rows one after the other: basis row 0
// then origin x, basis row 1 then origin y, basis row 2 then origin z.
glm::mat4 transformacion_desde_filas(const float* doce);
void transformacion_a_filas(const glm::mat4& m, float* doce);

class Nodo3D : public Nodo {
public:
    explicit Nodo3D(std::string nombre = "Nodo3D");

    // ---- local transform
    const glm::vec3& posicion() const { return _posicion; }
    const glm::quat& rotacion() const { return _rotacion; }
    const glm::vec3& escala() const { return _escala; }
    void poner_posicion(glm::vec3 p);
    void poner_rotacion(glm::quat q);
    void poner_escala(glm::vec3 e);
    void poner_escala(float e) { poner_escala(glm::vec3(e)); }
    // Euler angles in radians, applied Y (yaw), then X (pitch), then Z (roll).
    void poner_rotacion_euler(glm::vec3 radianes);
    glm::vec3 rotacion_euler() const;
    void trasladar(glm::vec3 d) { poner_posicion(_posicion + d); }
    // Turns about an axis of the parent's space (radians).
    void rotar(glm::vec3 eje, float radianes);
    // Turns about the node's own axis (radians).
    void rotar_local(glm::vec3 eje, float radianes);
    glm::mat4 transformacion() const;
    // Sets the local transform from a matrix (its shear, if any, is dropped).
    void poner_transformacion(const glm::mat4& m);

    // ---- global transform
    const glm::mat4& global() const;
    glm::vec3 posicion_global() const { return glm::vec3(global()[3]); }
    void poner_global(const glm::mat4& m);
    void poner_posicion_global(glm::vec3 p);
    // Direction of the node's -Z in world space (unit length).
    glm::vec3 adelante() const;
    // Turns the node (keeping position and scale) so that its -Z points at a
    // world point, with its +Y as close to `arriba` as possible. A target on
    // the node, or straight along `arriba`, picks another up vector.
    void mirar_a(glm::vec3 objetivo, glm::vec3 arriba = {0.0f, 1.0f, 0.0f});
    void mirar_desde(glm::vec3 posicion_mundo, glm::vec3 objetivo, glm::vec3 arriba = {0.0f, 1.0f, 0.0f});

    // The nearest ancestor that is a 3D node, or nullptr.
    Nodo3D* padre3d() const;

    // The renderer calls this for each visible 3D node of the drawn tree.
    virtual void recolectar(ColaRender& /*cola*/) {}

private:
    void _tocar();

    glm::vec3 _posicion{0.0f};
    glm::quat _rotacion{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _escala{1.0f};

    // Cache of the global transform: valid while the local transform has not
    // changed and the parent (and the parent's own stamp) are the same.
    mutable glm::mat4 _global{1.0f};
    mutable bool _local_cambio = true;
    mutable const Nodo3D* _padre_visto = nullptr;
    mutable std::uint64_t _sello_padre = 0;
    mutable std::uint64_t _sello = 0;
};

}  // namespace motor
