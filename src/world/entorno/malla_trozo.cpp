/*
 * Builds the ground and water mesh arrays of one chunk from the terrain's noise, its theme colours
 * and a tile grid snapshot. construir first samples the per-tile values into Tablas, and both mesh
 * builders then interpolate in them. The shore value links the two: it lowers the ground, turns
 * its colour to sand and selects the cells that get water. Positions are relative to the chunk,
 * while heights, noise and texture coordinates are taken at world coordinates, so neighbouring
 * chunks agree at the points they share.
 */
#include "world/entorno/malla_trozo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "world/entorno/terreno.h"

namespace velmora {

namespace {

constexpr int LADO_TABLA = MallaTrozo::CASILLAS + 3;  // tiles x0 − 1 … x0 + 17
// Height of fully level ground, towards which altura_en blends the relief.
constexpr double PLANO = 0.05;

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
double lerp(double a, double b, double t) { return a + (b - a) * t; }
glm::vec3 rgb(const motor::Color& c) { return {c.r, c.g, c.b}; }
glm::vec3 hacia(glm::vec3 a, glm::vec3 b, double t) { return a + (b - a) * static_cast<float>(t); }

// Per-tile means of the 19 × 19 tiles around a chunk, computed once; values
// between tiles are bilinear from the tile at the floor of the coordinates,
// as the terrain's height function does.
struct Tablas {
    int x0 = 0, z0 = 0;  // world tile of entry (0, 0)
    // plano is the weight of level ground (1 gives PLANO, 0 the full relief), orilla the shore
    // value before its wobble, and roca the strength of the rocky relief.
    std::array<double, LADO_TABLA * LADO_TABLA> plano{}, orilla{}, roca{};

