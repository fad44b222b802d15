// Any text read as JSON into a record (server answers, the update manifest,
// data files), then written back and read again: the second reading must
// give the same record, and freeing it must not recurse. A walk of a record
// keeping each key's last value gives the record as built.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    std::string_view texto(reinterpret_cast<const char*>(datos), n);
    bool ok = false;
    motor::Valor v = motor::Valor::desde_json(texto, &ok);
    if (!ok) return 0;
    std::string escrito = v.a_json();
    bool ok2 = false;
    motor::Valor otra = motor::Valor::desde_json(escrito, &ok2);
    // Reals that are not finite are written as null, so only finite records compare.
    if (!ok2) std::abort();
    if (escrito.find("null") == std::string::npos && !(otra == v)) std::abort();
    motor::Valor copia = v.copia();
    (void)copia.claves();
    // A walk that keeps each key's last value ends on the built record, the
    // root's and that of every record right under it.
    auto ultimos = [](const motor::Valor& r) {
        motor::Valor u = motor::Valor::nuevo_dic();
        r.recorrer_con_repetidas([&u](const motor::Elemento& e) { u.poner(e.clave(), e.valor()); });
        return u;
    };
    if (v.es_dic() && !(ultimos(v) == copia)) std::abort();
    v.recorrer([&ultimos](const motor::Elemento& e) {
        const motor::Valor hijo = e.valor();
        if (hijo.es_dic() && !(ultimos(hijo) == hijo.copia())) std::abort();
    });
    return 0;
}
