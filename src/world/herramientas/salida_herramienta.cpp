/*
 * Decides which names may become file names and writes a tool's bytes either through the user data
 * store or straight to a folder on disk, with en_datos choosing the way in both escribir and
 * donde.
 */
#include "world/herramientas/salida_herramienta.h"

#include <filesystem>
#include <fstream>

#include "motor/plataforma/datos_usuario.h"

namespace fs = std::filesystem;

namespace velmora {

bool SalidaHerramienta::nombre_valido(std::string_view n) {
    return !n.empty() && n.find('/') == std::string_view::npos && n.find('\\') == std::string_view::npos &&
           n.find("..") == std::string_view::npos;
}

bool SalidaHerramienta::escribir(const std::string& rel, const std::vector<std::uint8_t>& datos) const {
    if (en_datos) return motor::DatosUsuario::global().escribir_bytes(carpeta + "/" + rel, datos);
    const fs::path p = fs::path(carpeta.empty() ? "." : carpeta) / rel;
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the stream fails to open
    // and the result below is false.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(datos.data()), static_cast<std::streamsize>(datos.size()));
    return static_cast<bool>(f);
}

std::string SalidaHerramienta::donde() const {
    if (!en_datos) return carpeta.empty() ? "." : carpeta;
    return motor::DatosUsuario::global().raiz() + "/" + carpeta;
}

}  // namespace velmora
