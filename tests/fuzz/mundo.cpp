// A map answer and the snapshots that follow it, through the world scene as
// the game runs it: {"mapa": <the api/map.php answer>, "fotos": [<snapshot>,
// ...]}. The map is built into a headless world (terrain, town and its NPCs,
// decoration, the hero at its start), then each snapshot (at most eight) is
// applied with a frame after it: the hero's correction, the actors, the loot
// and the overlay. The world stays between inputs, as a map change does.
#include <cstdint>
#include <string_view>

#include "apoyo/mundo_fuzz.h"
#include "apoyo_fuzz.h"
#include "motor/base/valor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor v = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    fuzz::MundoFuzz& w = fuzz::MundoFuzz::uno();
    w.armar(v.obtener("mapa"));
    w.paso(0.05);
    const motor::Valor fotos = v.lista("fotos");
    for (std::size_t i = 0; i < fotos.tam() && i < 8; ++i) w.foto(fotos.en(i));
    return 0;
}
