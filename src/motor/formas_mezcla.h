// FormasMezcla: the blend shapes of a mesh (morph targets): named offsets of
// vertex positions and normals, per surface, added to the mesh's own arrays in
// proportion to each shape's weight. Shared by every node that draws the mesh;
// the weights belong to each node. Weights are not limited to 0…1 (a weight
// of 1.7 pushes the vertices 1.7 times as far).
#pragma once
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace motor {

struct FormasMezcla {
    struct Desplazamiento {
        std::vector<glm::vec3> posiciones;  // one per vertex of the surface, or empty
        std::vector<glm::vec3> normales;    // idem
    };
    std::vector<std::string> nombres;
    std::vector<float> pesos_defecto;                    // one per shape
    std::vector<std::vector<Desplazamiento>> superficies;  // [surface][shape]

    int num_formas() const { return static_cast<int>(nombres.size()); }
    int buscar(std::string_view nombre) const {
        for (std::size_t i = 0; i < nombres.size(); ++i)
            if (nombres[i] == nombre) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace motor
