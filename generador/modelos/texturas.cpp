// Family "texturas": the texture sets of the material recipes and of every
// ground layer (textures/<set>_c.png colour, _n.png normal map, _arm.png
// occlusion, roughness and metalness), tileable, made from the engine's
// noise; textures/ganancias.json with each set's gain (brings its mean
// brightness to a common level); the modular bodies' generic cloth textures
// (models/persona/tex/<family>_c/_n/_orm.jpg), eye textures and skin marks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/catalogo/aspecto.h"
#include "generador/familia.h"
#include "generador/modelos/color.h"
#include "generador/modelos/comun.h"
#include "motor/base/log.h"
#include "motor/base/ruido.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/salida_imagen.h"

namespace gen::modelos {

namespace {

// Side in pixels of the colour, normal and arm pictures that hacer makes, so one set needs 65536
// samples. The neighbour lookup in hacer wraps with this same constant. Eyes (64) and skin marks
// (128) carry their own sizes.
constexpr int LADO = 256;
constexpr float PI = 3.14159265f;

// A new value needs its own case in muestra; without one, the recipes using it fall through to a
// flat mid-grey sample.
enum class Patron { RUIDO, VETAS, LADRILLO, TABLAS, BALDOSAS, TEJAS, TEJIDO, MALLA, GRIETAS, CEPILLADO };

// The table below fills these fields by position, and trailing ones left out keep their defaults.
// Inserting a field in the middle would shift the numbers of the existing rows into the wrong
// members.
struct Receta {
    Patron patron;
    const char* c1;
    const char* c2;
    float escala = 4.0f;        // features across the tile
    float aspereza = 0.8f;
    float metal = 0.0f;
    // Scales the slopes of the normal map and nothing else: heights, colour and occlusion stay the
    // same whatever its value.
    float relieve = 1.0f;
    // Takes effect with GRIETAS alone, since that pattern is the one that fills Muestra::grieta;
    // elsewhere the blend factor stays 0. A null pointer means no second colour in the cracks.
    const char* brillo = nullptr;  // colour of the cracks (lava)
};

// Texture sets of the material recipes and of the ground layers of every theme.
const std::map<std::string, Receta>& recetas() {
    // Being an ordered map, it gives hacer_texturas a stable order of names, so ganancias.json
    // comes out with its entries in the same order on each run. The name also seeds the noise, so
    // renaming a set changes its picture.
    static const std::map<std::string, Receta> t = {
        {"piel", {Patron::RUIDO, "#e6c6ae", "#d4ac92", 12, 0.6f}},
        {"pelo", {Patron::VETAS, "#c0b0a0", "#8a7868", 24, 0.5f}},
        {"grass_ground", {Patron::RUIDO, "#4a7a2a", "#6e9a3a", 10, 0.95f}},
        {"rock_wall_10", {Patron::GRIETAS, "#7a7670", "#54504a", 4, 0.9f}},
        {"bark_brown_02", {Patron::VETAS, "#5a3a22", "#3a2414", 8, 0.9f, 0.0f, 1.4f}},
        {"medieval_wood", {Patron::TABLAS, "#8a6238", "#6a4828", 4, 0.8f}},
        {"dark_wooden_planks", {Patron::TABLAS, "#4a3420", "#32220f", 6, 0.85f}},
        {"medieval_blocks_05", {Patron::LADRILLO, "#8a8680", "#6a6660", 3, 0.92f}},
        {"castle_brick_broken_06", {Patron::LADRILLO, "#8a4a36", "#6a3426", 6, 0.93f}},
        {"clay_roof_tiles_02", {Patron::TEJAS, "#a8523a", "#7a3a28", 6, 0.86f}},
        {"lino", {Patron::TEJIDO, "#e0d8c8", "#c8bca8", 24, 0.94f}},
        {"lona", {Patron::TEJIDO, "#c8bca0", "#a89c80", 16, 0.92f}},
        {"arpillera", {Patron::TEJIDO, "#9a7a50", "#7a5a38", 10, 0.96f}},
        {"cuero", {Patron::RUIDO, "#7a5236", "#5a3a24", 16, 0.78f}},
        {"cuero_gastado", {Patron::GRIETAS, "#8a6a4a", "#6a4a32", 10, 0.84f}},
        {"acero", {Patron::CEPILLADO, "#a8acb4", "#8a8e96", 8, 0.42f, 1.0f}},
        {"acero_pulido", {Patron::CEPILLADO, "#d0d4dc", "#b8bcc4", 12, 0.22f, 1.0f, 0.5f}},
        {"acero_gastado", {Patron::RUIDO, "#7a7c80", "#6a4a34", 6, 0.62f, 1.0f}},
        {"laton", {Patron::CEPILLADO, "#c8a050", "#a88038", 8, 0.34f, 1.0f}},
        {"malla", {Patron::MALLA, "#a0a4aa", "#50545a", 16, 0.46f, 1.0f, 2.0f}},
        {"stony_dirt_path", {Patron::BALDOSAS, "#8a7456", "#6a5a44", 10, 0.95f}},
        {"cobblestone_05", {Patron::BALDOSAS, "#8a8882", "#5a5852", 6, 0.9f, 0.0f, 1.4f}},
        {"nieve", {Patron::RUIDO, "#eef4fa", "#d4e0ee", 6, 0.7f, 0.0f, 0.5f}},
        {"snow_02", {Patron::RUIDO, "#e4ecf4", "#c4d0de", 10, 0.75f}},
        {"slate_floor", {Patron::LADRILLO, "#4a4e56", "#3a3e44", 4, 0.85f}},
        {"brown_mud_rocks_01", {Patron::BALDOSAS, "#5a4634", "#4a3a2a", 8, 0.9f}},
        {"coral_ground_02", {Patron::RUIDO, "#d8a890", "#b88a7a", 8, 0.85f}},
        {"coast_sand_01", {Patron::VETAS, "#d8c090", "#c0a878", 10, 0.9f, 0.0f, 0.6f}},
        {"marble_01", {Patron::VETAS, "#e8e6e2", "#b8b6b2", 3, 0.3f, 0.0f, 0.4f}},
        {"marmol", {Patron::LADRILLO, "#eeece8", "#d4d2ce", 2, 0.28f, 0.0f, 0.5f}},
        {"arena", {Patron::VETAS, "#e0c888", "#c8ae70", 8, 0.92f, 0.0f, 0.6f}},
        {"aerial_sand", {Patron::RUIDO, "#c8a870", "#a88a58", 6, 0.92f}},
        {"lava_frio", {Patron::GRIETAS, "#3a302c", "#22201e", 4, 0.9f, 0.0f, 1.2f, "#8a2a10"}},
        {"burned_ground_01", {Patron::RUIDO, "#3a3430", "#24201e", 8, 0.95f}},
        {"lava", {Patron::GRIETAS, "#2a2220", "#141010", 3, 0.8f, 0.0f, 1.2f, "#ff7a20"}},
        {"hielo", {Patron::GRIETAS, "#bce0f4", "#9ac8e8", 4, 0.2f, 0.0f, 0.6f}},
        {"marmol_negro", {Patron::VETAS, "#2a2a2e", "#4a4a50", 3, 0.3f, 0.0f, 0.4f}},
    };
    return t;
}

// The generic cloth families of the modular bodies' pieces, by recipe.
const std::map<std::string, std::string> FAMILIAS = {
    {"metal", "acero"}, {"cota", "malla"}, {"cuero", "cuero"}, {"tela", "lino"}, {"oro", "laton"}};

// Tileable fractal noise in [-1, 1]: the engine's noise blended across the tile's edges.
struct Campo {
    motor::Ruido r;
    float periodo;
    // With the frequency fixed at 1, p is directly the number of noise units across the tile: a
    // larger p means finer detail.
    explicit Campo(std::int64_t semilla, float p, int octavas = 4) : periodo(p) {
        motor::AjustesRuido a;
        a.semilla = semilla;
        a.frecuencia = 1.0;
        a.octavas = octavas;
        r = motor::Ruido(a);
    }
    float operator()(float u, float v) const {
        const float x = u * periodo, y = v * periodo, P = periodo;
        const float a = static_cast<float>(r.muestra(x, y)), b = static_cast<float>(r.muestra(x - P, y));
        const float c = static_cast<float>(r.muestra(x, y - P)), d = static_cast<float>(r.muestra(x - P, y - P));
        // The weights make opposite edges agree. At u = 0 the sample at x = 0 counts fully; at u =
        // 1 the one at x - P does, and that is x = 0 again. The same holds for v. Averaging four
        // samples flattens the contrast, which 1.6 raises again; nothing clamps the result, so
        // code that needs a strict range must clamp it.
        return (a * (1 - u) * (1 - v) + b * u * (1 - v) + c * (1 - u) * v + d * u * v) * 1.6f;
    }
};

// Cells of a periodic Voronoi diagram: distance to the nearest point and to the edge.
struct Celdas {
    int n;
    std::uint32_t sal;
    glm::vec2 punto(int i, int j) const {
        // The double modulo also folds negative indices into 0..n-1: with n = 4, index -1 becomes
        // 3 and index 4 becomes 0. Cells beyond one edge thus reuse the points of the opposite
        // edge, which makes the pattern tile.
        i = ((i % n) + n) % n;
        j = ((j % n) + n) % n;
        std::uint32_t h = static_cast<std::uint32_t>(i * 73856093) ^ static_cast<std::uint32_t>(j * 19349663) ^ sal;
        h ^= h >> 13;
        h *= 0x5bd1e995;
        h ^= h >> 15;
        // The low 16 bits give x and the high 16 bits give y, both from 0 to 1 inclusive.
        return {static_cast<float>(h & 0xffff) / 65535.0f, static_cast<float>((h >> 16) & 0xffff) / 65535.0f};
    }
    glm::vec2 operator()(float u, float v) const {
        const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
        const int ci = static_cast<int>(std::floor(x)), cj = static_cast<int>(std::floor(y));
        // Starting values above any distance possible within the 3 by 3 block, so the first two
        // points tested always replace them.
        float d1 = 9, d2 = 9;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                // The unwrapped cell index places the point, while punto wraps it to choose the
                // offset. The 0.8 and 0.1 keep points between 0.1 and 0.9 of their cell, so points
                // of neighbouring cells stay at least 0.2 apart.
                const glm::vec2 p = glm::vec2(ci + di, cj + dj) + punto(ci + di, cj + dj) * 0.8f + 0.1f;
                const float d = glm::length(p - glm::vec2(x, y));
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                } else if (d < d2) {
                    d2 = d;
                }
            }
        // The second value is 0 where two points are equally near, on the border between cells,
        // and grows inwards. Joints and cracks are drawn from it.
        return {d1, d2 - d1};
    }
};

