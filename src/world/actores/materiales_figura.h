// MaterialesFigura: where figures, mounts, pets and equipment get their
// materials. Every figure owns private copies on the game's character shader;
// this is the one place that makes them, so the figure code never asks
// which service builds the shader materials.
//
//   instancia(receta, tinte)   a private copy of a recipe material in a tint
//   desde_estandar(m, tinte)   an imported standard material turned into a
//                              game-shader material (marks "color_base",
//                              "brillo_propio"), not shared
//   contorno_mascota()         the outline pass that pets draw with
//   sombreador(nombre)         a new material on shaders/<nombre> (ground aura,
//                              skin marks), nullptr when the shader is missing
//
// The materials come from the game's material service (Arte), or from one
// of this module's own when none is registered (tools, tests). Main thread
// only; never fails (a recipe it does not know takes "personaje"); the
// private copies carry the mark "receta".
#pragma once
#include <memory>
#include <string_view>

#include "motor/base/color.h"

namespace motor {
class Material;
class MaterialEstandar;
class MaterialShader;
}  // namespace motor

namespace velmora {

class MaterialesFigura {
public:
    using Mat = std::shared_ptr<motor::MaterialShader>;

    static Mat instancia(std::string_view receta, const motor::Color& tinte = motor::Color(1, 1, 1, 1));
    static Mat desde_estandar(const motor::MaterialEstandar& m, const motor::Color& tinte = motor::Color(1, 1, 1, 1));
    static std::shared_ptr<motor::Material> contorno_mascota();
    static Mat sombreador(std::string_view nombre);
    // The standard material behind a surface material (nullptr when it is another kind).
    static const motor::MaterialEstandar* como_estandar(const motor::Material* m);
};

}  // namespace velmora
