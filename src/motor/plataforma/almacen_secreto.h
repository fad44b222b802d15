// AlmacenSecreto: where the client keeps its secrets (the sign-in token), out
// of the settings file. On this platform each secret is a file of its own in
// the folder "secretos" of the user data folder: the folder is 0700 and every
// file 0600 from the moment it is created (it is written to a private
// temporary file and renamed into place), so no other user can read it at any
// time. A file found with wider permissions is narrowed when read.
//
// Secrets are never written to the log. Names are short words of letters,
// digits, "_" and "-". Main thread (or any one thread at a time).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace motor {

class AlmacenSecreto {
public:
    static constexpr const char* CARPETA = "secretos";
    static constexpr const char* TOKEN = "token";  // the sign-in token

    // The secret, or nothing when none is stored or it cannot be read.
    static std::optional<std::string> leer(std::string_view nombre);
    static bool escribir(std::string_view nombre, std::string_view valor);
    // True when nothing is stored under the name afterwards.
    static bool borrar(std::string_view nombre);

    static bool nombre_valido(std::string_view nombre);
};

}  // namespace motor
