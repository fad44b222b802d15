/*
 * Builds the offline records from constant tables and literals. The longer lists (party, ranking,
 * maps, clan, shop, bag, ground) are walked row by row into a list value, so table order is the
 * order a panel receives. Records with times take the moment `t` from the caller and add fixed
 * offsets, so the same `t` gives the same record. Nothing is kept between calls: ids and counters
 * start again each time. Several records describe the same characters with separately written
 * figures, so a change to one often needs the same change in another.
 */
#include "world/mundo/muestras.h"

#include <algorithm>

#include "motor/base/log.h"

namespace velmora {

namespace {

using motor::Valor;

// ---- the own player record
struct Miembro {
    // One party member as yo() copies it into "party"; the field names are also the record's keys.
    int id;
    const char* n;
    int c, lv, r;
    const char* map;
    double hp;
    int on;
};
// The Derivud row is the player's own: its 2, 1, 80 and 2 repeat the id, class, level and resets
// that yo() writes as literals. Change both places together, or the party will disagree with the
// player record.
constexpr Miembro GRUPO[] = {
    {2, "Derivud", 1, 80, 2, "derivud", 0.92, 1},
    {3, "Nimue", 2, 346, 10, "derivud", 0.41, 1},
    {4, "Draven", 4, 319, 9, "umbra", 1.0, 0},
};

// ---- the ranking
constexpr const char* NOMBRES_RANKING[] = {"Kaelen", "Derivud", "Nimue", "Draven", "Seren", "Torvald",
                                           "Ysolde", "Marek",   "Liora", "Bran",   "Elara", "Cassio"};

// ---- the travel maps
struct Mapa {
    // One travel destination. Only what differs between maps is kept here; mapas() adds the keys
    // that are equal for all of them.
    const char* id;
    int lv, zen, rs;
};
// Rows run by rising level, from 1 to 360, and mapas() does not sort, so a new map belongs at its
// level's place.
constexpr Mapa MAPAS[] = {
    {"derivud", 1, 0, 0},        {"escarcha", 20, 2000, 0}, {"umbra", 40, 4000, 0},    {"nerith", 70, 8000, 0},
    {"eclipse", 110, 15000, 0},  {"karsh", 150, 25000, 0},  {"aerion", 220, 40000, 0}, {"carmesi", 280, 80000, 1},
    {"glaciar", 320, 150000, 3}, {"vacio", 360, 300000, 6},
};

// ---- the clan
struct Socio {
    // One clan member, copied key for key by clan().
    int id;
    const char* n;
    int cl, lv, r, rk, on;
};
// The second row is the player's: its `rk` of 2 is the "rank" that clan() writes under "me". The
// record's "m" is a literal 4 as well, so adding a row here does not change it.
constexpr Socio SOCIOS[] = {
    {1, "Kaelen", 1, 400, 12, 3, 1},
    {2, "Derivud", 1, 80, 2, 2, 1},
    {3, "Nimue", 2, 346, 10, 1, 0},
    {4, "Draven", 4, 319, 9, 1, 0},
};

// ---- the shop
struct Articulo {
    // One catalogue row. The fields with defaults come last so that a row can stop early: a ring
    // ends at its slot, a weapon at `dmax`.
    const char* name;
    const char* icon;
    const char* color;
    int price, req;
    const char* kind;
    int islot;  // the equipment slot it goes into; 0: not wearable
    // What it gives, so a row compares with the worn piece (0: nothing of that kind).
    int dmin = 0, dmax = 0, def = 0;
    const char* code = nullptr;  // a code of its own (potions: their picture); null: "x_" and the row
};
// Values are positional, so a row that needs a later field must fill those before it: the leather
// helmet writes 0, 0 for damage to reach its defence of 4, and a potion writes four zeros to reach
// its code. Position also decides identity, since tienda() derives ids and "x_" codes from it;
// inserting a row in the middle renumbers those after it.
constexpr Articulo TIENDA[] = {
    {"Espada corta", "sword", "#c8c8c8", 1160, 1, "weapon", 1, 6, 11},
    {"Espada larga", "sword", "#c8c8c8", 4800, 8, "weapon", 1, 14, 22},
    {"Bastón de roble", "staff", "#c8c8c8", 1400, 1, "weapon", 1, 5, 9},
    {"Arco simple", "bow", "#c8c8c8", 1300, 1, "weapon", 1, 5, 10},
    {"Cetro de bronce", "scepter", "#c8c8c8", 2100, 4, "weapon", 1, 9, 15},
    {"Libro de runas", "book", "#c8c8c8", 2600, 4, "weapon", 1, 8, 14},
    {"Yelmo de cuero", "armor2", "#c8c8c8", 900, 1, "armor", 2, 0, 0, 4},
    {"Pechera de cuero", "armor3", "#c8c8c8", 1800, 1, "armor", 3, 0, 0, 8},
    {"Grebas de cuero", "armor4", "#c8c8c8", 1200, 1, "armor", 4, 0, 0, 6},
    {"Guantes de cuero", "armor5", "#c8c8c8", 700, 1, "armor", 5, 0, 0, 3},
    {"Botas de cuero", "armor6", "#c8c8c8", 800, 1, "armor", 6, 0, 0, 3},
    {"Escudo redondo", "shield", "#c8c8c8", 1500, 1, "shield", 7, 0, 0, 7},
    {"Poción chica", "potion", "#e05050", 300, 0, "potion", 0, 0, 0, 0, "pot_hp_1"},
    {"Poción grande", "potion", "#e05050", 900, 0, "potion", 0, 0, 0, 0, "pot_hp_3"},
    {"Poción de maná", "potion", "#5080e0", 900, 0, "potion", 0, 0, 0, 0, "pot_mp_2"},
    {"Pergamino de vuelta", "scroll", "#e0d090", 4500, 0, "scroll", 0},
    {"Anillo simple", "ring", "#c8c8c8", 6000, 5, "ring", 8},
    {"Colgante simple", "pendant", "#c8c8c8", 6000, 5, "pendant", 9},
};

// ---- the bag: the worn pieces first, then the bag's slots
struct Pieza {
    // One bag row. `loc` is "equip" for a worn piece and "inv" for one in the bag; `slot` is the
    // place in the bag, while `islot` is the equipment slot the piece fits. Worn rows leave `slot`
    // at 0 and are told apart by `islot`.
    const char* loc;
    int slot, islot;
    const char* name;
    const char* kind;
    const char* icon;
    const char* color;
    int qty, plus, exc, price;
    // the stats of its kind (0: none)
    int dmin, dmax, def, abs, hhp, hmp, dpct, req;
};
// There are no defaults here, so each row writes all eight closing stats. The wings, for example,
// end in 0, 0, 0, 10, 0, 0, 12, 90: `abs` 10, `dpct` 12 and `req` 90. The bag slots have gaps on
// purpose of the data (0 to 3, 8 to 10, then 16), so a panel must place pieces by "slot" and not
// by list position.
constexpr Pieza BOLSA[] = {
    {"equip", 0, 1, "Espada de dragón", "weapon", "sword", "#7fd7ff", 1, 9, 1, 184000, 72, 108, 0, 0, 0, 0, 0, 60},
    {"equip", 0, 3, "Pechera de placas", "armor", "armor3", "#c8c8c8", 1, 7, 0, 96000, 0, 0, 88, 0, 0, 0, 0, 54},
    {"equip", 0, 2, "Yelmo de placas", "armor", "armor2", "#c8c8c8", 1, 4, 0, 52000, 0, 0, 41, 0, 0, 0, 0, 54},
    {"equip", 0, 7, "Escudo de roble", "shield", "shield", "#c8c8c8", 1, 0, 0, 18000, 0, 0, 33, 6, 0, 0, 0, 30},
    {"inv", 0, 0, "Poción grande", "potion", "potion", "#e05050", 12, 0, 0, 900, 0, 0, 0, 0, 450, 0, 0, 0},
    {"inv", 1, 0, "Poción de maná", "potion", "potion", "#5080e0", 5, 0, 0, 900, 0, 0, 0, 0, 0, 300, 0, 0},
    {"inv", 2, 1, "Arco largo", "weapon", "bow", "#c8c8c8", 1, 0, 0, 22000, 44, 71, 0, 0, 0, 0, 0, 38},
    {"inv", 3, 0, "Joya de bendición", "jewel", "jewel", "#f0d060", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"inv", 8, 8, "Anillo de hielo", "ring", "ring", "#9fd0ff", 1, 0, 0, 40000, 0, 0, 0, 4, 0, 0, 0, 45},
    {"inv", 9, 10, "Alas de ángel", "wings", "wings", "#ffffff", 1, 0, 0, 500000, 0, 0, 0, 10, 0, 0, 12, 90},
    {"inv", 10, 0, "Pergamino de vuelta", "scroll", "scroll", "#e0d090", 2, 0, 0, 4500, 0, 0, 0, 0, 0, 0, 0, 0},
    {"inv", 16, 0, "Caja de premios", "box", "box", "#f0a040", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// ---- the ground
struct Gota {
    // One item on the ground. `dx` and `dy` are offsets in tiles from the centre given to botin(),
    // not map coordinates.
    int dx, dy;
    const char* n;
    const char* c;  // null: no code
    const char* ic;
    int q, p, e;
};
// The offsets differ from each other and none is 0, 0, so the four items lie on four tiles and
// leave the centre tile free.
constexpr Gota BOTIN[] = {
    {2, -1, "Filo celestial", "sw_8", "sword", 1, 0, 0},
    {-2, 1, "Poción grande", "pot_hp_3", "potion", 5, 0, 0},
    {1, 3, "Coraza del sol eterno", "kn9_3", "armor3", 1, 9, 1},
    {-3, -2, "Joya de alma", nullptr, "jewel", 2, 0, 0},
};

// A stat goes in only when the piece has it.
void poner_si(Valor& d, const char* k, int v) {
    // A 0 leaves the key out altogether, so a reader meets a missing key and must take it as 0. A
    // negative value would be stored.
    if (v != 0) d[k] = v;
}

}  // namespace

// The party list is built first because the record below takes it in as a finished value; it
// includes the player's own row.
Valor Muestras::yo() {
    Valor m = Valor::nueva_lista();
    for (const Miembro& g : GRUPO)
        m.agregar(Valor::de({{"id", g.id},
                             {"n", g.n},
                             {"c", g.c},
                             {"lv", g.lv},
                             {"r", g.r},
                             {"map", g.map},
                             {"hp", g.hp},
                             {"on", g.on}}));
    // The "stats" figures are literals and are not worked out from "base": strength is 420 there
    // and 438 here. Editing one block leaves the other as it was. The money comes from the shared
    // constant ZEN.
    return Valor::de({
        {"name", "Derivud"},
        {"class", 1},
        {"level", 80},
        {"resets", 2},
        {"evo", 0},
        {"rst", Valor::de({{"lv", 400}, {"zen", 3000000}, {"max", 0}})},
        {"exp", 412000},
        {"exp_need", 980000},
        {"points", 47},
        {"zen", ZEN},
        {"map", "derivud"},
        {"pk", 2},
        {"pkx", Valor::de({{"lv", 2}, {"n", 4}, {"mode", 1}, {"zen", 120000}, {"gems", 8}})},
        {"id", 2},
        {"party", Valor::de({{"id", 7}, {"l", 2}, {"m", m}})},
        {"base", Valor::de({{"str", 420}, {"agi", 260}, {"vit", 310}, {"ene", 90}})},
        {"stats", Valor::de({{"str", 438},
                             {"agi", 278},
                             {"vit", 335},
                             {"ene", 120},
                             {"dmg_min", 486},
                             {"dmg_max", 712},
                             {"defense", 392},
                             {"max_hp", 4820},
                             {"max_mp", 1140},
                             {"crit", 15},
                             {"absorb", 12},
                             {"aspd", 780},
                             {"range", 2},
                             {"set", 1},
                             {"glow", 7}})},
    });
}

// Only the names come from a table; the rest of each row is computed from its index, so the rows
// are the same at each call.
Valor Muestras::tabla() {
    Valor filas = Valor::nueva_lista();
    int i = 0;
    for (const char* n : NOMBRES_RANKING) {
        // For index 3 this gives position 4, Draven, class 3 % 7 + 1 = 4, level 400 - 81 = 319,
        // resets 9, "pk" 3 and online 1. Level and resets agree with Draven's party row. The floor
        // of 0 on resets takes effect only past a thirteenth name; with twelve the last row still
        // has 1.
        filas.agregar(Valor::de({{"pos", i + 1},
                                 {"name", n},
                                 {"class", i % 7 + 1},
                                 {"level", 400 - 27 * i},
                                 {"resets", std::max(0, 12 - i)},
                                 {"pk", i == 3 ? 3 : 0},
                                 {"online", i % 3 == 0 ? 1 : 0}}));
        ++i;
    }
    // The online total is a fixed figure and is not counted from the rows' own "online" marks.
    return Valor::de({{"ranking", filas}, {"online", 5}, {"server", "prueba"}});
}

// The record is JSON text with one placeholder, the time of the last duel. The cast to long long
// makes the argument match %lld on platforms where std::int64_t is another type. With t = 1000000
// the duel ended at 999940.
Valor Muestras::duelo(std::int64_t t) {
    return Valor::desde_json(motor::fmt(R"({
        "me": {"rating": 1180, "wins": 12, "losses": 7, "streak": 3, "rank": 14,
               "bracket": {"type": "level", "min": 60, "max": 120},
               "today": 2, "cap": 5, "min_level": 50, "can": true},
        "queue": null, "match": null,
        "last": {"win": 1, "delta": 18, "zen": 25000, "opp": "Draven", "at": %lld}})",
                                        static_cast<long long>(t - 60)));
}

// Nothing here depends on the time, so the text is parsed without formatting. Derivud's 1180, 12
// and 7 repeat the rating, wins and losses in duelo(); keep the two in step.
Valor Muestras::ranking_duelos() {
    return Valor::desde_json(R"({"ranking": [
        {"pos": 1, "id": 9, "n": "Kaelen", "lv": 400, "r": 12, "pr": 1620, "w": 80, "l": 12},
        {"pos": 2, "id": 1, "n": "Derivud", "lv": 80, "r": 2, "pr": 1180, "w": 12, "l": 7}]})");
}

