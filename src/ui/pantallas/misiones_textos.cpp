// The quest record's texts: first line, reward line, where-line, block
// texts, event names and the rank of the list's order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "ui/hud/hud.h"
#include "ui/pantallas/misiones.h"

namespace velmora {
using motor::Valor;

namespace {

// Turns a quest record into the sentences and the rank that the panel shows. The public functions
// choose a sentence by the quest's type and state, and the helpers here build the longer ones.
// Texts are made anew from the record on each call; the only state kept is the two naming hooks,
// for maps and for NPC roles, which are shared by the whole program and take effect from the next
// text built. The list's order rests on the same readiness rule that the row's main button uses.
Misiones::NombreMapa& mapas() {
    static Misiones::NombreMapa f;
    return f;
}
// The hook lives in a function-local static, built on the first call, so it can be set before this
// file's other statics exist. The reference lets poner_oficio assign to it.
Misiones::Oficio& oficios() {
    static Misiones::Oficio f;
    return f;
}

// A hook replaces the HUD's table outright: if it answers an empty string, the table is not asked,
// and que_hacer puts "el NPC" instead.
std::string oficio(const std::string& rol) {
    if (oficios()) return oficios()(rol);
    return std::string(Hud::oficio(rol));
}

// The separator goes in only once there is text before it, so an empty list gives an empty string,
// which premio's caller takes as "no line".
std::string unir(const std::vector<std::string>& partes) {
    std::string s;
    for (const std::string& p : partes) s += (s.empty() ? "" : " · ") + p;
    return s;
}

std::string mayuscula(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    // A leading accented capital in UTF-8 (á é í ó ú ñ: 0xC3 0xA1…).
    if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xC3) {
        const unsigned char b = static_cast<unsigned char>(s[1]);
        // Lower and upper case are 0x20 apart in this block: á is C3 A1 and becomes C3 81, Á. The
        // range stops before 0xBF, since ÿ would turn into ß.
        if (b >= 0xA0 && b <= 0xBE) s[1] = static_cast<char>(b - 0x20);
    }
    return s;
}

std::string verbo(const std::string& tipo) {
    if (tipo == "kill") return "Matar";
    if (tipo == "boss") return "Matar a";
    if (tipo == "gather") return "Juntar";
    if (tipo == "buy") return "Comprar";
    if (tipo == "cosecha") return "Recolectar";
    return "Hacer";
}

std::string nombre_de(const Valor& q, std::string_view def) { return q.dic("need").texto("name", def); }

// Coming back to be paid counts as one more step, hence n + 1. With n 3, p 0 reads "1/4: buscar
// a", p 2 reads "3/4: llevarle la carta a" and p 3 reads "4/4: volver a cobrar". A chain that is
// not active shows only its length and its first contact.
std::string cadena(const Valor& q) {
    const int n = q.ent("n", 2);
    const int p = q.ent("p", 0);
    const std::string nombre = n <= 2 ? "Encargo doble" : "Ruta de paquetes";
    const std::string quien = q.texto("quien", "alguien");
    if (q.ent("state", 0) != 1) return motor::fmt("%s: %d tramos, empezando por %s", nombre.c_str(), n, quien.c_str());
    if (p >= n) return motor::fmt("%s %d/%d: volver a cobrar con la Capitana", nombre.c_str(), n + 1, n + 1);
    return motor::fmt("%s %d/%d: %s a %s", nombre.c_str(), p + 1, n + 1, p == 0 ? "buscar" : "llevarle la carta",
                      quien.c_str());
}

std::string piezas(const Valor& tes) {
    const Valor ps = tes.lista("piezas");
    // Without a piece list there are no monsters to name, so a general sentence stands in for
    // them.
    if (ps.vacio()) return "Cuatro trozos, cada uno de un monstruo distinto de este mapa.";
    std::vector<std::string> partes;
    for (std::size_t i = 0; i < ps.tam(); i++) {
        const Valor pz = ps.en(i);
        partes.push_back(std::string(pz.ent("ok", 0) == 1 ? "✔" : "·") + " " + pz.texto("mn") + " " +
                         Textos::con_coma(pz.real("pct", 0)) + " %");
    }
    return "Trozos: " + unir(partes);
}

std::string caen(const Valor& q) {
    const Valor cs = q.lista("caen");
    std::vector<std::string> partes;
    for (std::size_t i = 0; i < cs.tam(); i++) {
        const Valor c = cs.en(i);
        const std::string id = c.texto("map");
        // The name is sought in the hook, then in the record's n, then as the bare id. nombre_mapa
        // would not do here: it answers the id for an unknown map, so n would never be reached.
        std::string nombre = mapas() ? mapas()(id) : std::string();
        if (nombre.empty()) nombre = c.texto("n", id);
        partes.push_back(nombre + " " + Textos::con_coma(c.real("pct", 0)) + " %");
    }
    return "Cae de cualquier monstruo en: " + unir(partes) + " (los jefes, 5 veces más)";
}

std::string en_el_mapa(const Valor& q) {
    const Valor w = q.dic("where");
    const std::string id = w.texto("map");
    std::string nombre = mapas() ? mapas()(id) : std::string();
    if (nombre.empty()) nombre = motor::en_palabras(id);
    const int lejos = w.ent("lejos", 0);
    // Under 12 steps the direction is dropped: 11 reads "Cerca de la ciudad de", while 12 names
    // the direction and the distance. A missing lejos reads as 0, hence near.
    if (lejos < 12) return "Cerca de la ciudad de " + nombre;
    const std::string clave = w.texto("dir");
    // dir holds a text key, not a word. It is looked up first and then capitalised, because it
    // opens the sentence.
    const std::string dir = mayuscula(Textos::texto(clave));
    return motor::fmt("%s de %s, a unos %d pasos de la ciudad", dir.c_str(), nombre.c_str(), lejos);
}

}  // namespace

