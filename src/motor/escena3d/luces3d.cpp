/*
 * Queues lights for the renderer and aims the sun by turning its node, whose forward axis gives
 * the light's direction.
 */
#include "motor/escena3d/luces3d.h"

#include "motor/escena3d/cola_render.h"

namespace motor {

LuzSol::LuzSol(std::string nombre) : Nodo3D(std::move(nombre)) {}

void LuzSol::apuntar(glm::vec3 d) {
    if (glm::dot(d, d) < 1e-12f) return;
    glm::vec3 p = posicion_global();
    // Straight down, d = (0, -1, 0) is parallel to the usual up vector, which would leave the roll
    // undefined, so -Z serves as up.
    glm::vec3 arriba = std::abs(glm::normalize(d).y) > 0.99f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
    mirar_desde(p, p + d, arriba);
}

void LuzSol::recolectar(ColaRender& cola) { cola.agregar_sol(this); }

LuzPunto::LuzPunto(std::string nombre) : Nodo3D(std::move(nombre)) {}

void LuzPunto::recolectar(ColaRender& cola) { cola.agregar_luz(this); }

}  // namespace motor