Valor Muestras::semana_duelos(std::int64_t t) {
    // A complete JSON array, put into the text below twice without quotes, so the week and the
    // half-month show the same ranking. Derivud's position, points, wins and losses are written
    // again in both "yo" objects there.
    constexpr const char* TOP = R"([{"pos": 1, "id": 9, "n": "Kaelen", "pts": 41, "w": 12, "l": 5},
                                   {"pos": 2, "id": 1, "n": "Derivud", "pts": 20, "w": 5, "l": 5}])";
    // Also a whole array used for both periods. It has three prizes while the ranking has two
    // players, so a panel must not assume the two lists are equally long.
    constexpr const char* PREMIOS = R"([{"gems": 300, "zen": 5000000}, {"gems": 150, "zen": 2000000},
                                        {"gems": 50, "zen": 1000000}])";
    // The week ends 259200 + 18000 + 1800 = 279000 seconds after `t`. The last 1800 keep the time
    // left above 3 days and 5 hours for the first half hour after `t`. The half-month ends after
    // 777600 seconds.
    const long long semana = t + 3 * 86400 + 5 * 3600 + 1800, quincena = t + 9 * 86400;
    // The arguments must follow the placeholders' order: end, prizes and ranking of the week, then
    // the same three for the half-month. Under "hoy", 3 left is the limit of 5 less 2 played,
    // which agrees with "today" and "cap" in duelo().
    return Valor::desde_json(motor::fmt(R"({"semana": 1, "fin": %lld, "premios": %s, "top": %s,
        "yo": {"pos": 2, "pts": 20, "w": 5, "l": 5},
        "hoy": {"quedan": 3, "tope": 5, "extra": 0, "extra_max": 3, "jugados": 2},
        "quincena": {"fin": %lld, "premios": %s, "top": %s, "yo": {"pos": 2, "pts": 20, "w": 5, "l": 5}}})",
                                        semana, PREMIOS, TOP, quincena, PREMIOS, TOP));
}

