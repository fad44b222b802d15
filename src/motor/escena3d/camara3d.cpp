/*
 * Turns the camera's node transform and lens settings into view and projection matrices, and maps
 * between world points and screen pixels in both directions. The pixel-to-world methods rebuild
 * the projection's slopes from the field of view and aspect, so they must keep the same
 * conventions as the projection matrix. One flag per camera marks the current one of a tree, and
 * it is kept unique by walking the whole tree.
 */
#include "motor/escena3d/camara3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace motor {

Camara3D::Camara3D(std::string nombre) : Nodo3D(std::move(nombre)) {}

void Camara3D::poner_fov(float g) { _fov = std::clamp(g, 1.0f, 179.0f); }
void Camara3D::poner_cerca(float c) { _cerca = std::max(c, 1e-4f); }
// Far stays just beyond near, since equal distances would make the projection divide by zero. Near
// can still be raised later, so proyeccion applies the same limit again.
void Camara3D::poner_lejos(float l) { _lejos = std::max(l, _cerca * 1.001f); }

glm::mat4 Camara3D::vista() const {
    // Scale in the camera's transform must not squash the view: only rotation and position.
    const glm::mat4& g = global();
    glm::vec3 x(g[0]), y(g[1]), z(g[2]);
    // Rebuilds an orthonormal basis: z is kept, x loses its part along z, and y comes from the
    // cross product, so scale and shear drop out. An axis of zero length gets a fixed default
    // instead of a division by zero.
    z = glm::length(z) > 0 ? glm::normalize(z) : glm::vec3(0, 0, 1);
    x = glm::length(x) > 0 ? glm::normalize(x - glm::dot(x, z) * z) : glm::vec3(1, 0, 0);
    y = glm::cross(z, x);
    glm::mat4 r(1.0f);
    r[0] = glm::vec4(x, 0);
    r[1] = glm::vec4(y, 0);
    r[2] = glm::vec4(z, 0);
    r[3] = g[3];
    return glm::inverse(r);
}

glm::mat4 Camara3D::proyeccion(float aspecto) const {
    // Written as a negated test so that NaN also falls back to 1, besides zero and negative
    // values.
    if (!(aspecto > 0.0f)) aspecto = 1.0f;
    float l = std::max(_lejos, _cerca * 1.001f);
    return glm::perspective(glm::radians(_fov), aspecto, _cerca, l);
}

glm::vec2 Camara3D::proyectar(glm::vec3 mundo, glm::vec2 tamano) const {
    float aspecto = tamano.y > 0 ? tamano.x / tamano.y : 1.0f;
    glm::vec4 c = vista_proyeccion(aspecto) * glm::vec4(mundo, 1.0f);
    // A point in the camera's own plane has w = 0; the tiny value avoids that division.
    if (std::abs(c.w) < 1e-12f) c.w = 1e-12f;
    glm::vec2 ndc(c.x / c.w, c.y / c.w);
    // Screen y runs down while ndc y runs up, hence the flip: in a 200 x 100 view, ndc (0, 1)
    // lands on pixel (100, 0).
    return {(ndc.x * 0.5f + 0.5f) * tamano.x, (0.5f - ndc.y * 0.5f) * tamano.y};
}

bool Camara3D::esta_detras(glm::vec3 mundo) const {
    glm::vec4 v = vista() * glm::vec4(mundo, 1.0f);
    return v.z >= 0.0f;  // the view looks down -Z
}

glm::vec3 Camara3D::rayo_origen(glm::vec2, glm::vec2) const { return posicion_global(); }

glm::vec3 Camara3D::rayo_direccion(glm::vec2 pantalla, glm::vec2 tamano) const {
    float aspecto = tamano.y > 0 ? tamano.x / tamano.y : 1.0f;
    glm::vec2 ndc(tamano.x > 0 ? pantalla.x / tamano.x * 2.0f - 1.0f : 0.0f,
                  tamano.y > 0 ? 1.0f - pantalla.y / tamano.y * 2.0f : 0.0f);
    float t = std::tan(glm::radians(_fov) * 0.5f);
    glm::vec3 en_vista(ndc.x * t * aspecto, ndc.y * t, -1.0f);
    glm::mat4 inv = glm::inverse(vista());
    // The w of 0 makes the matrix rotate the direction without adding the camera's position.
    return glm::normalize(glm::vec3(inv * glm::vec4(en_vista, 0.0f)));
}

glm::vec3 Camara3D::proyectar_posicion(glm::vec2 pantalla, float profundidad, glm::vec2 tamano) const {
    float aspecto = tamano.y > 0 ? tamano.x / tamano.y : 1.0f;
    glm::vec2 ndc(tamano.x > 0 ? pantalla.x / tamano.x * 2.0f - 1.0f : 0.0f,
                  tamano.y > 0 ? 1.0f - pantalla.y / tamano.y * 2.0f : 0.0f);
    float t = std::tan(glm::radians(_fov) * 0.5f);
    // Depth is measured along the view axis, not along the ray. With a 90 degree field of view t
    // is 1, so in a 200 x 100 view pixel (200, 50) at depth 10 becomes (20, 0, -10).
    glm::vec3 en_vista(ndc.x * t * aspecto * profundidad, ndc.y * t * profundidad, -profundidad);
    return glm::vec3(glm::inverse(vista()) * glm::vec4(en_vista, 1.0f));
}

void Camara3D::hacer_actual() {
    Nodo* cima = this;
    while (cima->padre()) cima = cima->padre();
    // Clears the flag in every camera from the root down, this one included, so it is set only
    // afterwards.
    cima->recorrer([](Nodo& n) {
        if (auto* c = dynamic_cast<Camara3D*>(&n)) c->_actual = false;
    });
    _actual = true;
}

Camara3D* Camara3D::actual_en(Nodo& raiz) {
    Camara3D* primera = nullptr;
    Camara3D* actual = nullptr;
    raiz.recorrer([&](Nodo& n) {
        auto* c = dynamic_cast<Camara3D*>(&n);
        // A hidden camera is skipped even when it is the current one, so the first visible camera
        // takes its place.
        if (!c || !c->visible_en_arbol()) return;
        if (!primera) primera = c;
        if (c->_actual && !actual) actual = c;
    });
    return actual ? actual : primera;
}

}  // namespace motor
