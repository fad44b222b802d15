/*
 * Builds the guide's sections as lists of blocks, which Guia measures and draws. armar picks the
 * builder by the section's key and hands it the catalogue, always as a dictionary, and the player
 * record where the section depends on the player. The builders here write fixed text, look texts
 * up with fall-backs, or walk the catalogue's lists, and filas breaks long runs of picture cells
 * into rows. They keep nothing between calls, so the same input and text table give the same
 * blocks.
 */
#include "ui/pantallas/guia_secciones.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/hud/hud.h"
#include "ui/pantallas/guia_bloques.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "ui/pantallas/misiones.h"

namespace velmora {
using motor::Valor;
using namespace bloques_guia;

namespace {

// One line of the food list in comida(). A cura of 0 leaves out the healing part of the sentence,
// as for the travel ration.
struct Comida {
    const char* codigo;
    const char* nombre;
    int minutos;
    int cura;
    const char* lugar;
};
constexpr Comida COMIDAS[] = {
    {"f_racion", "Ración de viaje", 15, 0, "la tienda de pociones"},
    {"f_pan", "Pan de trigo", 20, 5, "Derivud"},
    {"f_tarta", "Tarta de bayas", 24, 8, "Escarcha"},
    {"f_guiso", "Guiso de hongos", 28, 11, "Umbra"},
    {"f_sopa", "Sopa marina", 32, 14, "Nerith"},
    {"f_lunar", "Pan lunar", 36, 17, "Eclipse"},
    {"f_datiles", "Dátiles con miel", 40, 20, "Karsh"},
    {"f_pastel", "Pastel de nube", 45, 24, "Aerion"},
    {"f_brocheta", "Brochetas picantes", 50, 28, "Carmesí"},
    {"f_estofado", "Estofado de raíz", 55, 32, "Glaciar"},
    {"f_asado", "Fruto del vacío asado", 60, 36, "El Vacío"},
    {"f_nectar", "Néctar del alba", 66, 40, "Alba"},
    {"f_banquete", "Banquete estelar", 72, 45, "Astral"},
    {"f_festin", "Festín eterno", 80, 50, "Eterno"},
};

struct Planta {
    const char* codigo;
    const char* mapa;
};
// Each inner array becomes one picture row. The empty entries have a null codigo and are skipped,
// so the last two rows show four plants.
constexpr Planta PLANTAS[3][5] = {
    {{"pl_trigo", "Derivud"},
     {"pl_baya", "Escarcha"},
     {"pl_hongo", "Umbra"},
     {"pl_alga", "Nerith"},
     {"pl_lirio", "Eclipse"}},
    {{"pl_datil", "Karsh"}, {"pl_nube", "Aerion"}, {"pl_pimiento", "Carmesí"}, {"pl_raiz", "Glaciar"}, {}},
    {{"pl_vacio", "El Vacío"}, {"pl_alba", "Alba"}, {"pl_estrella", "Astral"}, {"pl_eterna", "Eterno"}, {}},
};

// Raises only a plain a to z: "arena" becomes "Arena", while a name starting with an accented
// letter is returned unchanged.
std::string capital(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Only a missing key or a null passes. A value such as false or 0 counts as present, so a map with
// "event": false is still left out of cazar.
bool es_nulo_o_falta(const Valor& d, std::string_view k) { return !d.tiene(k) || d.obtener(k).es_nulo(); }

}  // namespace

// Reads the number from the catalogue's "c" dictionary. A missing entry or one that is not a
// number gives def, which is returned without being held to the limits.
double SeccionesGuia::constante(const Valor& catalogo, std::string_view nombre, double def) {
    const Valor c = catalogo.dic("c");
    const Valor v = c.obtener(nombre);
    // Held to ±2^53 (a whole number a double still says exactly), so that
    // every cast of it to a 64-bit count is defined.
    constexpr double TOPE = 9'007'199'254'740'992.0;
    return v.es_numero() ? std::clamp(v.a_real(), -TOPE, TOPE) : def;
}

int SeccionesGuia::constante_entera(const Valor& catalogo, std::string_view nombre, int def) {
    const double v = constante(catalogo, nombre, def);
    // A NaN has no place in the clamp's order and its cast to int is undefined, so def stands in
    // for it.
    if (!std::isfinite(v)) return def;
    // Clamped before the cast, since a double outside the range of int has no defined conversion:
    // 3e9 gives 2147483647. Fractions are cut, so 2.9 gives 2.
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Adds rows of at most five: 12 cells give rows of 5, 5 and 2, and no cells add no block.
void SeccionesGuia::filas(Valor& bloques, const Valor& celdas) {
    Valor fila = Valor::nueva_lista();
    for (std::size_t i = 0; i < celdas.tam(); i++) {
        fila.agregar(celdas.en(i));
        if (fila.tam() == 5) {
            bloques.agregar(Valor::lista_de({"imgs", fila}));
            // Starts a new list instead of emptying the old one, so the row just added keeps its
            // cells.
            fila = Valor::nueva_lista();
        }
    }
    if (!fila.vacio()) bloques.agregar(Valor::lista_de({"imgs", fila}));
}

// Every clave in Guia::SECCIONES needs a branch here; an unknown key gives an empty list, not an
// error. The player record is passed on unchecked; Guia keeps it as a dictionary.
Valor SeccionesGuia::armar(std::string_view clave, const Valor& catalogo, const Valor& yo) {
    const Valor cat = catalogo.es_dic() ? catalogo : Valor::nuevo_dic();
    if (clave == "comida") return comida();
    if (clave == "npc") return npc(cat);
    if (clave == "cazar") return cazar(cat, yo);
    if (clave == "historia") return historia();
    if (clave == "inicio") return inicio(cat);
    if (clave == "novedades") return novedades(cat);
    if (clave == "alas") return alas(cat, yo);
    if (clave == "sets") return sets(cat, yo);
    if (clave == "vip") return vip(cat);
    if (clave == "eventos") return eventos(cat);
    if (clave == "asedio") return asedio();
    if (clave == "diarios") return diarios();
    if (clave == "avisos") return avisos();
    if (clave == "clase") return clase(cat, yo);
    if (clave == "camino") return camino(cat);
    if (clave == "mejoras") return mejoras(cat);
    if (clave == "pvp") return pvp(cat);
    if (clave == "clanes") return clanes(cat);
    if (clave == "party") return party(cat);
    if (clave == "amigos") return amigos();
    return Valor::nueva_lista();
}

Valor SeccionesGuia::comida() {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Desde el nivel 15 te da hambre, pero sólo mientras peleás fuera de la ciudad. Comé algo "
                     "antes de salir y no vas a tener problemas."));
    b.agregar(Valor::lista_de(
        {"imgs", Valor::lista_de({celda("u", "boton_comida", "Comer"), celda("i", "pl_trigo", "Trigo dorado"),
                                  celda("i", "f_pan", "Pan de trigo"), celda("i", "f_racion", "Ración de viaje")})}));
    b.agregar(bloque("h", "El hambre"));
    b.agregar(bloque("p",
                     "Cuando la barra de vida se pone de color tierra, tenés hambre: la vida baja de a poco y "
                     "pegás más flojo. Tocá el botón de comida y se te pasa."));
    b.agregar(bloque("i", "Cada comida te alimenta unos minutos de pelea; en la ciudad no gastás nada."));
    b.agregar(bloque("i", "Las comidas mejores además te curan más vida mientras duran."));
    b.agregar(bloque("h", "Las plantas"));
    b.agregar(bloque("p",
                     "En cada mapa crece una planta distinta. Tocala para juntarla: vuelve a crecer al rato, "
                     "así que pasá de nuevo más tarde."));
    b.agregar(bloque("i", "Las plantas se ven en el minimapa como puntitos verdes."));
    for (const auto& fila : PLANTAS) {
        Valor celdas = Valor::nueva_lista();
        for (const Planta& p : fila)
            if (p.codigo) celdas.agregar(celda("i", p.codigo, p.mapa));
        b.agregar(Valor::lista_de({"imgs", celdas}));
    }
    b.agregar(bloque("h", "La comida"));
    b.agregar(bloque("p",
                     "Con 4 plantas de un mapa el Cambista te da 1 comida de ese mapa; con 5 plantas te da "
                     "pociones. Cuanto más lejos el mapa, mejor la comida:"));
    // For f_pan this gives "Pan de trigo (Derivud): 20 minutos peleando, +5 % de curación de
    // vida." The inner text goes in as an argument, so its "%" is not read as a format, and its
    // temporary string lives until the whole call ends.
    for (const Comida& c : COMIDAS)
        b.agregar(bloque("i", motor::fmt("%s (%s): %d minutos peleando%s.", c.nombre, c.lugar, c.minutos,
                                         c.cura ? motor::fmt(", +%d %% de curación de vida", c.cura).c_str() : "")));
    b.agregar(bloque("p",
                     "Podés guardar hasta 4 horas de comida. La ración de viaje la vende el alquimista, por si "
                     "no tenés plantas a mano."));
    b.agregar(bloque("h", "Misiones de cosecha"));
    b.agregar(bloque("p",
                     "La Capitana también pide plantas y comidas: juntalas, llevale lo que te pide y cobrás "
                     "experiencia y premios."));
    return b;
}

Valor SeccionesGuia::npc(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p", t("g.npcs_d")));
    const Valor npcs = catalogo.lista("npcs");
    // Fills the {n} value of every role's description below; without the constant the texts get 0.
    const int libre = constante_entera(catalogo, "BLESS_FREE_LV", 0);
    for (std::size_t i = 0; i < npcs.tam(); i++) {
        const Valor n = npcs.en(i);
        if (!n.es_dic()) continue;
        const std::string rol = n.texto("role");
        // The heading is the table's text for the role, else the trade name from Hud, else the
        // role itself, so it is blank only when the role is.
        std::string oficio(Hud::oficio(rol));
        if (oficio.empty()) oficio = rol;
        b.agregar(bloque("h", t("npc." + rol, {}, oficio)));
        b.agregar(imagen("n", rol));
        b.agregar(bloque("p", t("g.npc." + rol, Valor::de({{"n", libre}}), LugaresCiudad::que_hace(rol))));
    }
    // Added after the list whatever the catalogue holds, so this entry shows even with no NPCs.
    b.agregar(bloque("h", "Cambista"));
    b.agregar(bloque("p",
                     "El Cambista cambia 5 piezas excelentes de set por un excelente con 2 opciones, y también "
                     "cambia plantas por comida y materiales de mascota."));
    return b;
}

// Must tell the same rule that mapa_abierto applies. With lv 80, rs 2, pn 1 and xm 1.5 the line
// ends "pide 2 resets y nivel 80 · experiencia x1.5"; with rs 0 it says "desde nivel 80" instead.
std::string SeccionesGuia::linea_mapa(const Valor& m, const std::string& nombre) {
    const int lv = m.ent("lv", 1), rs = m.ent("rs", 0);
    std::string s;
    if (rs > 0)
        s = motor::fmt("%s — pide %d reset%s%s", nombre.c_str(), rs, rs != 1 ? "s" : "",
                       m.ent("pn", 0) == 1 ? motor::fmt(" y nivel %d", lv).c_str() : "");
    else
        s = motor::fmt("%s — desde nivel %d", nombre.c_str(), lv);
    // The margin above 1 keeps a multiplier that is 1 but for rounding from being shown.
    if (const double xm = m.real("xm", 1.0); xm > 1.001) s += motor::fmt(" · experiencia x%.1f", xm);
    return s;
}

// Resets are checked first; the level counts only when the map asks for no resets or pn is 1. With
// rs 2 and lv 80, a player of level 50 with 2 resets gets in when pn is 0 and not when it is 1.
bool SeccionesGuia::mapa_abierto(const Valor& m, int nivel, int resets) {
    const int rs = m.ent("rs", 0);
    if (resets < rs) return false;
    if (rs == 0 || m.ent("pn", 0) == 1) return nivel >= m.ent("lv", 1);
    return true;
}

Valor SeccionesGuia::cazar(const Valor& catalogo, const Valor& yo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p", t("g.hunt_d")));
    const Valor mapas = catalogo.lista("maps"), mobs = catalogo.lista("mobs");
    // A record without these fields counts as a new character: level 1, no resets.
    const int nivel = yo.ent("level", 1), resets = yo.ent("resets", 0);
    for (std::size_t i = 0; i < mapas.tam(); i++) {
        const Valor m = mapas.en(i);
        if (!m.es_dic() || !es_nulo_o_falta(m, "event")) continue;
        const std::string id = m.texto("id");
        std::string nombre = Misiones::nombre_mapa(id);
        // Getting the id back is taken to mean that the map has no name, so the id itself is shown
        // with a capital.
        if (nombre == id) nombre = capital(id);
        const bool abierto = mapa_abierto(m, nivel, resets);
        // Open maps use the highlighted bullet; closed ones stay listed with a note, so the player
        // sees what comes later.
        b.agregar(bloque(abierto ? "d" : "i", linea_mapa(m, nombre) + (abierto ? "" : "  (todavía no)")));
        b.agregar(imagen("map", id));
        // The map's own line of the table stands in for a lore text the table lacks.
        const Mapas::Fila* fila = Mapas::fila(id);
        const std::string lore =
            hay("lore.map." + id) ? t("lore.map." + id) : std::string(fila ? fila->descripcion : std::string_view());
        if (!lore.empty()) b.agregar(bloque("p", lore));
        // Kept apart so that bosses come after the common monsters under their own line, in
        // whatever order the catalogue lists them.
        Valor comunes = Valor::nueva_lista(), jefes = Valor::nueva_lista();
        std::vector<std::string> efectos[3];
        // The index ties FX, efectos and VERBO together: 0 is poison in all three. A new effect
        // needs an entry in each, and the loop limits raised.
        static constexpr const char* FX[3] = {"poison", "chill", "burn"};
        for (std::size_t j = 0; j < mobs.tam(); j++) {
            const Valor mob = mobs.en(j);
            const Valor w = mob.lista("w");
            bool aqui = false;
            // Stops at the first matching place, so a monster with several places on one map gets
            // a single cell. Places with an "ev" value do not count.
            for (std::size_t k = 0; k < w.tam() && !aqui; k++) {
                const Valor lugar = w.en(k);
                aqui = lugar.es_dic() && lugar.texto("map") == id && es_nulo_o_falta(lugar, "ev");
            }
            if (!aqui) continue;
            const Valor c = celda("m", mob.texto("c"), motor::fmt("%s (%d)", mob.texto("n").c_str(), mob.ent("lv", 1)));
            (mob.ent("b", 0) == 1 ? jefes : comunes).agregar(c);
            // Gathered for bosses and common monsters alike, so the effect lines below name both.
            const Valor fx = mob.lista("fx");
            for (std::size_t k = 0; k < fx.tam(); k++)
                for (int f = 0; f < 3; f++)
                    if (fx.en(k).a_texto() == FX[f]) efectos[f].push_back(mob.texto("n"));
        }
        filas(b, comunes);
        if (!jefes.vacio()) {
            b.agregar(bloque("i", "Jefes de " + nombre + ":"));
            filas(b, jefes);
        }
        static constexpr const char* VERBO[3] = {"Envenenan", "Congelan", "Queman"};
        for (int f = 0; f < 3; f++) {
            if (efectos[f].empty()) continue;
            std::string nombres;
            // The comma goes before every name but the first: two names give "A, B".
            for (const std::string& n : efectos[f]) nombres += (nombres.empty() ? "" : ", ") + n;
            b.agregar(bloque("i", motor::fmt("%s: %s. Se cura con el antídoto.", VERBO[f], nombres.c_str())));
        }
    }
    return b;
}

Valor SeccionesGuia::historia() {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("h", t("lore.title")));
    b.agregar(bloque("p", t("lore.intro")));
    for (int i = 1; i <= 10; i++) {
        const std::string k = "lore.ch" + std::to_string(i);
        // A missing chapter is skipped and the search goes on, so gaps in the numbering do no
        // harm. Without a text table hay is false for all ten, leaving only the title and the
        // introduction, which t fills with their fall-backs.
        if (!hay(k + ".t")) continue;
        b.agregar(bloque("h", t(k + ".t")));
        b.agregar(bloque("p", t(k + ".d")));
    }
    return b;
}

}  // namespace velmora