// "evo", "xm" and "event" are the same for each map; "event" is present but null, so a reader has
// to test its value and not just the key.
Valor Muestras::mapas() {
    Valor l = Valor::nueva_lista();
    for (const Mapa& m : MAPAS)
        l.agregar(Valor::de(
            {{"id", m.id}, {"lv", m.lv}, {"zen", m.zen}, {"rs", m.rs}, {"evo", 0}, {"xm", 1.0}, {"event", Valor()}}));
    return l;
}

// The "clan" number under "me" is the id of the clan record below, which marks the player as
// belonging to it. The one pending request comes from Seren, who is not among the members.
Valor Muestras::clan() {
    Valor socios = Valor::nueva_lista();
    for (const Socio& s : SOCIOS)
        socios.agregar(
            Valor::de({{"id", s.id}, {"n", s.n}, {"cl", s.cl}, {"lv", s.lv}, {"r", s.r}, {"rk", s.rk}, {"on", s.on}}));
    return Valor::de({
        {"me", Valor::de({{"clan", 1}, {"rank", 2}})},
        {"req", Valor::de({{"create_resets", 1}, {"create_zen", 500000}, {"join_level", 20}})},
        {"clan", Valor::de({{"id", 1},
                            {"n", "Guardia del Alba"},
                            {"t", "GDA"},
                            {"c", "#e08a2a"},
                            {"m", 4},
                            {"p", 1820},
                            {"pos", 3},
                            {"leader", "Kaelen"}})},
        {"members", socios},
        {"requests", Valor::lista_de({Valor::de(
                         {{"id", 9}, {"kind", "apply"}, {"n", "Seren"}, {"cl", 5}, {"lv", 292}, {"r", 8}})})},
    });
}

