// CarpetaTemporal: a fresh folder under the system's temporary folder, removed
// with everything in it when the object goes. Tests run in parallel, so each
// one works in a folder of its own.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class CarpetaTemporal {
public:
    explicit CarpetaTemporal(std::string_view prefijo = "velmora") {
        std::string plantilla = (std::filesystem::temp_directory_path() / (std::string(prefijo) + "-XXXXXX")).string();
        if (::mkdtemp(plantilla.data())) _ruta = plantilla;
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        if (!_ruta.empty()) std::filesystem::remove_all(_ruta, ec);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::string& ruta() const { return _ruta; }
    std::string operator/(std::string_view rel) const { return _ruta + "/" + std::string(rel); }

    // Writes a file (making its folders) with the given bytes.
    void escribir(std::string_view rel, std::string_view contenido) const {
        std::filesystem::path p = *this / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contenido;
    }

private:
    std::string _ruta;
};
