#include "world/entorno/malla_trozo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::MallaTrozo;
using velmora::Temas;
using velmora::Terreno;

namespace {

// 32 × 32 tiles of grass with a pond (void) in the middle of the first
// chunk, a path row and a paved square in the second chunk column.
std::vector<std::string> mapa_estanque() {
    std::vector<std::string> f(32, std::string(32, '0'));
    for (int y = 5; y < 11; ++y)
        for (int x = 5; x < 11; ++x) f[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '2';
    for (int x = 16; x < 32; ++x) f[3][static_cast<std::size_t>(x)] = '1';
    for (int y = 20; y < 28; ++y)
        for (int x = 20; x < 28; ++x) f[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '5';
    return f;
}

std::unique_ptr<Terreno> terreno(const std::vector<std::string>& filas, std::string_view tema = "meadow") {
    auto t = std::make_unique<Terreno>();
    t->configurar(apoyo::registro_mapa(filas, -1, -1, tema), Temas::colores(Temas::tema(tema)));
    return t;
}

}  // namespace

TEST(MallaTrozo, GroundMeetsTheHeightFunctionAndNeighbourChunks) {
    const auto t = terreno(mapa_estanque());
    for (int sub : {1, 2}) {
        const auto a = MallaTrozo::construir(*t, *t->rejilla(), 0, 0, sub);
        const int n = 16 * sub + 1;
        ASSERT_EQ(a.suelo.num_vertices(), static_cast<std::size_t>(n * n));
        EXPECT_EQ(a.suelo.indices.size(), static_cast<std::size_t>((n - 1) * (n - 1) * 6));
        EXPECT_EQ(a.suelo.uv2.size(), a.suelo.num_vertices());
        EXPECT_EQ(a.suelo.tangentes.size(), a.suelo.num_vertices());
        for (std::size_t i = 0; i < a.suelo.num_vertices(); i += 7) {
            const glm::vec3 p = a.suelo.posiciones[i];
            EXPECT_NEAR(p.y, t->altura(p.x, p.z), 1e-4) << "sub " << sub << " at " << p.x << "," << p.z;
        }
        // The east edge of chunk (0, 0) is the west edge of chunk (1, 0).
        const auto b = MallaTrozo::construir(*t, *t->rejilla(), 1, 0, sub);
        for (int j = 0; j < n; ++j) {
            EXPECT_FLOAT_EQ(a.suelo.posiciones[static_cast<std::size_t>(j * n + n - 1)].y,
                            b.suelo.posiciones[static_cast<std::size_t>(j * n)].y);
        }
    }
}

TEST(MallaTrozo, TrianglesFaceUp) {
    const auto t = terreno(mapa_estanque());
    const auto a = MallaTrozo::construir(*t, *t->rejilla(), 1, 1, 2);
    for (std::size_t i = 0; i < a.suelo.indices.size(); i += 3) {
        const glm::vec3 p0 = a.suelo.posiciones[a.suelo.indices[i]], p1 = a.suelo.posiciones[a.suelo.indices[i + 1]],
                        p2 = a.suelo.posiciones[a.suelo.indices[i + 2]];
        ASSERT_GT(glm::cross(p1 - p0, p2 - p0).y, 0.0f);
    }
}

TEST(MallaTrozo, ShoreGetsSandWeightsAndWaterFoams) {
    const auto t = terreno(mapa_estanque());
    const auto a = MallaTrozo::construir(*t, *t->rejilla(), 0, 0, 2);
    const int n = 33;
    auto vertice = [&](double x, double z) {
        return static_cast<std::size_t>(std::lround(z * 2) * n + std::lround(x * 2));
    };
    // Far from water, grass: no layer weight. On the pond's rim: sand (path layer).
    EXPECT_EQ(a.suelo.uv2[vertice(14, 14)], glm::vec2(0.0f, 0.0f));
    EXPECT_GT(a.suelo.uv2[vertice(4.5, 8)].x, 0.5f);
    EXPECT_LT(a.suelo.posiciones[vertice(8, 8)].y, Terreno::NIVEL_AGUA);  // the bed lies under the water
    // Water only near and over the pond, at the water level.
    ASSERT_FALSE(a.agua.vacio());
    float max_espuma = 0.0f, min_espuma = 1.0f;
    for (std::size_t i = 0; i < a.agua.num_vertices(); ++i) {
        const glm::vec3 p = a.agua.posiciones[i];
        EXPECT_FLOAT_EQ(p.y, static_cast<float>(Terreno::NIVEL_AGUA));
        EXPECT_GT(p.x, 1.5f);
        EXPECT_LT(p.x, 14.5f);
        const float o = a.agua.uv2[i].x, espuma = a.agua.colores[i].a;
        EXPECT_NEAR(espuma, std::clamp(1.0f - std::fabs(o) / 0.45f, 0.0f, 1.0f), 1e-5);
        max_espuma = std::max(max_espuma, espuma);
        min_espuma = std::min(min_espuma, espuma);
    }
    EXPECT_GT(max_espuma, 0.9f);  // at the shore line
    EXPECT_EQ(min_espuma, 0.0f);  // out in the pond
    // The chunk without void has no water at all.
    EXPECT_TRUE(MallaTrozo::construir(*t, *t->rejilla(), 1, 1, 2).agua.vacio());
}

TEST(MallaTrozo, PathAndPavedWeightsAndPavedJoints) {
    const auto t = terreno(mapa_estanque());
    const auto a = MallaTrozo::construir(*t, *t->rejilla(), 1, 0, 2);
    const int n = 33;
    EXPECT_EQ(a.suelo.uv2[static_cast<std::size_t>(3 * 2 * n + 8 * 2)], glm::vec2(1.0f, 0.0f));  // path row
    const auto b = MallaTrozo::construir(*t, *t->rejilla(), 1, 1, 2);
    // Tile (23, 23) is paved: the vertex on its west edge (x 22.5, which
    // rounds to 23) is its centre's colour darkened by 0.16.
    const std::size_t centro = static_cast<std::size_t>(7 * 2 * n + 7 * 2), junta = centro - 1;
    EXPECT_EQ(b.suelo.uv2[centro], glm::vec2(0.0f, 1.0f));
    EXPECT_NEAR(b.suelo.colores[junta].g / b.suelo.colores[centro].g, 0.84f, 1e-3);
}