Valor Muestras::tienda() {
    Valor l = Valor::nueva_lista();
    int i = 0;
    for (const Articulo& a : TIENDA) {
        // The first potion, at index 12, gets id 1012 and its own code "pot_hp_1"; the scroll at
        // index 15 has none and becomes 1015 with "x_15". Starting at 1000 keeps these ids apart
        // from the bag's, which run from 1 to 12.
        Valor d = Valor::de({{"id", 1000 + i},
                             {"code", a.code ? std::string(a.code) : "x_" + std::to_string(i)},
                             {"name", a.name},
                             {"icon", a.icon},
                             {"color", a.color},
                             {"price", a.price},
                             {"req", a.req},
                             {"qty", 1},
                             {"kind", a.kind}});
        // Potions and the scroll have slot 0, so their records carry no "islot" at all. "req" is
        // written above even when 0, unlike in bolsa().
        poner_si(d, "islot", a.islot);
        poner_si(d, "dmin", a.dmin);
        poner_si(d, "dmax", a.dmax);
        poner_si(d, "def", a.def);
        l.agregar(d);
        ++i;
    }
    return l;
}

Valor Muestras::bolsa() {
    Valor l = Valor::nueva_lista();
    int id = 1;
    for (const Pieza& p : BOLSA) {
        // Ids follow the table's order, so the worn pieces are 1 to 4 and the first potion in the
        // bag is 5.
        Valor d = Valor::de({{"id", id++},
                             {"loc", p.loc},
                             {"slot", p.slot},
                             {"name", p.name},
                             {"kind", p.kind},
                             {"icon", p.icon},
                             {"color", p.color},
                             {"qty", p.qty},
                             {"plus", p.plus},
                             {"exc", p.exc},
                             {"price", p.price}});
        // These keys appear only where they apply: the large potion gets "hhp" 450 and no damage,
        // defence or "req" key.
        poner_si(d, "islot", p.islot);
        poner_si(d, "dmin", p.dmin);
        poner_si(d, "dmax", p.dmax);
        poner_si(d, "def", p.def);
        poner_si(d, "abs", p.abs);
        poner_si(d, "hhp", p.hhp);
        poner_si(d, "hmp", p.hmp);
        poner_si(d, "dpct", p.dpct);
        poner_si(d, "req", p.req);
        l.agregar(d);
    }
    return l;
}

