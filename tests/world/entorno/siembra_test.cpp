/*
 * Checks how plants, rocks and grass blades are scattered over a terrain built from one generated
 * test map. The tests share that read-only terrain, ask Siembra for the instances of a zone and
 * read the result as flat float arrays, twelve floats per instance. They then look the positions
 * up in the terrain again, so that placement, scale and height are judged against the tiles
 * underneath.
 */
#include "world/entorno/siembra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::Siembra;
using velmora::SiembraActiva;
using velmora::Terreno;

namespace {

// Built on the first call and kept for the whole run, so tests must leave it unchanged; the const
// reference enforces that.
const Terreno& mapa_prueba() {
    static const std::unique_ptr<Terreno> t = [] {
        auto r = std::make_unique<Terreno>();
        r->configurar(velmora::MapaPrueba::generar(), velmora::Temas::colores(velmora::Temas::tema("meadow")));
        return r;
    }();
    return *t;
}

// Keeps the order of the SIEMBRA table, which lets a test pair result list k with table row k.
std::vector<SiembraActiva> todas() {
    std::vector<SiembraActiva> v;
    for (const auto& r : Siembra::SIEMBRA)
        v.push_back({r.tipo, r.casilla, r.probabilidad, r.escala_min, r.escala_max, Siembra::sal_de(r.tipo)});
    return v;
}

}  // namespace

TEST(Siembra, HashesAreFixedNumbers) {
    EXPECT_EQ(Siembra::sal_de(""), 5381u);
    // One hashing step multiplies by 33 and adds the character: 5381 * 33 + 97 = 177670.
    EXPECT_EQ(Siembra::sal_de("a"), 5381u * 33u + 97u);
    // 32-bit wrap: a long name stays below 2^32 and differs from its neighbours.
    EXPECT_NE(Siembra::sal_de("ph_roca_0"), Siembra::sal_de("ph_roca_1"));
    for (int x = -50; x < 50; x += 7) {
        for (int z = -50; z < 50; z += 11) {
            const double h = Siembra::azar(x, z, Siembra::sal_de("arbol_0"));
            EXPECT_GE(h, 0.0);
            EXPECT_LT(h, 1.0);
            EXPECT_EQ(h, Siembra::azar(x, z, Siembra::sal_de("arbol_0")));
        }
    }
    // Swapping x and z must change the value, otherwise the scatter would mirror along the
    // diagonal.
    EXPECT_NE(Siembra::azar(3, 4, 17), Siembra::azar(4, 3, 17));
}

TEST(Siembra, SameMapSameTransformsAndRulesHold) {
    const Terreno& t = mapa_prueba();
    const auto tipos = todas();
    std::size_t total = 0;
    // Steps of 3 visit zones 0, 3 and 6 on both axes, nine in total.
    for (int zz = 0; zz < 8; zz += 3) {
        for (int zx = 0; zx < 8; zx += 3) {
            const auto a = Siembra::zona(t, *t.rejilla(), tipos, zx, zz);
            const auto b = Siembra::zona(t, *t.rejilla(), tipos, zx, zz);
            ASSERT_EQ(a, b);
            for (std::size_t k = 0; k < a.size(); ++k) {
                const auto& r = Siembra::SIEMBRA[k];
                // Each instance is a 3 × 4 matrix stored by rows, with the position at 3, 7 and
                // 11. A partial one would make the reads below run past the end.
                ASSERT_EQ(a[k].size() % 12, 0u);
                total += a[k].size() / 12;
                for (std::size_t i = 0; i < a[k].size(); i += 12) {
                    const float* m = &a[k][i];
                    const float e = m[5];  // the uniform scale
                    EXPECT_GE(e, r.escala_min - 1e-5f);
                    // The ceiling shrinks with the probability: scales 0.8 to 1.2 at probability
                    // 0.25 may reach only 0.9.
                    EXPECT_LE(e, r.escala_min + r.probabilidad * (r.escala_max - r.escala_min) + 1e-5f) << r.tipo;
                    EXPECT_NEAR(m[0] * m[0] + m[2] * m[2], e * e, 1e-4);
                    // Rounding recovers the tile because the offset from its centre stays under
                    // 0.5.
                    const int tx = static_cast<int>(std::lround(m[3])), tz = static_cast<int>(std::lround(m[11]));
                    EXPECT_LE(std::fabs(m[3] - tx), 0.41f + 1e-4f);
                    EXPECT_EQ(t.casilla(tx, tz), r.casilla) << r.tipo;
                    if (r.casilla == velmora::codigo(velmora::Casilla::ROCA)) {
                        EXPECT_LE(t.roca_alrededor(tx, tz), 0.55f);  // rock masses carry no rocks
                    }
                    // The base is sunk in proportion to the scale, 0.1 units at scale 2.
                    EXPECT_NEAR(m[7], t.altura(m[3], m[11]) - 0.05f * e, 1e-4);
                }
            }
        }
    }
    // Empty lists would pass every check above, so a minimum count is required.
    EXPECT_GT(total, 200u);
}

TEST(Siembra, GrassDensityByGraphicsLevel) {
    const Terreno& t = mapa_prueba();
    // Blades per tile: 1, 2 and 3 tries for the low web cap, medium and high
    // densities; the cut rises with the density too.
    std::size_t antes = 0;
    for (double d : {0.35, 0.6, 1.0}) {
        std::size_t n = 0;
        for (int zx = 0; zx < 16; zx += 5) n += Siembra::pasto(t, *t.rejilla(), zx, 2, d).size() / 12;
        // Starting from zero, this also demands some grass at the lowest density.
        EXPECT_GT(n, antes) << d;
        antes = n;
    }
    // Only on grass tiles, each blade within its tile.
    const auto p = Siembra::pasto(t, *t.rejilla(), 3, 3, 1.0);
    ASSERT_FALSE(p.empty());
    for (std::size_t i = 0; i < p.size(); i += 12) {
        const int tx = static_cast<int>(std::lround(p[i + 3])), tz = static_cast<int>(std::lround(p[i + 11]));
        EXPECT_EQ(t.casilla(tx, tz), 0);
        EXPECT_GE(p[i + 5], Siembra::PASTO_MIN - 1e-5f);
        EXPECT_LE(p[i + 5], Siembra::PASTO_MAX + 1e-5f);
    }
    // Zones outside the grid have nothing.
    EXPECT_TRUE(Siembra::pasto(t, *t.rejilla(), -1, 0, 1.0).empty());
    // Even outside the grid the result holds a list per type, so index 0 is valid.
    EXPECT_TRUE(Siembra::zona(t, *t.rejilla(), todas(), 8, 0)[0].empty());
}

TEST(Siembra, HousesAndPavedFloorCarryNothing) {
    const Terreno& t = mapa_prueba();
    // The town (paved floor, houses, walls) fills zone (4, 4) around the centre (128, 128).
    for (const auto& lista : Siembra::zona(t, *t.rejilla(), todas(), 4, 4)) {
        for (std::size_t i = 0; i < lista.size(); i += 12) {
            const int tx = static_cast<int>(std::lround(lista[i + 3])),
                      tz = static_cast<int>(std::lround(lista[i + 11]));
            const int c = t.casilla(tx, tz);
            // Paved floor (5), houses (6) and walls (8) all fail here, while a list with no
            // instances passes.
            EXPECT_TRUE(c == 0 || c == 3 || c == 4) << c;
        }
    }
}
