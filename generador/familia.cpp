// The generator's family registry and its file writer, shared by the
// generator program and the test program that links the families' code.
#include "generador/familia.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace gen {

std::vector<Familia>& familias() {
    static std::vector<Familia> lista;
    return lista;
}

bool escribir(const Contexto& c, const std::string& ruta, const std::string& datos) {
    std::filesystem::path destino = c.salida / ruta;
    std::error_code ec;
    std::filesystem::create_directories(destino.parent_path(), ec);
    std::filesystem::path tmp = destino;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
        if (!f) return false;
    }
    std::filesystem::rename(tmp, destino, ec);
    return !ec;
}

}  // namespace gen
