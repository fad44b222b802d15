/*
 * Turns a terrain grid and a map record into named lists of placements, and those placements into
 * matrix rows and camera occluders. trazar runs the steps in order: walls first, then either the
 * arena layout alone, or houses followed by ornaments or their fallback. The steps add to one
 * shared Plano through poner, which takes the height from the terrain. Constant tables give a
 * model its material recipe, replacement and occluder size, with a default for names they lack.
 * Random-looking choices are hashes of tile and salt, so the same input gives the same town.
 */
#include "world/entorno/ciudad_plano.h"

#include <cmath>
#include <cstdint>

#include "world/entorno/casilla_leida.h"
#include "world/entorno/siembra.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

constexpr float PI = 3.14159265358979f;

struct FilaReceta {
    std::string_view modelo, receta;
};
// Names with the "ph_" or "sfc_" prefix have no row here because receta answers for them before it
// searches. A plain model left out of the table gets "roca".
constexpr std::array<FilaReceta, 10> RECETA = {{{"muro", "piedra"},
                                                {"fuente", "piedra"},
                                                {"torre", "ladrillo"},
                                                {"casa_0", "tablas"},
                                                {"casa_1", "tablas"},
                                                {"casa_2", "tablas"},
                                                {"cajon", "tablas"},
                                                {"farol", "madera"},
                                                {"barril", "madera"},
                                                {"puesto", "madera"}}};

struct FilaAdorno {
    std::string_view tipo, modelo;
    const char* sf;  // nullptr: no replacement; "": one of the stalls
};
// Searched from the top by kind, so the first matching row wins. The middle column is the model
// used when the realistic set is off, and also when it is on but sf is nullptr.
constexpr std::array<FilaAdorno, 21> ADORNOS = {{{"stall", "puesto", ""},
                                                 {"stallcart", "ph_mesa", "sfc_carro"},
                                                 {"barrel", "barril", nullptr},
                                                 {"cauldron", "ph_maceta", nullptr},
                                                 {"crate", "ph_cajon", nullptr},
                                                 {"chest", "ph_cajon_2", nullptr},
                                                 {"anvil", "ph_cajon", "sfc_taller"},
                                                 {"weaponstand", "ph_mesa", "sfc_puesto_a"},
                                                 {"bench", "ph_banqueta", nullptr},
                                                 {"lantern", "ph_farol", nullptr},
                                                 {"brazier", "ph_fogata", nullptr},
                                                 {"campfire", "ph_fogata", nullptr},
                                                 {"statue", "ph_estatua", nullptr},
                                                 {"bust", "ph_busto", nullptr},
                                                 {"pot", "ph_maceta", nullptr},
                                                 {"table", "ph_mesa", nullptr},
                                                 {"stool", "ph_banqueta", nullptr},
                                                 {"gate", "ph_porton", nullptr},
                                                 {"well", "sfc_pozo", "sfc_pozo"},
                                                 {"wagon", "barril", "sfc_carreta"},
                                                 {"cart", "barril", "sfc_carro"}}};

struct FilaTapa {
    std::string_view modelo;
    float radio, alto;
};
// Radius and height are for a piece at scale 1; oclusores multiplies both by the placement's
// scale. A model without a row, such as "farol" or "barril", never becomes an occluder.
constexpr std::array<FilaTapa, 16> TAPAN = {{{"casa_0", 1.9f, 4.2f},
                                             {"casa_1", 1.9f, 4.2f},
                                             {"casa_2", 1.9f, 4.2f},
                                             {"muro", 0.75f, 3.1f},
                                             {"torre", 0.95f, 3.8f},
                                             {"sfc_torre_c", 1.2f, 5.9f},
                                             {"sfc_casa_a", 1.7f, 4.0f},
                                             {"sfc_casa_b", 1.7f, 3.2f},
                                             {"sfc_casa_d", 1.7f, 4.4f},
                                             {"sfc_casa_e", 1.7f, 5.3f},
                                             {"sfc_casa_f", 1.7f, 4.2f},
                                             {"sfc_casa_g", 1.7f, 2.7f},
                                             {"puesto", 1.2f, 2.3f},
                                             {"fuente", 1.5f, 2.4f},
                                             {"ph_mesa", 0.8f, 1.1f},
                                             {"ph_estatua", 0.7f, 2.5f}}};

