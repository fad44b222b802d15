// Gathering plants on a fake clock: the list laid out (entries that are not
// four numbers skipped, an empty code showing nothing), sprouts that become
// available at their tick and are drawn full again at the next growth check,
// the nearest and the picked plant with their tie rules, cosechada, the
// instance size and yaw, and the 13 tier looks.
#include "world/entorno/plantas.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <memory>
#include <string>

#include "apoyo/captura_log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::Plantas;

namespace {

constexpr std::int64_t SRV = 1'700'000'000'000;

struct Campo {
    velmora::Terreno t;
    Plantas p;
    std::int64_t reloj = 50'000;
    Campo() {
        motor::Valor filas = motor::Valor::nueva_lista();
        for (int y = 0; y < 32; ++y) filas.agregar(motor::Valor(std::string(32, '0')));
        t.configurar(motor::Valor::de({{"w", 32}, {"h", 32}, {"tiles", filas}}),
                     velmora::Temas::colores(velmora::Temas::tema("meadow")));
        p.terreno = &t;
        p.poner_reloj([this] { return reloj; });
    }
};

motor::Valor lista(motor::Valor pl, const char* code = "hierba", int tier = 3) {
    return motor::Valor::de(
        {{"map", "campo"}, {"code", code}, {"name", "Hierba"}, {"tier", tier}, {"seg", 3.0}, {"pl", pl}});
}

motor::Valor planta(int i, double x, double y, std::int64_t h) { return motor::Valor::lista_de({i, x, y, h}); }

float escala_de(const glm::mat4& m) { return glm::length(glm::vec3(m[0])); }

}  // namespace

TEST(Plantas, TheListIsLaidOutAndBadEntriesSkipped) {
    Campo c;
    c.p.poner(lista(motor::Valor::lista_de({planta(1, 4.5, 6, 0), motor::Valor::lista_de({2, 3, 3}),
                                            motor::Valor::lista_de({3, "x", 3, 0}), planta(7, 10, 12, SRV + 5000)})),
              SRV);
    EXPECT_TRUE(c.p.lista());
    EXPECT_EQ(c.p.plantas().size(), 2u);
    EXPECT_EQ(c.p.codigo, "hierba");
    EXPECT_EQ(c.p.tier, 3);
    EXPECT_DOUBLE_EQ(c.p.segundos, 3.0);
    EXPECT_EQ(c.p.casilla_de(1), glm::ivec2(4, 6));
    EXPECT_EQ(c.p.casilla_de(2), glm::ivec2(-1, -1));
    EXPECT_NEAR(c.p.plantas().at(1).pos.y, c.t.altura(4.5f, 6.0f), 1e-5f);
    EXPECT_TRUE(c.p.disponible(1));
    EXPECT_FALSE(c.p.disponible(7));
    EXPECT_FALSE(c.p.disponible(99));
    ASSERT_NE(c.p.malla_luz(), nullptr);
    EXPECT_EQ(c.p.malla_luz()->cuenta(), 2u);
    ASSERT_NE(c.p.malla_halo(), nullptr);
    // Plant 1: yaw 359 degrees, size 1.6 × 0.92.
    const glm::mat4 m = c.p.malla_luz()->transformacion_instancia(0);
    EXPECT_NEAR(escala_de(m), 1.472f, 1e-4f);
    EXPECT_NEAR(std::atan2(-m[0][2], m[0][0]), 359.0f * 3.14159265f / 180.0f - 2 * 3.14159265f, 1e-4f);

    // An empty code: nothing, whatever `pl` holds.
    c.p.poner(lista(motor::Valor::lista_de({planta(1, 4, 6, 0)}), ""), SRV);
    EXPECT_FALSE(c.p.lista());
    EXPECT_EQ(c.p.malla_luz(), nullptr);
}

// A list of 100,000 plants (every one drawn each frame): the first ones up to
// the bound are laid out, the rest left out with one line.
TEST(Plantas, AHundredThousandPlantListIsHeldToItsBound) {
    Campo c;
    motor::Valor pl = motor::Valor::nueva_lista();
    pl.agregar(motor::Valor::lista_de({1, 3, "x", 0}));  // not four numbers: not counted
    for (int i = 0; i < 100000; ++i) pl.agregar(planta(i, 1 + i % 30, 1 + i / 30 % 30, 0));
    prueba::CapturaLog log;
    c.p.poner(lista(pl), SRV);
    EXPECT_EQ(c.p.plantas().size(), Plantas::MAX_PLANTAS);
    EXPECT_TRUE(c.p.disponible(0));
    EXPECT_TRUE(c.p.disponible(static_cast<int>(Plantas::MAX_PLANTAS) - 1));
    EXPECT_FALSE(c.p.disponible(static_cast<int>(Plantas::MAX_PLANTAS)));
    ASSERT_NE(c.p.malla_luz(), nullptr);
    EXPECT_EQ(c.p.malla_luz()->cuenta(), Plantas::MAX_PLANTAS);
    EXPECT_EQ(c.p.malla_halo()->cuenta(), Plantas::MAX_PLANTAS);
    EXPECT_EQ(log.contar_prefijo("[plantas] la lista trae 100001 plantas"), 1);
}

