// Summons on a controlled clock, with the generated fa_* models: the fan of
// copies, the way and the flight height, the strike on arrival, the fade, the
// copy limit and the low graphics level.
#include "world/efectos/invocaciones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/material.h"
#include "world/efectos/efectos.h"

using namespace velmora;

namespace {

// The fixture owns an Efectos outside any tree, so SetUp arms it by hand and each test decides how
// much time passes through e.avanzar.
class InvocacionesPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        e.armar();
        ASSERT_TRUE(e.material_base());
        e.poner_nivel(Efectos::ALTA);
        inv().preparar({"fa_lobo", "fa_cuervo"});
        // GTEST_SKIP in SetUp also keeps the test body from running, so absent fa_* models skip
        // the tests instead of failing them.
        if (!inv().preparado("fa_lobo") || !inv().preparado("fa_cuervo")) GTEST_SKIP() << "sin los modelos fa_*";
    }
    Invocaciones& inv() { return e.invocaciones(); }
    void correr(double s) {
        // Steps of 1 ms; the 1e-9 keeps rounding in t from adding one. A length between two
        // milliseconds rounds up: 0.4875 s runs 488 steps, 0.488 s.
        for (double t = 0; t < s - 1e-9; t += 0.001) e.avanzar(0.001);
    }
    Efectos e;
};

TEST_F(InvocacionesPrueba, ClasesYTablas) {
    for (int c : {1, 2, 4, 0, 9}) EXPECT_TRUE(Invocaciones::de_clase(c).empty()) << c;
    EXPECT_EQ(Invocaciones::de_clase(6).size(), 4u);
    EXPECT_EQ(Invocaciones::modelo_de("fa_cuervo").cuantas, 4);
    EXPECT_EQ(Invocaciones::modelo_de("otro").cuantas, 1);
    EXPECT_EQ(inv().libres("fa_lobo"), 3u);
    inv().preparar({"fa_lobo", "no_existe"});
    EXPECT_EQ(inv().libres("fa_lobo"), 3u);
    EXPECT_FALSE(inv().preparado("no_existe"));
    inv().invocar("no_existe", 2, {0, 0, 0}, {0, 0, -5}, glm::vec3(1), glm::vec3(1));
    EXPECT_TRUE(inv().vivas().empty());
}

TEST_F(InvocacionesPrueba, UnoSoloSaleALaDerechaYDetras) {
    inv().invocar("fa_lobo", 1, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1), 0.75f);
    ASSERT_EQ(inv().vivas().size(), 1u);
    // Taken by value: the entry leaves vivas() when the summon ends, and the last checks still
    // need copia. Its t stays at the value read here.
    const auto v = inv().vivas()[0];
    // Facing -z, right is +x and behind is +z, so a lone copy starts 0.9 to the side and 0.4 back.
    EXPECT_NEAR(glm::distance(v.p0, glm::vec3(0.9f, 0, 0.4f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(v.p1, glm::vec3(0, 0, -6)), 0.0f, 1e-5f);
    EXPECT_FALSE(v.copia.raiz->visible());
    // Reaches its target at 65 % of its life (0.4875 s), on the ground, facing its way, striking.
    correr(0.4875);
    EXPECT_LT(glm::distance(v.copia.raiz->posicion(), v.p1), 0.02f);
    EXPECT_TRUE(v.copia.raiz->visible());
    const glm::vec3 frente = v.copia.raiz->rotacion() * glm::vec3(0, 0, -1);
    EXPECT_GT(glm::dot(frente, glm::normalize(v.p1 - v.p0)), 0.999f);
    e.avanzar(0.002);
    if (v.copia.anim) {
        EXPECT_EQ(v.copia.anim->actual(), "golpe");
    }
    // Fully lit in the middle, gone at the end.
    EXPECT_NEAR(v.copia.mats[0]->real("fuerza"), 1.5f, 0.01f);
    // 0.488 + 0.002 + 0.26 makes the full 0.75 s of life, after which the copy is free again.
    correr(0.26);
    EXPECT_TRUE(inv().vivas().empty());
    EXPECT_FALSE(v.copia.raiz->visible());
    EXPECT_EQ(inv().libres("fa_lobo"), 3u);
}

TEST_F(InvocacionesPrueba, TresEnAbanicoSeparadosPorTiempo) {
    inv().invocar("fa_lobo", 3, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1), 1.0f, false, 0.1f);
    ASSERT_EQ(inv().vivas().size(), 3u);
    // Side offsets at the start. At the target they shrink to 0.35 of this, so 1.1 becomes 0.385
    // and the fan narrows without closing.
    const float lado[] = {-1.1f, 0.0f, 1.1f};
    for (int i = 0; i < 3; ++i) {
        const auto& v = inv().vivas()[std::size_t(i)];
        EXPECT_NEAR(v.p0.x, lado[i], 1e-5f);
        EXPECT_NEAR(v.p0.z, 0.4f, 1e-5f);
        EXPECT_NEAR(v.p1.x, lado[i] * 0.35f, 1e-5f);
        // A negative t is time still to wait: the 0.1 delay plus 0.07 per place in the fan, so
        // -0.1, -0.17 and -0.24.
        EXPECT_NEAR(v.t, -(0.1 + 0.07 * i), 1e-6);
    }
    // A fourth is not taken from a running summon.
    inv().invocar("fa_lobo", 1, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1));
    EXPECT_EQ(inv().vivas().size(), 3u);
}

