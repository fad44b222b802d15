// The guide's sections on growing stronger: "clase" (the player's class,
// its evolutions and its powers from the catalogue), "camino" (resets,
// evolutions and wings, from the catalogue's reset constants) and "mejoras"
// (jewels, upgrades, options and excellent items), told through the text
// table.
#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/gente.h"
#include "ui/pantallas/guia_bloques.h"
#include "ui/pantallas/guia_secciones.h"

namespace velmora {
using motor::Valor;
using namespace bloques_guia;

// Works in two steps: the class's entry in "classes" gives a list of skill ids, and each id is
// then looked up in the "skills" dictionary. If either is absent, the section ends after the
// general text on skills.
Valor SeccionesGuia::clase(const Valor& catalogo, const Valor& yo) {
    const int c = yo.ent("class", 1);
    // The key table is read only at 1 to 7; any other class takes the key at 1. The key then
    // serves both as the start of the picture names and as the end of the text keys.
    const std::string k = Textos::CLAVE_CLASE[c >= 1 && c <= 7 ? c : 1];
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("h", Gente::nombre_clase(c)));
    b.agregar(fila({celda("c", k + "_0", "Base"), celda("c", k + "_1", "Evolución 1"),
                    celda("c", k + "_2", "Evolución 2"), celda("c", k + "_3", "Evolución 3")}));
    b.agregar(bloque("p", t("lore.class." + k)));
    b.agregar(bloque("h", t("g.build")));
    b.agregar(bloque("p", t("g.build." + k)));
    b.agregar(bloque("h", t("g.skills")));
    b.agregar(bloque("p", t("g.skills_d")));
    const Valor clases = catalogo.lista("classes"), poderes = catalogo.dic("skills");
    for (std::size_t i = 0; i < clases.tam(); i++) {
        const Valor cl = clases.en(i);
        // The class is found by its "id" and not by its place in the list, so the catalogue may
        // order its classes freely.
        if (!cl.es_dic() || cl.ent("id", 0) != c) continue;
        const Valor ids = cl.lista("skills");
        for (std::size_t j = 0; j < ids.tam(); j++) {
            const std::string id = ids.en(j).como_id();
            const Valor sk = poderes.obtener(id);
            // An id with no entry in the dictionary is passed over and the remaining skills still
            // show.
            if (!sk.es_dic()) continue;
            const int evo = sk.ent("evo", 0);
            // An evolution requirement wins over the level: evo 2 shows the evolution text with 2,
            // while evo 0 and lv 40 show "nivel 40".
            const std::string pide =
                evo > 0 ? t("g.sk_evo", Valor::de({{"n", evo}})) : motor::fmt("nivel %d", sk.ent("lv", 1));
            b.agregar(bloque("i", motor::fmt("%s — %s · %s", t("skill." + id, {}, id).c_str(), pide.c_str(),
                                             t("g.sk_mp", Valor::de({{"n", sk.ent("mp", 0)}})).c_str())));
            // The description is optional; asking first keeps a skill without one from getting a
            // paragraph.
            if (hay("skill." + id + ".d")) b.agregar(bloque("p", t("skill." + id + ".d")));
        }
        // One entry per class is enough, so a later one with the same id would not be read.
        break;
    }
    return b;
}

Valor SeccionesGuia::camino(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("h", t("g.path_t")));
    b.agregar(bloque("i", t("g.path1", Valor::de({{"lv", constante_entera(catalogo, "RESET_LEVEL", 400)}}))));
    // The zen cost goes through a 64-bit cast because constante_entera would hold a large one to
    // the range of an int.
    b.agregar(bloque(
        "i", t("g.path2",
               Valor::de({{"p", constante_entera(catalogo, "RESET_BONUS_POINTS", 0)},
                          {"z", Textos::miles(static_cast<std::int64_t>(constante(catalogo, "RESET_COST_ZEN", 0)))},
                          {"max", constante_entera(catalogo, "RESET_MAX", 0)}}))));
    b.agregar(bloque("i", t("g.path3", Valor::de({{"e", constante_entera(catalogo, "RESET_STEP_EVERY", 0)},
                                                  {"l", constante_entera(catalogo, "RESET_STEP_LEVELS", 0)}}))));
    b.agregar(bloque("i", t("g.path4")));
    b.agregar(bloque("i", t("g.path5")));
    b.agregar(bloque("h", t("g.evo_titles")));
    b.agregar(bloque("p", t("g.evo_d")));
    b.agregar(bloque("p", t("g.evo_mats_d")));
    b.agregar(bloque("h", t("g.wings_t")));
    b.agregar(bloque("p", t("g.wings_d")));
    return b;
}

// Almost all of it is text table entries; the catalogue supplies just the drop figure for
// excellent items.
Valor SeccionesGuia::mejoras(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(fila({celda("i", "jw_bless", "Bendición"), celda("i", "jw_soul", "Alma"), celda("i", "jw_life", "Vida"),
                    celda("i", "jw_chaos", "Caos")}));
    b.agregar(bloque("h", t("g.upg_t")));
    b.agregar(bloque("p", t("g.upg_d")));
    b.agregar(bloque("p", t("g.upg_glow")));
    b.agregar(bloque("h", t("g.add_t")));
    b.agregar(bloque("p", t("g.add_d")));
    b.agregar(bloque("h", t("g.exc_t")));
    b.agregar(bloque("p", t("g.exc_d", Valor::de({{"p", constante_entera(catalogo, "EXC_DROP_PM", 0)}}))));
    b.agregar(bloque("h", t("g.setbonus_t")));
    // The "sets" section shows this same entry, so a change to its text appears in both places.
    b.agregar(bloque("p", t("g.setbonus_d")));
    b.agregar(bloque("p", t("g.ranks_d")));
    return b;
}

}  // namespace velmora
