// A map record as the server sends it, through the tile grid and the terrain
// it configures, then a path search across it.
#include <cstdint>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "world/actores/ruta.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    motor::Valor mapa = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    int malas = 0;
    (void)velmora::RejillaCasillas::desde_valor(mapa.lista("tiles"), &malas);
    velmora::Terreno t;
    t.configurar(mapa, velmora::ThemeColours{});
    glm::ivec2 a(static_cast<int>(mapa.entero("ax")), static_cast<int>(mapa.entero("ay")));
    glm::ivec2 b(static_cast<int>(mapa.entero("bx", 5)), static_cast<int>(mapa.entero("by", 5)));
    auto camino = velmora::Ruta::buscar(t, a, b, static_cast<int>(mapa.entero("pasos", 40) % 200));
    (void)velmora::Ruta::a_pares(camino);
    return 0;
}
