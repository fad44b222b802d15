// LectorRecursos: how the sound and text services read resources by path
// ("sonidos/golpe.wav", "datos/textos.json"). The game's reads the resource
// layer; tests hand the services one on a folder of their own.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct LectorRecursos {
    using Bytes = std::vector<std::uint8_t>;
    // Whether the path names a file; logs nothing.
    std::function<bool(std::string_view ruta)> existe;
    // The file's bytes, nothing when it cannot be read.
    std::function<std::optional<Bytes>(std::string_view ruta)> leer;

    // The game's resources (the resource root and the packs mounted over it).
    static LectorRecursos del_juego();
    // Files under a folder of the disk.
    static LectorRecursos de_carpeta(std::string carpeta);
};

}  // namespace velmora