TEST_F(InvocacionesPrueba, ElCuervoVuelaYElLoboNo) {
    inv().invocar("fa_cuervo", 1, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1), 1.0f);
    inv().invocar("fa_lobo", 1, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1), 1.0f);
    auto* cuervo = inv().vivas()[0].copia.raiz;
    auto* lobo = inv().vivas()[1].copia.raiz;
    e.avanzar(0.0);
    EXPECT_NEAR(cuervo->posicion().y, 0.64f, 1e-4f);
    // The run takes 65 % of the 1 s life. At its middle the raven is 1.6 above the 0.64 it starts
    // and arrives at.
    correr(0.325);  // half of the run
    EXPECT_NEAR(cuervo->posicion().y, 2.24f, 1e-3f);
    EXPECT_NEAR(lobo->posicion().y, 0.0f, 1e-4f);
    correr(0.325);
    EXPECT_NEAR(cuervo->posicion().y, 0.64f, 1e-3f);
}

TEST_F(InvocacionesPrueba, QuietaGolpeaDondeAparece) {
    inv().invocar("fa_cuervo", 1, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1), 1.0f, true);
    const auto v = inv().vivas()[0];
    if (v.copia.anim) {
        EXPECT_EQ(v.copia.anim->actual(), "golpe");
    }
    // 0.8 s is past the 0.65 s at which a travelling summon arrives, yet inside the 1 s life, so
    // any movement would show.
    correr(0.8);
    EXPECT_LT(glm::distance(v.copia.raiz->posicion(), v.p0 + glm::vec3(0, 0.64f, 0)), 1e-4f);
}

TEST_F(InvocacionesPrueba, CupoDeCopiasYNivelBajo) {
    inv().invocar("fa_cuervo", 2, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1));
    // Two of the four raven copies are already taken, so asking for four more yields two.
    inv().invocar("fa_cuervo", 4, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1));
    EXPECT_EQ(inv().vivas().size(), 4u);
    correr(1.5);
    e.poner_nivel(Efectos::BAJA);
    inv().invocar("fa_cuervo", 4, {0, 0, 0}, {0, 0, -6}, glm::vec3(1), glm::vec3(1));
    EXPECT_EQ(inv().vivas().size(), 1u);
    // Start and target closer than 0.1: forward, side (1, 0, 0).
    correr(1.5);
    e.poner_nivel(Efectos::ALTA);
    inv().invocar("fa_lobo", 1, {2, 0, 2}, {2.05f, 0, 2}, glm::vec3(1), glm::vec3(1));
    // The 0.05 gap is too short to give a direction, so -z is used: 2 + 0.9 to the side, 2 + 0.4
    // behind.
    EXPECT_NEAR(glm::distance(inv().vivas()[0].p0, glm::vec3(2.9f, 0, 2.4f)), 0.0f, 1e-5f);
}

}  // namespace
