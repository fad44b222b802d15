// The cinematic plan: its defaults, its geometry and which frames are written.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "world/herramientas/cinematica.h"
#include "world/herramientas/plan_cine.h"

using namespace velmora;

TEST(PlanCine, DefaultsOfEveryKey) {
    auto p = PlanCine::leer(R"({"tomas":[{}, {"id":"b","dur":0,"cam":{"desde":{"en":[1,2]}}}]})");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->sol);
    EXPECT_EQ(p->ancho, 1920);
    EXPECT_EQ(p->alto, 1080);
    EXPECT_DOUBLE_EQ(p->relleno, 0.75);
    ASSERT_EQ(p->tomas.size(), 2u);
    const TomaCine& a = p->tomas[0];
    EXPECT_EQ(a.id, "toma");
    EXPECT_EQ(a.cuadros(), 90);
    EXPECT_FLOAT_EQ(a.fov, 38.0f);
    // No camera: a still one 5 along +z and 1.6 up, looking 1.2 above the base.
    EXPECT_FLOAT_EQ(a.desde.en.z, 5.0f);
    EXPECT_FLOAT_EQ(a.desde.en.alto, 1.6f);
    EXPECT_FLOAT_EQ(a.hasta.mira.alto, 1.2f);
    const TomaCine& b = p->tomas[1];
    EXPECT_EQ(b.cuadros(), 1);  // dur 0: one frame
    EXPECT_FLOAT_EQ(b.desde.en.x, 1.0f);
    EXPECT_FALSE(b.desde.en.con_alto);
    EXPECT_FLOAT_EQ(b.hasta.en.z, 2.0f) << "no `hasta`: the start";
}

TEST(PlanCine, NotAnObjectIsUnreadableAndPathNamesAreSkipped) {
    EXPECT_FALSE(PlanCine::leer("[1,2]"));
    EXPECT_FALSE(PlanCine::leer("{roto"));
    auto p = PlanCine::leer(R"({"tomas":[{"id":"../x"},{"id":"a/b"},{"id":""},{"id":"c\\d"},{"id":"bien"}]})");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->tomas.size(), 1u);
    EXPECT_EQ(p->tomas[0].id, "bien");
}

TEST(PlanCine, ActorAndEffectDefaults) {
    auto p = PlanCine::leer(R"({"tomas":[{"actores":[{"en":[1,0,2],"va":[3,4],"anims":[[0.5,"golpe"],[1,"x"]]}],
                                          "fx":[{"tipo":"nivel","evo":9},{"tipo":"poder","actor":-3}]}]})");
    ASSERT_TRUE(p);
    const ActorCine& a = p->tomas[0].actores[0];
    EXPECT_EQ(a.m, "persona_h");
    EXPECT_EQ(a.anim, "reposo");
    EXPECT_EQ(a.anim_andar, "caminar");
    EXPECT_FALSE(a.esc);
    ASSERT_TRUE(a.va);
    EXPECT_EQ(a.anims.size(), 2u);
    const auto& fx = p->tomas[0].fx;
    EXPECT_EQ(fx[0].evo, 3);  // held within 0..3
    EXPECT_EQ(fx[1].actor, 0);
    EXPECT_EQ(fx[1].fx, "slash");
}

TEST(PlanCine, OffsetsTurnWithTheSun) {
    const glm::vec3 base(10, 2, 20);
    PlanCine sin_sol;
    sin_sol.sol = false;
    EXPECT_EQ(sin_sol.giro(glm::vec3(1, -1, 0)), 0.0);
    const glm::vec3 p = punto_plano(base, 0.0, Desvio{0, 5});
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.z, 25.0f);  // [0, 5] is +z 5 when the plan is not turned
    // The plan's +z points toward the sun, turned by sol_desvio.
    PlanCine con_sol;
    con_sol.sol_desvio = 0.0;
    const double g = con_sol.giro(glm::vec3(0, -1, 1));  // shining toward +z: the sun is at -z
    const glm::vec3 q = punto_plano(base, g, Desvio{0, 5});
    EXPECT_NEAR(q.x, 10.0f, 1e-4);
    EXPECT_NEAR(q.z, 15.0f, 1e-4);
    EXPECT_NEAR(PlanCine().giro(glm::vec3(0, -1, 1)) - g, glm::radians(25.0), 1e-9);
}

TEST(PlanCine, EaseAndWrittenFrames) {
    EXPECT_FLOAT_EQ(suavizar(0.5f, true), 0.5f);
    EXPECT_FLOAT_EQ(suavizar(0.25f, true), 0.15625f);
    EXPECT_FLOAT_EQ(suavizar(0.25f, false), 0.25f);
    TomaCine foto;
    foto.id = "a";
    foto.foto = true;  // 3 s: 90 frames, frame 45 alone written as a picture
    EXPECT_TRUE(Cinematica::se_escribe(foto, 45));
    EXPECT_FALSE(Cinematica::se_escribe(foto, 44));
    EXPECT_EQ(Cinematica::archivo(foto, 45), "a/00000.png");
    TomaCine b;
    b.id = "b";
    EXPECT_EQ(Cinematica::archivo(b, 29), "b/00029.jpg");
    EXPECT_TRUE(Cinematica::se_escribe(b, 0));
}