// With the centre at (10, 20), the third row lands on (11, 23). The result is not checked against
// the map's edges, so near a border a tile may lie outside or be negative.
Valor Muestras::botin(glm::ivec2 centro) {
    Valor l = Valor::nueva_lista();
    int id = 1;
    for (const Gota& g : BOTIN) {
        Valor d = Valor::de({{"id", id++},
                             {"x", centro.x + g.dx},
                             {"y", centro.y + g.dy},
                             {"n", g.n},
                             {"ic", g.ic},
                             {"col", ""},
                             {"q", g.q},
                             {"p", g.p},
                             {"e", g.e}});
        // The soul jewel has a null code, so its record has no "c" key; the test also keeps a null
        // pointer from being turned into a value.
        if (g.c) d["c"] = g.c;
        l.agregar(d);
    }
    return l;
}

Valor Muestras::eventos(std::int64_t t) {
    // Gives the braced map codes below a typed parameter, so each is converted to a value and the
    // result is a list even for a single map.
    auto mapas = [](std::initializer_list<Valor> ids) { return Valor::lista_de(ids); };
    Valor top = Valor::lista_de({Valor::de({{"n", "Kaelen"}, {"s", 42}}), Valor::de({{"n", "Nimue"}, {"s", 31}})});
    // The entries are not sorted by time: the invasion is due first, at t + 1500, yet stands
    // second. Their keys differ too: just the arena has "open" and "top", and the boss and the
    // clan war have no "end", so readers need a default for these.
    Valor lista = Valor::lista_de({
        Valor::de({{"code", "coliseo"},
                   {"type", "arena"},
                   {"active", 1},
                   {"open", 1},
                   {"end", t + 600},
                   {"next", t + 3600},
                   {"maps", mapas({"coliseo"})},
                   {"min_level", 30},
                   {"entry_zen", 100000},
                   {"top", top}}),
        Valor::de({{"code", "golden"},
                   {"type", "invasion"},
                   {"active", 0},
                   {"end", 0},
                   {"next", t + 1500},
                   {"maps", mapas({"derivud", "escarcha", "eclipse"})},
                   {"dur", 20}}),
        Valor::de({{"code", "titan"},
                   {"type", "boss"},
                   {"active", 0},
                   {"next", t + 5400},
                   {"maps", mapas({"karsh"})},
                   {"dur", 25}}),
        Valor::de({{"code", "clanwar"},
                   {"type", "clanwar"},
                   {"active", 0},
                   {"next", t + 20000},
                   {"maps", mapas({"bastion"})},
                   {"clan", 1},
                   {"min_level", 50},
                   {"dur", 20}}),
    });
    return Valor::de({{"now", t}, {"events", lista}});
}

