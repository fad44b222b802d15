// Glowing markers on the ground shared by the labyrinth's exit and the
// tower's stairs: a square lying face up drawn with the shader resource
// shaders/aura_suelo (its `color` and `fuerza`), and an open column of
// light (unshaded, additive, both faces, no shadow). Without the shader the
// square draws as a plain additive square of the same colour. Main thread only.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

namespace motor {
class InstanciaMalla;
}

namespace velmora {

class MarcasSuelo {
public:
    static std::unique_ptr<motor::InstanciaMalla> brillo(float lado, glm::vec3 color, float fuerza);
    static std::unique_ptr<motor::InstanciaMalla> columna(float r_arriba, float r_abajo, float alto, glm::vec3 color,
                                                          float alfa, int lados = 24);
};

}  // namespace velmora
