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

// The item codes the client names besides mounts and pets (which come from
// the tables of Montura and Mascota). The combat controller (foods and
// potions) and the offline sample records (not built yet) will own these;
// until then this is the one list.
inline constexpr std::array<std::string_view, 59> CODIGOS_ITEM = {
    "pot_hp_1",   "pot_hp_2",   "pot_hp_3",  "pot_hp_4",   "pot_hp_5", "pot_mp_1",   "pot_mp_2",  "pot_mp_3",
    "pot_mp_4",   "pot_mp_5",   "pot_cure",  "pot_venom",  "jw_bless", "jw_soul",    "jw_chaos",  "jw_life",
    "qt_mapa",    "f_racion",   "f_pan",     "f_tarta",    "f_guiso",  "f_sopa",     "f_lunar",   "f_datiles",
    "f_pastel",   "f_brocheta", "f_estofado", "f_asado",   "f_nectar", "f_banquete", "f_festin",
    // The gathering plants, one a map (the guide shows them).
    "pl_trigo",   "pl_baya",    "pl_hongo",  "pl_alga",    "pl_lirio", "pl_datil",   "pl_nube",   "pl_pimiento",
    "pl_raiz",    "pl_vacio",   "pl_alba",   "pl_estrella", "pl_eterna",
    // What the guide shows of treasure maps, chests, capes, wings and the demon's materials.
    "qt_trozo_1", "qt_trozo_2", "qt_trozo_3", "qt_trozo_4", "bx_gold_6", "cp_1", "cp_2", "cp_3", "cp_4", "cp_5",
    "wg_2",       "wg_demonio", "dm_sangre",  "dm_colmillo",
    // The gold chest of the day (the tasks window).
    "bx_gold_1"};

// Every code with a picture: the list above, then every mount and every pet.
std::vector<std::string> codigos_item();
std::vector<std::string> rutas_objetos();
bool hacer_objetos(const Contexto& c);

}  // namespace gen::medios
