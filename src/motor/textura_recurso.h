// Textures of the 3D world loaded by resource path ("textures/piedra_c.png"),
// PNG, JPEG or WebP, with mipmaps, linear filtering and repeat by default.
// Loaded once per path and options while someone holds them. A missing or
// broken file gives nothing with a log line.
// Main thread only, with the GL context current.
#pragma once
#include <memory>
#include <string_view>

#include "motor/textura.h"

namespace motor {

OpcionesTextura opciones_textura_3d();
std::shared_ptr<Textura> cargar_textura(std::string_view ruta, const OpcionesTextura& op = opciones_textura_3d());
// Drops the cache (handed-out textures stay alive).
void vaciar_cache_texturas();

}  // namespace motor
