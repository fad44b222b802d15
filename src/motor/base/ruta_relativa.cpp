/*
 * Checks a relative path piece by piece and rebuilds it from the accepted pieces, and splits paths
 * at their last slash. One bad piece rejects the whole path.
 */
#include "motor/base/ruta_relativa.h"

namespace motor {

std::optional<std::string> RutaRelativa::normalizar(std::string_view ruta) {
    while (!ruta.empty() && ruta.back() == '/' && ruta.size() > 1) ruta.remove_suffix(1);
    if (ruta.empty()) return std::string();
    // A lone "/" keeps its slash in the trimming above, so it ends here and not as the empty path.
    if (ruta.front() == '/') return std::nullopt;  // absolute
    std::string salida;
    salida.reserve(ruta.size());
    std::size_t inicio = 0;
    while (inicio <= ruta.size()) {
        std::size_t fin = ruta.find('/', inicio);
        if (fin == std::string_view::npos) fin = ruta.size();
        std::string_view parte = ruta.substr(inicio, fin - inicio);
        // Doubled slashes are refused, not merged: "a//b" yields an empty piece and gives nothing.
        if (parte.empty() || parte == "." || parte == "..") return std::nullopt;
        for (char c : parte) {
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\') return std::nullopt;
        }
        if (!salida.empty()) salida += '/';
        salida += parte;
        // After the last piece this is size + 1, which ends the loop.
        inicio = fin + 1;
    }
    return salida;
}

std::string RutaRelativa::carpeta(std::string_view ruta) {
    std::size_t p = ruta.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(ruta.substr(0, p));
}

std::string RutaRelativa::nombre(std::string_view ruta) {
    std::size_t p = ruta.rfind('/');
    return std::string(p == std::string_view::npos ? ruta : ruta.substr(p + 1));
}

}  // namespace motor
