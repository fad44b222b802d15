// The generator's family registry and its file writer, shared by the
// generator program and the test program that links the families' code.
#include "generador/familia.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "motor/base/log.h"
#include "motor/plataforma/salida_imagen.h"

namespace gen {

std::vector<Familia>& familias() {
    // Built on the first call, so a static Registro in another source file can add itself before
    // main, whatever order the files are initialised in.
    static std::vector<Familia> lista;
    return lista;
}

bool escribir(const Contexto& c, const std::string& ruta, const std::string& datos) {
    std::filesystem::path destino = c.salida / ruta;
    std::error_code ec;
    // A failure here isn't checked, as it shows when the temporary file can't be opened; the later
    // rename sets `ec` anew.
    std::filesystem::create_directories(destino.parent_path(), ec);
    std::filesystem::path tmp = destino;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
        if (!f) return false;
    }
    // The inner block has closed the stream by now, which flushes it. The temporary file sits
    // beside its target, so the rename stays within one folder and readers see the old file or the
    // new one.
    std::filesystem::rename(tmp, destino, ec);
    return !ec;
}

bool escribir_imagen(const Contexto& c, const std::string& ruta, const std::optional<motor::Imagen>& img) {
    if (!img) {
        motor::error("[generador] no se pudo dibujar " + ruta);
        return false;
    }
    auto bytes = ruta.ends_with(".webp")  ? motor::SalidaImagen::webp(*img, 88)
                 : ruta.ends_with(".jpg") ? motor::SalidaImagen::jpg(*img, 88)
                                          : motor::SalidaImagen::png(*img);
    if (!bytes) {
        motor::error("[generador] no se pudo codificar " + ruta);
        return false;
    }
    return escribir(c, ruta, std::string(bytes->begin(), bytes->end()));
}

}  // namespace gen
