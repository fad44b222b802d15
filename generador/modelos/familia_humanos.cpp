// Family "modelos_humanos": the shared human animation library
// (models/anim_humano.glb), the default hero (models/heroe.glb) and every
// human-shaped body of the catalogue, each with its hair mask
// (models/<model>_pelo.png), and beside each body its far version
// (models/<model>_lod.glb): the same rig, skin and surfaces meshed on a
// coarser grid, which the figure draws beyond a range.
#include <algorithm>

#include "core/catalogo/elenco.h"
#include "generador/modelos/catalogo.h"
#include "generador/modelos/clips_humano.h"
#include "generador/modelos/comun.h"
#include "generador/modelos/disenos_humanos.h"
#include "generador/modelos/humano.h"

namespace gen::modelos {

namespace {

// The far version's grids against the standard body's: the body a little
// coarser (its limbs are thin), the round head and the hands much coarser.
constexpr RejillaMalla CUERPO_LEJOS{1.25f, 0.65f}, CABEZA_LEJOS{2.2f, 0.3f}, MANOS_LEJOS{1.35f, 0.6f};

EscenaGlb cuerpo_de(std::string_view modelo, const Contexto& c, bool lejos = false) {
    const DisenoHumano d = diseno_humano(modelo);
    const Rig rig = rig_humano(d.proporciones);
    EscenaGlb e;
    e.huesos = rig.a_glb();
    const float detalle = c.rapido ? 1.6f : 1.0f;
    if (lejos) agregar_humano(e, rig, d.atuendo, detalle, CUERPO_LEJOS, CABEZA_LEJOS, MANOS_LEJOS);
    else agregar_humano(e, rig, d.atuendo, detalle);
    if (d.de_espaldas) voltear(e);
    return e;
}

bool escribir_mascara(const Contexto& c, const std::string& modelo) {
    return escribir_imagen(c, "models/" + modelo + "_pelo.png", mascara_pelo());
}

// A body, its far version and its hair mask.
bool escribir_cuerpo(const Contexto& c, const std::string& modelo, std::string_view diseno) {
    return escribir_modelo(c, modelo, cuerpo_de(diseno, c)) &&
           escribir_modelo(c, modelo + "_lod", cuerpo_de(diseno, c, true)) && escribir_mascara(c, modelo);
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
        if (i == n + 1) return escribir_cuerpo(c, "heroe", velmora::cuerpos::PALADIN);
        const std::string& nombre = nombres[static_cast<std::size_t>(i)];
        return escribir_cuerpo(c, nombre, nombre);
    });
}

}  // namespace

GEN_FAMILIA("modelos_humanos", hacer_humanos);

}  // namespace gen::modelos
