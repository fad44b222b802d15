/*
 * Turns the server's loosely typed records into the structs of a siege: rules, monster types, wave
 * plans and upgrades. Small readers at the top take one key each and fall back to a default when
 * the value has the wrong type, so a malformed field costs only itself. por_clase, ficha and
 * castillo build the nested parts on them, and SiegeRules::leer puts these together. Afterwards
 * the lookups by kind (rol, heroe, torre, puerta) answer an unknown kind with a default entry, so
 * callers need no check for a missing one.
 */
#include "world/asedio/registros.h"

namespace velmora {

namespace {

// Numbers of the server's records are held within ±1e9, so that products of
// a few of them stay finite.
double num(const motor::Valor& r, std::string_view k, double def) {
    // Booleans are taken as well as numbers; a number written as text is not, and gives the
    // default.
    const motor::Valor v = r.obtener(k);
    return v.es_numero() || v.es_logico() ? std::clamp(v.a_real(def), -1e9, 1e9) : def;
}

// Unlike its namesake in campo.cpp this one takes booleans and reaches ±1e9, which still fits a
// 32-bit int, as does the sum of two such values.
int entero(const motor::Valor& r, std::string_view k, int def) {
    const motor::Valor v = r.obtener(k);
    return v.es_numero() || v.es_logico() ? int_de(std::clamp(v.a_real(def), -1e9, 1e9)) : def;
}

std::string texto(const motor::Valor& r, std::string_view k, std::string_view def) {
    const motor::Valor v = r.obtener(k);
    return v.es_texto() ? v.a_texto() : std::string(def);
}

// Each key of a record of kinds, read by f with its own defaults.
template <class T, class F>
std::map<std::string, T> por_clase(const motor::Valor& grupo, F f) {
    // A group that is not a dictionary gives an empty map, and the lookups then serve defaults. f
    // also gets the key, since a kind without a name of its own is called by it.
    std::map<std::string, T> r;
    if (const motor::Dic* d = grupo.como_dic())
        for (const std::string& k : d->claves()) r[k] = f(k, grupo.obtener(k));
    return r;
}

// `sin_clase`: the kind of an entry that names none ("" leaves the slot empty).
std::optional<EntradaMejora> entrada(const motor::Valor& v, const char* sin_clase) {
    if (!v.es_dic()) return std::nullopt;
    EntradaMejora e;
    e.k = texto(v, "k", sin_clase);
    // sin_clase stands in only when k is missing or not text; an explicit empty k still leaves the
    // slot empty.
    if (e.k.empty()) return std::nullopt;
    // Levels start at 1, so an lv of 0 or −3 is read as 1.
    e.lv = std::max(1, entero(v, "lv", 1));
    e.r = entero(v, "r", 0);
    return e;
}

// Keeps "not given" apart from a pair of values: no list gives nullopt, while a list with
// unreadable members still gives a pair.
std::optional<ParNivel> par(const motor::Valor& x, std::string_view k) {
    const motor::Valor v = x.obtener(k);
    if (!v.es_lista()) return std::nullopt;
    return ParNivel::leer(v, {});
}

// The descriptive part shared by turrets and gates. Its pairs stay unset when the record lacks
// them, so a reader can tell which figures a kind has.
FichaDefensa ficha(const std::string& k, const motor::Valor& x) {
    FichaDefensa f;
    f.n = texto(x, "n", k);
    f.desde = entero(x, "desde", 0);
    f.costo = entero(x, "costo", 20);
    f.dmg = par(x, "dmg");
    f.dps = par(x, "dps");
    f.lento = par(x, "lento");
    f.hp = par(x, "hp");
    // Checked here first because num would return its default and hide that the key is missing.
    if (const motor::Valor v = x.obtener("rng"); v.es_numero()) f.rng = num(x, "rng", 0);
    return f;
}

// Joins two records under the same key k: name and highest level come from the rules, the price
// from the costs.
ReglasCastillo castillo(const std::string& k, const motor::Valor& reglas, const motor::Valor& costos) {
    ReglasCastillo c;
    const motor::Valor x = reglas.dic(k);
    c.n = texto(x, "n", k);
    c.max = std::max(0, entero(x, "max", 10));
    c.costo = ParNivel::leer(costos.obtener(k), c.costo);
    return c;
}

template <std::size_t N>
void entradas(const motor::Valor& lista, std::array<std::optional<EntradaMejora>, N>& a, const char* sin_clase = "") {
    // Index i of the list is slot i of the array. A bad entry empties its own slot without moving
    // the others, and entries beyond N are ignored.
    for (std::size_t i = 0; i < N && i < lista.tam() && lista.es_lista(); ++i) a[i] = entrada(lista.en(i), sin_clase);
}

}  // namespace

ParNivel ParNivel::leer(const motor::Valor& v, ParNivel def) {
    if (!v.es_lista()) return def;
    // Each half falls back by itself: with a default of {20, 30}, the list [25, "x"] gives {25,
    // 30}.
    const motor::Valor a = v.en(0), b = v.en(1);
    return {a.es_numero() ? std::clamp(a.a_real(), -1e9, 1e9) : def.a,
            b.es_numero() ? std::clamp(b.a_real(), -1e9, 1e9) : def.b};
}

const RolAsedio& SiegeRules::rol(const std::string& nombre) const {
    // Static because a reference is returned, and a local would be gone by then. A reference to a
    // found role lasts only as long as this SiegeRules and its entry.
    static const RolAsedio neutro;
    auto it = roles.find(nombre);
    return it == roles.end() ? neutro : it->second;
}

SiegeRules SiegeRules::leer(const motor::Valor& v) {
    // The struct's own initial values are passed back in as defaults below, so a key the record
    // lacks leaves its field unchanged.
    SiegeRules r;
    const motor::Valor sim = v.dic("sim");
    r.torre_hp = num(sim, "torre_hp", r.torre_hp);
    r.mob_hp = num(sim, "mob_hp", r.mob_hp);
    r.mob_vel = num(sim, "mob_vel", r.mob_vel);
    r.mob_pj = num(sim, "mob_pj", r.mob_pj);
    r.mob_torre = num(sim, "mob_torre", r.mob_torre);
    r.mob_atk = num(sim, "mob_atk", r.mob_atk);
    r.pausa_s = num(sim, "pausa_s", r.pausa_s);
    r.pj_regen = num(sim, "pj_regen", r.pj_regen);
    r.revive_s = num(sim, "revive_s", r.revive_s);
    r.heroe_revive_s = num(sim, "heroe_revive_s", r.heroe_revive_s);
    r.roles = por_clase<RolAsedio>(sim.dic("roles"), [](const std::string&, const motor::Valor& x) {
        RolAsedio o;
        o.hp = num(x, "hp", 1.0);
        o.vel = num(x, "vel", 1.0);
        o.dmg = num(x, "dmg", 1.0);
        o.torre = num(x, "torre", 1.0);
        // Only the value 1 sets it; 2 leaves it false.
        o.pasa = entero(x, "pasa", 0) == 1;
        return o;
    });
    const motor::Valor cas = v.dic("castillo");
    r.muro_pct = num(cas.dic("muro"), "pct", r.muro_pct);
    r.campana_regen = num(cas.dic("campana"), "regen", r.campana_regen);
    r.estandarte_pct = num(cas.dic("estandarte"), "pct", r.estandarte_pct);
    r.heroes = por_clase<ReglasHeroe>(v.dic("heroes"), [](const std::string& k, const motor::Valor& x) {
        ReglasHeroe h;
        h.n = texto(x, "n", k);
        h.desde = entero(x, "desde", 0);
        const motor::Valor ramas = x.obtener("ramas");
        // At most two branches are read, and one that is not text leaves its own slot at the
        // default without shifting the other.
        for (std::size_t i = 0; i < 2 && ramas.es_lista() && i < ramas.tam(); ++i)
            if (ramas.en(i).es_texto()) h.ramas[i] = ramas.en(i).a_texto();
        h.cl = entero(x, "cl", 1);
        h.atk = num(x, "atk", h.atk);
        h.rng = num(x, "rng", h.rng);
        h.area = num(x, "area", h.area);
        h.hp = ParNivel::leer(x.obtener("hp"), h.hp);
        h.dmg = ParNivel::leer(x.obtener("dmg"), h.dmg);
        h.cura = ParNivel::leer(x.obtener("cura"), h.cura);
        return h;
    });
    r.torres = por_clase<ReglasTorre>(v.dic("torres"), [](const std::string& k, const motor::Valor& x) {
        ReglasTorre t;
        // dmg and lento are read twice on purpose: ficha records whether they were given, the
        // fields below always hold a usable pair.
        t.ficha = ficha(k, x);
        t.dmg = ParNivel::leer(x.obtener("dmg"), t.dmg);
        t.lento = ParNivel::leer(x.obtener("lento"), t.lento);
        t.cura = ParNivel::leer(x.obtener("cura"), t.cura);
        t.atk = num(x, "atk", t.atk);
        t.rng = num(x, "rng", t.rng);
        t.area = num(x, "area", t.area);
        return t;
    });
    r.puertas = por_clase<ReglasPuerta>(v.dic("puertas"), [](const std::string& k, const motor::Valor& x) {
        ReglasPuerta p;
        // As with turrets, hp, dps and lento are kept both as optional figures in ficha and as
        // pairs with defaults.
        p.ficha = ficha(k, x);
        p.hp = ParNivel::leer(x.obtener("hp"), p.hp);
        p.dps = ParNivel::leer(x.obtener("dps"), p.dps);
        p.lento = ParNivel::leer(x.obtener("lento"), p.lento);
        return p;
    });
    const motor::Valor costos = v.dic("costos");
    const motor::Valor cc = costos.dic("castillo");
    r.muro = castillo("muro", cas, cc);
    r.campana = castillo("campana", cas, cc);
    r.estandarte = castillo("estandarte", cas, cc);
    CostosAsedio& c = r.costos;
    const motor::Valor h = costos.obtener("heroe");
    // A short list, or an entry that is not a number, leaves the default price of that slot.
    for (std::size_t i = 0; i < 4 && h.es_lista() && i < h.tam(); ++i)
        if (h.en(i).es_numero()) c.heroe[i] = int_de(std::clamp(h.en(i).a_real(), -1e9, 1e9));
    c.heroe_subir = ParNivel::leer(costos.obtener("heroe_subir"), c.heroe_subir);
    c.torre_subir = ParNivel::leer(costos.obtener("torre_subir"), c.torre_subir);
    c.puerta_subir = ParNivel::leer(costos.obtener("puerta_subir"), c.puerta_subir);
    c.rama = entero(costos, "rama", c.rama);
    c.rama_nivel = entero(costos, "rama_nivel", c.rama_nivel);
    // The two halves of one pair become separate whole numbers; without the list evo0 is 20 and
    // evo1 is 30.
    const ParNivel evo = ParNivel::leer(costos.obtener("evo"), {20, 30});
    r.evo0 = int_de(evo.a);
    r.evo1 = int_de(evo.b);
    return r;
}

// Returned by value, unlike rol, because the entry for an unknown kind is built on the spot to
// carry the asked key as its name.
ReglasHeroe SiegeRules::heroe(const std::string& k) const {
    auto it = heroes.find(k);
    if (it != heroes.end()) return it->second;
    ReglasHeroe h;
    h.n = k;
    return h;
}

// Hands out only the descriptive part; the combat pairs have to be read from torres itself.
FichaDefensa SiegeRules::torre(const std::string& k) const {
    auto it = torres.find(k);
    if (it != torres.end()) return it->second.ficha;
    FichaDefensa f;
    f.n = k;
    return f;
}

FichaDefensa SiegeRules::puerta(const std::string& k) const {
    auto it = puertas.find(k);
    if (it != puertas.end()) return it->second.ficha;
    FichaDefensa f;
    f.n = k;
    return f;
}

// The role is stored as text without a check; a name the rules do not know gets the neutral role
// from SiegeRules::rol.
SiegeMonsterType SiegeMonsterType::leer(const motor::Valor& v) {
    SiegeMonsterType t;
    t.rol = texto(v, "rol", t.rol);
    t.n = texto(v, "n", t.n);
    t.s = texto(v, "s", "");
    t.c = texto(v, "c", "");
    t.col = texto(v, "col", "");
    t.lv = entero(v, "lv", 1);
    t.sz = entero(v, "sz", 10);
    return t;
}

WavePlan WavePlan::leer(const motor::Valor& v) {
    WavePlan w;
    // Leaves before vacio is cleared, so a missing or empty record is told from a plan. One key of
    // any kind is enough to count as a plan.
    if (!v.es_dic() || v.tam() == 0) return w;
    w.vacio = false;
    w.n = entero(v, "n", 0);
    w.jefe = entero(v, "jefe", 0) == 1;
    const motor::Valor o = v.obtener("orden");
    // Entries that are not numbers are dropped and the later ones move up: [3, "x", 5] becomes 3,
    // 5. n is read on its own, so it need not match the length of orden.
    for (std::size_t i = 0; o.es_lista() && i < o.tam(); ++i)
        if (o.en(i).es_numero()) w.orden.push_back(int_de(o.en(i).a_real()));
    w.cada_ms = entero(v, "cada_ms", 1000);
    w.hp = num(v, "hp", 1.0);
    w.dmg = num(v, "dmg", 1.0);
    return w;
}

SiegeUpgrades SiegeUpgrades::leer(const motor::Valor& v) {
    SiegeUpgrades m;
    // A hired hero that names no kind is a guardian.
    entradas(v.obtener("heroes"), m.heroes, "guardian");
    entradas(v.obtener("torres"), m.torres);
    entradas(v.obtener("puertas"), m.puertas);
    const motor::Valor c = v.dic("castillo");
    // Negative levels become 0. The highest level in ReglasCastillo is not applied, as this record
    // is read without the rules.
    m.muro = std::max(0, entero(c, "muro", 0));
    m.campana = std::max(0, entero(c, "campana", 0));
    m.estandarte = std::max(0, entero(c, "estandarte", 0));
    return m;
}

}  // namespace velmora
