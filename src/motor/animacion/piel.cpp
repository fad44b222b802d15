/*
 * Matches a skin's bindings to a skeleton's bones, by name where there is one and by range-checked
 * index otherwise.
 */
#include "motor/animacion/piel.h"

#include "motor/animacion/esqueleto.h"

namespace motor {

void Piel::nombrar_desde(const Esqueleto& propio) {
    for (auto& u : _uniones)
        if (u.hueso.empty() && u.indice >= 0 && u.indice < propio.num_huesos()) u.hueso = propio.nombre_hueso(u.indice);
}

std::vector<int> Piel::resolver(const Esqueleto& e) const {
    std::vector<int> r;
    r.reserve(_uniones.size());
    // Every binding pushes one entry, so r[i] belongs to _uniones[i].
    for (auto& u : _uniones) {
        if (!u.hueso.empty()) r.push_back(e.buscar_hueso(u.hueso));
        else r.push_back(u.indice >= 0 && u.indice < e.num_huesos() ? u.indice : -1);
    }
    return r;
}

}  // namespace motor
