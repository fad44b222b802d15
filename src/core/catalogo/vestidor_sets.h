// VestidorSets: the armour-set table. Each level 1 to 15 of each set class has
// its own art for the five armour slots of a base body, and the female body
// wears other art than the male one at many levels. A row holds five sources
// (chest, arms, legs, feet, helmet); the piece stem is the source, "_" and the
// slot name. A source is an "sf_" art name or the stem of a whole character
// model without its "pj_" prefix.
//
// The table is written below as one main source per class, sex and level;
// chest, arms and legs always wear it, and the feet and helmet follow from it
// by the two rules further down, so every row is made the same way.
#pragma once
#include <array>
#include <string_view>

#include "core/catalogo/elenco.h"

namespace velmora {

namespace detalle_sets {

// The stem of a whole model as a piece source.
constexpr std::string_view de_modelo(std::string_view modelo) { return modelo.substr(3); }

inline constexpr std::string_view A1 = de_modelo(cuerpos::PALADIN);
inline constexpr std::string_view A2 = de_modelo(cuerpos::ACORAZADO);
inline constexpr std::string_view A3 = de_modelo(cuerpos::CRUZADO);
inline constexpr std::string_view A4 = de_modelo(cuerpos::COMANDANTE);
inline constexpr std::string_view A5 = de_modelo(cuerpos::BRUJA);
inline constexpr std::string_view A6 = de_modelo(cuerpos::GUARDIANA);
inline constexpr std::string_view A8 = de_modelo(cuerpos::CORSARIA);
inline constexpr std::string_view A9 = de_modelo(cuerpos::RASTREADOR);
inline constexpr std::string_view A10 = de_modelo(cuerpos::VANGUARDIA);
inline constexpr std::string_view A11 = de_modelo(cuerpos::ESPADACHINA);
inline constexpr std::string_view A12 = de_modelo(cuerpos::MONJE);
inline constexpr std::string_view A13 = de_modelo(cuerpos::CABALLERO_NEGRO);
inline constexpr std::string_view A14 = de_modelo(cuerpos::AMAZONA);

inline constexpr std::string_view CG1 = "castle_guard_01", CG2 = "castle_guard_02", CH05 = "ch05", CH24 = "ch24",
                                  CH39 = "ch39", CH40 = "ch40", ARISSA = "arissa", ERIKA = "erika_archer";
inline constexpr std::string_view CAMPESINO = "sf_campesino", ESCAMAS = "sf_escamas", VIKINGO = "sf_vikingo",
                                  HOSPITALARIO = "sf_hospitalario", GLADIADOR = "sf_gladiador", PESADA = "sf_pesada",
                                  PLACAS = "sf_placas", MALDITO = "sf_maldito", BOSQUE = "sf_bosque", XENA = "sf_xena",
                                  CUERO = "sf_cuero", SOMBRIO = "sf_sombrio", BERSERKER = "sf_berserker",
                                  SECTARIO = "sf_sectario", HECHICERO = "sf_hechicero";

// Main sources that wear a helmet of their own; every other main source goes bare-headed.
inline constexpr std::array<std::string_view, 17> CON_CASCO = {
    CG1, CG2, CH24, ARISSA, ERIKA, A1, BERSERKER, CAMPESINO, ESCAMAS, GLADIADOR, HOSPITALARIO,
    MALDITO, PESADA, PLACAS, SECTARIO, SOMBRIO, VIKINGO};
inline constexpr std::array<std::string_view, 19> SIN_CASCO = {
    CH05, CH39, CH40, A2, A3, A4, A5, A6, A8, A9, A10, A11, A12, A13, A14, BOSQUE, CUERO, HECHICERO, XENA};

constexpr std::string_view pies_de(std::string_view s) {
    if (s == CAMPESINO || s == VIKINGO || s == BOSQUE || s == A9) return CUERO;
    if (s == A13) return MALDITO;
    if (s == XENA) return ESCAMAS;
    return s;
}

constexpr std::string_view casco_de(std::string_view s) {
    for (auto c : CON_CASCO)
        if (c == s) return s;
    return {};
}

constexpr bool conocida(std::string_view s) {
    for (auto c : CON_CASCO)
        if (c == s) return true;
    for (auto c : SIN_CASCO)
        if (c == s) return true;
    return false;
}

using Principales = std::array<std::string_view, 15>;

// A row: chest, arms, legs, feet, helmet.
using Fila = std::array<std::string_view, 5>;
using Filas = std::array<Fila, 15>;
struct Entrada {
    std::string_view clase;  // set class
    std::string_view sexo;   // "h" male body, "m" female body
    Filas filas;             // row i for set level i + 1
};

// The row made from a main source.
constexpr Fila fila_de(std::string_view principal) {
    return {principal, principal, principal, pies_de(principal), casco_de(principal)};
}

struct Grilla {
    std::string_view clase, sexo;
    Principales p;
};
// Main sources by class, sex and level 1 to 15.
inline constexpr std::array<Grilla, 14> PRINCIPALES = {{
    {"kn", "h", {CG2, CAMPESINO, CG1, ESCAMAS, VIKINGO, CH05, A4, HOSPITALARIO, GLADIADOR, PESADA, A13, PLACAS, A2, MALDITO, A1}},
    {"kn", "m", {CG2, CAMPESINO, BOSQUE, ESCAMAS, A10, VIKINGO, XENA, A14, HOSPITALARIO, PESADA, A6, PLACAS, A2, MALDITO, A1}},
    {"wl", "h", {CAMPESINO, CG1, CG2, VIKINGO, CH05, ESCAMAS, HOSPITALARIO, GLADIADOR, A4, A13, PLACAS, PESADA, MALDITO, A1, A2}},
    {"wl", "m", {CAMPESINO, BOSQUE, CG2, A10, VIKINGO, ESCAMAS, A14, HOSPITALARIO, XENA, A6, PLACAS, PESADA, MALDITO, A1, A2}},
    {"sb", "h", {CG1, CG2, CAMPESINO, CH05, ESCAMAS, VIKINGO, GLADIADOR, A4, HOSPITALARIO, PLACAS, PESADA, A13, A1, A2, MALDITO}},
    {"sb", "m", {BOSQUE, CG2, CAMPESINO, VIKINGO, ESCAMAS, A10, HOSPITALARIO, XENA, A14, PLACAS, PESADA, A6, A1, A2, MALDITO}},
    {"ar", "h", {A9, CAMPESINO, A12, CUERO, CH24, GLADIADOR, A3, SOMBRIO, BERSERKER, VIKINGO, ESCAMAS, A4, A13, MALDITO, A2}},
    {"ar", "m", {A9, CAMPESINO, ERIKA, CUERO, BOSQUE, A11, GLADIADOR, A3, SOMBRIO, XENA, A14, A8, ESCAMAS, A6, MALDITO}},
    {"mk", "h", {CAMPESINO, A12, A9, CH24, GLADIADOR, CUERO, SOMBRIO, BERSERKER, A3, ESCAMAS, A4, VIKINGO, MALDITO, A2, A13}},
    {"mk", "m", {CAMPESINO, ERIKA, A9, BOSQUE, A11, CUERO, A3, SOMBRIO, GLADIADOR, A14, A8, XENA, A6, MALDITO, ESCAMAS}},
    {"wz", "h", {CH39, CAMPESINO, SECTARIO, A12, CUERO, CH40, HECHICERO, A3, SOMBRIO, A9, A13, ESCAMAS, A2, MALDITO, A1}},
    {"wz", "m", {CH39, CAMPESINO, ARISSA, SECTARIO, CUERO, A5, HECHICERO, CH40, SOMBRIO, BOSQUE, A8, A6, XENA, MALDITO, A1}},
    {"sm", "h", {CAMPESINO, SECTARIO, CH39, CUERO, CH40, A12, A3, SOMBRIO, HECHICERO, A13, ESCAMAS, A9, MALDITO, A1, A2}},
    {"sm", "m", {CAMPESINO, ARISSA, CH39, CUERO, A5, SECTARIO, CH40, SOMBRIO, HECHICERO, A8, A6, BOSQUE, MALDITO, A1, XENA}},
}};

constexpr bool fuentes_conocidas() {
    for (const Grilla& g : PRINCIPALES)
        for (auto s : g.p)
            if (s.empty() || !conocida(s)) return false;
    return true;
}
static_assert(fuentes_conocidas(), "every main source is listed with or without a helmet");

constexpr std::array<Entrada, 14> hacer_combos() {
    std::array<Entrada, 14> r{};
    for (std::size_t i = 0; i < PRINCIPALES.size(); ++i) {
        r[i].clase = PRINCIPALES[i].clase;
        r[i].sexo = PRINCIPALES[i].sexo;
        for (std::size_t j = 0; j < PRINCIPALES[i].p.size(); ++j) r[i].filas[j] = fila_de(PRINCIPALES[i].p[j]);
    }
    return r;
}

}  // namespace detalle_sets

class VestidorSets {
public:
    static constexpr int NIVELES = 15;
    // Column of each armour slot in a row.
    static constexpr int COL_PECHO = 0, COL_BRAZOS = 1, COL_PIERNAS = 2, COL_PIES = 3, COL_CASCO = 4;

    using Fila = detalle_sets::Fila;
    using Filas = detalle_sets::Filas;
    using Entrada = detalle_sets::Entrada;

    // Set class -> sex -> 15 rows of (chest, arms, legs, feet, helmet).
    static constexpr std::array<Entrada, 14> COMBOS = detalle_sets::hacer_combos();

    // The rows of a set class and sex ("h" or "m"), or nullptr when the table has none.
    static constexpr const Filas* filas(std::string_view clase, std::string_view sexo) {
        for (const Entrada& e : COMBOS)
            if (e.clase == clase && e.sexo == sexo) return &e.filas;
        return nullptr;
    }
};

}  // namespace velmora
