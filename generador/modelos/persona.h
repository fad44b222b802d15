// The modular human bodies (persona_h, persona_m and their skin variants)
// with the blend shapes the figure drives ("encoge_<zone>" shrinks a body
// zone under a worn piece, "cara_<shape>" shapes the face), and every piece
// file they can be dressed with under models/persona/: armour pieces of the
// set tables, base clothes, capes, hair, beards and eyebrows, skinned to the
// same bone names, with materials named for the dressing rules ("pz_<family>"
// cloth, "pelo", "cejas", library trims "pz_sfm|<set>|adorno").
#pragma once
#include <array>
#include <string>
#include <vector>

#include "generador/familia.h"
#include "generador/modelos/glb.h"

namespace gen::modelos {

inline constexpr std::array<const char*, 8> ZONAS_CUERPO = {"cabeza", "torso", "brazos_sup", "antebrazos",
                                                            "manos",  "muslos", "canillas",  "pies"};

EscenaGlb cuerpo_persona(bool mujer, glm::vec4 piel);

// Every piece file a base body can be asked for: stems without the folder
// and extension ("h_sf_placas_pecho", "m_tunica", "h_capa_3", ...).
std::vector<std::string> piezas_persona();
// The face pieces (beards, eyebrows) of the skin variants: "<sex>_<variant>_<stem>"
// for every variant suffix of the skin options, as `pieza_cara` of Aspecto asks.
std::vector<std::string> caras_de_variantes();
// The piece of any name of the two lists above.
EscenaGlb pieza_persona(const std::string& nombre);

// Material libraries of the set sources and the generic cloth, eye and mark textures.
bool texturas_persona(const Contexto& c);

}  // namespace gen::modelos
