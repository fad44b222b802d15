#include "motor/recurso_lienzo.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "motor/log.h"

namespace motor {
namespace {

std::string raiz_recursos() {
    // A variable that is set but empty counts as unset. The last fallback, "res", depends on the
    // working directory.
    if (const char* r = std::getenv("VELMORA_RES"); r && *r) return r;
#ifdef VELMORA_RES_DIR
    return VELMORA_RES_DIR;
#else
    return "res";
#endif
}

// Refuses paths that leave the resource root.
bool ruta_segura(std::string_view r) {
    if (r.empty() || r.front() == '/' || r.front() == '\\') return false;
    std::size_t i = 0;
    while (i <= r.size()) {
        std::size_t j = r.find_first_of("/\\", i);
        if (j == std::string_view::npos) j = r.size();
        std::string_view parte = r.substr(i, j - i);
        // Whole components are compared: "a/../b" is refused, while "a..b" passes.
        if (parte == "..") return false;
        i = j + 1;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> leer_recurso_lienzo(std::string_view ruta, std::string_view quien) {
    if (ruta.substr(0, 6) == "res://") ruta.remove_prefix(6);
    if (!ruta_segura(ruta)) {
        avisar(fmt("[%.*s] ruta de recurso no válida: %.*s", (int)quien.size(), quien.data(), (int)ruta.size(),
                   ruta.data()));
        return std::nullopt;
    }
    std::string camino = raiz_recursos() + "/" + std::string(ruta);
    std::ifstream f(camino, std::ios::binary);
    if (!f) {
        avisar(fmt("[%.*s] falta %.*s", (int)quien.size(), quien.data(), (int)ruta.size(), ruta.data()));
        return std::nullopt;
    }
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // gives an empty vector, not nullopt.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) {
        avisar(fmt("[%.*s] no se pudo leer %.*s", (int)quien.size(), quien.data(), (int)ruta.size(), ruta.data()));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> leer_texto_recurso_lienzo(std::string_view ruta, std::string_view quien) {
    auto b = leer_recurso_lienzo(ruta, quien);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

}  // namespace motor