// Height (0..1) and a colour mix (0..1) at (u, v) for a recipe.
struct Muestra {
    // Patterns may leave 0..1 slightly because noise is added after scaling, so hacer clamps where
    // it needs the range.
    float alto, mezcla, grieta = 0.0f;
};

// f mostly shapes the height and g the colour mix; having two fields keeps stains from following
// the relief exactly. The function has no state, so a pixel's result depends on its arguments
// alone.
Muestra muestra(const Receta& r, const Campo& f, const Campo& g, const Celdas& cel, float u, float v) {
    const float s = r.escala;
    const float n = f(u, v), m = g(u, v);
    auto fr = [](float x) { return x - std::floor(x); };
    switch (r.patron) {
        case Patron::RUIDO: return {0.5f + 0.35f * n, 0.5f + 0.5f * m};
        case Patron::VETAS: {
            // Waves run along v, escala of them per tile, and the noise bends their phase. A whole
            // escala is needed for the wave to close: with 3, v = 0 and v = 1 are exactly three
            // turns apart.
            const float w = std::sin((v * s + 1.5f * n) * 2.0f * PI);
            return {0.5f + 0.3f * w + 0.15f * m, 0.5f + 0.45f * w};
        }
        case Patron::CEPILLADO: {
            // Shrinking u to a fiftieth makes the noise almost constant along u while it still
            // varies along v, which draws long thin brush strokes.
            const float w = g(u * 0.02f, v) * 0.5f + 0.5f;
            return {0.5f + 0.08f * n, 0.4f * w + 0.3f + 0.2f * n};
        }
        case Patron::LADRILLO:
        case Patron::TABLAS: {
            const bool tabla = r.patron == Patron::TABLAS;
            // Half as many columns as rows makes bricks twice as wide as tall: escala 4 gives 4
            // rows of 2 bricks. Planks have one column, so each spans the full tile. Odd rows
            // shift by half a piece.
            const float filas = s, cols = tabla ? 1.0f : s * 0.5f;
            const float fy = v * filas, fila = std::floor(fy);
            const float fx = u * cols + (static_cast<int>(fila) % 2 ? 0.5f : 0.0f);
            const float jx = fr(fx), jy = fr(fy);
            const float borde = std::min({jx, 1 - jx, jy, 1 - jy}) * (tabla ? 4.0f : 1.0f);
            // The joint is a ramp from 0 at the edge of the piece to full height 1/14 of a cell
            // inside, about 0.07. For planks borde is multiplied by 4 first, which narrows the
            // ramp to about 0.018.
            const float junta = std::clamp(borde * 14.0f, 0.0f, 1.0f);
            // A sine hash of row and column: the inputs are whole numbers, so the tone stays
            // constant over a piece and jumps at its joint.
            const float tono = std::fmod(std::abs(std::sin(fila * 12.9898f + std::floor(fx) * 78.233f) * 43758.5f), 1.0f);
            const float vetas = tabla ? 0.15f * std::sin((u * 40.0f + 3.0f * n) * PI) : 0.0f;
            return {junta * (0.75f + 0.2f * n) + vetas, std::clamp(tono * 0.7f + 0.3f * m + vetas, 0.0f, 1.0f)};
        }
        case Patron::TEJAS: {
            const float fy = v * s, fila = std::floor(fy);
            const float fx = u * s + (static_cast<int>(fila) % 2 ? 0.5f : 0.0f);
            const float jx = fr(fx) - 0.5f, jy = fr(fy);
            // Half-circle profile across the tile piece: 1 in the middle (jx = 0) and 0 at both
            // sides (jx = ±0.5). The max keeps rounding from handing sqrt a negative number.
            const float curva = std::sqrt(std::max(0.0f, 0.25f - jx * jx)) * 2.0f;
            // Height drops from full to 0.4 of the curve down a row and jumps back at the next, so
            // rows appear to overlap.
            return {curva * (1.0f - jy * 0.6f) + 0.1f * n, 0.5f + 0.3f * m + 0.2f * (1.0f - jy)};
        }
        case Patron::TEJIDO: {
            const float a = std::sin(u * s * 2 * PI), b = std::sin(v * s * 2 * PI);
            // Half-wave squares alternate like a chessboard, deciding which of the two threads
            // lies on top. With escala 24 there are 48 by 48 crossings. The thread height is 0 on
            // the square's edge and peaks in its middle.
            const bool arriba = (static_cast<int>(std::floor(u * s * 2)) + static_cast<int>(std::floor(v * s * 2))) % 2;
            const float h = arriba ? std::abs(a) : std::abs(b);
            return {0.35f + 0.5f * h + 0.1f * n, 0.5f + 0.3f * h + 0.2f * m};
        }
        case Patron::MALLA: {
            const float fx = fr(u * s), fy = fr(v * s + (static_cast<int>(std::floor(u * s)) % 2 ? 0.5f : 0.0f));
            // Distance to a ring of radius 0.33 around the cell's centre. Height is 1 on the ring
            // and reaches 0 at 1/9 of a cell from it, about 0.11; odd columns sit half a cell
            // lower so the rings interlock.
            const float d = std::abs(glm::length(glm::vec2(fx - 0.5f, fy - 0.5f)) - 0.33f);
            const float h = std::clamp(1.0f - d * 9.0f, 0.0f, 1.0f);
            return {h, h};
        }
        case Patron::BALDOSAS:
        case Patron::GRIETAS: {
            const glm::vec2 c = cel(u, v);
            if (r.patron == Patron::BALDOSAS) {
                // Stones reach full height where the border value passes 1/6; below that they
                // slope down into the joint.
                const float piedra = std::clamp(c.y * 6.0f, 0.0f, 1.0f);
                return {piedra * (0.8f - 0.3f * c.x) + 0.1f * n, std::clamp(0.5f * piedra + 0.5f * (0.5f + 0.5f * m), 0.0f, 1.0f)};
            }
            // A crack is strongest on the cell border and gone once the border value reaches 0.1;
            // at 0.05 it is 0.5. It carves up to 0.5 out of the height and is returned as well,
            // for colour and roughness.
            const float grieta = 1.0f - std::clamp(c.y * 10.0f, 0.0f, 1.0f);
            return {0.6f + 0.3f * n - 0.5f * grieta, 0.5f + 0.5f * m, grieta};
        }
    }
    return {0.5f, 0.5f};
}

