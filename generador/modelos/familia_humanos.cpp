// Family "modelos_humanos": the shared human animation library
// (models/anim_humano.glb), the default hero (models/heroe.glb) and every
// human-shaped body of the catalogue, each with its hair mask
// (models/<model>_pelo.png).
#include <algorithm>

#include "core/catalogo/elenco.h"
#include "generador/modelos/catalogo.h"
#include "generador/modelos/clips_humano.h"
#include "generador/modelos/comun.h"
#include "generador/modelos/disenos_humanos.h"
#include "generador/modelos/humano.h"

namespace gen::modelos {

namespace {

EscenaGlb cuerpo_de(std::string_view modelo, const Contexto& c) {
    const DisenoHumano d = diseno_humano(modelo);
    const Rig rig = rig_humano(d.proporciones);
    EscenaGlb e;
    e.huesos = rig.a_glb();
    agregar_humano(e, rig, d.atuendo, c.rapido ? 1.6f : 1.0f);
    if (d.de_espaldas) voltear(e);
    return e;
}

bool escribir_mascara(const Contexto& c, const std::string& modelo) {
    return escribir_imagen(c, "models/" + modelo + "_pelo.png", mascara_pelo());
}

bool hacer_humanos(const Contexto& c) {
    const Rig rig = rig_humano();
    const auto& nombres = catalogo().humanos;
    const int n = static_cast<int>(nombres.size());
    return en_paralelo(n + 2, [&](int i) {
        if (i == n) {
            Atuendo a;
            a.torso = Atuendo::Torso::CAMISA;
            a.ropa = glm::vec4(0.55f, 0.55f, 0.58f, 1.0f);
            EscenaGlb e;
            e.huesos = rig.a_glb();
            agregar_humano(e, rig, a, c.rapido ? 1.6f : 1.3f);
            e.clips = clips_humanos(rig);
            return escribir_modelo(c, "anim_humano", e);
        }
        if (i == n + 1)
            return escribir_modelo(c, "heroe", cuerpo_de(velmora::cuerpos::PALADIN, c)) && escribir_mascara(c, "heroe");
        const std::string& nombre = nombres[static_cast<std::size_t>(i)];
        return escribir_modelo(c, nombre, cuerpo_de(nombre, c)) && escribir_mascara(c, nombre);
    });
}

}  // namespace

GEN_FAMILIA("modelos_humanos", hacer_humanos);

}  // namespace gen::modelos