// substr clamps its length, so a name shorter than the prefix simply compares unequal.
bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The salt separates the draws made on one tile: a house takes its model from salt 77 and its turn
// from salt 91. Changing a salt rearranges the pieces that depend on it.
float azar(int x, int z, int sal) { return static_cast<float>(Siembra::azar(x, z, sal)); }

// A list of at least n numbers.
bool numeros(const motor::Valor& v, std::size_t n) {
    // The size test comes first so that the loop below reads only items that exist. Items past the
    // first n are not checked, which lets a house carry its facing as a third, textual item.
    if (!v.es_lista() || v.tam() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!v.en(i).es_numero()) return false;
    return true;
}

int entero(const motor::Valor& v) { return casilla_leida(v.a_real(0.0), true); }

}  // namespace

const std::array<std::string_view, PlanoCiudad::N_MODELOS>& PlanoCiudad::MODELOS() {
    // The array is static, so the returned reference stays valid for the whole program. Adding a
    // name means raising N_MODELOS too: too many names do not compile, while too few compile and
    // leave empty names at the end.
    static constexpr std::array<std::string_view, N_MODELOS> m = {
        "muro",         "torre",        "casa_0",       "casa_1",     "casa_2",     "farol",       "barril",
        "cajon",        "puesto",       "fuente",       "ph_cajon",   "ph_cajon_2", "ph_farol",    "ph_fogata",
        "ph_maceta",    "ph_mesa",      "ph_banqueta",  "ph_estatua", "ph_busto",   "ph_porton",   "sfc_casa_a",
        "sfc_casa_b",   "sfc_casa_d",   "sfc_casa_e",   "sfc_casa_f", "sfc_casa_g", "sfc_torre_b", "sfc_torre_c",
        "sfc_puesto_a", "sfc_puesto_b", "sfc_puesto_c", "sfc_pozo",   "sfc_carro",  "sfc_carreta", "sfc_taller"};
    return m;
}

const std::array<std::string_view, 6>& PlanoCiudad::CASAS_SF() {
    // _casas picks from this list with a literal 6, so the length here and that number must change
    // together.
    static constexpr std::array<std::string_view, 6> c = {"sfc_casa_a", "sfc_casa_b", "sfc_casa_d",
                                                          "sfc_casa_e", "sfc_casa_f", "sfc_casa_g"};
    return c;
}

const std::array<std::string_view, 3>& PlanoCiudad::PUESTOS_SF() {
    // _adornos picks from this list with a literal 3, which must follow the length here.
    static constexpr std::array<std::string_view, 3> p = {"sfc_puesto_a", "sfc_puesto_b", "sfc_puesto_c"};
    return p;
}

bool PlanoCiudad::materiales_propios(std::string_view modelo) {
    return empieza(modelo, "ph_") || empieza(modelo, "sfc_");
}

std::string_view PlanoCiudad::receta(std::string_view modelo) {
    // This has to come before the search, or the prefixed models would fall through to "roca" and
    // lose the materials they came with.
    if (materiales_propios(modelo)) return "";
    for (const FilaReceta& f : RECETA)
        if (f.modelo == modelo) return f.receta;
    return "roca";
}

std::string_view PlanoCiudad::adorno(std::string_view tipo) {
    for (const FilaAdorno& f : ADORNOS)
        if (f.tipo == tipo) return f.modelo;
    return "cajon";
}

const char* PlanoCiudad::adorno_sf(std::string_view tipo) {
    for (const FilaAdorno& f : ADORNOS)
        if (f.tipo == tipo) return f.sf;
    // An unknown kind answers the same as a kind without replacement, so the caller keeps the
    // model that adorno gave, "cajon" in that case.
    return nullptr;
}

PlanoCiudad::Tapa PlanoCiudad::tapa_de(std::string_view modelo) {
    for (const FilaTapa& f : TAPAN)
        if (f.modelo == modelo) return {f.radio, f.alto};
    return {};
}

// Writes a turn about the vertical axis, the uniform scale and the position, row by row, into d,
// which must have room for 12 floats. With giro = PI / 2 and scale 1, co is about 0 and si is 1,
// so the piece's own x axis points to world -z and its z axis to world +x.
void PlanoCiudad::filas(const Colocacion& c, float* d) {
    const float k = c.escala, co = std::cos(c.giro) * k, si = std::sin(c.giro) * k;
    const float r[12] = {co, 0, si, c.x, 0, k, 0, c.y, -si, 0, co, c.z};
    for (int i = 0; i < 12; ++i) d[i] = r[i];
}

