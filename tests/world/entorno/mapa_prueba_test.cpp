/*
 * Checks the generated test map as a plain record: its fields, the town with its gates, NPCs and
 * houses, the border wall and the noise ground. Tests that need the full 256 × 256 world read one
 * shared, constant copy, while those about seeds or sizes generate their own. Tiles are read
 * through one helper that takes x and y in map order. The last test hands the record to the
 * terrain and route search, so a map that looks right but can't be walked also fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "world/entorno/mapa_prueba.h"
#include "world/actores/ruta.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using motor::Valor;
using velmora::MapaPrueba;

namespace {

// The grid is stored by rows, so y picks the row first and x the entry in it.
int codigo(const Valor& mapa, int x, int y) { return mapa.obtener("tiles").en(static_cast<std::size_t>(y)).en(static_cast<std::size_t>(x)).a_int(-1); }

// Generated on the first call and kept for the whole run; being const, no test can change what the
// next one reads.
const Valor& mapa_del_mundo() {
    static const Valor m = MapaPrueba::generar(256, 256, 20260913, "meadow");
    return m;
}

}  // namespace

TEST(MapaPrueba, RecordShapedLikeTheServers) {
    const Valor& m = mapa_del_mundo();
    // The keys are compared as a list, so their order counts as well as their names.
    EXPECT_EQ(m.claves(), (std::vector<std::string>{"id", "w", "h", "seed", "theme", "tiles", "houses", "npcs", "spawn"}));
    EXPECT_EQ(m.texto("id"), "prueba");
    EXPECT_EQ(m.entero("w"), 256);
    EXPECT_EQ(m.entero("h"), 256);
    EXPECT_EQ(m.entero("seed"), 20260913);
    EXPECT_EQ(m.texto("theme"), "meadow");
    ASSERT_EQ(m.obtener("tiles").tam(), 256u);
    for (std::size_t y = 0; y < 256; ++y) {
        const Valor fila = m.obtener("tiles").en(y);
        ASSERT_EQ(fila.tam(), 256u) << y;
        for (std::size_t x = 0; x < 256; ++x) {
            ASSERT_TRUE(fila.en(x).es_entero());
            const auto c = fila.en(x).a_entero();
            ASSERT_TRUE(c >= 0 && c <= 9) << x << "," << y;
        }
    }
    // The spawn lies four tiles past the centre in y: 256 / 2 + 4 = 132.
    EXPECT_EQ(m.obtener("spawn"), Valor::lista_de({128, 132}));
    EXPECT_EQ(MapaPrueba::generar(256, 256, 1, "snow").texto("theme"), "snow");
}

TEST(MapaPrueba, TownGatesAndNpcsOfTheWorldScene) {
    const Valor& m = mapa_del_mundo();
    const int cx = 128, cy = 128;
    // The north gate opening in the wall line.
    for (int x = 127; x <= 129; ++x) EXPECT_EQ(codigo(m, x, 106), MapaPrueba::PISO) << x;
    EXPECT_EQ(codigo(m, 126, 106), MapaPrueba::MURALLA);
    EXPECT_EQ(codigo(m, 130, 106), MapaPrueba::MURALLA);
    for (int y = 127; y <= 129; ++y) {
        EXPECT_EQ(codigo(m, 106, y), MapaPrueba::PISO);
        EXPECT_EQ(codigo(m, 150, y), MapaPrueba::PISO);
    }
    EXPECT_EQ(codigo(m, 127, 150), MapaPrueba::PISO);
    // The wall lines run two tiles past the corners; the margin holds no water or rock.
    for (int k = -24; k <= 24; ++k) {
        for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{cx + k, cy - 22}, {cx + k, cy + 22},
                                                                        {cx - 22, cy + k}, {cx + 22, cy + k}}}) {
            // The three tiles around the middle of each side are the gate, so only |k| > 1 must be
            // wall.
            if (std::abs(k) > 1) {
                EXPECT_EQ(codigo(m, x, y), MapaPrueba::MURALLA) << x << "," << y;
            }
        }
        for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{cx + k, cy - 24}, {cx + k, cy + 24},
                                                                        {cx - 23, cy + k}, {cx + 24, cy + k}}}) {
            // At |k| = 22 the margin line crosses the end of a perpendicular wall, e.g. (106, 104)
            // is the tip of the west wall, so those tiles are left out.
            if (std::abs(k) != 22) {
                const int c = codigo(m, x, y);
                EXPECT_TRUE(c == MapaPrueba::PASTO || c == MapaPrueba::CAMINO || c == MapaPrueba::PLANTA)
                    << x << "," << y << ": " << c;
            }
        }
    }
    // A path leaves each gate.
    EXPECT_EQ(codigo(m, 128, 105), MapaPrueba::CAMINO);
    EXPECT_EQ(codigo(m, 128, 151), MapaPrueba::CAMINO);
    EXPECT_EQ(codigo(m, 105, 128), MapaPrueba::CAMINO);
    EXPECT_EQ(codigo(m, 151, 128), MapaPrueba::CAMINO);

    const Valor npcs = m.obtener("npcs");
    ASSERT_EQ(npcs.tam(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const Valor n = npcs.en(i);
        EXPECT_EQ(n.entero("id"), static_cast<int>(i) + 1);
        EXPECT_EQ(n.texto("role"), MapaPrueba::OFICIOS[i]);
        EXPECT_EQ(n.texto("type"), "npc");
        // On a ring of radius 7 around the centre, turning toward +y.
        const int dx = n.ent("x") - cx, dy = n.ent("y") - cy;
        EXPECT_GE(dx * dx + dy * dy, 36) << n.texto("role");
        EXPECT_LE(dx * dx + dy * dy, 64) << n.texto("role");
        // NPCs 0 and 6 sit on the axis with dy = 0, so the sign is only checked between them: 1 to
        // 5 on the +y side, 7 to 11 on the other.
        if (i > 0 && i < 6) {
            EXPECT_GT(dy, 0) << n.texto("role");
        }
        if (i > 6) {
            EXPECT_LT(dy, 0) << n.texto("role");
        }
        EXPECT_NE(codigo(m, n.ent("x"), n.ent("y")), MapaPrueba::NPC);  // not written into the grid
    }
    struct Esperado {
        std::size_t i;
        int x, y;
    };
    // Every third NPC falls exactly on an axis, a quarter turn apart, so its tile is known without
    // rounding: 128 + 7 = 135 for the first. The others are rounded to tiles, hence the loose 36
    // to 64 around 49 above.
    for (const Esperado e : {Esperado{0, 135, 128}, Esperado{3, 128, 135}, Esperado{6, 121, 128}, Esperado{9, 128, 121}}) {
        EXPECT_EQ(npcs.en(e.i).entero("x"), e.x) << e.i;
        EXPECT_EQ(npcs.en(e.i).entero("y"), e.y) << e.i;
    }
    EXPECT_EQ(npcs.en(0).texto("role"), "smith");
}

TEST(MapaPrueba, HousesKeepTheirDistances) {
    for (std::int64_t semilla : {20260913LL, 1LL, 987654321LL}) {
        const Valor m = MapaPrueba::generar(256, 256, semilla);
        const Valor casas = m.obtener("houses");
        ASSERT_GT(casas.tam(), 3u);
        ASSERT_LE(casas.tam(), static_cast<std::size_t>(MapaPrueba::INTENTOS_CASA));
        for (std::size_t i = 0; i < casas.tam(); ++i) {
            const Valor c = casas.en(i);
            ASSERT_EQ(c.tam(), 3u);
            EXPECT_EQ(c.en(2).a_texto(), "s");
            // This is the low corner of a 3 × 3 house. Corners from 109 to 145 cover tiles 109 to
            // 147, which leaves two free tiles to the walls at 106 and 150.
            const int hx = c.en(0).a_int(), hy = c.en(1).a_int();
            EXPECT_TRUE(hx >= 128 - 19 && hx <= 128 + 17 && hy >= 128 - 19 && hy <= 128 + 17);
            EXPECT_FALSE(std::abs(hx - 128) < 4 && std::abs(hy - 128) < 4) << hx << "," << hy;
            for (std::size_t j = 0; j < i; ++j) {
                const int ox = casas.en(j).en(0).a_int(), oy = casas.en(j).en(1).a_int();
                // Corners must be at least 5 apart on one axis; with houses 3 wide that leaves two
                // or more free tiles between them.
                EXPECT_FALSE(std::abs(ox - hx) < 5 && std::abs(oy - hy) < 5) << semilla << ": " << i << " " << j;
            }
            for (int y = hy; y < hy + 3; ++y) {
                for (int x = hx; x < hx + 3; ++x) EXPECT_EQ(codigo(m, x, y), MapaPrueba::CASA) << x << "," << y;
            }
        }
    }
}

TEST(MapaPrueba, OuterWallAndNoiseGround) {
    const Valor& m = mapa_del_mundo();
    int cuenta[10] = {};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int c = codigo(m, x, y);
            if (x < 2 || y < 2 || x >= 254 || y >= 254) {
                ASSERT_EQ(c, MapaPrueba::MURALLA) << x << "," << y;
            } else {
                // Only tiles inside the two-thick border are counted, so the outer wall doesn't
                // enter the totals.
                ++cuenta[c];
            }
        }
    }
    // The noise makes grass, plants, rock and water outside the town.
    EXPECT_GT(cuenta[MapaPrueba::PASTO], 20000);
    EXPECT_GT(cuenta[MapaPrueba::PLANTA], 100);
    EXPECT_GT(cuenta[MapaPrueba::ROCA], 20);
    EXPECT_GT(cuenta[MapaPrueba::VACIO], 20);
    EXPECT_GT(cuenta[MapaPrueba::CAMINO], 4 * 96);
    EXPECT_EQ(cuenta[MapaPrueba::NPC], 0);
    EXPECT_EQ(cuenta[MapaPrueba::ADORNO], 0);
}

TEST(MapaPrueba, SameArgumentsSameMap) {
    // Calling without arguments must give the world map, which pins the default size, seed and
    // theme.
    EXPECT_EQ(MapaPrueba::generar(), mapa_del_mundo());
    EXPECT_EQ(MapaPrueba::generar(90, 70, 5, "sea"), MapaPrueba::generar(90, 70, 5, "sea"));
    // Only the tiles are compared: the records would differ by their seed field alone, even with
    // equal ground.
    EXPECT_NE(MapaPrueba::generar(90, 70, 5).obtener("tiles"), MapaPrueba::generar(90, 70, 6).obtener("tiles"));
}

TEST(MapaPrueba, SmallAndBadSizes) {
    // The town does not fit: what falls outside is left out, the wall is whole.
    const Valor m = MapaPrueba::generar(30, 9, 3);
    ASSERT_EQ(m.obtener("tiles").tam(), 9u);
    EXPECT_EQ(m.obtener("tiles").en(0).tam(), 30u);
    for (int x = 0; x < 30; ++x) EXPECT_EQ(codigo(m, x, 1), MapaPrueba::MURALLA);
    // 30 / 2 = 15 and 9 / 2 + 4 = 8, the same rule as on the big map; here that is already the
    // last row.
    EXPECT_EQ(m.obtener("spawn"), Valor::lista_de({15, 8}));  // may lie outside a tiny map
    // Sizes below two are raised to two: all wall.
    const Valor d = MapaPrueba::generar(0, -4, 3);
    EXPECT_EQ(d.entero("w"), 2);
    EXPECT_EQ(d.entero("h"), 2);
    EXPECT_EQ(d.obtener("tiles"), Valor::lista_de({Valor::lista_de({8, 8}), Valor::lista_de({8, 8})}));
    // An oversized side is cut to the limit, not refused.
    EXPECT_EQ(MapaPrueba::generar(1 << 20, 3, 1).entero("w"), MapaPrueba::MAX_LADO);
}

TEST(MapaPrueba, TheTerrainWalksIt) {
    const Valor& m = mapa_del_mundo();
    velmora::Terreno t;
    t.configurar(m, velmora::Temas::colores(velmora::Temas::tema(m.texto("theme"))));
    EXPECT_EQ(t.ancho(), 256);
    EXPECT_EQ(t.semilla(), 20260913);
    const glm::ivec2 inicio{128, 132};
    EXPECT_TRUE(t.caminable(inicio.x, inicio.y));
    // Listed houses are houses, not rock.
    const Valor casa = m.obtener("houses").en(0);
    // One tile in from the corner on both axes is the middle of the 3 × 3 house.
    EXPECT_EQ(t.casilla_vista(casa.en(0).a_int() + 1, casa.en(1).a_int() + 1), velmora::MapaPrueba::CASA);
    // Out through the north gate onto its path.
    const auto c = velmora::Ruta::buscar(t, inicio, {128, 104}, 200);
    // Stops here on an empty route, since back() on an empty vector is undefined.
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back(), glm::ivec2(128, 104));
    // The town's floor is flat.
    EXPECT_FLOAT_EQ(t.altura(128.0f, 110.0f), 0.05f);
}
