// ArreglosMalla: the vertex arrays of one mesh surface, as built by code (the
// terrain, primitives, imported models). Every array but the positions may be
// empty; a non-empty one has one entry per vertex. Triangles are listed by
// index (three per triangle, counter-clockwise seen from the front); without
// indices every three vertices make a triangle.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "motor/base/caja_ejes.h"

namespace motor {

// A blend shape (morph target): per-vertex offsets added to the positions
// (and normals) in proportion to its weight.
struct FormaMezcla {
    std::string nombre;
    std::vector<glm::vec3> posiciones;  // one offset per vertex
    std::vector<glm::vec3> normales;    // empty, or one offset per vertex
};

// Most blend shapes a surface draws with.
inline constexpr std::size_t MAX_FORMAS_MEZCLA = 32;

struct ArreglosMalla {
    std::vector<glm::vec3> posiciones;
    std::vector<glm::vec3> normales;
    std::vector<glm::vec4> tangentes;  // xyz tangent, w handedness (+1 or -1)
    std::vector<glm::vec4> colores;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2;
    std::vector<glm::u16vec4> huesos;  // skinning: four bone indices per vertex
    std::vector<glm::vec4> pesos;      // and their weights
    std::vector<std::uint32_t> indices;
    std::vector<FormaMezcla> formas;  // blend shapes, weighted per node (InstanciaMalla::pesos_formas)

    std::size_t num_vertices() const { return posiciones.size(); }
    std::size_t num_triangulos() const { return (indices.empty() ? posiciones.size() : indices.size()) / 3; }
    bool vacio() const { return posiciones.empty(); }
    // Whether the arrays can make a surface; `porque` says what is wrong.
    bool valido(std::string* porque = nullptr) const;
    CajaEjes caja() const;
};

}  // namespace motor