struct Juego {
    motor::Imagen c, n, arm;
    float luz_media = 0.5f;
};

// Works in two passes: heights and mixes for the whole tile first, then the three pictures,
// because the normal of a pixel needs the heights of its neighbours. The result depends only on
// the name and the recipe, so calling it twice for one set gives the same pictures.
Juego hacer(const std::string& nombre, const Receta& r) {
    const std::int64_t semilla = static_cast<std::int64_t>(hash_nombre(nombre));
    // Another seed and a coarser period for g make broad colour patches that are independent of
    // the finer relief from f.
    const Campo f(semilla, r.escala * 1.3f), g(semilla + 7, r.escala * 0.6f, 3);
    const Celdas cel{std::max(2, static_cast<int>(r.escala)), hash_nombre(nombre) * 2654435761u};
    std::vector<Muestra> m(static_cast<std::size_t>(LADO * LADO));
    for (int y = 0; y < LADO; ++y)
        for (int x = 0; x < LADO; ++x)
            m[static_cast<std::size_t>(y * LADO + x)] =
                muestra(r, f, g, cel, (static_cast<float>(x) + 0.5f) / LADO, (static_cast<float>(y) + 0.5f) / LADO);
    Juego j{motor::Imagen::llena(LADO, LADO, 0, 0, 0), motor::Imagen::llena(LADO, LADO, 128, 128, 255),
            motor::Imagen::llena(LADO, LADO, 255, 200, 0)};
    const glm::vec4 c1 = hex(r.c1), c2 = hex(r.c2), cb = r.brillo ? hex(r.brillo) : glm::vec4(0.0f);
    // Standard sRGB encoding of a linear value. Mixing, shading and the luminance sum are done
    // before it, on the unencoded numbers.
    auto srgb = [](float l) {
        l = std::clamp(l, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(std::lround(255.0f * (l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f)));
    };
    auto b8 = [](float x) { return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(x, 0.0f, 1.0f))); };
    double luz = 0;
    for (int y = 0; y < LADO; ++y)
        for (int x = 0; x < LADO; ++x) {
            const Muestra& s = m[static_cast<std::size_t>(y * LADO + x)];
            // High spots are lighter: the factor goes from 0.8 at height 0 to 1.15 at height 1.
            glm::vec4 col = glm::mix(c1, c2, std::clamp(s.mezcla, 0.0f, 1.0f)) * (0.8f + 0.35f * s.alto);
            // Blended after the shading, so the carved-out height of a crack does not darken its
            // glow.
            if (r.brillo) col = glm::mix(col, cb, s.grieta);
            luz += 0.2126 * col.r + 0.7152 * col.g + 0.0722 * col.b;
            std::uint8_t* p = j.c.pixel(x, y);
            p[0] = srgb(col.r);
            p[1] = srgb(col.g);
            p[2] = srgb(col.b);
            p[3] = 255;
            auto h = [&](int dx, int dy) {
                // Adding LADO before the modulo keeps the index positive: column 0 looks left to
                // column 255. Normals therefore match across the tile's edges.
                return m[static_cast<std::size_t>(((y + dy + LADO) % LADO) * LADO + (x + dx + LADO) % LADO)].alto;
            };
            const float k = 3.0f * r.relieve;
            // Central differences of the height. Rows are counted downwards, hence the opposite
            // sign for y. Example with relieve 1: a rise of 0.1 between left and right neighbours
            // gives x = -0.3, about -0.287 once normalised, stored as 91 in red.
            const glm::vec3 nn = glm::normalize(glm::vec3(-(h(1, 0) - h(-1, 0)) * k, (h(0, 1) - h(0, -1)) * k, 1.0f));
            std::uint8_t* q = j.n.pixel(x, y);
            q[0] = b8(nn.x * 0.5f + 0.5f);
            q[1] = b8(nn.y * 0.5f + 0.5f);
            q[2] = b8(nn.z * 0.5f + 0.5f);
            std::uint8_t* a = j.arm.pixel(x, y);
            // Occlusion runs from 0.55 in the deepest spots to 1, reached at a height of about
            // 0.71.
            a[0] = b8(0.55f + 0.45f * std::clamp(s.alto * 1.4f, 0.0f, 1.0f));
            // The colour mix moves roughness by at most 0.06 either way while it stays in 0..1.
            // With a brillo colour, cracks become smoother: lava goes from about 0.8 to 0.4 in the
            // middle of a crack.
            a[1] = b8(r.aspereza + 0.12f * (0.5f - s.mezcla) + (r.brillo ? -0.4f * s.grieta : 0.0f));
            a[2] = b8(r.metal);
        }
    j.luz_media = static_cast<float>(luz / (LADO * LADO));
    return j;
}

