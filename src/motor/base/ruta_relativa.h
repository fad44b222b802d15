// RutaRelativa: the one check of the relative paths with which the game names
// its resources and the files of the user data folder. A valid path stays
// inside the folder it is relative to: it is not absolute, holds no "." or ".."
// component, no backslash, no NUL or control character, and no empty
// component; a trailing "/" is dropped. The empty path names the folder itself.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace motor {

class RutaRelativa {
public:
    // The normalised path ("a/b/c"), or nothing when the path could leave its folder.
    static std::optional<std::string> normalizar(std::string_view ruta);
    // Folder part of a normalised path ("a/b" of "a/b/c"; "" of "c").
    static std::string carpeta(std::string_view ruta);
    // Last component of a path ("c" of "a/b/c").
    static std::string nombre(std::string_view ruta);
};

}  // namespace motor
