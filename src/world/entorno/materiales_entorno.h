// MaterialesEntorno: the materials the terrain chunks and the scattered
// vegetation draw with, behind one small door: the themed ground, the water
// of a theme's colours and the recipe materials of the props and grass.
//
// The game's material service (Arte) is to make these on the game's ground,
// water and recipe shaders; until it does, these are plain built-in
// materials that show the same vertex data: the ground's vertex colours
// (which already hold the path, paved and sand tints), the theme's water
// colour, and the props' vertex colours. Each one is made once per key and
// shared (one ground per theme name, one water per water colour, one per
// recipe and form). Main thread only.
#pragma once
#include <memory>
#include <string_view>

#include "world/entorno/temas.h"

namespace motor {
class Material;
}

namespace velmora {

class MaterialesEntorno {
public:
    // The ground of a theme (all chunks of a map share it).
    static std::shared_ptr<motor::Material> suelo(std::string_view tema);
    // The water for a theme's water colour.
    static std::shared_ptr<motor::Material> agua(const ThemeColours& t);
    // A recipe material with a white tint; `ligero` is the light form of
    // far props (no outline pass).
    static std::shared_ptr<motor::Material> receta(std::string_view nombre, bool ligero = false);
    // Forgets every material made (a style switch, tests).
    static void vaciar();
};

}  // namespace velmora
