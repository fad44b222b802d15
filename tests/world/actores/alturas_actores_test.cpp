#include "world/actores/alturas_actores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "motor/base/arbol.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

namespace {

using velmora::AlturasActores;
using velmora::Terreno;

// A ground with relief: grass, rock, plants, water and paved floor mixed, so
// the height changes from one sample to the next.
struct Suelo {
    motor::Arbol arbol;
    Terreno* t = nullptr;
    Suelo() {
        std::vector<std::string> filas;
        for (int y = 0; y < 40; ++y) {
            std::string f;
            for (int x = 0; x < 40; ++x) f += "0034025"[(x * 7 + y * 3 + x * y) % 7];
            filas.push_back(f);
        }
        t = arbol.raiz()->crear<Terreno>();
        t->configurar(apoyo::registro_mapa(filas), velmora::Temas::colores(velmora::Temas::tema("meadow")));
    }
};

float bilineal(const Terreno& t, double x, double z) {
    const double x0 = std::floor(x * 2) / 2, z0 = std::floor(z * 2) / 2;
    const float u = static_cast<float>((x - x0) * 2), v = static_cast<float>((z - z0) * 2);
    auto h = [&](double a, double b) { return t.altura(static_cast<float>(a), static_cast<float>(b)); };
    const float arriba = h(x0, z0) + (h(x0 + 0.5, z0) - h(x0, z0)) * u;
    const float abajo = h(x0, z0 + 0.5) + (h(x0 + 0.5, z0 + 0.5) - h(x0, z0 + 0.5)) * u;
    return arriba + (abajo - arriba) * v;
}

TEST(AlturasActores, TheTerrainsOwnHeightOnEverySampleAndTheBilinearBetween) {
    Suelo s;
    AlturasActores a;
    struct Punto {
        double x, z;
    };
    // Samples, block edges (every 4 tiles), points between samples, negative
    // coordinates (outside the rows, read as wall) and the far corner of a block.
    const Punto puntos[] = {{10.0, 10.0}, {10.5, 12.0}, {4.0, 8.0},   {3.999, 7.999}, {11.25, 13.75},
                            {17.3, 2.9},  {0.0, 0.0},   {-0.25, 1.5}, {-7.6, -3.1},   {39.9, 39.9},
                            {41.2, 20.0}, {7.5, 7.5},   {8.0, 7.75}};
    for (const Punto& p : puntos) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        EXPECT_NEAR(a.altura(s.t, p.x, p.z), bilineal(*s.t, p.x, p.z), 1e-4);
    }
    // On the samples themselves it is the terrain's height exactly.
    for (double x = 8.0; x <= 12.0; x += 0.5)
        EXPECT_FLOAT_EQ(a.altura(s.t, x, 9.5), s.t->altura(static_cast<float>(x), 9.5f)) << x;
    // The relief is real: the grid is not reading one flat value.
    float menor = 1e9f, mayor = -1e9f;
    for (double x = 0; x < 40; x += 0.7) {
        menor = std::min(menor, a.altura(s.t, x, 20.3));
        mayor = std::max(mayor, a.altura(s.t, x, 20.3));
    }
    EXPECT_GT(mayor - menor, 0.5f);
}

TEST(AlturasActores, ANewGridOrTerrainStartsOver) {
    Suelo s;
    AlturasActores a;
    const float antes = a.altura(s.t, 20.25, 20.25);
    EXPECT_FLOAT_EQ(antes, bilineal(*s.t, 20.25, 20.25));
    EXPECT_GT(a.bloques(), 0u);
    // The tiles around the point become walls (a gate closing): flat ground now.
    std::vector<std::vector<std::uint8_t>> filas = s.t->tiles().filas();
    for (int y = 16; y < 25; ++y)
        for (int x = 16; x < 25; ++x) filas[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 8;
    s.t->poner_rejilla(std::make_shared<velmora::RejillaCasillas>(filas));
    const float despues = a.altura(s.t, 20.25, 20.25);
    EXPECT_FLOAT_EQ(despues, bilineal(*s.t, 20.25, 20.25));
    EXPECT_NE(antes, despues);
    // Another terrain altogether.
    Suelo otro;
    otro.t->configurar(apoyo::registro_mapa(std::vector<std::string>(40, std::string(40, '3'))),
                       velmora::Temas::colores(velmora::Temas::tema("meadow")));
    EXPECT_FLOAT_EQ(a.altura(otro.t, 20.25, 20.25), bilineal(*otro.t, 20.25, 20.25));
    EXPECT_EQ(a.altura(nullptr, 1.0, 1.0), 0.0f);
}

TEST(AlturasActores, PositionsFromOutsideStayFiniteAndTheCacheStaysBounded) {
    Suelo s;
    AlturasActores a;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf, -inf, 1e300, -1e300, 2147483648.0, -2147483649.0, 1e7, -1e7}) {
        EXPECT_TRUE(std::isfinite(a.altura(s.t, v, 3.0))) << v;
        EXPECT_TRUE(std::isfinite(a.altura(s.t, 3.0, v))) << v;
    }
    // A walk over many far-apart blocks keeps at most the bound.
    for (int i = 0; i < 3 * static_cast<int>(AlturasActores::MAX_BLOQUES); ++i) a.altura(s.t, i * 4.0, -i * 4.0);
    EXPECT_LE(a.bloques(), AlturasActores::MAX_BLOQUES);
    EXPECT_NEAR(a.altura(s.t, 10.3, 11.7), bilineal(*s.t, 10.3, 11.7), 1e-4);
}

}  // namespace
