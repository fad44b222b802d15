// Temas: the map themes. Two constant tables, the themes (TEMAS) and the
// looks that override some of a theme's keys (MIRADAS), and two operations:
// `tema` gives a theme row with its look applied, colours still as sRGB
// hexadecimal texts, and `colores` turns such a row into linear colours
// (ThemeColours), which the terrain, the minimap and the sky take once per
// map load. A theme name the table lacks is served as "meadow".
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/color.h"
#include "motor/base/valor.h"

namespace velmora {

// One theme as stored: colours are sRGB "#rrggbb" texts.
struct FilaTema {
    const char* nombre;
    const char* pasto_a;
    const char* pasto_b;
    const char* seco;
    const char* camino;
    const char* piso;
    const char* roca;
    const char* agua;
    const char* cielo_alto;
    const char* cielo_bajo;
    const char* niebla;
    const char* sol;
    float sol_elevacion;  // degrees
    float sol_rumbo;      // degrees
    const char* ambiente;
    bool bajo_agua;       // the map lies under water (only "sea")
};

// A look: the keys it replaces in any theme (nullptr leaves the theme's value).
struct MiradaTema {
    const char* nombre;
    const char* cielo_alto;
    const char* cielo_bajo;
    const char* niebla;
    const char* sol;
    const char* ambiente;
    const char* pasto_a;
    const char* pasto_b;
};

// The colours and light of a map's theme with its look applied, linear.
struct ThemeColours {
    motor::Color pasto_a, pasto_b;  // the two ends of the grass mix
    motor::Color seco;              // dry ground, beach sand, path tint, shore bed
    motor::Color camino;            // path tiles
    motor::Color piso;              // paved tiles
    motor::Color roca;              // slopes, paved tone, deep bed
    motor::Color agua;
    motor::Color cielo_alto, cielo_bajo, niebla;
    motor::Color sol;
    glm::vec2 sol_angulo{0.0f, 0.0f};  // [elevation, heading] in degrees
    motor::Color ambiente;
    bool bajo_agua = false;

    // Keys of the row beyond the ones above: "#" texts as linear colours,
    // every other value copied unchanged (null when there is none).
    std::vector<std::pair<std::string, motor::Color>> otros_colores;
    motor::Valor otros;

    // The colour under a key of the row (typed or extra), nullptr when none.
    const motor::Color* color(std::string_view clave) const;
};

class Temas {
public:
    static const std::array<FilaTema, 11> TEMAS;
    static const std::array<MiradaTema, 3> MIRADAS;
    static constexpr std::string_view POR_DEFECTO = "meadow";

    // The row of `nombre` (of "meadow" when TEMAS lacks it) as a new record,
    // with the keys of the look `mirada` (when it is one of MIRADAS) in place
    // of the theme's. Keys in order: pasto_a, pasto_b, seco, camino, piso,
    // roca, agua, cielo_alto, cielo_bajo, niebla, sol, sol_angulo (a list of
    // two reals), ambiente, and bajo_agua (true) only for the underwater theme.
    static motor::Valor tema(std::string_view nombre, std::string_view mirada = "");

    // A new ThemeColours from a row: "#" texts become linear colours (alpha 1
    // unless the text carries one). A key the row lacks, or a colour text that
    // does not parse (logged), keeps the value of "meadow".
    static ThemeColours colores(const motor::Valor& t);

    static bool existe(std::string_view nombre);
    // The stored row that `nombre` is served with.
    static const FilaTema& fila(std::string_view nombre);
    static const MiradaTema* mirada(std::string_view nombre);
};

}  // namespace velmora