// Appends to fuera without clearing it, so the occluders of several models can be gathered in one
// list. A "ph_mesa" at height 2 with scale 1.1 gives a radius of 0.88 and a top at 2 + 1.21 =
// 3.21.
void PlanoCiudad::oclusores(std::string_view modelo, const std::vector<Colocacion>& c, std::vector<Oclusor>& fuera) {
    const Tapa t = tapa_de(modelo);
    if (t.radio <= 0.0f) return;
    for (const Colocacion& p : c) fuera.push_back({p.x, p.z, p.escala * t.radio, p.y + p.escala * t.alto});
}

PlanoCiudad::Plano PlanoCiudad::trazar(const Terreno& t, const motor::Valor& mapa, bool realista) {
    Plano p;
    // The labyrinth's walls are its own: they rise and sink with every
    // layout, and a town wall on a maze tile would stand in an open corridor
    // after the first change.
    if (mapa.texto("id") != "laberinto") _murallas(t, realista, p);
    // An arena map ends here: its houses, ornaments and fountain are not read, though the walls
    // placed above remain.
    if (mapa.texto("theme") == "arena") {
        _arena(t, realista, p);
        return p;
    }
    _casas(t, mapa.obtener("houses"), realista, p);
    const motor::Valor deco = mapa.obtener("deco");
    // A missing list and an empty one both count as no ornaments. _adornos relies on this test and
    // walks the list without checking it again.
    if (deco.es_lista() && !deco.vacio())
        _adornos(t, mapa, realista, p);
    else
        _sin_adornos(t, p);
    return p;
}

namespace {

// The single way into the plan. It samples the terrain at the piece's own x and z and sets the
// origin 0.04 below that, so ground at 2.0 puts the piece at 1.96. Placements of a model keep the
// order of the calls.
void poner(const Terreno& t, PlanoCiudad::Plano& p, std::string_view modelo, float x, float z, float giro,
           float escala = 1.0f) {
    // The map compares keys transparently, so the lookup works on the view and a std::string is
    // built only for a model's first piece.
    auto it = p.find(modelo);
    if (it == p.end()) it = p.emplace(std::string(modelo), std::vector<Colocacion>{}).first;
    it->second.push_back({x, t.altura(x, z) - 0.04f, z, giro, escala});
}

constexpr int MURALLA = codigo(Casilla::MURALLA);

// Calls f(x, y) row by row for every tile the map gives within its w × h.
// Past a row's end and below the last row every position reads as wall, but
// it is no tile of the map: nothing stands there, and a map whose rows do not
// cover its size costs what its rows cost.
template <class F>
void por_casilla(const Terreno& t, F f) {
    // Both limits take the smaller of the stated size and the rows really held. A map 40 wide
    // whose row has 25 tiles is walked to x = 24 on that row, and rows beyond the stated height
    // are ignored.
    const RejillaCasillas& g = t.tiles();
    const int filas = std::min(t.alto(), g.num_filas());
    for (int y = 0; y < filas; ++y) {
        const int hasta = std::min(t.ancho(), g.largo(y));
        for (int x = 0; x < hasta; ++x) f(x, y);
    }
}

}  // namespace

// Chooses a piece for each wall tile from its four neighbours. A wall to the north or south
// together with one to the east or west makes a corner or crossing and gets a tower; other wall
// tiles get a straight piece.
void PlanoCiudad::_murallas(const Terreno& t, bool realista, Plano& p) {
    const int w = t.ancho(), h = t.alto();
    por_casilla(t, [&](int x, int y) {
        if (t.casilla(x, y) != MURALLA) return;
        // Drops the outer band of three tiles: on a map 40 wide, x from 3 to 36 is kept. The
        // neighbours read below therefore stay inside the stated size.
        if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) return;
        const bool n = t.casilla(x, y - 1) == MURALLA, s = t.casilla(x, y + 1) == MURALLA;
        const bool o = t.casilla(x - 1, y) == MURALLA, e = t.casilla(x + 1, y) == MURALLA;
        const float fx = static_cast<float>(x), fz = static_cast<float>(y);
        if ((n || s) && (o || e))
            poner(t, p, realista ? "sfc_torre_c" : "torre", fx, fz, 0.0f);
        else
            poner(t, p, "muro", fx, fz, (o || e) ? 0.0f : PI / 2);
    });
}

