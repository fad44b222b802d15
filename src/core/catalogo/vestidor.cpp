/*
 * Turns the compact texts of a player's look into data for dressing a figure. The worn-equipment
 * text is split into one entry per slot, and a set code with its slot and sex then becomes the
 * stem of a piece file and a glow. Material names are sorted by prefix and described by where
 * their material comes from, with texture paths filled in only when Elenco reports that the
 * resource exists. Malformed numbers and unknown classes or families fall back to defaults, not
 * errors.
 */
#include "core/catalogo/vestidor.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor_sets.h"
#include "motor/base/cadenas.h"

namespace velmora {

namespace {

using namespace detalle_sets;

bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

using motor::partir;

// A whole text that is a decimal integer (an optional sign, then digits) and fits.
bool entero_valido(std::string_view s, int& v) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s[0] == '+') return false;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A text such as "12x" fails here after from_chars has already stored 12 in v, so callers
    // reset their value when this returns false.
    return ec == std::errc() && fin == s.data() + s.size();
}

// The index follows the order of the eq text, which the set table's columns need not share; it is
// not checked here, so the caller must keep it within 0..RANURAS - 1.
int columna_de(int eq_idx) {
    static constexpr std::array<int, Vestidor::RANURAS> COLUMNA = {
        VestidorSets::COL_CASCO, VestidorSets::COL_PECHO, VestidorSets::COL_PIERNAS, VestidorSets::COL_BRAZOS,
        VestidorSets::COL_PIES};
    return COLUMNA[static_cast<std::size_t>(eq_idx)];
}

constexpr bool es_familia(std::string_view f) {
    return f == "metal" || f == "cota" || f == "cuero" || f == "tela" || f == "oro";
}

}  // namespace

// Fall-back sources for codes that have no level or no rows in VestidorSets. The last number must
// not exceed the filled entries, since pieza_de_set limits its tier with it and an empty source
// would yield a stem such as "_casco". The "ar" row must stay: unknown classes use it without a
// null check.
const std::array<Vestidor::FondoSet, 7> Vestidor::SETS = {{
    {"kn", {CG2}, {}, {CG2}, 1},
    {"wl", {CH05}, {}, {CG2}, 1},
    {"sb", {CH24}, {}, {CH24}, 1},
    {"ar", {ERIKA, A3, A12, CH24, A8}, {ERIKA, A3, A11, A14, A8}, {ERIKA, ERIKA, CH24, CH24, ERIKA}, 5},
    {"mk", {A12}, {}, {CH24}, 1},
    {"wz", {CH39}, {}, {ARISSA}, 1},
    {"sm", {ARISSA}, {}, {ARISSA}, 1},
}};

// ---------------------------------------------------------------- base clothes

const Vestidor::Ropa& Vestidor::base_de(int clase) {
    return BASE[static_cast<std::size_t>(clase >= 1 && clase <= 7 ? clase - 1 : 0)];
}

std::vector<std::string_view> Vestidor::piezas_base(int clase) {
    std::vector<std::string_view> r;
    for (auto p : base_de(clase).piezas)
        if (!p.empty()) r.push_back(p);
    return r;
}

// ---------------------------------------------------------------- worn pieces