bool png(const Contexto& c, const std::string& ruta, const motor::Imagen& im) {
    // An empty result from the encoder returns false before anything is written.
    auto b = motor::SalidaImagen::png(im);
    return b && escribir(c, ruta, std::string(b->begin(), b->end()));
}

bool jpg(const Contexto& c, const std::string& ruta, const motor::Imagen& im) {
    auto b = motor::SalidaImagen::jpg(im, 88);
    return b && escribir(c, ruta, std::string(b->begin(), b->end()));
}

// An eye: white, an iris of the colour with darker rays, the pupil.
motor::Imagen ojo(glm::vec4 iris) {
    motor::Imagen im = motor::Imagen::llena(64, 64, 240, 236, 230);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (static_cast<float>(x) - 31.5f) / 32.0f, dy = (static_cast<float>(y) - 31.5f) / 32.0f;
            const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            glm::vec3 c(0.92f, 0.9f, 0.87f);
            // The sine gives 18 rays whose brightness swings between 0.5 and 1. From radius 0.52
            // to 0.62 a further 0.55 draws the dark rim. The pupil is painted afterwards and must
            // stay after it, as it overwrites the iris.
            if (d < 0.62f) c = glm::vec3(iris) * (0.75f + 0.25f * std::sin(a * 18.0f)) * (d > 0.52f ? 0.55f : 1.0f);
            if (d < 0.26f) c = glm::vec3(0.02f);
            std::uint8_t* p = im.pixel(x, y);
            // The square root stands in for the sRGB curve; the pupil's 0.02 is stored as 36.
            p[0] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(std::sqrt(c.r), 0.0f, 1.0f)));
            p[1] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(std::sqrt(c.g), 0.0f, 1.0f)));
            p[2] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(std::sqrt(c.b), 0.0f, 1.0f)));
        }
    return im;
}

