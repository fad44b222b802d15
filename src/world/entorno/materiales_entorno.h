// MaterialesEntorno: the materials the terrain chunks and the scattered
// vegetation draw with, in one place: the themed ground, the water of a
// theme's colours and the recipe materials of the props and grass.
//
// They come from the game's material service (Arte): `suelo` and `agua` for
// the ground and the water, `mat` of a recipe with a white tint (the light
// form for far props). Without the service (tools, tests that run no tree)
// they are plain built-in materials that show the same vertex data: the
// ground's vertex colours, the theme's water colour and the props' vertex
// colours, each made once per key and shared. Main thread only.
#pragma once
#include <memory>
#include <string_view>

#include "world/entorno/temas.h"

namespace motor {
class Material;
}

namespace velmora {

class Arte;

class MaterialesEntorno {
public:
    // The ground of a theme (all chunks of a map share it).
    static std::shared_ptr<motor::Material> suelo(Arte* arte, std::string_view tema);
    // The ground of a chunk that uses only the first `capas` layers (Arte::suelo).
    static std::shared_ptr<motor::Material> suelo(Arte* arte, std::string_view tema, int capas);
    // The water for a theme's water colour.
    static std::shared_ptr<motor::Material> agua(Arte* arte, const ThemeColours& t);
    // A recipe material with a white tint; `ligero` is the light form of
    // far props (no outline pass).
    static std::shared_ptr<motor::Material> receta(Arte* arte, std::string_view nombre, bool ligero = false);
    // Forgets the built-in materials made so far.
    static void vaciar();
};

}  // namespace velmora
