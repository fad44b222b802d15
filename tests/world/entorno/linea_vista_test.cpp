// The line of sight from the camera's eye to a point against the town's
// occluder cylinders and the ground.
#include "world/entorno/linea_vista.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::LineaVista;
using velmora::Oclusor;

namespace {

// One house: centre (0, 0), radius 2, top 4.
const Oclusor CASA{0, 0, 2, 4};

TEST(LineaVista, UnCilindroTapaLoQueQuedaDetrasYPorDebajoDeSuTecho) {
    // `corta` takes the whole cylinder; a label's point is hidden only by its
    // inner three quarters (the corners of the piece stick out less than it).
    struct Caso {
        const char* que;
        glm::vec3 ojo, punto;
        bool corta, tapa;
    };
    const Caso casos[] = {
        {"through the walls", {0, 2, 10}, {0, 2, -10}, true, true},
        {"over the roof", {0, 6, 10}, {0, 5, -10}, false, false},
        {"down through the roof", {0, 12, 8}, {0, 1, -4}, true, true},
        {"beside it", {3, 2, 10}, {3, 2, -10}, false, false},
        {"through its inner part", {1.4f, 2, 10}, {1.4f, 2, -10}, true, true},
        {"grazing its rim", {1.9f, 2, 10}, {1.9f, 2, -10}, true, false},
        {"short of it", {0, 2, 10}, {0, 2, 3}, false, false},
        {"from inside it", {0, 2, 0}, {0, 2, 10}, true, true},
        {"straight down outside", {3, 10, 0}, {3, 0, 0}, false, false},
        {"straight down inside", {1, 10, 0}, {1, 0, 0}, true, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LineaVista::corta(CASA, c.ojo, c.punto), c.corta) << c.que;
        EXPECT_EQ(LineaVista::tapada(c.ojo, c.punto, std::vector<Oclusor>{CASA}), c.tapa) << c.que;
    }
}

TEST(LineaVista, ElTramoJuntoAlPuntoNoCuenta) {
    // A label on the near edge of a roof, or at a figure's feet against a
    // wall: what it stands on does not hide it.
    const glm::vec3 ojo(0, 10, 12);
    EXPECT_FALSE(LineaVista::tapada(ojo, {0, 3.9f, 2.3f}, std::vector<Oclusor>{CASA}));
    EXPECT_TRUE(LineaVista::tapada(ojo, {0, 1.0f, -2.5f}, std::vector<Oclusor>{CASA})) << "behind the house";
    EXPECT_FALSE(LineaVista::tapada(ojo, ojo + glm::vec3(0, 0, -0.3f), std::vector<Oclusor>{CASA})) << "at the eye";
    EXPECT_FALSE(LineaVista::tapada(ojo, {0, 1, -2.5f}, {})) << "no town";
}

TEST(LineaVista, ElSueloTapaLoQueQuedaDetrasDeUnaLoma) {
    velmora::Terreno t;
    t.configurar(velmora::MapaPrueba::generar(256, 256, 20260913, "meadow"),
                 velmora::Temas::colores(velmora::Temas::tema("meadow")));
    // Along a row of the map, an eye low over the ground and a point low
    // beyond a rise of at least half a unit: hidden; lifted well above both: seen.
    bool visto = false;
    for (float x = 20; x < 230 && !visto; x += 1.0f) {
        const float z = 60.0f;
        const float a = t.altura(x, z), b = t.altura(x + 8, z), medio = t.altura(x + 4, z);
        if (medio < std::max(a, b) + 0.8f) continue;
        const glm::vec3 ojo(x, a + 0.2f, z), punto(x + 8, b + 0.2f, z);
        EXPECT_TRUE(LineaVista::tapada(ojo, punto, {}, &t)) << x;
        EXPECT_FALSE(LineaVista::tapada(ojo, punto, {})) << "without the ground nothing hides it";
        EXPECT_FALSE(LineaVista::tapada(ojo + glm::vec3(0, 30, 0), punto + glm::vec3(0, 30, 0), {}, &t));
        visto = true;
    }
    EXPECT_TRUE(visto) << "no rise on the row";
}

}  // namespace
