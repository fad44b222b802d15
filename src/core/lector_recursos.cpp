#include "core/lector_recursos.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "motor/recursos.h"

namespace velmora {
namespace {

// Resource paths are relative and stay inside the folder.
bool ruta_segura(std::string_view r) {
    if (r.empty() || r.front() == '/' || r.find('\\') != std::string_view::npos) return false;
    std::size_t i = 0;
    while (i <= r.size()) {
        std::size_t j = r.find('/', i);
        if (j == std::string_view::npos) j = r.size();
        std::string_view parte = r.substr(i, j - i);
        if (parte.empty() || parte == "." || parte == "..") return false;
        i = j + 1;
    }
    return true;
}

std::string_view sin_prefijo(std::string_view r) {
    if (r.starts_with("res://")) r.remove_prefix(6);
    return r;
}

}  // namespace

LectorRecursos LectorRecursos::de_carpeta(std::string carpeta) {
    auto base = std::make_shared<std::string>(std::move(carpeta));
    LectorRecursos l;
    l.existe = [base](std::string_view ruta) {
        ruta = sin_prefijo(ruta);
        if (!ruta_segura(ruta)) return false;
        struct stat st {};
        std::string p = *base + "/" + std::string(ruta);
        return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    l.leer = [base](std::string_view ruta) -> std::optional<Bytes> {
        ruta = sin_prefijo(ruta);
        if (!ruta_segura(ruta)) return std::nullopt;
        std::ifstream f(*base + "/" + std::string(ruta), std::ios::binary);
        if (!f) return std::nullopt;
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
        return r.existe(ruta) && !r.es_carpeta(ruta);
    };
    l.leer = [](std::string_view ruta) { return motor::Recursos::global().leer_bytes(ruta); };
    return l;
}

}  // namespace velmora