// Builds on the house tiles according to how many of their four sides are open. Four open sides
// make a statue, two or three a tower, one a wall, and a tile closed on all sides gets nothing, so
// a solid block is dressed only along its rim.
void PlanoCiudad::_arena(const Terreno& t, bool realista, Plano& p) {
    const int w = t.ancho(), h = t.alto();
    const int CASA = codigo(Casilla::CASA), VACIO = codigo(Casilla::VACIO);
    auto libre = [&](int x, int y) {
        // Positions outside the map are not open, so a block touching the border gets no piece on
        // account of that side.
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const int c = t.casilla(x, y);
        return c != CASA && c != VACIO;
    };
    por_casilla(t, [&](int x, int y) {
        if (t.casilla(x, y) != CASA) return;
        const bool n = libre(x, y - 1), s = libre(x, y + 1), o = libre(x - 1, y), e = libre(x + 1, y);
        const int libres = n + s + o + e;
        const float fx = static_cast<float>(x), fz = static_cast<float>(y);
        if (libres == 4)
            poner(t, p, "ph_estatua", fx, fz, azar(x, y, 5) * 2 * PI);
        else if (libres >= 2)
            poner(t, p, realista ? "sfc_torre_c" : "torre", fx, fz, 0.0f);
        else if (libres == 1)
            poner(t, p, "muro", fx, fz, (n || s) ? 0.0f : PI / 2);
    });
}

void PlanoCiudad::_casas(const Terreno& t, const motor::Valor& casas, bool realista, Plano& p) {
    if (!casas.es_lista()) return;
    for (std::size_t i = 0; i < casas.tam(); ++i) {
        const motor::Valor c = casas.en(i);
        // A malformed entry is skipped on its own and the houses after it are still placed.
        if (!numeros(c, 2)) continue;
        const int x = entero(c.en(0)), y = entero(c.en(1));
        // A draw of 0.7 gives floor(2.1) = 2 and so "casa_2". The remainder keeps the index in
        // range even if a draw rounds up to 1.0 as a float, where floor gives 3 and % 3 brings it
        // back to 0.
        std::string modelo = "casa_" + std::to_string(static_cast<int>(std::floor(azar(x, y, 77) * 3)) % 3);
        // One of four quarter turns: a draw of 0.6 gives floor(2.4) = 2, half a turn.
        float giro = std::floor(azar(x, y, 91) * 4) * PI / 2;
        if (realista) {
            modelo = CASAS_SF()[static_cast<std::size_t>(static_cast<int>(std::floor(azar(x, y, 53) * 6)) % 6)];
            // The facing is optional. Without it, or with a letter other than the four below, the
            // house keeps the hashed quarter turn.
            const std::string cara = c.tam() >= 3 ? c.en(2).a_texto() : "";
            if (cara == "s")
                giro = 0;
            else if (cara == "n")
                giro = PI;
            else if (cara == "e")
                giro = PI / 2;
            else if (cara == "w")
                giro = -PI / 2;
        }
        // The listed tile is not the centre of the house: an entry at (10, 20) stands at (11, 21).
        poner(t, p, modelo, static_cast<float>(x + 1), static_cast<float>(y + 1), giro);
    }
}