    // The table starts one tile before the chunk because the ground samples one step beyond each
    // edge for its normals, and at sub 1 that step is a whole tile.
    Tablas(const Terreno& t, const RejillaCasillas& r, int cx0, int cz0) : x0(cx0 - 1), z0(cz0 - 1) {
        for (int j = 0; j < LADO_TABLA; ++j) {
            for (int i = 0; i < LADO_TABLA; ++i) {
                const std::size_t k = static_cast<std::size_t>(j * LADO_TABLA + i);
                plano[k] = t.plano_en_casilla(r, x0 + i, z0 + j);
                orilla[k] = t.orilla_suave(r, x0 + i, z0 + j);
                roca[k] = t.roca_alrededor(x0 + i, z0 + j);
            }
        }
    }
    double en(const std::array<double, LADO_TABLA * LADO_TABLA>& q, double x, double z) const {
        // Floor, not truncation, keeps negative coordinates right: in chunk 0 the table starts at
        // -1, so x = -0.5 gives entry 0 with u = 0.5.
        const double fx = std::floor(x), fz = std::floor(z);
        const int i = static_cast<int>(fx) - x0, j = static_cast<int>(fz) - z0;
        const double u = x - fx, v = z - fz;
        auto at = [&](int a, int b) {
            // The outermost sample, 17 tiles from the chunk's origin, falls on entry 18 and asks
            // for entry 19 too. The clamp keeps that read inside the array, and its weight is 0
            // there.
            a = std::clamp(a, 0, LADO_TABLA - 1);
            b = std::clamp(b, 0, LADO_TABLA - 1);
            return q[static_cast<std::size_t>(b * LADO_TABLA + a)];
        };
        return lerp(lerp(at(i, j), at(i + 1, j), u), lerp(at(i, j + 1), at(i + 1, j + 1), u), v);
    }
};

// The shore value O at a world point: the smoothed shore value with the
// wobble of the shore line.
double orilla_en(const Terreno& t, const Tablas& tb, double x, double z) {
    double o = tb.en(tb.orilla, x, z);
    // Far from the shore the noise is skipped. With noise within -1 … 1, a value below -1.4 could
    // rise to -1.08 at most, still short of the -1.0 where altura_en begins to shape the beach.
    if (o >= -1.4 && o <= 2.5) o += 0.32 * t.ruido_color().muestra(2.2 * x, 2.2 * z);
    return o;
}

// Ground height at a world point, with the shore value it used.
double altura_en(const Terreno& t, const Tablas& tb, double x, double z, double& o) {
    const double p = tb.en(tb.plano, x, z);
    double h = PLANO;
    // On fully level ground the blend below would give PLANO anyway, so the noise is not sampled.
    if (p != 1.0) {
        h = 2.3 * t.ruido().muestra(x, z) + 0.42 * t.ruido_fino().muestra(x, z) +
            Terreno::RELIEVE_LOMAS * (t.monte().muestra(x, z) + 0.25);
        const double roca = tb.en(tb.roca, x, z);
        if (roca > 0.001) {
            // 1 − |noise| peaks where the noise crosses zero, which draws narrow crests along
            // those lines; roca scales them together with the constant lift.
            h += roca * (Terreno::RELIEVE_ROCA +
                         Terreno::RELIEVE_CRESTA * smoothstep(0.0, 1.0, 1.0 - std::fabs(t.cresta().muestra(x, z))));
        }
        h = h * (1.0 - p) + PLANO * p;
    }
    o = orilla_en(t, tb, x, z);
    if (o > -1.0) {
        // k runs from 0 at o = -1 to 1 at the shore line. The beach height falls from 0.38 to 0.03
        // above the water along the way, and the min means that it never raises lower ground.
        const double k = std::clamp(o + 1.0, 0.0, 1.0);
        const double playa = std::min(h, Terreno::NIVEL_AGUA + 0.03 + 0.35 * (1.0 - k));
        h = lerp(h, playa, smoothstep(0.0, 1.0, k));
        // Past the shore line the bed sinks in proportion: o = 1.6 takes off half of HONDURA, and
        // from 3.2 on all of it.
        h -= Terreno::HONDURA * std::clamp(o / 3.2, 0.0, 1.0);
    }
    return h;
}

// What a ground vertex takes from its tile; pesos ends up in uv2, and (0, 0) stands for open
// ground that is neither path nor paved.
struct ColorSuelo {
    glm::vec3 color;
    glm::vec2 pesos;  // (path, paved)
};

// Colour class of the drawn code, before dryness, sand and slope.
ColorSuelo color_base(const Terreno& t, int cod, int tx, int tz, double x, double z, double o) {
    const ThemeColours& c = t.tema();
    switch (cod) {
        case codigo(Casilla::CAMINO):
            // The mix depends on the tile and not on the vertex, so a tile gets one tint and
            // neighbours can differ slightly.
            return {hacia(rgb(c.camino), rgb(c.seco), 0.28 * Terreno::sal(tx, tz, 5)), {1.0f, 0.0f}};
        case codigo(Casilla::PISO):
        case codigo(Casilla::CASA):
        case codigo(Casilla::NPC):
        case codigo(Casilla::MURALLA):
        case codigo(Casilla::ADORNO): {
            glm::vec3 col = hacia(rgb(c.piso), rgb(c.roca), 0.22 * Terreno::sal(tx, tz, 17));
            // Vertices on tile edges form darker joints between the slabs.
            if (std::fabs(x - tx) > 0.34 || std::fabs(z - tz) > 0.34) col *= 1.0f - 0.16f;
            return {col, {0.0f, 1.0f}};
        }
        case codigo(Casilla::VACIO):
            // Darkens towards rock over the same 0 … 3.2 range in which altura_en deepens the bed,
            // so colour and depth change together.
            return {hacia(rgb(c.seco), rgb(c.roca) * (1.0f - 0.25f), std::clamp(o / 3.2, 0.0, 1.0)), {1.0f, 0.0f}};
        default: {
            // Two noise scales are mixed to break up the grass. Their weights add up to 1.14,
            // hence the clamp.
            const double m1 = 0.5 * t.ruido_color().muestra(x, z) + 0.5;
            const double m2 = 0.5 * t.ruido_fino().muestra(2.4 * x, 2.4 * z) + 0.5;
            return {hacia(rgb(c.pasto_a), rgb(c.pasto_b), std::clamp(0.78 * m1 + 0.36 * m2, 0.0, 1.0)), {0.0f, 0.0f}};
        }
    }
}

// Dryness up high, sand near water, rock on slopes.
ColorSuelo acabar_color(const Terreno& t, ColorSuelo s, int cod, double h, double o, float normal_y) {
    // The order matters: each step paints over the one before, so a steep bank shows rock even
    // where sand was laid.
    const ThemeColours& c = t.tema();
    s.color = hacia(s.color, rgb(c.seco), 0.42 * std::clamp((h - 0.55) / 1.5, 0.0, 1.0));
    // VACIO is left out because color_base already coloured it by the shore value. Elsewhere the
    // weights move to path along with the sand colour.
    if (o > -0.9 && cod != codigo(Casilla::VACIO)) {
        const double a = smoothstep(-0.9, 0.0, o);
        const glm::vec3 arena = hacia(rgb(c.seco), rgb(c.roca) * (1.0f - 0.15f), std::clamp(o, 0.0, 1.0));
        s.color = hacia(s.color, arena, a);
        s.pesos = s.pesos + (glm::vec2(1.0f, 0.0f) - s.pesos) * static_cast<float>(a);
    }
    // g is 0 on level ground. Rock starts at 0.22, a slope of about 39 degrees, and is complete at
    // 0.52; halfway, at 0.37, k is 0.5 and the eased mix already 0.75. The weights are not
    // touched.
    const double g = 1.0 - normal_y;
    if (g > 0.22) {
        const double k = std::clamp((g - 0.22) / 0.3, 0.0, 1.0);
        s.color = hacia(s.color, rgb(c.roca), k * (2.0 - k));
    }
    return s;
}

// Two triangles a cell, counter-clockwise seen from above.
void celda(std::vector<std::uint32_t>& ind, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Expects a and b along +x, with c and d one row further along +z; swapping the pairs would
    // turn the faces downwards.
    ind.insert(ind.end(), {a, c, b, b, c, d});
}

motor::ArreglosMalla construir_suelo(const Terreno& t, const RejillaCasillas& r, const Tablas& tb, int x0, int z0,
                                     int sub, bool tangentes) {
    const double paso = 1.0 / sub;
    // With sub 2 this gives 33 vertices a side and 35 samples, since both chunk edges are
    // included.
    const int n = MallaTrozo::CASILLAS * sub + 1;
    const int m = n + 2;  // one sample beyond each edge, for the normals
    std::vector<double> alturas(static_cast<std::size_t>(m * m)), orillas(alturas.size());
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < m; ++i) {
            const std::size_t k = static_cast<std::size_t>(j * m + i);
            // Sample 0 lies one step before the chunk, hence i − 1. The shore value is kept beside
            // the height so that the colours use the same one.
            alturas[k] = altura_en(t, tb, x0 + (i - 1) * paso, z0 + (j - 1) * paso, orillas[k]);
        }
    }
    motor::ArreglosMalla a;
    const std::size_t nv = static_cast<std::size_t>(n * n);
    a.posiciones.reserve(nv);
    a.normales.reserve(nv);
    if (tangentes) a.tangentes.reserve(nv);
    a.colores.reserve(nv);
    a.uv.reserve(nv);
    a.uv2.reserve(nv);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            auto h_en = [&](int di, int dj) {
                // The + 1 skips the extra border, so offsets of -1 and 1 stay valid for edge
                // vertices as well.
                return alturas[static_cast<std::size_t>((j + 1 + dj) * m + i + 1 + di)];
            };
            const double h = h_en(0, 0), o = orillas[static_cast<std::size_t>((j + 1) * m + i + 1)];
            const double lx = i * paso, lz = j * paso, x = x0 + lx, z = z0 + lz;
            const double dx = h_en(1, 0) - h_en(-1, 0), dz = h_en(0, 1) - h_en(0, -1);
            // Central differences span two steps, which is why y is 2 · paso. At sub 1, a rise of
            // 2 across them gives (-2, 2, 0), so a normal y of 0.707.
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 2.0 * paso, -dz));
            a.posiciones.emplace_back(lx, h, lz);
            a.normales.push_back(normal);
            // The tangent follows +x, as u does. On level ground cross(normal, tangent) points to
            // −z while v grows with +z, hence the −1.
            if (tangentes) a.tangentes.emplace_back(glm::normalize(glm::vec3(2.0 * paso, dx, 0.0)), -1.0f);
            const glm::ivec2 tile = Terreno::casilla_de(x, z);
            const int cod = t.casilla_vista(r, tile.x, tile.y);
            const ColorSuelo s = acabar_color(t, color_base(t, cod, tile.x, tile.y, x, z, o), cod, h, o, normal.y);
            a.colores.emplace_back(s.color, 1.0f);
            // World coordinates make the texture run on across chunk borders, repeating every 4
            // tiles.
            a.uv.emplace_back(x * 0.25, z * 0.25);
            a.uv2.push_back(s.pesos);
        }
    }
    a.indices.reserve(static_cast<std::size_t>((n - 1) * (n - 1) * 6));
    for (int j = 0; j + 1 < n; ++j) {
        for (int i = 0; i + 1 < n; ++i) {
            const auto v = static_cast<std::uint32_t>(j * n + i), nn = static_cast<std::uint32_t>(n);
            celda(a.indices, v, v + 1, v + nn, v + nn + 1);
        }
    }
    return a;
}

