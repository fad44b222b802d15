// MapaPrueba: the map the client shows when it plays without a game server.
// generar() builds a map record shaped like one fetched from the server: a
// walled square town of paved floor in the middle of noise-made grass,
// plants, rock and water, four gates with a winding path out of each, houses
// inside the town, twelve service NPCs in a ring around the centre and a
// two-tile wall around the whole map. The same arguments always give the same
// map.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "motor/base/ruido.h"
#include "motor/base/valor.h"

namespace velmora {

class MapaPrueba {
public:
    // Tile codes, the same numbers the terrain reads.
    static constexpr int PASTO = 0, CAMINO = 1, VACIO = 2, ROCA = 3, PLANTA = 4, PISO = 5, CASA = 6, NPC = 7,
                         MURALLA = 8, ADORNO = 9;

    static constexpr int RADIO_PUEBLO = 22;   // the town wall's distance from the centre
    static constexpr int PASOS_CAMINO = 96;   // steps of each path out of a gate
    static constexpr int INTENTOS_CASA = 22;
    static constexpr int MIN_LADO = 2;        // the outer wall takes two tiles each side
    static constexpr int MAX_LADO = 4096;

    // The service NPCs' roles, in ring order from the +x side of the centre.
    static constexpr std::array<const char*, 12> OFICIOS = {
        "smith", "vault", "quest", "mage", "alchemist", "bless", "gems", "warp", "guide", "clan", "herald", "ranger"};

    // A map record with `id` "prueba", `w`, `h`, `seed`, `theme`, `tiles` (one
    // list of codes per row), `houses` ([x, y, "s"] of each 3 × 3 house),
    // `npcs` and `spawn` ([cx, cy + 4]). Sizes are cut into MIN_LADO …
    // MAX_LADO (logged); parts of the town outside a small grid are left out.
    static motor::Valor generar(int ancho = 256, int alto = 256, std::int64_t semilla = 20260913,
                                std::string_view tema = "meadow");

    // The two noise fields of a seed: n, the ground (lakes, rock) and the
    // paths' wander, and d, rock and plants.
    static motor::AjustesRuido ajustes_suelo(std::int64_t semilla);
    static motor::AjustesRuido ajustes_detalle(std::int64_t semilla);
};

}  // namespace velmora
