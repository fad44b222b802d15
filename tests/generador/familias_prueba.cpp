// The generator's family registry and file writer for the test program,
// which links the families' code without the generator's main.
#include <filesystem>
#include <fstream>

#include "generador/familia.h"

namespace gen {

std::vector<Familia>& familias() {
    static std::vector<Familia> lista;
    return lista;
}

bool escribir(const Contexto& c, const std::string& ruta, const std::string& datos) {
    std::filesystem::path destino = c.salida / ruta;
    std::error_code ec;
    std::filesystem::create_directories(destino.parent_path(), ec);
    std::ofstream f(destino, std::ios::binary | std::ios::trunc);
    f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
    return static_cast<bool>(f);
}

}  // namespace gen