// Being fixed, the answer never counts down: after any number of adverts it still says 5 left of
// 5.
Valor Muestras::anuncios() {
    return Valor::de(
        {{"quedan", 5}, {"por_dia", 5}, {"zen", 50000}, {"segundos", 15}, {"ticket", "prueba"}, {"zen_ganado", 50000}});
}

// Lengths and moments use different units: "ms" is in milliseconds, so 300000 is 5 minutes, while
// "next" is in Unix seconds, so t + 3000 is 50 minutes away. The long blessing has the same 12 as
// its "pct"; it differs in length and cost.
Valor Muestras::santuario(std::int64_t t) {
    return Valor::de(
        {{"pct", 12},
         {"ms", 300000},
         {"cost", 20000},
         {"free", 20},
         {"zen", 5000000},
         {"largo", Valor::de({{"pct", 12}, {"ms", 1800000}, {"cost", 250000}})},
         {"left", 0},
         {"have", 0},
         {"ev", Valor::de({{"code", "blessfest"}, {"active", 0}, {"next", t + 3000}, {"pct", 20}, {"min", 15}})}});
}

// "falta" is written by hand and not derived: "pocos" fits because "gente" has two members and
// "min" is 3. Adding a third member means taking it out as well. Both levels, 120 and 98, are
// above the "nivel" of 80.
Valor Muestras::cripta() {
    auto miembro = [](const char* n, int lv) {
        return Valor::de({{"n", n}, {"lv", lv}, {"en", 1}, {"aca", 1}, {"nivel", 1}});
    };
    return Valor::de({{"min", 3},
                      {"max", 5},
                      {"nivel", 80},
                      {"kills", 15},
                      {"minutos", 30},
                      {"semana", 0},
                      {"falta", Valor::lista_de({"pocos"})},
                      {"gente", Valor::lista_de({miembro("Prueba", 120), miembro("Lyra", 98)})},
                      {"premio", Valor::de({{"items", Valor::nueva_lista()}, {"zen", 480000}, {"gems", 2}})}});
}

