// The special places' records as the server sends them: a map record through
// the town's layout, a plant list through the plant layer and its queries, a
// labyrinth layout and tick through the wall grid, a tower floor record
// through the stairs and their line, and a quest list through the choice of
// the courier quest, a delivery's reward and receiver, an NPC record's goal
// tile and the welcome script's phrase table. One JSON object holds them all
// under "mapa", "plantas", "laberinto", "lab", "torre", "misiones", "reward",
// "quien", "npc" and "reri".
#include <cstdint>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "world/entorno/ciudad_plano.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/plantas.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"
#include "world/entorno/torre.h"
#include "world/mundo/encargos.h"
#include "world/mundo/habla.h"
#include "world/mundo/saludos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor v = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    const motor::Valor mapa = v.obtener("mapa");
    velmora::Terreno t;
    t.configurar(mapa, velmora::ThemeColours{});
    for (bool realista : {false, true}) {
        const velmora::PlanoCiudad::Plano p = velmora::PlanoCiudad::trazar(t, mapa, realista);
        std::vector<velmora::Oclusor> tapan;
        for (const auto& [modelo, c] : p) velmora::PlanoCiudad::oclusores(modelo, c, tapan);
    }

    velmora::Plantas plantas;
    plantas.terreno = &t;
    plantas.poner_reloj([] { return std::int64_t{5000}; });
    plantas.poner(v.obtener("plantas"), v.entero("ahora", 1000));
    (void)plantas.cerca_de({10.0f, 0.0f, 10.0f}, 50.0f);
    for (const auto& [i, planta] : plantas.plantas()) plantas.cosechada(i, 9000);
    plantas.crecer();
    (void)plantas.puntos();

    velmora::Laberinto lab;
    lab.terreno = &t;
    lab.poner_reloj_srv([] { return std::int64_t{1'000'000}; });
    lab.sombras = [] { return false; };
    lab.distancia = [] { return 82.0; };
    lab.sonar = [](const std::string&, double, double) {};
    lab.aplicar(v.obtener("laberinto"));
    lab.aplicar(v.obtener("laberinto"));
    lab.avanzar(0.5);
    lab.hasta_ms = v.obtener("lab").entero("hasta", 0);
    (void)lab.falta_s();

    velmora::Torre torre;
    torre.terreno = &t;
    torre.sonar = [](const std::string&, double) {};
    torre.actualizar(v.obtener("torre"));
    (void)torre.linea();

    (void)velmora::Encargos::actual(v.obtener("misiones"), mapa.texto("id"));
    // A delivery's reward, the receiver's name, an NPC record's goal and the welcome script's phrases.
    (void)velmora::Encargos::premios(v.dic("reward"));
    (void)velmora::Encargos::con_coma(v.texto("quien"));
    (void)velmora::Habla::meta_de(v.obtener("npc"));
    (void)velmora::Habla::id_de(v.obtener("npc"));
    (void)velmora::Saludos::tabla_de_frases(v);
    return 0;
}
