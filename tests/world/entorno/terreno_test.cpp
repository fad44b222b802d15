#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using motor::Valor;
using velmora::Casilla;
using velmora::Temas;
using velmora::Terreno;

namespace {

const velmora::ThemeColours& pradera() {
    static const velmora::ThemeColours t = Temas::colores(Temas::tema("meadow"));
    return t;
}

// A hand-made 12 × 8 map with every tile code: a town corner (paved floor,
// houses, an NPC, ornaments, walls), a path, plants, rock and a pond.
const std::vector<std::string> MAPA_MUESTRA = {
    "888888888888",  // 0
    "855555566608",  // 1
    "857555566608",  // 2
    "859555566608",  // 3
    "811111100008",  // 4
    "800440033008",  // 5
    "800440022208",  // 6
    "888888888888",  // 7
};

std::unique_ptr<Terreno> terreno_de(const Valor& mapa) {
    auto t = std::make_unique<Terreno>();
    t->configurar(mapa, pradera());
    return t;
}

// A map of `w` × `h` tiles of one code, with a rectangle of another code.
std::vector<std::string> relleno(int w, int h, char fondo, int x0 = 0, int y0 = 0, int rw = 0, int rh = 0,
                                 char dentro = '0') {
    std::vector<std::string> f(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), fondo));
    for (int y = y0; y < y0 + rh; ++y) {
        for (int x = x0; x < x0 + rw; ++x) f[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = dentro;
    }
    return f;
}

}  // namespace

TEST(Terreno, ReadsTheRecordAndEveryTileCode) {
    Valor mapa = apoyo::registro_mapa(MAPA_MUESTRA);
    mapa.poner("seed", 777);
    const auto t = terreno_de(mapa);
    EXPECT_EQ(t->ancho(), 12);
    EXPECT_EQ(t->alto(), 8);
    EXPECT_EQ(t->semilla(), 777);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            const int c = MAPA_MUESTRA[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] - '0';
            EXPECT_EQ(t->casilla(x, y), c) << x << "," << y;
            EXPECT_EQ(t->caminable(x, y), c == 0 || c == 1 || c == 5) << x << "," << y;
        }
    }
    // The NPC (7) and the ornament (9) stand on paved floor but cannot be walked.
    EXPECT_EQ(t->casilla(2, 2), 7);
    EXPECT_FALSE(t->caminable(2, 2));
    EXPECT_EQ(t->casilla(2, 3), 9);
    EXPECT_FALSE(t->caminable(2, 3));
}