glm::vec4 color_ojo(std::string_view k) {
    // The transparent comparator lets find take the string_view without building a string. An
    // unknown key gets the brown colour.
    static const std::map<std::string, const char*, std::less<>> c = {
        {"brown", "#5a3418"}, {"blue", "#3a6ab0"}, {"green", "#3a8a4a"}, {"grey", "#7a8088"}, {"brownlight", "#9a6a2a"},
        {"lightblue", "#6aaae0"}, {"deepblue", "#1a3aa0"}, {"ice", "#b0e8ff"}, {"violet", "#8a4ad0"}, {"red", "#c02020"}};
    auto it = c.find(k);
    return hex(it != c.end() ? it->second : "#5a3418");
}

// A skin mark: a see-through picture laid over the skin, tiling.
motor::Imagen marca(std::string_view k) {
    motor::Imagen im = motor::Imagen::llena(128, 128, 0, 0, 0, 0);
    const Campo f(static_cast<std::int64_t>(hash_nombre(k)), 6.0f);
    const bool pecas = k == "pecas";
    const glm::vec3 tinta = k == "pintura_roja" ? glm::vec3(0.7f, 0.08f, 0.06f) : k == "pintura_azul" || k == "vikingo" ? glm::vec3(0.1f, 0.2f, 0.6f)
                            : k == "antifaz" ? glm::vec3(0.12f, 0.12f, 0.14f) : pecas ? glm::vec3(0.45f, 0.25f, 0.15f) : glm::vec3(0.6f, 0.35f, 0.33f);
    const Celdas cel{12, hash_nombre(k)};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / 128.0f, v = (static_cast<float>(y) + 0.5f) / 128.0f;
            float a = 0;
            // Freckles are discs around the points of a 12 by 12 cell grid, with a radius of 0.12
            // cells or about 1.3 pixels. Scars are one wavy line whose sine closes over the tile,
            // the mask is a level band, and any other key gets four upright stripes with noisy
            // edges.
            if (pecas) a = cel(u, v).x < 0.12f ? 0.6f : 0.0f;
            else if (k.starts_with("cicatriz")) a = std::abs(v - 0.5f - 0.1f * std::sin(u * 6.28f)) < 0.015f ? 0.7f : 0.0f;
            else if (k == "antifaz") a = std::abs(v - 0.5f) < 0.12f ? 0.8f : 0.0f;
            else a = std::abs(std::fmod(u * 4.0f + 0.2f * f(u, v), 1.0f) - 0.5f) < 0.12f ? 0.75f : 0.0f;
            std::uint8_t* p = im.pixel(x, y);
            // The tint is written even where alpha is 0, so filtering at the edge of a mark does
            // not blend in black.
            p[0] = static_cast<std::uint8_t>(255 * std::sqrt(tinta.r));
            p[1] = static_cast<std::uint8_t>(255 * std::sqrt(tinta.g));
            p[2] = static_cast<std::uint8_t>(255 * std::sqrt(tinta.b));
            p[3] = static_cast<std::uint8_t>(255 * a);
        }
    return im;
}