// Places the fountain, the listed ornaments and some lamps near the map's characters. It runs only
// when the ornament list has entries, so the fountain given in the record counts only on such
// maps.
void PlanoCiudad::_adornos(const Terreno& t, const motor::Valor& mapa, bool realista, Plano& p) {
    const motor::Valor f = mapa.obtener("fountain");
    // Held within the coordinates' bound, as every position read (a place at
    // 10^66 would reach the town's blocks as infinity).
    if (numeros(f, 2))
        poner(t, p, "fuente", static_cast<float>(posicion_leida(f.en(0).a_real()) + 0.5),
              static_cast<float>(posicion_leida(f.en(1).a_real())), 0.0f);
    const motor::Valor deco = mapa.obtener("deco");
    for (std::size_t i = 0; i < deco.tam(); ++i) {
        const motor::Valor d = deco.en(i);
        if (!d.es_lista() || d.tam() < 3) continue;
        const int x = entero(d.en(0)), y = entero(d.en(1));
        const std::string tipo = d.en(2).a_texto();
        std::string modelo(adorno(tipo));
        float giro = azar(x, y, 63) * 2 * PI;
        if (realista) {
            // nullptr leaves the model and the free turn as they are. An empty string is a real
            // answer, so the pointer is tested first and the character after it.
            if (const char* sf = adorno_sf(tipo)) {
                modelo = *sf ? sf
                             : std::string(PUESTOS_SF()[static_cast<std::size_t>(
                                   static_cast<int>(std::floor(azar(x, y, 29) * 3)) % 3)]);
                // Replacements face only one of two opposite ways instead of any angle, and
                // "sfc_carreta" gets a further quarter turn, which lays it across the others.
                giro = azar(x, y, 31) < 0.5f ? 0.0f : PI;
                if (modelo == "sfc_carreta") giro += PI / 2;
            }
        }
        // The test is on the final model name, so a "well" keeps scale 1 even when realista is
        // off, since its plain model is already "sfc_pozo". Other pieces vary from 0.9 to 1.15.
        const float escala = empieza(modelo, "sfc_") ? 1.0f : 0.9f + 0.25f * azar(x, y, 71);
        poner(t, p, modelo, static_cast<float>(x), static_cast<float>(y), giro, escala);
    }
    const motor::Valor npcs = mapa.obtener("npcs");
    // The list test sits in the loop condition, so a map without characters makes no passes.
    for (std::size_t i = 0; npcs.es_lista() && i < npcs.tam(); ++i) {
        const motor::Valor n = npcs.en(i);
        if (!n.es_dic()) continue;
        const int x = casilla_leida(n.real("x", 0.0)), y = casilla_leida(n.real("y", 0.0));
        // About 22 in 100 characters get a lamp if the draws are even. It stands two tiles off on
        // both axes, leaving the character's own tile free.
        if (azar(x, y, 13) < 0.22f) poner(t, p, "farol", static_cast<float>(x + 2), static_cast<float>(y + 2), 0.0f);
    }
}

// Furnishes a map that lists no ornaments: the first pass averages the paved tiles to place a
// fountain, the second scatters props over the paving.
void PlanoCiudad::_sin_adornos(const Terreno& t, Plano& p) {
    const int PISO = codigo(Casilla::PISO);
    // 64-bit sums, because adding the coordinates of a large map's tiles could overflow an int.
    std::int64_t sx = 0, sy = 0, n = 0;
    por_casilla(t, [&](int x, int y) {
        if (t.casilla(x, y) != PISO) return;
        sx += x;
        sy += y;
        ++n;
    });
    // Without paved tiles there is no middle to find, and the divisions below would be by zero.
    if (n == 0) return;
    const int cx = static_cast<int>(sx / n), cy = static_cast<int>(sy / n);
    poner(t, p, "fuente", static_cast<float>(cx), static_cast<float>(cy), 0.0f);
    por_casilla(t, [&](int x, int y) {
        if (t.casilla(x, y) != PISO) return;
        // Keeps a 5 × 5 square around the fountain clear: with cx = 20, x from 18 to 22 is
        // excluded when y is equally close.
        if (std::abs(x - cx) < 3 && std::abs(y - cy) < 3) return;
        // Requires all eight neighbours to be paved, so props keep a tile away from walls, houses
        // and the edge of the paving.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && t.casilla(x + dx, y + dy) != PISO) return;
        // A single draw settles both whether a prop stands here and which one, so a tile never
        // gets two. 0.02 falls in the second band and gives a stall, 0.05 in the fourth and gives
        // a crate, and 0.06 or more leaves the tile empty.
        const float hh = azar(x, y, 41), fx = static_cast<float>(x), fz = static_cast<float>(y);
        if (hh < 0.016f)
            poner(t, p, "farol", fx, fz, 0.0f);
        else if (hh < 0.03f)
            poner(t, p, "puesto", fx, fz, azar(x, y, 63) * 2 * PI);
        else if (hh < 0.046f)
            poner(t, p, "barril", fx, fz, azar(x, y, 71) * 2 * PI, 0.85f + 0.3f * azar(x, y, 83));
        else if (hh < 0.06f)
            poner(t, p, "cajon", fx, fz, azar(x, y, 97) * 2 * PI, 0.85f + 0.3f * azar(x, y, 29));
    });
}

}  // namespace velmora
