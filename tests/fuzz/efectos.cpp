// A snapshot's "fx" record (another actor's power: caster at x, h, y; the
// effect `fx`, the power `sk`, the target tx, ty) and a "level" record's
// stage `ev`, drawn by the effects node as the world scene draws them: the
// kind alone, the aura, the cast and the impact, the level-up, a projectile;
// then the frames that play them out. The effect shader comes from the
// build's resource folder (res/ is copied there first).
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/arbol.h"
#include "motor/base/valor.h"
#include "world/efectos/efectos.h"

namespace {

velmora::Efectos& efectos() {
    static motor::Arbol arbol;
    static velmora::Efectos* fx = [] {
        auto* e = static_cast<velmora::Efectos*>(arbol.raiz()->agregar(std::make_unique<velmora::Efectos>()));
        e->precalentar(6);
        return e;
    }();
    return *fx;
}

// A coordinate of the record: finite numbers as they come, anything else 0.
float coord(const motor::Valor& d, std::string_view k) {
    const double v = d.real(k, 0.0);
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    velmora::Efectos& fx = efectos();
    fx.poner_nivel(static_cast<int>(d.entero("nivel", 2) % 3));
    const glm::vec3 desde(coord(d, "x"), coord(d, "h"), coord(d, "y"));
    const glm::vec3 meta(coord(d, "tx"), coord(d, "h"), coord(d, "ty"));
    const std::string efecto = d.texto("fx"), sk = d.texto("sk");
    const int clase = velmora::Efectos::clase_de(sk, static_cast<int>(d.entero("c", 1)));
    fx.lanzar(efecto, meta, static_cast<float>(d.real("s", 1.0)), meta - desde);
    fx.poder_aura(sk, clase, desde);
    fx.poder_lanzado(sk, clase, desde, meta - desde, efecto, meta);
    fx.poder_impacto(sk, clase, efecto, meta, 1.0f, meta - desde, 0.25f, d.logico("p", true));
    fx.subir_nivel(desde, static_cast<int>(d.entero("ev", 0)));
    (void)fx.proyectil(efecto, desde, meta, 0.1f);
    for (int i = 0; i < 12; ++i) fx.avanzar(0.05 + (i % 3) * 0.1);
    return 0;
}
