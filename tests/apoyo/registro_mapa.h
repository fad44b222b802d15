// Map records built by hand for tests and benchmarks, the way the session
// service builds them from the server's answer: every key present, each row a
// list of bytes (character code minus 48), seed w · 7919 + h.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/valor.h"

namespace apoyo {

inline motor::Valor fila_de_texto(std::string_view fila) {
    motor::Valor f = motor::Valor::nueva_lista();
    for (char c : fila) f.agregar(static_cast<int>(static_cast<unsigned char>(static_cast<unsigned char>(c) - 48u)));
    return f;
}

inline motor::Valor registro_mapa(const std::vector<std::string>& filas, int w = -1, int h = -1,
                                  std::string_view tema = "meadow") {
    if (w < 0) w = filas.empty() ? 0 : static_cast<int>(filas[0].size());
    if (h < 0) h = static_cast<int>(filas.size());
    motor::Valor tiles = motor::Valor::nueva_lista();
    for (const std::string& f : filas) tiles.agregar(fila_de_texto(f));
    return motor::Valor::de({
        {"id", "prueba"},
        {"w", w},
        {"h", h},
        {"theme", tema},
        {"look", ""},
        {"seed", static_cast<long long>(w) * 7919 + h},
        {"tiles", tiles},
        {"npcs", motor::Valor::nueva_lista()},
        {"mobs", motor::Valor::nueva_lista()},
        {"safe", motor::Valor::nuevo_dic()},
        {"houses", motor::Valor::nueva_lista()},
        {"deco", motor::Valor::nueva_lista()},
        {"fountain", motor::Valor()},
        {"event", ""},
        {"fort", motor::Valor::nuevo_dic()},
    });
}

}  // namespace apoyo
