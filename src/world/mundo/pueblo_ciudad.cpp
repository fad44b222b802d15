/*
 * Copies the town's cards into a list that the HUD reads by index, while the minimap's dots are
 * built straight from the cards.
 */
#include "world/mundo/pueblo_ciudad.h"

#include "world/entorno/ciudad.h"
#include "world/mundo/estado.h"

namespace velmora {

void PuebloCiudad::_tomar() const {
    _todas.clear();
    if (!_s.ciudad) return;
    for (const NpcCard& c : _s.ciudad->fichas())
        _todas.push_back({c.pos, c.npc.texto("role"), c.npc.texto("n"), c.npc.tiene("n")});
}

std::size_t PuebloCiudad::cuantas() const {
    _tomar();
    return _todas.size();
}

bool PuebloCiudad::ficha(std::size_t i, FichaHud& f) const {
    // The index refers to the copy made by the last cuantas(), so before a first count every index
    // is refused.
    if (i >= _todas.size()) return false;
    const Una& u = _todas[i];
    f.pos = u.pos;
    f.rol = u.rol;
    f.nombre = u.nombre;
    f.con_nombre = u.con_nombre;
    return true;
}

std::vector<Minimapa::Npc> PuebloCiudad::puntos() const {
    std::vector<Minimapa::Npc> r;
    if (!_s.ciudad) return r;
    for (const NpcCard& c : _s.ciudad->fichas()) r.push_back({{c.pos.x, c.pos.z}, c.npc.texto("role")});
    return r;
}

}  // namespace velmora