TEST(Plantas, ASproutGrowsBackAtItsTickAndIsRedrawnAtTheNextCheck) {
    Campo c;
    c.p.poner(lista(motor::Valor::lista_de({planta(7, 10, 12, SRV + 5000)})), SRV);
    const float brote = escala_de(c.p.malla_luz()->transformacion_instancia(0));
    EXPECT_NEAR(brote, Plantas::TAM * (0.9f + 0.2f * 0.7f) * Plantas::BROTE, 1e-4f);
    EXPECT_LT(escala_de(c.p.malla_brillo()->transformacion_instancia(0)), 0.01f);  // glow out of sight
    EXPECT_LT(escala_de(c.p.malla_halo()->transformacion_instancia(0)), 0.01f);
    c.reloj += 4999;
    EXPECT_FALSE(c.p.disponible(7));
    c.reloj += 1;
    EXPECT_TRUE(c.p.disponible(7));                                                      // at the tick already
    EXPECT_NEAR(escala_de(c.p.malla_luz()->transformacion_instancia(0)), brote, 1e-6f);  // drawn at the check
    c.p.crecer();
    EXPECT_NEAR(escala_de(c.p.malla_luz()->transformacion_instancia(0)), brote / Plantas::BROTE, 1e-4f);
    EXPECT_NEAR(escala_de(c.p.malla_halo()->transformacion_instancia(0)), 1.0f, 1e-5f);
    EXPECT_EQ(c.p.plantas().at(7).listo, 0);
    // Gathered again by someone; an unknown index changes nothing.
    c.p.cosechada(7, c.reloj + 60'000);
    EXPECT_FALSE(c.p.disponible(7));
    c.p.cosechada(8, c.reloj);
    EXPECT_EQ(c.p.plantas().size(), 1u);
    const auto pts = c.p.puntos();
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_FALSE(pts[0].second);
}

TEST(Plantas, NearestAndPickedPlantsWithTheirTieRules) {
    Campo c;
    c.p.poner(lista(motor::Valor::lista_de({planta(2, 8, 10, 0), planta(5, 12, 10, 0), planta(9, 10, 14, SRV + 1)})),
              SRV);
    // Two at the same distance: the later index wins; the gathered one is skipped.
    EXPECT_EQ(c.p.cerca_de({10, 0, 10}, 9), 5);
    EXPECT_EQ(c.p.cerca_de({10, 0, 13.9f}, 9), 5);
    EXPECT_EQ(c.p.cerca_de({30, 0, 30}, 9), -1);
    auto cam = std::make_unique<motor::Camara3D>();
    cam->mirar_desde({10, 9, 22}, {10, 0, 10});
    const glm::vec2 tam(1280, 720);
    const glm::vec2 a = cam->proyectar(c.p.plantas().at(2).pos + glm::vec3(0, 0.4f, 0), tam);
    const glm::vec2 b = cam->proyectar(c.p.plantas().at(5).pos + glm::vec3(0, 0.4f, 0), tam);
    EXPECT_EQ(c.p.apuntar(cam.get(), a + glm::vec2(10, 0), tam), 2);
    EXPECT_EQ(c.p.apuntar(cam.get(), b, tam, 40), 5);
    EXPECT_EQ(c.p.apuntar(cam.get(), a + glm::vec2(0, 46), tam), -1);  // strictly closer than 46
    EXPECT_EQ(c.p.apuntar(nullptr, a, tam), -1);
    // Same pixel distance: the earlier wins.
    const glm::vec2 medio = (a + b) * 0.5f;
    if (std::abs(glm::length(medio - a) - glm::length(medio - b)) < 1e-3f) {
        EXPECT_EQ(c.p.apuntar(cam.get(), medio, tam, 1000), 2);
    }
}

TEST(Plantas, EveryTierHasALookAndTheLooksAreShared) {
    for (int t = 1; t <= 13; ++t) {
        const auto [luz, brillo] = Plantas::malla(t);
        EXPECT_TRUE(luz || brillo) << t;
        const auto again = Plantas::malla(t);
        EXPECT_EQ(again.first, luz) << t;
        EXPECT_EQ(again.second, brillo) << t;
    }
    EXPECT_EQ(Plantas::malla(1).first, nullptr);           // every part of the stalks glows
    EXPECT_EQ(Plantas::malla(7).second != nullptr, true);  // only the flower centres glow
    EXPECT_EQ(Plantas::aura(2), glm::vec3(0.45f, 0.7f, 1.0f));
    EXPECT_EQ(Plantas::aura(40), glm::vec3(1.0f, 0.9f, 0.5f));
}

TEST(Plantas, OutOfRangeNumbersStayInRange) {
    // A tile far beyond any map and a ready time at the end of the clock's range.
    Campo c;
    c.p.poner(lista(motor::Valor::lista_de(
                  {planta(1, 2.4e31, -1e300, 0), planta(2, 3, 3, std::numeric_limits<std::int64_t>::max())})),
              -SRV);
    ASSERT_EQ(c.p.plantas().size(), 2u);
    EXPECT_EQ(c.p.casilla_de(1), glm::ivec2(10'000'000, -10'000'000));
    EXPECT_FALSE(c.p.disponible(2)) << "a sprout for a long while";
    EXPECT_GT(c.p.plantas().at(2).listo, c.reloj);
}
