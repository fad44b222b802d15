// The pictures family of the loading and start-up screens (drawn with the
// game's canvas, GL): the logo's flame ui_iconos/logo_llama.png and title
// ui_iconos/logo_titulo.png, the loading backgrounds
// ui_iconos/fondos/<name>.jpg for every name of Carga's FONDOS and the single
// stand-in ui_iconos/fondo_carga.jpg. The backgrounds are painted-style 2D
// landscapes (sky, layered ridges, the scene's own shapes, haze, vignette).
#pragma once
#include <string>
#include <vector>

#include "generador/familia.h"

namespace gen::medios {

inline constexpr int ANCHO_FONDO = 1280;
inline constexpr int ALTO_FONDO = 720;

std::vector<std::string> rutas_fondos();
bool hacer_fondos(const Contexto& c);

}  // namespace gen::medios