// The texts start in lower case because donde puts them after "Se cumple durante ". The size is
// also written in the header: removing a row without changing it leaves an empty row that evento
// would match for an empty code.
const Misiones::FilaEvento Misiones::EVENTOS[7] = {
    {"golden", "la Invasión dorada (cada 4 horas)"},
    {"golden2", "la Invasión de las profundidades (dos veces por día)"},
    {"titan", "la llegada del Titán (cada 6 horas)"},
    {"dragon", "el Dragón del Sur (martes, jueves y sábado a las 22:30)"},
    {"bestias", "la Noche de bestias (cada 6 horas)"},
    {"fest", "el Festival de criaturas"},
    {"lucky", "la Hora de la suerte"},
};

// Passing an empty function removes the hook and brings the game's map table back into use.
void Misiones::poner_nombre_mapa(NombreMapa f) { mapas() = std::move(f); }
void Misiones::poner_oficio(Oficio f) { oficios() = std::move(f); }

std::string Misiones::nombre_mapa(const std::string& id) {
    // Without a hook, the map table names its own rows (the evolution and
    // quest texts would otherwise show raw ids such as "carmesi"); an id it
    // lacks stays as it is, so a caller can put the server's name instead.
    if (!mapas()) return Mapas::fila(id) ? Mapas::nombre_de(id) : id;
    // A hook is not backed by the table: an id it cannot name is shown raw, even if the table
    // holds it.
    std::string n = mapas()(id);
    return n.empty() ? id : n;
}

// The view returned points to a string literal, so it can be kept without copying.
std::string_view Misiones::evento(std::string_view codigo) {
    for (const FilaEvento& f : EVENTOS)
        if (f.codigo == codigo) return f.texto;
    return "un evento";
}

std::string Misiones::_falta(std::int64_t s) {
    if (s <= 0) return "un momento";
    // Leftover seconds are dropped: 7325 s reads "2 h 02 min". Under a minute the floor of 1
    // applies, so 59 s reads "1 min" and not "0 min".
    const std::int64_t h = s / 3600, m = (s % 3600) / 60;
    if (h > 0) return motor::fmt("%lld h %02lld min", static_cast<long long>(h), static_cast<long long>(m));
    return motor::fmt("%lld min", static_cast<long long>(std::max<std::int64_t>(1, m)));
}