// Carries on after a failed write, so one run produces as much as it can and still returns false
// at the end.
bool hacer_texturas(const Contexto& c) {
    const auto& t = recetas();
    std::vector<std::string> nombres;
    for (const auto& [n, r] : t) nombres.push_back(n);
    // Sized before the parallel part, and each task writes just its own slot, so no lock is
    // needed.
    std::vector<float> luz(nombres.size(), 0.5f);
    bool ok = en_paralelo(static_cast<int>(nombres.size()), [&](int i) {
        const auto& n = nombres[static_cast<std::size_t>(i)];
        const Juego j = hacer(n, t.at(n));
        luz[static_cast<std::size_t>(i)] = j.luz_media;
        // Within a set the first failed write skips the remaining pictures of that set; other sets
        // are separate tasks.
        return png(c, "textures/" + n + "_c.png", j.c) && png(c, "textures/" + n + "_n.png", j.n) &&
               png(c, "textures/" + n + "_arm.png", j.arm);
    });
    // Gains bring every set's mean brightness near the same level, within reason.
    std::string json = "{\n";
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        // The gain aims at a mean of 0.3 and reaches it for means from 0.1875 to 0.5. A mean of
        // 0.25 gives 1.2, while 0.1 would need 3 and is held at 1.6. The 0.02 floor prevents a
        // division by zero.
        const float g = std::clamp(0.3f / std::max(0.02f, luz[i]), 0.6f, 1.6f);
        json += motor::fmt("  \"%s\": %.3f%s\n", nombres[i].c_str(), g, i + 1 < nombres.size() ? "," : "");
    }
    json += "}\n";
    // The call stands before && ok so that the file is written even after an earlier failure; the
    // lines below keep the same order.
    ok = escribir(c, "textures/ganancias.json", json) && ok;
    for (const auto& [fam, receta] : FAMILIAS) {
        // Each recipe named in FAMILIAS must exist in recetas(), since at throws on a missing key.
        const Juego j = hacer(receta, t.at(receta));
        ok = jpg(c, "models/persona/tex/" + fam + "_c.jpg", j.c) && jpg(c, "models/persona/tex/" + fam + "_n.jpg", j.n) &&
             jpg(c, "models/persona/tex/" + fam + "_orm.jpg", j.arm) && ok;
    }
    for (const auto& o : velmora::Aspecto::OJOS)
        if (!o.t.empty()) ok = png(c, "models/persona/tex/ojos_" + std::string(o.t) + ".png", ojo(color_ojo(o.t))) && ok;
    for (const auto& m : velmora::Aspecto::MARCAS)
        if (!m.t.empty()) ok = png(c, "models/persona/tex/marca_" + std::string(m.t) + ".png", marca(m.t)) && ok;
    return ok;
}

}  // namespace

GEN_FAMILIA("texturas", hacer_texturas);

}  // namespace gen::modelos
