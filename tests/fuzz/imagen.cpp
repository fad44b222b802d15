// A picture file (PNG, JPEG or WebP) decoded as the texture loader does.
#include <cstdint>

#include "apoyo_fuzz.h"
#include "motor/plataforma/imagen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    auto im = motor::decodificar_imagen(datos, n, "fuzz");
    if (im && im->pixeles.size() != static_cast<std::size_t>(im->ancho) * static_cast<std::size_t>(im->alto) * 4)
        __builtin_trap();
    return 0;
}
