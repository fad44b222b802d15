// The guide's sections on gear and on paying with gems: "alas", "sets" and
// "vip", built from the guide catalogue's items, demon wings, sets and VIP
// plans.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/guia_bloques.h"
#include "ui/pantallas/guia_secciones.h"

namespace velmora {
using motor::Valor;
using namespace bloques_guia;

namespace {

// Rounds to the nearest whole number, where a plain cast would cut: 0.29 * 100 is
// 28.999999999999996 as a double and has to show as 29, not 28.
int redondo(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// Mostly fixed prose and pictures; the catalogue feeds just the list of common wings and the demon
// wings' recipe. Without it the list stays empty and the recipe paragraph falls back to its
// shorter wording.
Valor SeccionesGuia::alas(const Valor& catalogo, const Valor& yo) {
    // The class number becomes part of the picture names: class 3 asks for "capa_3_h",
    // "comunes_3_h" and so on. A player record without a class counts as class 1.
    const std::string c = std::to_string(yo.ent("class", 1));
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Primero viene la capa (desde el nivel 200), después las alas comunes (desde el 250), las de tu "
                     "clase y, al final, las del demonio. La capa se puede unir a las alas: así se ven juntas."));
    b.agregar(fila({celda("v", "capa_" + c + "_h", "Capa sola"), celda("v", "comunes_" + c + "_h", "Alas comunes"),
                    celda("v", "comunes_capa_" + c + "_h", "Comunes + capa")}));
    b.agregar(fila({celda("v", "clase_" + c + "_h", "De tu clase"),
                    celda("v", "finales_" + c + "_h", "Finales + Capa real"),
                    celda("v", "demonio_" + c + "_h", "Del demonio + capa")}));
    b.agregar(bloque("h", "Capas (desde el nivel 200)"));
    b.agregar(bloque("p",
                     "Las capas se hacen en el NPC de evolución con materiales que caen cazando. Cada capa sube un "
                     "poco la defensa y la vida; la Capa real es la última."));
    b.agregar(fila({celda("i", "cp_1", "Viajero"), celda("i", "cp_2", "Centinela"), celda("i", "cp_3", "Cazador"),
                    celda("i", "cp_4", "Señor guerra"), celda("i", "cp_5", "Real")}));
    b.agregar(bloque("h", "Alas comunes (desde el nivel 250)"));
    const Valor items = catalogo.lista("items");
    for (std::size_t i = 0; i < items.tam(); i++) {
        const Valor it = items.en(i);
        const std::string codigo = it.texto("c");
        // The code prefix picks the wings out of all items. The demon wings share that prefix but
        // have their own heading and recipe further down, so they are left out here.
        if (!it.es_dic() || !codigo.starts_with("wg_") || codigo == "wg_demonio") continue;
        // The doubled percent signs print as single ones. The c_str() pointer belongs to a
        // temporary string that lives until the end of the whole statement, so the formatting has
        // to happen inside it.
        b.agregar(bloque("i", motor::fmt("%s — nivel %d · defensa %d · +%d %% daño · %d %% absorción",
                                         it.texto("n").c_str(), it.ent("lv", 1), it.ent("df", 0), it.ent("dp", 0),
                                         it.ent("ab", 0))));
    }
    b.agregar(bloque("h", "Alas de tu clase"));
    b.agregar(bloque("p",
                     "Después de la segunda evolución podés armar las alas de tu clase: son más fuertes que las "
                     "comunes y sólo las usa tu clase."));
    b.agregar(bloque("h", "Las Alas del demonio"));
    b.agregar(fila({celda("i", "wg_demonio", "Alas del demonio"), celda("i", "dm_sangre", "Sangre"),
                    celda("i", "dm_colmillo", "Colmillo")}));
    b.agregar(bloque("d", "Son las mejores alas del juego, para cualquier clase."));
    const Valor demonio = catalogo.dic("demonio");
    const Valor pide = demonio.lista("pide");
    // Joins the materials into one phrase: {q 3, n "Sangre"} and {q 2, n "Colmillo"} give "3
    // Sangre y 2 Colmillo".
    std::string materiales;
    for (std::size_t i = 0; i < pide.tam(); i++) {
        if (!pide.en(i).es_dic()) continue;
        // Tests the text built so far and not the index, so a skipped first entry leaves no " y "
        // at the start.
        if (!materiales.empty()) materiales += " y ";
        materiales += motor::fmt("%d %s", pide.en(i).ent("q", 0), pide.en(i).texto("n").c_str());
    }
    const std::string zen = Textos::miles(demonio.entero("zen", 50000000));
    const int gemas = demonio.ent("gemas", 2400);
    // The wording depends on whether the recipe named any material; with an empty list the second
    // sentence would read "Piden , y". The argument order differs between the two formats and must
    // follow their specifiers.
    b.agregar(bloque(
        "p", materiales.empty()
                 ? motor::fmt("Se hacen con materiales de los jefes y %s zen; los materiales salen %d gemas en total.",
                              zen.c_str(), gemas)
                 : motor::fmt("Piden %s, y %s zen. Los materiales también se compran: %d gemas en total.",
                              materiales.c_str(), zen.c_str(), gemas)));
    b.agregar(bloque("h", "Probalo antes de tenerlo"));
    b.agregar(bloque("d", "Algunas misiones te prestan lo mejor del juego por un rato, para que lo pruebes."));
    b.agregar(bloque("i", "Lo prestado dura unas horas: arriba a la izquierda ves cuánto le queda."));
    b.agregar(bloque("i", "No se puede comerciar, vender, guardar en el baúl ni mejorar."));
    return b;
}

// Picks the sets made for the player's class alone, orders them by when they can be worn and shows
// them as rows of pictures.
Valor SeccionesGuia::sets(const Valor& catalogo, const Valor& yo) {
    Valor b = Valor::nueva_lista();
    // The constant is a fraction and the text wants a percentage: 0.15 becomes 15.
    const int p = redondo(constante(catalogo, "SET_DISCOUNT", 0.15) * 100);
    b.agregar(bloque("p", t("g.sets_d", Valor::de({{"p", p}}))));
    b.agregar(bloque("p", t("g.setbonus_d")));
    // Holds the class to 1–31 so that the shift below stays between 0 and 30; a class of 0 is
    // treated as 1.
    const int clase = std::clamp(yo.ent("class", 1), 1, 31);
    // A set's "m" holds one bit per class, the lowest for class 1: class 3 gives 1 << 2 = 4.
    const std::int64_t mascara = std::int64_t{1} << (clase - 1);
    std::vector<Valor> propios;
    const Valor todos = catalogo.lista("sets");
    for (std::size_t i = 0; i < todos.tam(); i++) {
        const Valor s = todos.en(i);
        // Compares the whole mask instead of testing one bit, so a set shared by classes 1 and 3
        // (m = 5) is not listed for either of them. The set with code "lt" is left out whatever
        // its mask.
        if (s.es_dic() && s.entero("m", 0) == mascara && s.texto("c") != "lt") propios.push_back(s);
    }
    // Sets without an evolution come first, by level, then the rest by evolution and level: (ev
    // 1), (ev 0, lv 80), (ev 0, lv 20) end up as level 20, level 80, evo 1. Full ties keep the
    // catalogue's order because the sort is stable.
    std::stable_sort(propios.begin(), propios.end(), [](const Valor& a, const Valor& z) {
        if (a.ent("ev", 0) != z.ent("ev", 0)) return a.ent("ev", 0) < z.ent("ev", 0);
        return a.ent("lv", 1) < z.ent("lv", 1);
    });
    Valor celdas = Valor::nueva_lista();
    // The caption shows the requirement that leads the sort: the evolution if the set has one,
    // else the level.
    for (const Valor& s : propios)
        celdas.agregar(celda("s", s.texto("c"),
                             s.ent("ev", 0) > 0 ? motor::fmt("evo %d", s.ent("ev", 0))
                                                : motor::fmt("nivel %d", s.ent("lv", 1))));
    filas(b, celdas);
    return b;
}

Valor SeccionesGuia::vip(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Las gemas pagan lo que no se consigue cazando: el VIP, las alas y los sets de la tienda de "
                     "gemas, días de juntar solo y el cambio de aspecto. El VIP se paga por días y te da esto:"));
    const Valor vip = catalogo.obtener("vip");
    // Without plans the section still shows its opening paragraph.
    if (!vip.es_dic()) return b;
    static constexpr const char* PLANES[3] = {"VIP Bronce", "VIP Plata", "VIP Oro"};
    // The plans are keyed by the strings "1" to "3", while PLANES counts from 0. A plan that is
    // absent or empty is skipped with its heading, and the ones after it still appear.
    for (int n = 1; n <= 3; n++) {
        const Valor plan = vip.obtener(std::to_string(n));
        if (!plan.es_dic() || plan.vacio()) continue;
        b.agregar(bloque("h", PLANES[n - 1]));
        // The multipliers are taken as raw values and turned into text, so a fractional one such
        // as 1.5 is not forced into a whole number.
        b.agregar(bloque("i", motor::fmt("Experiencia x%s · botín x%s · zen x%s",
                                         Textos::como_texto(plan.obtener("exp", 1)).c_str(),
                                         Textos::como_texto(plan.obtener("drop", 1)).c_str(),
                                         Textos::como_texto(plan.obtener("zen", 1)).c_str())));
        // "reset_cost" is the part of the price still paid: 0.8 shows as 80 %, and a plan without
        // it shows 100 %.
        b.agregar(bloque("i", motor::fmt("Reset desde nivel %d, al %d%% del costo · %d casillas más en el baúl%s",
                                         plan.ent("reset_level", 400), redondo(plan.real("reset_cost", 1.0) * 100),
                                         plan.ent("vault", 0), plan.logico("free_warp") ? " · portal gratis" : "")));
        // "pk_gems" is also the part still paid, but this sentence tells the saving, hence the
        // subtraction: 0.7 gives 30 % less.
        if (plan.logico("pk_half"))
            b.agregar(bloque("i", motor::fmt("El asesino se limpia en la mitad de tiempo, y con gemas sale %d%% menos.",
                                             redondo((1.0 - plan.real("pk_gems", 1.0)) * 100))));
        // Shown only when the plan beats the ordinary 5 points; a plan that lacks the value reads
        // as 5 and gets no line.
        if (plan.ent("points", 5) > 5)
            b.agregar(bloque("d", motor::fmt("%d puntos por nivel (en vez de 5).", plan.ent("points", 5))));
        b.agregar(bloque("i", "Premio diario VIP: una fila de premios mejores cada día."));
    }
    return b;
}

}  // namespace velmora
