// Colours for the generator: "#rrggbb" texts to linear RGBA, and a stable
// hash of a name for the variety of models no table describes.
#pragma once
#include <glm/glm.hpp>
#include <cstdint>
#include <string_view>

namespace gen::modelos {

glm::vec4 hex(std::string_view texto);                // sRGB text -> linear
glm::vec4 oscurecer(glm::vec4 c, float f);
std::uint32_t hash_nombre(std::string_view s);        // FNV-1a
float azar_nombre(std::string_view s, int sal);       // 0..1, stable per name and salt

}  // namespace gen::modelos
