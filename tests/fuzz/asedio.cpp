// A siege run fed the server's records: a map record (its `fort`) through the
// field, a plan ("estado"), an upgrades record bought mid-fight and a wave's
// pay answer, with a minute of fight in between, all without a view. One
// JSON object holds them under "mapa", "plan", "mejoras" and "pago".
#include <cstdint>
#include <string_view>

#include "apoyo/asedio_mudo.h"
#include "apoyo_fuzz.h"
#include "core/catalogo/catalogo_guia.h"
#include "motor/base/valor.h"
#include "world/asedio/asedio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor v = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    prueba::FigurasMudas figuras;
    prueba::EscenaMuda escena;
    velmora::Asedio a;
    a.figuras = &figuras;
    a.mundo = &escena;
    a.max_figuras = [] { return 25; };
    a.yo = [v] { return v.dic("yo"); };
    a.sembrar(1);
    a.armar(v.dic("mapa"));
    a.poner_plan(v.dic("plan"));
    a.ya();
    velmora::SkillInfo p;
    p.tipo = "aoe_self";
    for (int i = 0; i < 600; ++i) {
        a.cuadro(0.1);
        if (i == 100) a.poner_mejoras(v.dic("mejoras"));
        if (i % 50 == 0 && !a.s.vivos.empty()) {
            a.golpe_jugador(a.s.vivos.front().id, "", "slash", 0.2);
            a.poder_jugador("k", p, 0, "nova", 0.0);
        }
    }
    a.cobrado(1, v.dic("pago"));
    for (int i = 0; i < 200; ++i) a.cuadro(0.1);
    (void)a.heroes_estado();
    (void)a.vivos();
    return 0;
}
