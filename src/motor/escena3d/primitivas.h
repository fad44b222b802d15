// Primitive meshes: vertex arrays (positions, normals, tangents, UV and
// indices) of simple shapes, centred on the origin, with y up. Triangles face
// outwards (counter-clockwise seen from outside).
#pragma once
#include <glm/glm.hpp>

#include "motor/escena3d/arreglos_malla.h"

namespace motor::primitivas {

// Box of the given size; each face has its own four vertices and UV 0..1.
ArreglosMalla caja(glm::vec3 tamano = glm::vec3(1.0f));
// Level plane facing up (+Y), `tamano` along x and z, with subdivisions.
ArreglosMalla plano(glm::vec2 tamano = glm::vec2(2.0f), int divisiones_x = 0, int divisiones_z = 0);
// Upright square facing +Z.
ArreglosMalla cuadro(glm::vec2 tamano = glm::vec2(1.0f));
// Sphere of a radius and a height (equal to twice the radius for a round one).
ArreglosMalla esfera(float radio = 0.5f, float altura = 1.0f, int radiales = 32, int anillos = 16);
// Cylinder along y centred on the origin; a top radius of 0 gives a cone.
// Caps are optional; `anillos` are the extra rings along the height.
ArreglosMalla cilindro(float radio_arriba = 0.5f, float radio_abajo = 0.5f, float altura = 2.0f,
                       int radiales = 32, int anillos = 0, bool tapa_arriba = true, bool tapa_abajo = true);
// Level torus around the y axis, between an inner and an outer radius.
ArreglosMalla toro(float radio_interior = 1.0f, float radio_exterior = 1.5f, int anillos = 32, int segmentos_anillo = 12);

// Tangents (with handedness) from positions, normals, UV and indices.
void calcular_tangentes(ArreglosMalla& a);
// Smooth normals from the triangles (area weighted).
void calcular_normales(ArreglosMalla& a);

}  // namespace motor::primitivas
