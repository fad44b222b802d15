#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "world/actores/ruta.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using motor::Valor;
using velmora::Ruta;
using velmora::Terreno;
using Camino = Ruta::Camino;

namespace {

std::unique_ptr<Terreno> terreno_de(const std::vector<std::string>& filas) {
    auto t = std::make_unique<Terreno>();
    t->configurar(apoyo::registro_mapa(filas), velmora::Temas::colores(velmora::Temas::tema("meadow")));
    return t;
}

// Every step is one of the eight moves onto a walkable tile, no corner is
// cut, and the path ends at `fin`. Gives the path's cost.
double comprobar(const Terreno& t, glm::ivec2 inicio, const Camino& c, glm::ivec2 fin) {
    double costo = 0.0;
    glm::ivec2 p = inicio;
    for (const glm::ivec2& s : c) {
        const int dx = s.x - p.x, dy = s.y - p.y;
        EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy)) << s.x << "," << s.y;
        EXPECT_TRUE(t.caminable(s.x, s.y)) << s.x << "," << s.y;
        if (dx && dy) {
            EXPECT_TRUE(t.caminable(p.x + dx, p.y) && t.caminable(p.x, p.y + dy)) << "esquina en " << s.x << "," << s.y;
            costo += Ruta::DIAGONAL;
        } else {
            costo += 1.0;
        }
        p = s;
    }
    if (!c.empty()) {
        EXPECT_EQ(c.back(), fin);
    }
    return costo;
}

// The search exactly as the game describes it: a plain open list scanned in
// full for a strictly lower estimate, nodes by index y · w + x. Used as the
// reference on maps whose tiles all lie inside w × h.
Camino referencia(const Terreno& t, glm::ivec2 s, glm::ivec2 g, int max_pasos = 40) {
    if (s == g) return {};
    if (!t.caminable(g.x, g.y) && !Ruta::meta_caminable(t, s, g, g)) return {};
    const int w = t.ancho();
    auto idx = [&](glm::ivec2 c) { return c.y * w + c.x; };
    struct E {
        double f;
        int n;
    };
    std::vector<E> abierta{{Ruta::estimacion(s, g), idx(s)}};
    std::vector<double> costo(static_cast<std::size_t>(w * t.alto() + 1), -1.0);
    std::vector<int> padre(costo.size(), -1);
    costo[static_cast<std::size_t>(idx(s))] = 0.0;
    int expandidos = 0;
    while (!abierta.empty() && expandidos < Ruta::MAX_NODOS) {
        std::size_t mejor = 0;
        for (std::size_t k = 1; k < abierta.size(); ++k) {
            if (abierta[k].f < abierta[mejor].f) mejor = k;
        }
        const int n = abierta[mejor].n;
        abierta.erase(abierta.begin() + static_cast<std::ptrdiff_t>(mejor));
        if (n == idx(g)) {
            Camino c;
            int m = n;
            while (m != idx(s)) {
                if (padre[static_cast<std::size_t>(m)] < 0) return {};
                c.push_back({m % w, m / w});
                m = padre[static_cast<std::size_t>(m)];
            }
            std::reverse(c.begin(), c.end());
            if (c.size() > static_cast<std::size_t>(max_pasos)) c.resize(static_cast<std::size_t>(max_pasos));
            return c;
        }
        ++expandidos;
        const glm::ivec2 p{n % w, n / w};
        const double gp = costo[static_cast<std::size_t>(n)];
        const int orden[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : orden) {
            const glm::ivec2 v{p.x + d[0], p.y + d[1]};
            if (!t.caminable(v.x, v.y)) continue;
            const bool diag = d[0] && d[1];
            if (diag && !(t.caminable(p.x + d[0], p.y) && t.caminable(p.x, p.y + d[1]))) continue;
            const double nuevo = gp + (diag ? Ruta::DIAGONAL : 1.0);
            double& cv = costo[static_cast<std::size_t>(idx(v))];
            if (cv >= 0.0 && cv <= nuevo) continue;
            cv = nuevo;
            padre[static_cast<std::size_t>(idx(v))] = n;
            abierta.push_back({nuevo + Ruta::estimacion(v, g), idx(v)});
        }
    }
    return {};
}

// A serpentine of corridors `filas` rows deep: the way from the top left to
// the end of the last corridor walks every corridor in turn.
std::vector<std::string> serpentina(int ancho, int corredores) {
    std::vector<std::string> f;
    for (int k = 0; k < corredores; ++k) {
        f.push_back(std::string(static_cast<std::size_t>(ancho), '0'));
        if (k + 1 < corredores) {
            std::string muro(static_cast<std::size_t>(ancho), '8');
            muro[k % 2 == 0 ? static_cast<std::size_t>(ancho - 1) : 0] = '0';
            f.push_back(muro);
        }
    }
    return f;
}

}  // namespace

