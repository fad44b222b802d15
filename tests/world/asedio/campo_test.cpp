// The siege field: the layout derived from the fort record and the distance
// field with its three queries, against a plain reference search.
#include "world/asedio/campo.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace {

using velmora::CampoAsedio;
using V = motor::Valor;

V mapa(V fort, int w = 63, int h = 63) {
    V m = V::de({{"w", w}, {"h", h}});
    if (!fort.es_nulo()) m.poner("fort", fort);
    return m;
}

CampoAsedio armado(V fort, CampoAsedio::Caminable c = {}, int w = 63, int h = 63) {
    CampoAsedio f;
    f.armar(mapa(fort, w, h), std::move(c), {});
    return f;
}

V torres(int n) {
    V l = V::nueva_lista();
    for (int i = 0; i < n; ++i) l.agregar(V::lista_de({20 + i, 21}));
    return l;
}

TEST(CampoAsedio, SinFuerteTomaLosValoresPorDefecto) {
    const CampoAsedio f = armado(V());
    EXPECT_EQ(f.centro(), glm::ivec2(31, 31));
    EXPECT_TRUE(f.es_torre(30, 30) && f.es_torre(32, 32));
    EXPECT_FALSE(f.es_torre(29, 31));
    EXPECT_TRUE(f.puertas().empty());
    EXPECT_TRUE(f.lugares_torre().empty());
    EXPECT_EQ(f.salidas()[0], glm::ivec2(31, 2));
    EXPECT_EQ(f.salidas()[1], glm::ivec2(31, 60));
    EXPECT_EQ(f.salidas()[2], glm::ivec2(2, 31));
    EXPECT_EQ(f.salidas()[3], glm::ivec2(60, 31));
    EXPECT_EQ(f.puestos()[0], glm::ivec2(31, 23));
    EXPECT_EQ(f.puestos()[3], glm::ivec2(39, 31));
    // An open map: the keep's ring is 1, its edge tiles 2 and its middle 3.
    EXPECT_EQ(f.d(29, 31), 1);
    EXPECT_EQ(f.d(30, 31), 2);
    EXPECT_EQ(f.d(31, 31), 3);
    EXPECT_EQ(f.d(-1, 0), -1);
    EXPECT_EQ(f.d(63, 0), -1);
}

