// Reading a resource's bytes by path for the drawing layer (images, fonts,
// shaders). One small function so the source of the bytes can change in one
// place.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// The bytes of the resource at `ruta` ("fonts/inter.woff2").
// Nothing, with a warning naming `quien`, when it cannot be read.
std::optional<std::vector<std::uint8_t>> leer_recurso_lienzo(std::string_view ruta,
                                                             std::string_view quien = "lienzo");
std::optional<std::string> leer_texto_recurso_lienzo(std::string_view ruta,
                                                     std::string_view quien = "lienzo");

}  // namespace motor
