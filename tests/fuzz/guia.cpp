// The guide catalogue and the quest records as the server sends them: every
// section of the guide built from a catalogue and a player record, and the
// quest guidance's readings of a quest (its nearest hunting spot among
// `spots` and the relic card's lines of `caen`). One JSON object holds them
// under "catalogo", "yo" and "mision".
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/guia_secciones.h"
#include "world/mundo/guia_misiones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor v = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    const motor::Valor cat = v.obtener("catalogo"), yo = v.dic("yo");
    for (const velmora::Guia::Seccion& s : velmora::Guia::SECCIONES)
        (void)velmora::SeccionesGuia::armar(s.clave, cat, yo);
    const motor::Valor q = v.dic("mision");
    (void)velmora::GuiaMisiones::mas_cerca(q.dic("where").obtener("spots"), {5.0f, 5.0f});
    const motor::Valor caen = q.lista("caen");
    for (std::size_t i = 0; i < caen.tam(); i++)
        if (caen.en(i).es_dic()) (void)velmora::GuiaMisiones::linea_reliquia(caen.en(i));
    return 0;
}
