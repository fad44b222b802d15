/*
 * Looks up map themes and looks in constant tables and turns them into colours the world can use.
 * The work runs in two steps: tema builds a record of texts from a theme row and an optional look,
 * and colores converts such a record to linear colours, starting from the "meadow" values. Tables
 * of member pointers link each key to its field in both structs, so the same key list drives
 * building, reading and lookup. Nothing here changes after its first use, so calls can come in any
 * order.
 */
#include "world/entorno/temas.h"

#include "motor/base/log.h"

namespace velmora {

using motor::Color;
using motor::Valor;

// Row 0 has to stay "meadow": fila falls back to it by position, and colores_base reads it for the
// default colours. The values are positional and nearly all of one pointer type, so two swapped
// columns would still compile.
const std::array<FilaTema, 11> Temas::TEMAS = {{
    // nombre, pasto_a, pasto_b, seco, camino, piso, roca, agua,
    // cielo_alto, cielo_bajo, niebla, sol, sol_angulo, ambiente, bajo_agua
    {"meadow", "#55763f", "#6d8f4e", "#9a8f63", "#8f7c5e", "#aaa496", "#82837f", "#2c6d8f", "#4a7cae", "#b4c8d8", "#b4c8d8", "#fff0cf", 48.0f, -130.0f, "#9ba3aa", false},
    {"snow", "#dfe9f2", "#f2f7fb", "#b8c6d6", "#c9d2dc", "#d8dee6", "#7f8998", "#4f93bd", "#5d86b8", "#cfe0ee", "#cfe0ee", "#eaf2ff", 34.0f, -118.0f, "#8ca6cc", false},
    {"dungeon", "#3c3a46", "#4a4753", "#565263", "#5b5568", "#4f4b5c", "#2f2d38", "#2c4a5e", "#14121c", "#241f33", "#241f33", "#9fb0e0", 58.0f, -150.0f, "#4a4670", false},
    {"sea", "#3f7466", "#548a79", "#9a8f70", "#a39776", "#8ea29e", "#4f6b74", "#1a6f8f", "#4fa3bb", "#62b4c4", "#62b4c4", "#c8f2ff", 72.0f, -140.0f, "#4d98ad", true},
    {"tower", "#5a5470", "#6b6580", "#7c7492", "#8c84a4", "#9a92b2", "#4a4460", "#5a4fa0", "#241d44", "#6a5aa0", "#6a5aa0", "#e0d6ff", 40.0f, -160.0f, "#5f52a0", false},
    {"desert", "#d9b675", "#e8cd93", "#c49c5e", "#c9a468", "#ddc9a4", "#a8814f", "#3f9fc0", "#3f8fd8", "#f0dcb4", "#f0dcb4", "#fff0c8", 62.0f, -125.0f, "#c6ae90", false},
    {"sky", "#7fc6a8", "#a3ddc2", "#cfe4d6", "#dfe8ee", "#eaf1f6", "#9fb4c4", "#63c4e0", "#4aa6e8", "#dff2ff", "#dff2ff", "#fffaea", 50.0f, -135.0f, "#9fcae8", false},
    {"volcano", "#4a3330", "#5d3f38", "#7a4a38", "#6b453a", "#584340", "#332527", "#d4541f", "#3a1418", "#8f3a20", "#8f3a20", "#ffb877", 36.0f, -145.0f, "#8a4438", false},
    {"frozen", "#b8d4e6", "#d6e9f4", "#96b4cc", "#a8c0d4", "#c4d6e4", "#5f7a92", "#3f8fc4", "#2f5f96", "#aacce4", "#aacce4", "#e4f0ff", 28.0f, -112.0f, "#7396bc", false},
    {"void", "#2e2a44", "#3c3658", "#4c446e", "#5a5080", "#4a4370", "#211d33", "#6a3fb0", "#0c0a18", "#2a1f4a", "#2a1f4a", "#c0a8ff", 44.0f, -168.0f, "#4a3d80", false},
    {"arena", "#9a8f78", "#b0a48c", "#c2b69c", "#c6b896", "#cfc4ac", "#7a7060", "#3f8fb0", "#3a70b0", "#c8d8e8", "#c8d8e8", "#fff0d8", 55.0f, -130.0f, "#93a8c4", false},
}};

const std::array<MiradaTema, 3> Temas::MIRADAS = {{
    // nombre, cielo_alto, cielo_bajo, niebla, sol, ambiente, pasto_a, pasto_b
    {"dawn", "#d4763f", "#ffd9a8", "#ffd9a8", "#ffcf94", "#c08a70", "#8fa86a", "#b3c486"},
    {"astral", "#1a1040", "#4a2f86", "#4a2f86", "#b49cff", "#544098", nullptr, nullptr},
    {"eternal", "#3a2a10", "#c9a44f", "#c9a44f", "#ffe6a8", "#9a8352", nullptr, nullptr},
}};

namespace {

// The colour keys of a row, in the row's order, with where each is stored.
struct ClaveColor {
    const char* clave;
    const char* FilaTema::*en_fila;
    // Together with en_fila this pairs the text in the row with its converted colour, so a loop
    // over the table can copy one to the other without naming the fields.
    Color ThemeColours::*en_colores;
};

// The order here is the order in which tema writes the keys. "ambiente" must stay in the list,
// because tema writes the sun's angles just before it.
constexpr ClaveColor CLAVES_COLOR[] = {
    {"pasto_a", &FilaTema::pasto_a, &ThemeColours::pasto_a},
    {"pasto_b", &FilaTema::pasto_b, &ThemeColours::pasto_b},
    {"seco", &FilaTema::seco, &ThemeColours::seco},
    {"camino", &FilaTema::camino, &ThemeColours::camino},
    {"piso", &FilaTema::piso, &ThemeColours::piso},
    {"roca", &FilaTema::roca, &ThemeColours::roca},
    {"agua", &FilaTema::agua, &ThemeColours::agua},
    {"cielo_alto", &FilaTema::cielo_alto, &ThemeColours::cielo_alto},
    {"cielo_bajo", &FilaTema::cielo_bajo, &ThemeColours::cielo_bajo},
    {"niebla", &FilaTema::niebla, &ThemeColours::niebla},
    {"sol", &FilaTema::sol, &ThemeColours::sol},
    {"ambiente", &FilaTema::ambiente, &ThemeColours::ambiente},
};

// The keys a look may replace.
struct ClaveMirada {
    const char* clave;
    const char* MiradaTema::*en_mirada;
};

// Each of these keys is also in CLAVES_COLOR, so a look replaces a value the theme has already
// written and adds no new key.
constexpr ClaveMirada CLAVES_MIRADA[] = {
    {"cielo_alto", &MiradaTema::cielo_alto}, {"cielo_bajo", &MiradaTema::cielo_bajo},
    {"niebla", &MiradaTema::niebla},         {"sol", &MiradaTema::sol},
    {"ambiente", &MiradaTema::ambiente},     {"pasto_a", &MiradaTema::pasto_a},
    {"pasto_b", &MiradaTema::pasto_b},
};

const ClaveColor* clave_color(std::string_view clave) {
    for (const ClaveColor& c : CLAVES_COLOR) {
        if (clave == c.clave) return &c;
    }
    return nullptr;
}

// A hexadecimal colour text as a linear colour; nothing (logged) when it does not parse.
std::optional<Color> lineal(std::string_view clave, const std::string& hex) {
    std::optional<Color> c = Color::desde_hex(hex);
    if (!c) {
        // The key is a string_view, which need not end in a zero, so its length is passed along
        // with the pointer.
        motor::avisar(motor::fmt("[temas] color no válido en '%.*s': \"%s\"", static_cast<int>(clave.size()),
                                 clave.data(), hex.c_str()));
        return std::nullopt;
    }
    return c->a_lineal();
}

// The "meadow" colours, the starting point of every ThemeColours.
const ThemeColours& colores_base() {
    // Built on the first call and shared afterwards; colores works on a copy, so the base keeps
    // its values.
    static const ThemeColours base = [] {
        ThemeColours t;
        const FilaTema& f = Temas::TEMAS[0];
        for (const ClaveColor& c : CLAVES_COLOR) {
            // A text that does not parse would become a default Color here without a log line, so
            // the texts of the first row must be valid.
            t.*(c.en_colores) = Color::desde_hex(f.*(c.en_fila)).value_or(Color()).a_lineal();
        }
        t.sol_angulo = {f.sol_elevacion, f.sol_rumbo};
        t.bajo_agua = f.bajo_agua;
        return t;
    }();
    return base;
}

}  // namespace

// Typed keys are tried first and always give a colour, even when the row lacked them. The pointer
// leads into this object: it must not outlive it, and one to an extra colour is lost if
// otros_colores grows.
const motor::Color* ThemeColours::color(std::string_view clave) const {
    if (const ClaveColor* c = clave_color(clave)) return &(this->*(c->en_colores));
    for (const auto& [k, v] : otros_colores) {
        if (k == clave) return &v;
    }
    return nullptr;
}

bool Temas::existe(std::string_view nombre) {
    for (const FilaTema& f : TEMAS) {
        if (nombre == f.nombre) return true;
    }
    return false;
}

const FilaTema& Temas::fila(std::string_view nombre) {
    for (const FilaTema& f : TEMAS) {
        if (nombre == f.nombre) return f;
    }
    return TEMAS[0];
}

const MiradaTema* Temas::mirada(std::string_view nombre) {
    for (const MiradaTema& m : MIRADAS) {
        if (nombre == m.nombre) return &m;
    }
    return nullptr;
}

Valor Temas::tema(std::string_view nombre, std::string_view mirada_nombre) {
    const FilaTema& f = fila(nombre);
    Valor t = Valor::nuevo_dic();
    for (const ClaveColor& c : CLAVES_COLOR) {
        // The angles have no entry in the colour table, so they are slipped in at this point to
        // keep the key order; "snow" gives [34, -118].
        if (std::string_view(c.clave) == "ambiente") {
            t.poner("sol_angulo", Valor::lista_de({static_cast<double>(f.sol_elevacion),
                                                   static_cast<double>(f.sol_rumbo)}));
        }
        t.poner(c.clave, f.*(c.en_fila));
    }
    if (f.bajo_agua) t.poner("bajo_agua", true);

    if (!mirada_nombre.empty()) {
        if (const MiradaTema* m = mirada(mirada_nombre)) {
            for (const ClaveMirada& c : CLAVES_MIRADA) {
                // A null entry leaves the theme's text. For "snow" with "dawn", pasto_a goes from
                // "#dfe9f2" to "#8fa86a"; with "astral" it stays "#dfe9f2".
                if (const char* v = m->*(c.en_mirada)) t.poner(c.clave, v);
            }
        }
    }
    return t;
}

ThemeColours Temas::colores(const Valor& t) {
    // Starting from a full copy means that missing keys need no handling; a value that is not a
    // record gives plain "meadow".
    ThemeColours r = colores_base();
    const motor::Dic* d = t.como_dic();
    if (!d) return r;
    for (const auto& [clave, v] : *d) {
        const bool es_hex = v.es_texto() && !v.texto_ref().empty() && v.texto_ref().front() == '#';
        if (const ClaveColor* c = clave_color(clave)) {
            if (es_hex) {
                if (auto col = lineal(clave, v.texto_ref())) r.*(c->en_colores) = *col;
            } else {
                // The typed colour keeps its "meadow" value and the odd value is kept in otros. A
                // "#" text that fails to parse is logged and not kept.
                r.otros.poner(clave, v);
            }
        } else if (clave == "sol_angulo") {
            // Elements after the second are ignored. A shorter list, or one whose first two are
            // not numbers, goes whole to otros and the angles stay at 48 and -130.
            if (v.es_lista() && v.tam() >= 2 && v.en(0).es_numero() && v.en(1).es_numero()) {
                r.sol_angulo = {static_cast<float>(v.en(0).a_real()), static_cast<float>(v.en(1).a_real())};
            } else {
                r.otros.poner(clave, v);
            }
        } else if (clave == "bajo_agua") {
            r.bajo_agua = v.a_logico(false);
        } else if (es_hex) {
            if (auto col = lineal(clave, v.texto_ref())) r.otros_colores.emplace_back(clave, *col);
        } else {
            r.otros.poner(clave, v);
        }
    }
    return r;
}

}  // namespace velmora
