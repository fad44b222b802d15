// The siege heroes' portraits family (GL): ui_asedio/<kind>_<stage>.webp for
// the four hero kinds and their four stages, ANCHO_RETRATO × ALTO_RETRATO
// (5 wide to 6 high, as the siege panel draws them) on a transparent
// background. Each is the kind's figure dressed in its stage look (the run's
// look_heroe), rendered by the character preview's own stage and camera,
// turned three-quarters to the viewer and framed from the head to the thighs.
// Needs the figure models made earlier in the same run.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generador/familia.h"

namespace gen::medios {

// The hero kinds of the siege, as the run and the panel key them.
inline constexpr std::array<std::string_view, 4> TIPOS_HEROE = {"guardian", "arquera", "hechicera", "sacerdotisa"};
inline constexpr int ETAPAS_HEROE = 4;
inline constexpr int ANCHO_RETRATO = 300, ALTO_RETRATO = 360;

std::vector<std::string> rutas_retratos_asedio();
bool hacer_retratos_asedio(const Contexto& c);

}  // namespace gen::medios
