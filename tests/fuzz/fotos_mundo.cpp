// Snapshots as the poll hands them over, onto a world that is already built
// (a walled grass map of 64 × 64 with two NPCs, made once): each line of the
// input is one snapshot (at most eight), applied to the headless world scene
// with a frame after it, so the hero's correction, the actors, the loot and
// the overlay read every one.
#include <cstdint>
#include <string>
#include <string_view>

#include "apoyo/mundo_fuzz.h"
#include "apoyo/registro_mapa.h"
#include "apoyo_fuzz.h"
#include "motor/base/valor.h"

namespace {

motor::Valor mapa_fijo() {
    std::vector<std::string> filas;
    for (int y = 0; y < 64; ++y) {
        std::string f;
        for (int x = 0; x < 64; ++x) f += (x == 0 || y == 0 || x == 63 || y == 63) ? '8' : '0';
        filas.push_back(f);
    }
    motor::Valor r = apoyo::registro_mapa(filas, 64, 64);
    r["id"] = "campo";
    r["npcs"] =
        motor::Valor::desde_json(R"([{"id":1,"x":20,"y":20,"role":"smith"},{"id":2,"x":30,"y":22,"role":"quest"}])");
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static fuzz::MundoFuzz& w = []() -> fuzz::MundoFuzz& {
        fuzz::MundoFuzz& m = fuzz::MundoFuzz::uno();
        m.mundo().armado().arrancar(mapa_fijo());
        return m;
    }();
    std::string_view todo(reinterpret_cast<const char*>(datos), n);
    for (int i = 0; i < 8 && !todo.empty(); ++i) {
        const std::size_t salto = todo.find('\n');
        const std::string_view linea = todo.substr(0, salto);
        todo = salto == std::string_view::npos ? std::string_view() : todo.substr(salto + 1);
        bool ok = false;
        const motor::Valor f = motor::Valor::desde_json(linea, &ok);
        if (ok) w.foto(f);
    }
    return 0;
}
