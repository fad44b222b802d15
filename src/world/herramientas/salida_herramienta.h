// SalidaHerramienta: where a developer tool writes its files. A folder given
// on the command line is relative to the working directory; the default one
// lies in the user data folder. Names that come from a tool's input files
// become file names only when they are plain: not empty, no "/", "\" or "..".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct SalidaHerramienta {
    std::string carpeta;
    bool en_datos = false;  // a folder of the user data folder

    static bool nombre_valido(std::string_view n);
    // Writes `rel` under the folder, making the folders; false (logged by the caller) on failure.
    bool escribir(const std::string& rel, const std::vector<std::uint8_t>& datos) const;
    // The folder as a person would look for it (for the closing lines).
    std::string donde() const;
};

}  // namespace velmora
