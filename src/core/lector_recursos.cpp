/*
 * Builds the two readers as pairs of closures, so services call the same two functions whether
 * bytes come from a disk folder or the resource layer. For a folder, both closures turn the path
 * into a disk path first, and a rejected path counts as missing.
 */
#include "core/lector_recursos.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "motor/plataforma/recursos.h"
#include "motor/base/ruta_relativa.h"

namespace velmora {
namespace {

// A resource path inside the folder, or nothing.
std::optional<std::string> en_carpeta(const std::string& base, std::string_view r) {
    auto n = motor::RutaRelativa::normalizar(r);
    if (!n || n->empty()) return std::nullopt;
    return base + "/" + *n;
}

}  // namespace

LectorRecursos LectorRecursos::de_carpeta(std::string carpeta) {
    // Shared by both closures, so the folder name lives as long as any copy of either.
    auto base = std::make_shared<std::string>(std::move(carpeta));
    LectorRecursos l;
    l.existe = [base](std::string_view ruta) {
        auto p = en_carpeta(*base, ruta);
        struct stat st {};
        return p && ::stat(p->c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    l.leer = [base](std::string_view ruta) -> std::optional<Bytes> {
        auto p = en_carpeta(*base, ruta);
        if (!p) return std::nullopt;
        std::ifstream f(*p, std::ios::binary);
        if (!f) return std::nullopt;
        // An empty file gives an empty vector, which callers can tell from nothing.
        Bytes b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (f.bad()) return std::nullopt;
        return b;
    };
    return l;
}

LectorRecursos LectorRecursos::del_juego() {
    LectorRecursos l;
    l.existe = [](std::string_view ruta) {
        motor::Recursos& r = motor::Recursos::global();
        // Folders also exist in the resource layer, so they are excluded here.
        return r.existe(ruta) && !r.es_carpeta(ruta);
    };
    l.leer = [](std::string_view ruta) { return motor::Recursos::global().leer_bytes(ruta); };
    return l;
}

}  // namespace velmora