TEST(Terreno, EverythingOutsideTheRowsIsWall) {
    const auto t = terreno_de(apoyo::registro_mapa({"000", "00", "0000"}, 3, 3));
    struct Caso {
        int x, y;
    };
    for (const Caso c : {Caso{-1, 0}, Caso{0, -1}, Caso{0, 3}, Caso{2, 1}, Caso{3, 0}, Caso{-2147483647 - 1, 0},
                         Caso{0, 2147483647}}) {
        EXPECT_EQ(t->casilla(c.x, c.y), 8) << c.x << "," << c.y;
        EXPECT_FALSE(t->caminable(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(t->casilla_vista(c.x, c.y), 8) << c.x << "," << c.y;
    }
    // Lookups go by the rows, not by `w`: the fourth tile of the long row is there.
    EXPECT_EQ(t->casilla(3, 2), 0);
    EXPECT_TRUE(t->caminable(3, 2));
}

TEST(Terreno, MissingKeysTakeTheirDefaults) {
    const auto t = terreno_de(Valor::nuevo_dic());
    EXPECT_EQ(t->ancho(), 64);
    EXPECT_EQ(t->alto(), 64);
    EXPECT_EQ(t->semilla(), 12345);
    EXPECT_EQ(t->tiles().num_filas(), 0);
    // An empty grid: all wall, nothing walkable, flat at 0.05.
    for (int k = 0; k < 64; k += 7) {
        EXPECT_EQ(t->casilla(k, k), 8);
        EXPECT_FALSE(t->caminable(k, k));
        EXPECT_FLOAT_EQ(t->altura(k + 0.3f, k - 0.6f), 0.05f);
    }
}

TEST(Terreno, BadRowsAndCellsNeverReadOutsideTheGrid) {
    // Rows as the server's texts, as lists with odd entries, and rows that are
    // neither; `w` and `h` disagree with the rows.
    Valor tiles = Valor::lista_de({
        "05a1",                                       // 'a' is no digit
        Valor::lista_de({0, 12, -3, 2.5, "x", 300}),  // out-of-range, real and text cells
        42,                                           // not a row at all: empty
        "",                                           // empty row
        "0000000002",                                 // longer than w
    });
    Valor mapa = apoyo::registro_mapa({}, 6, 9);
    mapa.poner("tiles", tiles);
    const auto t = terreno_de(mapa);
    EXPECT_EQ(t->ancho(), 6);
    EXPECT_EQ(t->alto(), 9);
    EXPECT_EQ(t->casilla(0, 0), 0);
    EXPECT_EQ(t->casilla(1, 0), 5);
    EXPECT_FALSE(t->caminable(2, 0));
    EXPECT_GT(t->casilla(2, 0), 9);  // not a tile code
    EXPECT_EQ(t->casilla(3, 0), 1);
    EXPECT_EQ(t->casilla(4, 0), 8);  // past the row's end
    EXPECT_EQ(t->casilla(1, 1), 12);
    for (int x = 2; x < 6; ++x) {
        EXPECT_GT(t->casilla(x, 1), 9) << x;
        EXPECT_FALSE(t->caminable(x, 1)) << x;
    }
    EXPECT_EQ(t->casilla(0, 2), 8);
    EXPECT_EQ(t->casilla(0, 3), 8);
    EXPECT_EQ(t->casilla(9, 4), 2);
    // The void tile past `w` still makes a shore of the tiles two columns away.
    EXPECT_EQ(t->signo_orilla(7, 4), -1.5);
    EXPECT_EQ(t->signo_orilla(5, 4), -2.5);
    EXPECT_EQ(t->casilla(10, 4), 8);
    EXPECT_EQ(t->casilla(0, 5), 8);  // rows end before h
    // A non-code has flatness 0, like grass.
    EXPECT_EQ(Terreno::planitud(12), 0.0);
    EXPECT_EQ(Terreno::planitud(255), 0.0);

    // Every height over the grid and around it is a number (the sanitizer
    // build catches any read outside the rows or tables).
    for (float z = -3.0f; z < 12.0f; z += 0.37f) {
        for (float x = -3.0f; x < 13.0f; x += 0.41f) {
            EXPECT_TRUE(std::isfinite(t->altura(x, z))) << x << "," << z;
        }
    }
}

TEST(Terreno, HugeOrNegativeSidesAreCut) {
    Valor mapa = apoyo::registro_mapa({"00", "00"});
    mapa.poner("w", -5);
    mapa.poner("h", 1 << 30);
    const auto t = terreno_de(mapa);
    EXPECT_EQ(t->ancho(), 0);
    EXPECT_EQ(t->alto(), Terreno::MAX_LADO);
    EXPECT_EQ(t->casilla(1, 1), 0);
    EXPECT_TRUE(std::isfinite(t->altura(0.5f, 0.5f)));
}

TEST(Terreno, HouseTilesOutsideEveryFootprintAreMassif) {
    // Two house blocks: the one at (1, 1) is a listed house, the other is not.
    const std::vector<std::string> filas = {
        "00000000000", "06660006660", "06660006660", "06660006660", "00000000000", "00660000000",
    };
    auto con = [&](std::string_view tema, std::string_view id, bool casas) {
        Valor m = apoyo::registro_mapa(filas, -1, -1, tema);
        m.poner("id", id);
        if (casas) {
            m.poner("houses", Valor::lista_de({Valor::lista_de({1, 1, 0}), Valor::lista_de({7})}));
            m.poner("fountain", Valor::lista_de({2, 5}));
        } else {
            m.borrar("houses");
        }
        return terreno_de(m);
    };
    const auto t = con("meadow", "prueba", true);
    EXPECT_FALSE(t->macizo(2, 2));
    EXPECT_EQ(t->casilla_vista(2, 2), 6);
    EXPECT_EQ(t->casilla_vista(3, 3), 6);
    // The entry [7] has fewer than two elements and covers nothing.
    EXPECT_TRUE(t->macizo(7, 2));
    EXPECT_EQ(t->casilla_vista(7, 2), 3);
    EXPECT_EQ(t->casilla(7, 2), 6);
    EXPECT_FALSE(t->caminable(7, 2));
    EXPECT_GE(t->roca_alrededor(7, 1), 0.75f);
    EXPECT_GE(t->roca_alrededor(9, 3), 0.75f);
    // The fountain covers (2, 5) and (3, 5).
    EXPECT_FALSE(t->macizo(2, 5));
    EXPECT_FALSE(t->macizo(3, 5));
    EXPECT_FALSE(t->macizo(-1, 2));
    EXPECT_FALSE(t->macizo(0, 0));
    // A massif is drawn and shaped as rock, so it is no longer flat.
    EXPECT_EQ(Terreno::planitud(t->casilla_vista(8, 2)), 0.0);
    EXPECT_LT(t->plano_en_casilla(8, 2), 0.01);
    EXPECT_DOUBLE_EQ(t->plano_en_casilla(2, 2), 1.0);

    // Fountain without a list: ignored, so its tiles are massif.
    {
        Valor m = apoyo::registro_mapa(filas);
        m.poner("houses", Valor::lista_de({Valor::lista_de({1, 1})}));
        m.poner("fountain", 7);
        const auto f = terreno_de(m);
        EXPECT_TRUE(f->macizo(2, 5));
        EXPECT_FALSE(f->macizo(2, 2));
    }
    // No massifs on an arena map, the labyrinth, or a record without houses.
    for (const auto& sin :
         {con("arena", "prueba", true), con("meadow", "laberinto", true), con("meadow", "x", false)}) {
        EXPECT_FALSE(sin->macizo(7, 2));
        EXPECT_EQ(sin->casilla_vista(7, 2), 6);
        EXPECT_EQ(sin->roca_alrededor(8, 2), 0.0f);
    }
}

TEST(Terreno, RockTableBlursRockTiles) {
    const auto t = terreno_de(apoyo::registro_mapa(relleno(20, 20, '0', 5, 5, 8, 8, '3')));
    EXPECT_FLOAT_EQ(t->roca_alrededor(9, 9), 1.0f);  // deep inside the rock
    EXPECT_FLOAT_EQ(t->roca_alrededor(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(t->roca_alrededor(2, 9), 0.0f);  // three tiles off: the blur does not reach
    const float borde = t->roca_alrededor(5, 9);
    const float fuera = t->roca_alrededor(4, 9);
    EXPECT_GT(borde, fuera);
    EXPECT_GT(fuera, 0.0f);
    EXPECT_LT(borde, 1.0f);
    // Blur taps 1 2 3 2 1 / 9 along x only (y is all rock here): the edge
    // tile sees 3 + 2 + 1 of 9, smoothstep(0.15, 0.85, 2/3).
    const double s = (2.0 / 3.0 - 0.15) / 0.7;
    EXPECT_NEAR(borde, s * s * (3 - 2 * s), 1e-6);
    EXPECT_EQ(t->roca_alrededor(-1, 9), 0.0f);
    EXPECT_EQ(t->roca_alrededor(20, 9), 0.0f);
}

// A map far larger than its rows: the derived tables cover the rows and a
// small margin only, and read there exactly as on a map the rows fill.
TEST(Terreno, TablesCoverTheGivenRowsNotTheMapsSize) {
    const std::vector<std::string> filas = relleno(20, 20, '0', 5, 5, 8, 8, '3');
    std::vector<std::string> con_lago = filas;
    con_lago[15].replace(12, 3, "222");
    const auto justo = terreno_de(apoyo::registro_mapa(con_lago));
    const auto grande = terreno_de(apoyo::registro_mapa(con_lago, 4096, 4096));
    EXPECT_EQ(grande->ancho(), 4096);
    EXPECT_LE(grande->entradas_tablas(), 26u * 26u);
    for (int y = -2; y < 30; ++y)
        for (int x = -2; x < 30; ++x) {
            if (x >= 20 || y >= 20) {
                // Past the rows: wall, no rock, no water near.
                EXPECT_EQ(grande->roca_alrededor(x, y), 0.0f) << x << "," << y;
                EXPECT_FALSE(grande->agua_cerca(x, y)) << x << "," << y;
                continue;
            }
            ASSERT_EQ(grande->roca_alrededor(x, y), justo->roca_alrededor(x, y)) << x << "," << y;
            ASSERT_EQ(grande->agua_cerca(x, y), justo->agua_cerca(x, y)) << x << "," << y;
            ASSERT_EQ(grande->signo_orilla(x, y), justo->signo_orilla(x, y)) << x << "," << y;
        }
    const auto vacio = terreno_de(Valor::de({{"w", 4096}, {"h", 4096}, {"tiles", Valor::nueva_lista()}}));
    EXPECT_LE(vacio->entradas_tablas(), 36u);
}

TEST(Terreno, FlatTownGroundLiesAtExactlyFiveHundredths) {
    Valor mapa = apoyo::registro_mapa(MAPA_MUESTRA);
    mapa.borrar("houses");  // the houses stay houses
    const auto t = terreno_de(mapa);
    // (3, 2): paved floor whose neighbours are 5, 7, 9 and 5.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 2}, {4, 2}, {6, 2}, {8, 2}}) {
        EXPECT_EQ(t->altura(static_cast<float>(x), static_cast<float>(y)), 0.05f) << x << "," << y;
    }
    // The grid's edge flattens toward the outside wall too.
    EXPECT_LT(std::fabs(t->altura(-3.0f, -3.0f) - 0.05f), 1e-6f);
    // Grass, plants and path are not fully flat.
    EXPECT_LT(t->plano_en_casilla(2, 5), 1.0);
    EXPECT_NEAR(Terreno::planitud(1), 0.72, 1e-12);
}

TEST(Terreno, RockRaisesTheGroundAboveTheSameGrass) {
    // Same size, so the same seed: the only difference is the rock.
    const auto pasto = terreno_de(apoyo::registro_mapa(relleno(30, 30, '0')));
    const auto roca = terreno_de(apoyo::registro_mapa(relleno(30, 30, '0', 8, 8, 14, 14, '3')));
    ASSERT_EQ(pasto->semilla(), roca->semilla());
    EXPECT_EQ(pasto->altura(3.2f, 4.7f), roca->altura(3.2f, 4.7f));  // far from the rock
    const float dif = roca->altura(15.0f, 15.0f) - pasto->altura(15.0f, 15.0f);
    EXPECT_GE(dif, Terreno::RELIEVE_ROCA - 1e-4);
    EXPECT_LE(dif, Terreno::RELIEVE_ROCA + Terreno::RELIEVE_CRESTA + 1e-4);
}

TEST(Terreno, ShoreSignsByRings) {
    // A 13 × 13 lake in a 25 × 25 meadow, and a single void tile.
    auto filas = relleno(25, 25, '0', 6, 6, 13, 13, '2');
    filas[1][1] = '2';
    const auto t = terreno_de(apoyo::registro_mapa(filas));
    EXPECT_EQ(t->signo_orilla(12, 12), 4.5);  // no land within four rings
    EXPECT_EQ(t->signo_orilla(6, 12), 0.5);   // land right beside
    EXPECT_EQ(t->signo_orilla(8, 12), 2.5);   // land in ring 3
    EXPECT_EQ(t->signo_orilla(5, 12), -0.5);
    EXPECT_EQ(t->signo_orilla(4, 12), -1.5);
    EXPECT_EQ(t->signo_orilla(3, 12), -2.5);  // void only in ring 3
    EXPECT_EQ(t->signo_orilla(1, 1), 0.5);
    EXPECT_EQ(t->signo_orilla(-1, 1), -1.5);  // outside the grid: wall, so land
    EXPECT_EQ(t->signo_orilla(-30, 1), -2.5);
    // The 3 × 3 mean: on the lake's centre all nine are 4.5.
    EXPECT_DOUBLE_EQ(t->orilla_suave(12, 12), 4.5);
    // (6, 12) on the lake's edge: centre 0.5, sides 0.5, 0.5 (along the edge),
    // 1.5 (inward) and -0.5 (outward), corners 1.5, 1.5 (inward) and -0.5, -0.5.
    EXPECT_NEAR(t->orilla_suave(6, 12), (2.0 * 0.5 + (0.5 + 0.5 + 1.5 - 0.5) + 0.6 * (1.5 + 1.5 - 0.5 - 0.5)) / 8.4,
                1e-12);
    // The near-water mask: a 9 × 9 box around each void tile.
    EXPECT_TRUE(t->agua_cerca(2, 2));
    EXPECT_TRUE(t->agua_cerca(5, 5));
    EXPECT_TRUE(t->agua_cerca(2, 12));
    EXPECT_FALSE(t->agua_cerca(1, 12));
    EXPECT_FALSE(t->agua_cerca(-1, 1));
}

TEST(Terreno, WaterDeepensAndTheShoreMeetsTheBeach) {
    const auto t = terreno_de(apoyo::registro_mapa(relleno(40, 40, '0', 10, 10, 20, 20, '2')));
    // Deep inside the lake the bed lies at or below −2.42.
    for (float x = 15.0f; x <= 25.0f; x += 0.5f) {
        EXPECT_LE(t->altura(x, 20.0f), Terreno::NIVEL_AGUA + 0.03 - Terreno::HONDURA + 1e-5) << x;
    }
    // Along a line from the meadow into the lake the ground has no step.
    float antes = t->altura(2.0f, 20.0f);
    for (float x = 2.02f; x < 20.0f; x += 0.02f) {
        const float h = t->altura(x, 20.0f);
        EXPECT_LT(std::fabs(h - antes), 0.25f) << x;
        antes = h;
    }
    // Far from water the shore step changes nothing: the same as without the lake.
    const auto seco = terreno_de(apoyo::registro_mapa(relleno(40, 40, '0')));
    EXPECT_EQ(t->altura(2.5f, 2.5f), seco->altura(2.5f, 2.5f));
    EXPECT_EQ(t->altura(37.3f, 20.0f), seco->altura(37.3f, 20.0f));
}

TEST(Terreno, SameRecordSameHeights) {
    const Valor mapa = apoyo::registro_mapa(MAPA_MUESTRA);
    const auto a = terreno_de(mapa);
    const auto b = terreno_de(mapa);
    Valor otro = apoyo::registro_mapa(MAPA_MUESTRA);
    otro.poner("seed", 1);
    const auto c = terreno_de(otro);
    int distintas = 0;
    for (float z = -1.0f; z < 9.0f; z += 0.29f) {
        for (float x = -1.0f; x < 13.0f; x += 0.31f) {
            EXPECT_EQ(a->altura(x, z), b->altura(x, z));
            if (a->altura(x, z) != c->altura(x, z)) ++distintas;
        }
    }
    EXPECT_GT(distintas, 100);  // the seed shapes the relief
    // Reconfiguring the same terrain with another map forgets the old one.
    a->configurar(apoyo::registro_mapa({"22", "22"}), pradera());
    EXPECT_EQ(a->casilla(5, 5), 8);
    EXPECT_EQ(a->casilla(1, 1), 2);
}

// The ground read apart (leer on a node of its own, then tomar) is the
// ground configurar() builds from the same record, and the terrain that
// took it no longer holds its old map.
TEST(Terreno, LeerYTomarDanElMismoSueloQueConfigurar) {
    std::vector<std::string> filas = MAPA_MUESTRA;
    filas[3].replace(2, 2, "22");
    const Valor mapa = apoyo::registro_mapa(filas);
    const auto junto = terreno_de(mapa);
    const auto aparte = terreno_de(apoyo::registro_mapa({"33", "33"}));
    Terreno leido;
    leido.leer(mapa);
    aparte->tomar(leido, mapa, pradera());
    EXPECT_EQ(aparte->ancho(), junto->ancho());
    EXPECT_EQ(aparte->semilla(), junto->semilla());
    EXPECT_EQ(aparte->entradas_tablas(), junto->entradas_tablas());
    for (float z = -1.0f; z < 9.0f; z += 0.29f) {
        for (float x = -1.0f; x < 13.0f; x += 0.31f)
            ASSERT_EQ(aparte->altura(x, z), junto->altura(x, z)) << x << "," << z;
    }
    for (int y = -1; y < 9; ++y) {
        for (int x = -1; x < 13; ++x) {
            EXPECT_EQ(aparte->casilla(x, y), junto->casilla(x, y));
            EXPECT_EQ(aparte->agua_cerca(x, y), junto->agua_cerca(x, y));
            EXPECT_EQ(aparte->macizo(x, y), junto->macizo(x, y));
            EXPECT_EQ(aparte->signo_orilla(x, y), junto->signo_orilla(x, y));
        }
    }
}

TEST(Terreno, NearestTileRoundsHalvesAwayFromZero) {
    struct Caso {
        double x, z;
        int cx, cz;
    };
    for (const Caso c : {Caso{0.5, -0.5, 1, -1}, Caso{1.49, 2.5, 1, 3}, Caso{-1.5, -2.51, -2, -3},
                         Caso{0.0, -0.0, 0, 0}, Caso{7.999, -7.2, 8, -7}}) {
        const glm::ivec2 t = Terreno::casilla_de(c.x, c.z);
        EXPECT_EQ(t.x, c.cx) << c.x;
        EXPECT_EQ(t.y, c.cz) << c.z;
    }
    const glm::ivec2 lejos = Terreno::casilla_de(1e300, std::nan(""));
    EXPECT_GT(lejos.x, 1000000);
    EXPECT_LT(lejos.y, -1000000);
}

TEST(Terreno, PositionHashIsFixedEverywhere) {
    // Values of the 64-bit formula worked out independently.
    EXPECT_FLOAT_EQ(Terreno::sal(0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(Terreno::sal(1, 2, 3), 0.466f);
    EXPECT_FLOAT_EQ(Terreno::sal(-5, 7, 11), 0.413f);
    EXPECT_FLOAT_EQ(Terreno::sal(255, 255, 12345), 0.288f);
    EXPECT_FLOAT_EQ(Terreno::sal(-100000, 3, -9), 0.161f);
    for (int k = 0; k < 1000; ++k) {
        const float v = Terreno::sal(k * 37 - 500, k * 11, k);
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

TEST(Terreno, NoiseFieldsFollowTheSeed) {
    Valor mapa = apoyo::registro_mapa({"0"});
    mapa.poner("seed", 1000);
    const auto t = terreno_de(mapa);
    struct Campo {
        const motor::Ruido& r;
        int desfase;
        double frecuencia;
        int octavas;
    };
    for (const Campo& c :
         {Campo{t->ruido(), 0, 0.03, 3}, Campo{t->ruido_fino(), 101, 0.115, 2}, Campo{t->ruido_color(), 202, 0.055, 2},
          Campo{t->monte(), 404, 0.018, 2}, Campo{t->cresta(), 505, 0.045, 1}}) {
        EXPECT_EQ(c.r.ajustes().tipo, motor::TipoRuido::OPENSIMPLEX2S);
        EXPECT_EQ(c.r.ajustes().semilla, 1000 + c.desfase);
        EXPECT_DOUBLE_EQ(c.r.ajustes().frecuencia, c.frecuencia);
        EXPECT_EQ(c.r.ajustes().octavas, c.octavas);
        EXPECT_DOUBLE_EQ(c.r.ajustes().lacunaridad, 2.0);
        EXPECT_DOUBLE_EQ(c.r.ajustes().ganancia, 0.45);
    }
}

TEST(Terreno, GridSnapshotOutlivesASwap) {
    const auto t = terreno_de(apoyo::registro_mapa({"585", "555"}));
    const std::shared_ptr<const velmora::RejillaCasillas> vieja = t->rejilla();
    auto filas = vieja->filas();
    filas[0][1] = 5;
    t->poner_rejilla(std::make_shared<velmora::RejillaCasillas>(filas));
    EXPECT_EQ(vieja->casilla(1, 0), 8);  // a task keeps what it was queued with
    EXPECT_EQ(t->casilla(1, 0), 5);
    EXPECT_TRUE(t->caminable(1, 0));
    t->poner_rejilla(nullptr);  // ignored
    EXPECT_EQ(t->casilla(1, 0), 5);
}

// Rows longer than the map's width, with void at their far ends: past the
// tables the shore sign is still the ring search's answer, near that void and
// far beyond every row alike.
TEST(Terreno, ShoreSignPastTheTablesIsTheRingSearch) {
    std::vector<std::string> filas(12, std::string(40, '0'));
    filas[3].replace(36, 4, "2222");
    filas[11].replace(30, 2, "22");
    filas[5] = "00022";
    const auto t = terreno_de(apoyo::registro_mapa(filas, 12, 12));
    auto codigo = [&](int x, int y) {
        if (x < 0 || y < 0 || y >= static_cast<int>(filas.size()) || x >= static_cast<int>(filas[y].size())) return 8;
        return filas[y][x] - '0';
    };
    // The definition itself: the nearest ring (Chebyshev) holding the other kind.
    auto esperado = [&](int x, int y) {
        const bool agua = codigo(x, y) == 2;
        for (int r = 1; r <= (agua ? 4 : 2); ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (std::max(std::abs(dx), std::abs(dy)) == r && (codigo(x + dx, y + dy) == 2) != agua)
                        return agua ? r - 0.5 : -(r - 0.5);
        return agua ? 4.5 : -2.5;
    };
    for (int y = -6; y < 20; ++y)
        for (int x = -6; x < 48; ++x) ASSERT_EQ(t->signo_orilla(x, y), esperado(x, y)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{5000, 3}, {-5000, 3}, {38, 9000}, {38, -9000}})
        EXPECT_EQ(t->signo_orilla(x, y), -2.5) << x << "," << y;
}