TEST(CampoAsedio, LugaresDeTorresYPuertas) {
    struct Caso {
        const char* nombre;
        V gates;
        int n_torres;
        std::size_t lugares;
        glm::vec3 tercero;  // the third place, when there is one
    };
    const V norte = V::de({{"side", "n"}, {"a", 29}, {"b", 32}});
    const V sur = V::de({{"side", "s"}});
    const V equis = V::de({{"side", "x"}});
    const Caso casos[] = {
        {"cuatro entradas o menos no dan lugares", V::lista_de({norte}), 4, 0, {}},
        // entries 4, 5 belong to gate 0 (north, +3.2 rows), entry 6 to gate 1 (south, −3.2)
        {"siete entradas dan tres, el tercero de la puerta 1", V::lista_de({norte, sur}), 7, 3, {26, 2.6f, 17.8f}},
        {"sin puerta el lado es el norte", V::nueva_lista(), 7, 3, {26, 2.6f, 24.2f}},
        {"un lado desconocido es el este y no se mueve", V::lista_de({norte, equis}), 7, 3, {26, 2.6f, 21}},
        {"más de doce entradas dan ocho", V::nueva_lista(), 14, 8, {26, 2.6f, 24.2f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const CampoAsedio f = armado(V::de({{"gates", c.gates}, {"towers", torres(c.n_torres)}}));
        ASSERT_EQ(f.lugares_torre().size(), c.lugares);
        if (c.lugares >= 3) {
            EXPECT_NEAR(f.lugares_torre()[2].x, c.tercero.x, 1e-4);
            EXPECT_NEAR(f.lugares_torre()[2].y, c.tercero.y, 1e-4);
            EXPECT_NEAR(f.lugares_torre()[2].z, c.tercero.z, 1e-4);
        }
    }
    const CampoAsedio f = armado(V::de({{"gates", V::lista_de({sur, equis})}}));
    ASSERT_EQ(f.puertas().size(), 2u);
    // Without a and b a gate covers cx − 2 to cx + 1 of its wall.
    EXPECT_EQ(f.puertas()[0].casillas, (std::vector<glm::ivec2>{{29, 43}, {30, 43}, {31, 43}, {32, 43}}));
    EXPECT_EQ(f.puertas()[1].lado, "e");
    EXPECT_EQ(f.puertas()[1].casillas.front(), glm::ivec2(43, 29));
}

TEST(CampoAsedio, SiguienteYAlcanceEnCasosLimite) {
    // Walled keep: nothing walkable around it, so the field is empty.
    const CampoAsedio cerrado = armado(V(), [](int x, int y) { return std::abs(x - 31) > 2 || std::abs(y - 31) > 2; });
    EXPECT_EQ(cerrado.d(10, 10), -1);
    EXPECT_EQ(cerrado.siguiente({10, 50}, 0.1), glm::ivec2(11, 49));
    EXPECT_EQ(cerrado.siguiente({31, 5}, 0.1), glm::ivec2(31, 6));

    // A wall at row 20 with a hole at columns 30..32: outside it the values
    // jump by the detour.
    auto muro = [](int x, int y) { return y != 20 || (x >= 30 && x <= 32); };
    const CampoAsedio f = armado(V(), muro);
    EXPECT_EQ(f.d(10, 20), -1);
    // A monster on a blocked tile beside the field steps onto the field.
    const glm::ivec2 n = f.siguiente({10, 20}, 0.0);
    EXPECT_GE(f.d(n), 0);
    EXPECT_EQ(std::abs(n.y - 20) + std::abs(n.x - 10) >= 1, true);
    // Across the wall the values differ by more than 3: not reachable.
    EXPECT_GT(std::abs(f.d(10, 19) - f.d(10, 21)), 3);
    EXPECT_FALSE(f.alcanzable({10, 19}, {10, 21}));
    EXPECT_TRUE(f.alcanzable({31, 19}, {31, 21}));
    // A point off the field is reachable only within 1.3.
    EXPECT_TRUE(f.alcanzable({10, 20}, {10, 21.2f}));
    EXPECT_FALSE(f.alcanzable({10, 20}, {10, 21.4f}));

    // Two equal best neighbours: (31, 10) has (30, 11), (31, 11), (32, 11)
    // below; the straight one wins, so look at a tile whose two best are
    // diagonal: on an open map every tile at a corner distance has them.
    const CampoAsedio abierto = armado(V());
    const glm::ivec2 c{31, 10};
    const glm::ivec2 a = abierto.siguiente(c, -0.1), b = abierto.siguiente(c, 0.2);
    EXPECT_EQ(abierto.d(a), abierto.d(c) - 1);
    EXPECT_EQ(abierto.d(b), abierto.d(c) - 1);
    // Scan order: (0, +1) first, then diagonals (+1, +1), (−1, +1): the
    // negative offset takes (31, 11), the positive the last equal (30, 11).
    EXPECT_EQ(a, glm::ivec2(31, 11));
    EXPECT_EQ(b, glm::ivec2(30, 11));
}

// The field against a plain breadth-first search on random grids.
TEST(CampoAsedio, CampoComoUnaBusquedaSimple) {
    std::mt19937 azar(41);
    for (int vuelta = 0; vuelta < 25; ++vuelta) {
        const int w = 20 + int(azar() % 30), h = 20 + int(azar() % 30);
        std::vector<char> libre(std::size_t(w) * h);
        for (char& c : libre) c = (azar() % 100) >= 28;
        auto caminable = [&](int x, int y) { return libre[std::size_t(y) * w + x] != 0; };
        const V fort = V::de({{"x1", 2}, {"y1", 2}, {"x2", w - 3}, {"y2", h - 3}});
        const CampoAsedio f = armado(fort, caminable, w, h);
        const glm::ivec2 k = f.centro();
        std::vector<int> ref(std::size_t(w) * h, -1);
        std::deque<glm::ivec2> cola;
        for (int y = k.y - 2; y <= k.y + 2; ++y)
            for (int x = k.x - 2; x <= k.x + 2; ++x)
                if ((std::abs(x - k.x) > 1 || std::abs(y - k.y) > 1) && caminable(x, y)) {
                    ref[std::size_t(y) * w + x] = 1;
                    cola.push_back({x, y});
                }
        auto pisa = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && caminable(x, y); };
        while (!cola.empty()) {
            const glm::ivec2 c = cola.front();
            cola.pop_front();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = c.x + dx, y = c.y + dy;
                    if ((!dx && !dy) || !pisa(x, y) || ref[std::size_t(y) * w + x] != -1) continue;
                    if (dx && dy && (!pisa(c.x + dx, c.y) || !pisa(c.x, c.y + dy))) continue;
                    ref[std::size_t(y) * w + x] = ref[std::size_t(c.y) * w + c.x] + 1;
                    cola.push_back({x, y});
                }
        }
        ASSERT_EQ(f.distancias(), ref) << "vuelta " << vuelta;
        // Every step of the next-tile query goes one lower, down to the ring.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = f.d(x, y);
                if (v <= 1) continue;
                const glm::ivec2 n = f.siguiente({x, y}, (x + y) % 2 ? 0.2 : -0.2);
                ASSERT_EQ(f.d(n), v - 1) << x << "," << y;
                ASSERT_LE(std::max(std::abs(n.x - x), std::abs(n.y - y)), 1);
            }
    }
}

}  // namespace