motor::Color WornPieceEntry::color_pieza() const {
    if (!tintada()) return motor::Color(1.0f, 1.0f, 1.0f, 1.0f);
    return motor::Color::desde_hex(color).value_or(motor::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// From "kn5|aa3300|7|1" come set kn5, colour aa3300, mejora 7 and excelente true. Fields missing
// at the end keep their defaults, and a mejora that is no integer becomes 0.
WornPieceEntry Vestidor::leer_pieza(std::string_view entrada) {
    WornPieceEntry p;
    if (entrada.empty()) return p;
    const auto campos = partir(entrada, '|');
    p.set = std::string(campos[0]);
    if (campos.size() > 1) p.color = std::string(campos[1]);
    if (campos.size() > 2 && !entero_valido(campos[2], p.mejora)) p.mejora = 0;
    if (campos.size() > 3) p.excelente = campos[3] == "1";
    return p;
}

std::array<WornPieceEntry, Vestidor::RANURAS> Vestidor::leer_eq(std::string_view eq) {
    std::array<WornPieceEntry, RANURAS> r;
    if (eq.empty()) return r;
    const auto entradas = partir(eq, ',');
    // The position alone decides the slot: entries beyond the last slot are ignored and missing
    // ones stay at their defaults.
    for (std::size_t i = 0; i < entradas.size() && i < r.size(); ++i) r[i] = leer_pieza(entradas[i]);
    return r;
}

std::array<WornPieceEntry, Vestidor::RANURAS> Vestidor::piezas_de(const motor::Valor& look) {
    return leer_eq(look.texto("eq"));
}

// ---------------------------------------------------------------- sets

int Vestidor::nivel_set(std::string_view codigo) {
    // Digits beyond what an int holds saturate.
    long long n = 0;
    // Digits are gathered wherever they stand, so "kn12" gives 12 and a code without digits 0.
    // Capping at each step also keeps n * 10 within a long long.
    for (char c : codigo)
        if (c >= '0' && c <= '9') n = std::min<long long>(n * 10 + (c - '0'), std::numeric_limits<int>::max());
    return static_cast<int>(n);
}

double Vestidor::brillo_de(int nivel) {
    if (nivel < 13) return 0.0;
    // Level 13 gives 0.06, 14 gives 0.09, and from 16 on the value stays at 0.15.
    return std::clamp(0.06 + 0.03 * (nivel - 13), 0.06, 0.15);
}

PieceSpec Vestidor::pieza_de_set(int eq_idx, std::string_view codigo, bool mujer) {
    PieceSpec r;
    const int nivel = nivel_set(codigo);
    r.brillo = brillo_de(nivel);
    if (eq_idx < 0 || eq_idx >= RANURAS) return r;
    const std::string_view ranura = RANURA_EQ[static_cast<std::size_t>(eq_idx)];
    const std::string_view clase = codigo.substr(0, 2);
    if (clase == "lt") return r;
    if (nivel >= 1) {
        if (const auto* filas = VestidorSets::filas(clase, mujer ? "m" : "h")) {
            // Levels above NIVEL_ARTE_MAX reuse the last art row. An empty cell leaves the stem
            // empty, and the return below keeps SETS from filling it in.
            const auto& fila = (*filas)[static_cast<std::size_t>(std::min(nivel, NIVEL_ARTE_MAX) - 1)];
            const std::string_view fuente = fila[static_cast<std::size_t>(columna_de(eq_idx))];
            if (!fuente.empty()) r.tallo = std::string(fuente) + "_" + std::string(ranura);
            return r;
        }
    }
    const FondoSet* fondo = nullptr;
    for (const FondoSet& f : SETS)
        if (f.clase == clase) fondo = &f;
    if (!fondo)
        for (const FondoSet& f : SETS)
            if (f.clase == "ar") fondo = &f;
    // Three levels share a tier: 1 to 3 give 0, 4 to 6 give 1, and 13 or more give 4. The outer
    // clamp then cuts this to the class's own tiers, so level 8 gives tier 2 for "ar" but 0 for
    // "kn".
    const int tier = std::clamp(std::clamp((nivel - 1) / 3, 0, 4), 0, fondo->tiers - 1);
    std::string_view fuente;
    if (ranura == "casco")
        fuente = fondo->c[static_cast<std::size_t>(tier)];
    else if (mujer && !fondo->pf[static_cast<std::size_t>(tier)].empty())
        fuente = fondo->pf[static_cast<std::size_t>(tier)];
    else
        fuente = fondo->p[static_cast<std::size_t>(tier)];
    r.tallo = std::string(fuente) + "_" + std::string(ranura);
    return r;
}

std::string Vestidor::hombreras_de(std::string_view) { return {}; }

// ---------------------------------------------------------------- materials

std::string_view Vestidor::tipo_de(std::string_view nombre) {
    // These two prefixes must be tested before the plain "pz_" below, which would otherwise claim
    // them as clothes.
    if (empieza(nombre, "pz_src") || empieza(nombre, "pz_sfm")) return "src";
    if (empieza(nombre, "tinta_")) return "tinta";
    if (empieza(nombre, "piel")) return "piel";
    if (empieza(nombre, "pelo") || empieza(nombre, "cejas")) return "pelo";
    if (empieza(nombre, "ojos")) return "ojos";
    if (empieza(nombre, "pz_")) return "ropa";
    return "fijo";
}

std::string_view Vestidor::sin_sufijo(std::string_view nombre) {
    // "tela.001" becomes "tela", while "tela.a", "tela." and ".001" stay whole; only the last
    // suffix is cut.
    const std::size_t punto = nombre.rfind('.');
    if (punto == std::string_view::npos || punto == 0) return nombre;
    std::string_view resto = nombre.substr(punto + 1);
    if (!resto.empty() && (resto[0] == '-' || resto[0] == '+')) resto.remove_prefix(1);
    if (resto.empty() || !std::all_of(resto.begin(), resto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return nombre;
    return nombre.substr(0, punto);
}

int Vestidor::buscar_en_libreria(std::span<const std::string> nombres, std::string_view buscado) {
    // Exact names are tried over the whole list first, so "pz_tela" finds its own entry even when
    // "pz_tela_2" comes earlier.
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (nombres[i] == buscado) return static_cast<int>(i);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const std::string& n = nombres[i];
        if (n.empty()) continue;  // an unnamed material matches no name
        if (empieza(n, buscado) || empieza(buscado, n)) return static_cast<int>(i);
    }
    const std::string_view base = sin_sufijo(buscado);
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (sin_sufijo(nombres[i]) == base) return static_cast<int>(i);
    return -1;
}

DescripcionMaterial Vestidor::material(std::string_view nombre) {
    DescripcionMaterial d;
    const std::string_view tipo = tipo_de(nombre);
    if (tipo == "src") {
        const auto campos = partir(nombre, '|');
        d.clave = std::string(nombre);
        if (empieza(nombre, "pz_sfm")) {
            d.origen = DescripcionMaterial::Origen::LIBRERIA;
            if (campos.size() > 1) d.conjunto = std::string(campos[1]);
            if (campos.size() > 2) d.nombre = std::string(campos[2]);
        } else {
            d.origen = DescripcionMaterial::Origen::MODELO;
            if (campos.size() > 1) d.modelo = std::string(campos[1]);
            if (campos.size() > 2 && !entero_valido(campos[2], d.superficie)) d.superficie = 0;
            d.superficie = std::max(d.superficie, 0);
        }
        return d;
    }
    if (const std::size_t arroba = nombre.find('@'); arroba != std::string_view::npos) {
        d.origen = DescripcionMaterial::Origen::COMPARTIDO;
        d.clave = d.nombre = std::string(nombre);
        std::string_view tex = nombre.substr(arroba + 1);
        tex = tex.substr(0, tex.find('@'));
        for (std::string_view t : {tex, sin_sufijo(tex)}) {
            std::string ruta = std::string(CARPETA_TEXTURAS) + std::string(t) + ".png";
            if (!t.empty() && Elenco::existe_recurso(ruta)) {
                d.textura = ruta;
                break;
            }
        }
        return d;
    }
    if (tipo != "ropa") return d;  // the surface's own material
    // The prefix "pz_" is certain here, since only such names are of type ropa, so "pz_cuero.003"
    // gives cuero and an unknown family becomes tela.
    std::string_view familia = nombre.substr(3);
    familia = familia.substr(0, familia.find('.'));
    if (!es_familia(familia)) familia = "tela";
    d.origen = DescripcionMaterial::Origen::GENERICO;
    d.familia = d.clave = std::string(familia);
    d.nombre = "pz_" + d.familia;
    d.escala_normal = (familia == "metal" || familia == "cota") ? 1.4 : 1.0;
    auto textura = [&](std::string_view sufijo) {
        std::string ruta = std::string(CARPETA_TEXTURAS) + d.familia + std::string(sufijo) + ".jpg";
        return Elenco::existe_recurso(ruta) ? ruta : std::string();
    };
    // A missing file leaves its path empty; the other two are still looked up.
    d.textura_color = textura("_c");
    d.textura_normal = textura("_n");
    d.textura_orm = textura("_orm");
    return d;
}

std::string Vestidor::ruta_ojos(std::string_view cual) {
    if (cual.empty()) return {};
    std::string ruta = std::string(CARPETA_TEXTURAS) + "ojos_" + std::string(cual) + ".png";
    return Elenco::existe_recurso(ruta) ? ruta : std::string();
}

}  // namespace velmora