std::string Misiones::que_hacer(const Valor& q) {
    // A missing type reads as "kill" here and in lista_para_entregar, so a bare record still gets
    // a first line. Kill and boss quests take their name from mn, the gathering ones from
    // need.name.
    const std::string tipo = q.texto("type", "kill");
    const int n = q.ent("n", 1);
    if (tipo == "kill" || tipo == "boss")
        return motor::fmt("%s %d %s", verbo(tipo).c_str(), n, q.texto("mn", "monstruos").c_str());
    if (tipo == "gather" || tipo == "buy" || tipo == "cosecha")
        return motor::fmt("%s %d %s", verbo(tipo).c_str(), n, nombre_de(q, "cosas").c_str());
    if (tipo == "escort") return motor::fmt("Llegar al nivel %d", n);
    if (tipo == "encargo") return "Llevarle el encargo a " + q.texto("quien", "alguien");
    if (tipo == "tesoro")
        return q.dic("tesoro").ent("armado", 0) == 1 ? "Mapa del tesoro: llevaselo a " + q.texto("quien", "alguien")
                                                     : "Mapa del tesoro: juntá los 4 trozos";
    if (tipo == "cadena") return cadena(q);
    if (tipo == "reliquia") return "Reliquia: conseguir " + nombre_de(q, "el objeto");
    if (tipo == "talk") {
        std::string quien = oficio(q.texto("npc"));
        if (quien.empty()) quien = "el NPC";
        if (!q.texto("prueba").empty())
            return motor::fmt("PRUEBA DE %d HORAS · hablar con: %s", q.ent("ph", 24), quien.c_str());
        return "Hablar con: " + quien;
    }
    return verbo(tipo);
}

std::string Misiones::premio(const Valor& q) {
    std::vector<std::string> partes;
    if (const std::string prueba = q.texto("prueba"); !prueba.empty()) {
        // The general sentence remains for a prueba code that is none of the three below.
        std::string t = "Te prestan equipo";
        if (prueba == "todo") t = "Te prestan un set EXCELENTE +15 y las Alas del demonio +15 con la Capa real";
        if (prueba == "set") t = "Te prestan un set EXCELENTE +15 del último nivel de tu clase";
        if (prueba == "alas") t = "Te prestan las Alas del demonio +15 con la Capa real unida";
        partes.push_back(t + motor::fmt(" · sólo por %d horas", q.ent("ph", 24)));
    }
    // Amounts of zero are left out, so a quest without rewards gives an empty line. exp and zen
    // are read as 64-bit numbers.
    if (const std::int64_t x = q.entero("exp", 0); x > 0) partes.push_back(Textos::miles(x) + " de experiencia");
    if (const std::int64_t z = q.entero("zen", 0); z > 0) partes.push_back(Textos::miles(z) + " zen");
    const Valor items = q.lista("items");
    for (std::size_t i = 0; i < items.tam(); i++) {
        const Valor it = items.en(i);
        partes.push_back(motor::fmt("%s x%d", it.texto("name").c_str(), it.ent("qty", 1)));
    }
    return unir(partes);
}

std::string Misiones::_traba(const Valor& q) {
    const std::string b = q.texto("block");
    if (b == "err.quest_level") {
        // The level range's first number; a list without one reads like no list.
        const Valor lv = q.lista("lv");
        // A list entry has no default to fall back on, so its type is tested before it is read as
        // a number.
        if (lv.tam() > 0 && lv.en(0).es_numero()) return motor::fmt("Pide nivel %d", lv.en(0).a_int());
        return "Pide más nivel";
    }
    if (b == "err.quest_prev") return "Falta la anterior";
    if (b == "err.quest_resets") return motor::fmt("Pide %d resets", q.ent("resets", 1));
    if (b == "err.quest_max") return "Ya tenés muchas";
    if (b == "err.quest_done") return "Terminada";
    return "No se puede todavía";
}

