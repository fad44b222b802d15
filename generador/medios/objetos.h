// The item pictures family (drawn with the game's canvas, GL):
// ui_objetos/<code>.png for the item codes the game knows by name — potions,
// jewels, the treasure map, mounts, pets and foods. The item catalogue comes
// from the server; the interface's fall-backs (potion pictures, kind icons,
// drawn shapes) cover every code not listed here.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generador/familia.h"

namespace gen::medios {

inline constexpr int LADO_ITEM = 128;

// The item codes the client names. The combat controller (foods and
// potions), the mount and pet components and the offline sample records
// (not built yet) will own these; until then this is the one list.
inline constexpr std::array<std::string_view, 46> CODIGOS_ITEM = {
    "pot_hp_1",   "pot_hp_2",   "pot_hp_3",   "pot_hp_4",    "pot_hp_5",   "pot_mp_1",    "pot_mp_2",
    "pot_mp_3",   "pot_mp_4",   "pot_mp_5",   "pot_cure",    "pot_venom",  "jw_bless",    "jw_soul",
    "jw_chaos",   "jw_life",    "qt_mapa",    "mt_corcel",   "mt_huargo",  "mt_tigre",    "mt_oso",
    "mt_dragon",  "pet_halcon", "pet_zorro",  "pet_lobo",    "pet_cuervo", "pet_oso",     "pet_conejo",
    "pet_tigre",  "pet_dragon", "pet_leon",   "pet_pez",     "f_racion",   "f_pan",       "f_tarta",
    "f_guiso",    "f_sopa",     "f_lunar",    "f_datiles",   "f_pastel",   "f_brocheta",  "f_estofado",
    "f_asado",    "f_nectar",   "f_banquete", "f_festin"};

std::vector<std::string> rutas_objetos();
bool hacer_objetos(const Contexto& c);

}  // namespace gen::medios
