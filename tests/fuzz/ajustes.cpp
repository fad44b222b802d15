// The settings file as the client reads it at start-up (values are JSON),
// written back and read again.
#include <cstdint>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/plataforma/archivo_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    motor::ArchivoIni f;
    f.cargar_texto(std::string_view(reinterpret_cast<const char*>(datos), n), "ajustes.cfg");
    (void)f.leer("red", "servidor");
    (void)f.leer("video", "calidad");
    motor::ArchivoIni g;
    g.cargar_texto(f.a_texto(), "ajustes.cfg");
    return 0;
}