bool Misiones::lista_para_entregar(const Valor& q) {
    const std::string tipo = q.texto("type", "kill");
    // The default goal is 2 for a chain, as in cadena and donde; with 1, a chain lacking n would
    // be ready after its first leg. A treasure map is ruled out because its progress is in its
    // tesoro record.
    return q.ent("state", 0) == 1 && q.ent("p", 0) >= q.ent("n", tipo == "cadena" ? 2 : 1) && tipo != "tesoro";
}

// The values matter only by their order: ready 0, active 1, on offer 2, blocked 3, waiting to
// repeat 4, finished 5. block counts only for a quest that is neither active nor finished.
int Misiones::rango(const Valor& q) {
    const int st = q.ent("state", 0);
    if (st == 1) return lista_para_entregar(q) ? 0 : 1;
    if (st == 2) return q.entero("again", 0) > 0 ? 4 : 5;
    return q.tiene("block") && !q.obtener("block").es_nulo() ? 3 : 2;
}

Valor Misiones::ordenar(const Valor& quests) {
    std::vector<std::size_t> orden(quests.tam());
    std::iota(orden.begin(), orden.end(), 0);
    // Ranks are worked out once per quest, and the sort moves indices, leaving the input list
    // untouched. Ranks 2, 0, 2, 1 give the order 1, 3, 0, 2: the two equal quests keep their
    // places.
    std::vector<int> r(quests.tam());
    for (std::size_t i = 0; i < quests.tam(); i++) r[i] = rango(quests.en(i));
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return r[a] < r[b]; });
    Valor l = Valor::nueva_lista();
    for (const std::size_t i : orden) l.agregar(quests.en(i));
    return l;
}

std::string Misiones::donde(const Valor& q) {
    const std::string tipo = q.texto("type");
    if (tipo == "torre") return "Hablá con el Heraldo: te da un pase de 25 minutos para conocerla.";
    if (tipo == "tesoro") {
        const Valor tes = q.dic("tesoro");
        if (tes.ent("armado", 0) == 1) return "El mapa marca dónde te espera. Tocá «Ir al tesoro».";
        return piezas(tes);
    }
    // This must come before the clue branch below, or a chain with all its legs done would still
    // show clues instead of where to be paid.
    if (tipo == "cadena" && q.ent("p", 0) >= q.ent("n", 2))
        return "Volvé a cobrar con la Capitana de " + nombre_mapa(q.texto("map")) + ".";
    if (tipo == "reliquia") return caen(q);
    if (tipo == "talk" && !q.texto("en_mapa").empty())
        return "Viajá a " + nombre_mapa(q.texto("en_mapa")) +
               " con el Guardián del portal y hablá con la Capitana de allá. Después volvé a cobrar.";
    if (tipo == "encargo" || tipo == "cadena") {
        const Valor ps = q.lista("pistas");
        if (ps.vacio())
            return "Se esconde en algún lugar del mapa. Aceptalo y te doy las pistas (no te llevo: hay que buscarlo).";
        std::string s = "Pistas: " + ps.en(0).a_texto();
        if (ps.tam() > 1) s += " " + ps.en(1).a_texto();
        return s;
    }
    if (tipo == "talk") return q.texto("d").empty() ? "En la plaza de Derivud." : q.texto("d");
    const std::string ev = q.texto("ev");
    // An event takes precedence over a place: with ev set, where is ignored. With evn 5400 the
    // line ends "empieza en 1 h 30 min". With neither, the empty result makes _fila draw no line
    // and principal leave the button without an action.
    if (q.dic("where").vacio() || !ev.empty()) {
        if (ev.empty()) return {};
        return "Se cumple durante " + std::string(evento(ev)) + " · " +
               (q.ent("eva", 0) == 1 ? std::string("¡está pasando ahora!")
                                     : "empieza en " + _falta(q.entero("evn", 0)));
    }
    return en_el_mapa(q);
}

}  // namespace velmora
