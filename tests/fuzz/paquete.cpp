// A resource pack (a zip archive, as patch packs are) mounted through the
// resource layer, every file of it listed and read, and unmounted.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "apoyo_fuzz.h"
#include "motor/plataforma/recursos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static const std::string ruta = [] {
        char plantilla[] = "/tmp/velmora-fuzz-paquete-XXXXXX";
        int fd = mkstemp(plantilla);
        if (fd >= 0) close(fd);
        return std::string(plantilla);
    }();
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(datos, 1, n, f);
    std::fclose(f);
    auto& r = motor::Recursos::global();
    if (!r.montar_paquete(ruta)) return 0;
    std::function<void(const std::string&, int)> leer = [&](const std::string& carpeta, int nivel) {
        if (nivel > 8) return;
        for (const std::string& e : r.listar(carpeta)) {
            std::string p = carpeta.empty() ? e : carpeta + "/" + e;
            if (r.es_carpeta(p)) leer(p, nivel + 1);
            else (void)r.leer_bytes(p);
        }
    };
    leer("", 0);
    r.desmontar_paquete(ruta);
    return 0;
}