TEST(Ruta, StraightLine) {
    const auto t = terreno_de({"0000000", "0000000", "0000000"});
    EXPECT_EQ(Ruta::buscar(*t, {1, 1}, {5, 1}), (Camino{{2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(Ruta::buscar(*t, {0, 0}, {2, 2}), (Camino{{1, 1}, {2, 2}}));
    EXPECT_TRUE(Ruta::buscar(*t, {3, 1}, {3, 1}).empty());
}

TEST(Ruta, AroundAWall) {
    const std::vector<std::string> filas = {
        "000000000",
        "000080000",
        "000080000",
        "000080000",
        "000000000",
    };
    const auto t = terreno_de(filas);
    const Camino c = Ruta::buscar(*t, {2, 2}, {6, 2});
    ASSERT_FALSE(c.empty());
    // Around an end of the wall without cutting its corners: two diagonals and four straight steps.
    EXPECT_NEAR(comprobar(*t, {2, 2}, c, {6, 2}), 2 * Ruta::DIAGONAL + 4.0, 1e-9);
    EXPECT_EQ(c, referencia(*t, {2, 2}, {6, 2}));
}

TEST(Ruta, CornersAreNeverCut) {
    // (1, 2) → (2, 1) would slip between two walls that touch at a corner.
    const auto t = terreno_de({"00000", "08000", "00800", "00000"});
    const Camino c = Ruta::buscar(*t, {1, 2}, {2, 1});
    ASSERT_FALSE(c.empty());
    EXPECT_GT(c.size(), 1u);
    comprobar(*t, {1, 2}, c, {2, 1});
    // One wall beside a diagonal is enough to forbid it.
    const auto u = terreno_de({"000", "080", "000"});
    const Camino d = Ruta::buscar(*u, {0, 0}, {1, 0});
    EXPECT_EQ(d, (Camino{{1, 0}}));
    const Camino e = Ruta::buscar(*u, {0, 1}, {1, 2});
    EXPECT_EQ(e, (Camino{{0, 2}, {1, 2}}));
    // Sealed in by a diagonal only: no way out.
    const auto v = terreno_de({"080", "800", "000"});
    EXPECT_TRUE(Ruta::buscar(*v, {0, 0}, {2, 2}).empty());
}

TEST(Ruta, UnreachableGoalInAClosedRoom) {
    const auto t = terreno_de({
        "0000000",
        "0888880",
        "0800080",
        "0800080",
        "0888880",
        "0000000",
    });
    EXPECT_TRUE(Ruta::buscar(*t, {0, 0}, {3, 2}).empty());
    EXPECT_TRUE(Ruta::buscar(*t, {3, 2}, {0, 0}).empty());
    EXPECT_FALSE(Ruta::buscar(*t, {2, 2}, {4, 3}).empty());
}

TEST(Ruta, GoalOnAWallGoesToTheNearestWalkableTile) {
    // A 7 × 7 block of wall: its centre is three deep, ring 4 is open.
    auto filas = std::vector<std::string>(15, std::string(15, '0'));
    for (int y = 4; y <= 10; ++y) {
        for (int x = 4; x <= 10; ++x) filas[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '8';
    }
    const auto t = terreno_de(filas);
    const glm::ivec2 centro{7, 7};
    glm::ivec2 r;
    ASSERT_TRUE(Ruta::meta_caminable(*t, {0, 7}, centro, r));
    EXPECT_EQ(r, glm::ivec2(3, 7));
    // From the top left the ring's corner is closest.
    ASSERT_TRUE(Ruta::meta_caminable(*t, {0, 0}, centro, r));
    EXPECT_EQ(r, glm::ivec2(3, 3));
    // Equal distances keep the first tile of the scan (rows top down, left to right).
    ASSERT_TRUE(Ruta::meta_caminable(*t, {7, 7}, centro, r));
    EXPECT_EQ(r, glm::ivec2(7, 3));
    const Camino c = Ruta::buscar(*t, {0, 7}, centro);
    EXPECT_EQ(c, (Camino{{1, 7}, {2, 7}, {3, 7}}));
    // The replacement is the start itself: nothing to do.
    EXPECT_TRUE(Ruta::buscar(*t, {3, 7}, centro).empty());
    // A goal outside the grid is a wall too.
    EXPECT_EQ(Ruta::buscar(*t, {1, 1}, {-2, 1}), (Camino{{0, 1}}));

    // An 11 × 11 block: the centre is more than four tiles from any walkable tile.
    auto grande = std::vector<std::string>(13, std::string(13, '0'));
    for (int y = 1; y <= 11; ++y) {
        for (int x = 1; x <= 11; ++x) grande[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '8';
    }
    const auto g = terreno_de(grande);
    EXPECT_FALSE(Ruta::meta_caminable(*g, {0, 0}, {6, 6}, r));
    EXPECT_TRUE(Ruta::buscar(*g, {0, 0}, {6, 6}).empty());
    EXPECT_TRUE(Ruta::meta_caminable(*g, {0, 0}, {4, 6}, r));
    EXPECT_EQ(r, glm::ivec2(0, 2));
}

TEST(Ruta, StartOutsideTheGridWalksIn) {
    const auto t = terreno_de({"0000", "0000"});
    EXPECT_EQ(Ruta::buscar(*t, {-1, 1}, {2, 1}), (Camino{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(Ruta::buscar(*t, {-3, 1}, {2, 1}).empty());  // no walkable neighbour
    EXPECT_TRUE(Ruta::buscar(*t, {2147483647, 0}, {1, 1}).empty());
    EXPECT_TRUE(Ruta::buscar(*t, {1, 1}, {-2147483647 - 1, 0}).empty());
}

TEST(Ruta, LongPathsKeepTheirFirstSteps) {
    const auto t = terreno_de({std::string(61, '0')});
    const Camino c = Ruta::buscar(*t, {0, 0}, {60, 0});
    ASSERT_EQ(c.size(), 40u);
    EXPECT_EQ(c.front(), glm::ivec2(1, 0));
    EXPECT_EQ(c.back(), glm::ivec2(40, 0));
    EXPECT_EQ(Ruta::buscar(*t, {0, 0}, {60, 0}, 100).size(), 60u);
    EXPECT_TRUE(Ruta::buscar(*t, {0, 0}, {60, 0}, 0).empty());
}

TEST(Ruta, TheNodeLimitEndsTheSearch) {
    // 40 corridors of 100 tiles: the goal lies about 4000 tiles of walking
    // away, within the limit; with 70 corridors it lies beyond it.
    const auto cerca = terreno_de(serpentina(100, 40));
    const Camino c = Ruta::buscar(*cerca, {0, 0}, {0, 78});
    ASSERT_EQ(c.size(), 40u);
    comprobar(*cerca, {0, 0}, c, c.back());
    const auto lejos = terreno_de(serpentina(100, 70));
    EXPECT_TRUE(Ruta::buscar(*lejos, {0, 0}, {99, 138}).empty());
    EXPECT_EQ(Ruta::buscar(*lejos, {0, 0}, {99, 138}, 10000).size(), 0u);
    // The same goal is found from a start near it.
    EXPECT_FALSE(Ruta::buscar(*lejos, {0, 130}, {99, 138}).empty());
}

TEST(Ruta, MatchesThePlainListSearchOnRandomMaps) {
    std::mt19937 gen(20261231);
    for (int mapa = 0; mapa < 12; ++mapa) {
        const int w = 14 + mapa * 3, h = 12 + mapa * 2;
        std::vector<std::string> filas(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '0'));
        const char codigos[] = "0000001558346";
        for (auto& f : filas) {
            for (char& c : f) c = codigos[gen() % (sizeof codigos - 1)];
        }
        const auto t = terreno_de(filas);
        for (int k = 0; k < 40; ++k) {
            const glm::ivec2 s{static_cast<int>(gen() % w), static_cast<int>(gen() % h)};
            const glm::ivec2 g{static_cast<int>(gen() % w), static_cast<int>(gen() % h)};
            const Camino esperado = referencia(*t, s, g);
            const Camino c = Ruta::buscar(*t, s, g);
            ASSERT_EQ(c, esperado) << "mapa " << mapa << " de " << s.x << "," << s.y << " a " << g.x << "," << g.y;
            if (!c.empty() && c.size() < 40u) {
                glm::ivec2 fin = g;
                if (!t->caminable(g.x, g.y)) Ruta::meta_caminable(*t, s, g, fin);
                comprobar(*t, s, c, fin);
            }
        }
    }
}

TEST(Ruta, PairsForTheMoveOrder) {
    EXPECT_EQ(Ruta::a_pares({}), Valor::nueva_lista());
    EXPECT_EQ(Ruta::a_pares({{3, 4}, {-1, 5}}).a_json(), "[[3,4],[-1,5]]");
    EXPECT_NEAR(Ruta::estimacion({0, 0}, {3, -5}), 5 + 3 * (Ruta::DIAGONAL - 1.0), 1e-12);
}
