// The welcome story's pictures family (drawn with the game's canvas, GL):
// ui_bienvenida/corona.webp (the crown), elara.webp (the guide) and
// capitana.webp (the quest giver), clase_<key>.webp for every class key of
// Elenco, jefe_<boss>.webp for the story's bosses, and dragon_vuelo.png, a
// strip of DRAGON_CUADROS equal frames of a dragon's flight. Portraits are
// painted busts whose head and shoulders sit where the welcome card crops
// them (0.22 … 0.78 of the width, 0.02 … 0.52 of the height), on a
// transparent background. Until the figure models can be rendered here,
// they are 2D paintings.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generador/familia.h"

namespace gen::medios {

// The bosses of the story's rift scene, in its order. The welcome story
// component (not built yet) will own this list; until then it lives here.
inline constexpr std::array<std::string_view, 6> JEFES_HISTORIA = {"first_king", "void_emperor", "titan",
                                                                   "ice_queen",  "lich",         "kraken"};
inline constexpr int DRAGON_CUADROS = 8;
inline constexpr int LADO_RETRATO = 512;
inline constexpr int ANCHO_CUADRO_DRAGON = 256;
inline constexpr int ALTO_DRAGON = 192;

std::vector<std::string> rutas_bienvenida();
bool hacer_bienvenida(const Contexto& c);

}  // namespace gen::medios