// The grid density is fixed, so the water is the same at every sub. No extra border is needed
// because the normals all point straight up. A chunk without wet cells returns empty arrays.
motor::ArreglosMalla construir_agua(const Terreno& t, const Tablas& tb, int x0, int z0) {
    constexpr int N = MallaTrozo::CASILLAS * MallaTrozo::SUB_AGUA + 1;  // 49
    constexpr double PASO = 1.0 / MallaTrozo::SUB_AGUA;
    std::vector<double> o(N * N);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i)
            o[static_cast<std::size_t>(j * N + i)] = orilla_en(t, tb, x0 + i * PASO, z0 + j * PASO);
    // Only cells with a corner near or over water get triangles; only the
    // vertices they use are kept.
    std::vector<std::int32_t> nuevo(N * N, -1);
    motor::ArreglosMalla a;
    const motor::Color agua = t.tema().agua;
    auto vertice = [&](int i, int j) -> std::uint32_t {
        const std::size_t k = static_cast<std::size_t>(j * N + i);
        // -1 marks a grid point not used yet. The first cell to need it creates the vertex, and
        // later cells share its index.
        if (nuevo[k] < 0) {
            nuevo[k] = static_cast<std::int32_t>(a.posiciones.size());
            a.posiciones.emplace_back(i * PASO, Terreno::NIVEL_AGUA, j * PASO);
            a.normales.emplace_back(0.0f, 1.0f, 0.0f);
            a.uv.emplace_back((x0 + i * PASO) * 0.1, (z0 + j * PASO) * 0.1);
            a.uv2.emplace_back(o[k], 0.0f);
            // Alpha is 1 on the shore line and fades to 0 at a shore value of 0.45 on either side;
            // 0.225 gives 0.5.
            a.colores.emplace_back(agua.r, agua.g, agua.b, std::clamp(1.0 - std::fabs(o[k]) / 0.45, 0.0, 1.0));
        }
        return static_cast<std::uint32_t>(nuevo[k]);
    };
    for (int j = 0; j + 1 < N; ++j) {
        for (int i = 0; i + 1 < N; ++i) {
            auto seco = [&](int di, int dj) {
                return o[static_cast<std::size_t>((j + dj) * N + i + di)] < MallaTrozo::CORTE_AGUA;
            };
            // One corner at or above the cut is enough to keep the cell, so the water reaches a
            // little way under the beach instead of stopping short of it.
            if (seco(0, 0) && seco(1, 0) && seco(0, 1) && seco(1, 1)) continue;
            celda(a.indices, vertice(i, j), vertice(i + 1, j), vertice(i, j + 1), vertice(i + 1, j + 1));
        }
    }
    return a;
}

}  // namespace

PartesTrozo MallaTrozo::construir(const Terreno& t, const RejillaCasillas& r, int cx, int cz, int sub, bool tangentes) {
    // Keeps the step 1 / sub finite and the vertex count bounded, at most 65 a side.
    sub = std::clamp(sub, 1, 4);
    const int x0 = CASILLAS * cx, z0 = CASILLAS * cz;
    // Sampled once for both meshes, so ground and water follow the same shore line.
    const Tablas tb(t, r, x0, z0);
    PartesTrozo p;
    p.suelo = construir_suelo(t, r, tb, x0, z0, sub, tangentes);
    p.agua = construir_agua(t, tb, x0, z0);
    return p;
}

}  // namespace velmora