Valor Muestras::asedio() {
    auto heroe = [](const char* k, int lv, int r) { return Valor::de({{"k", k}, {"lv", lv}, {"r", r}}); };
    auto def = [](const char* k, int lv) { return Valor::de({{"k", k}, {"lv", lv}}); };
    Valor torres = Valor::nueva_lista();
    // The index is the tower's place, so empty places go in as null values and the list keeps its
    // eight entries. Place 0 holds a "ballesta" at level 3 and place 3 an "escarcha" at level 1;
    // leaving out the nulls would move the second to place 1.
    for (int i = 0; i < 8; ++i) torres.agregar(i == 0 ? def("ballesta", 3) : i == 3 ? def("escarcha", 1) : Valor());
    // The day's figures add up: 1 run used and 1 left make the 2 in "por_dia". The ranking's last
    // row repeats the record of 7. Heroes and gates also keep empty places as null, four entries
    // each, so a reader must test an entry before using its keys.
    return Valor::de(
        {{"escudos", 245},
         {"record", 7},
         {"sem_record", 7},
         {"corridas", Valor::de({{"quedan", 1}, {"usadas", 1}, {"por_dia", 2}, {"videos", 0}, {"videos_max", 2}})},
         {"gema", 0},
         {"gema_ola", 10},
         {"nivel", 15},
         {"nivel_ok", 1},
         {"adentro", 0},
         {"ejemplo", Valor::de({{"exp", 182000}, {"zen", 21000}, {"escudos", 26}})},
         {"ranking", Valor::lista_de({Valor::de({{"n", "Kaelen"}, {"r", 21}}), Valor::de({{"n", "Nimue"}, {"r", 14}}),
                                      Valor::de({{"n", "Prueba"}, {"r", 7}})})},
         {"mejoras",
          Valor::de({{"heroes", Valor::lista_de({heroe("guardian", 12, 1), heroe("arquera", 4, 0), Valor(), Valor()})},
                     {"torres", torres},
                     {"puertas", Valor::lista_de({def("barricada", 2), Valor(), Valor(), Valor()})},
                     {"castillo", Valor::de({{"muro", 2}, {"campana", 0}, {"estandarte", 1}})}})},
         {"reglas", Valor::nuevo_dic()}});
}

}  // namespace velmora
