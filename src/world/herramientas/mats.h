// mats: the mesh and material names of the player models. For each model
// of the class table (each once, in the order it first appears, class 1's
// list first), a line "<model>: <mesh node>/<material>, …" with "-" for a
// surface without a material, or "<model> FALTA" when the file is missing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Modelo;
}

namespace velmora {

class Mats {
public:
    // The distinct model names of the class table, in first order.
    static std::vector<std::string> modelos();
    static std::string linea(std::string_view nombre, const motor::Modelo* m);
    // Every line, loading models/<name>.glb.
    static std::vector<std::string> lineas();
};

}  // namespace velmora
