// The text table datos/textos.json as the game reads it, then a lookup with
// placeholders filled.
#include <cstdint>
#include <string_view>

#include "apoyo_fuzz.h"
#include "core/lector_recursos.h"
#include "core/textos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    velmora::LectorRecursos lector;
    lector.existe = [](std::string_view) { return true; };
    lector.leer = [&](std::string_view) { return std::optional<velmora::LectorRecursos::Bytes>({datos, datos + n}); };
    velmora::Textos tx("pt", lector);
    (void)tx.t("err.red", motor::Valor::de({{"n", 3}, {"nombre", "x"}}), "Sin conexión");
    return 0;
}
