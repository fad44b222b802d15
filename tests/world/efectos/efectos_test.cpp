// The effects node's bookkeeping on a controlled clock: how many layers each
// effect takes and that they all come back, the pool's reuse of its oldest
// layer, the light pulses, the projectiles' flight and trails, the spark
// counts by graphics level and the warm-up.
#include "world/efectos/efectos.h"

#include <gtest/gtest.h>

#include <cmath>

#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/material.h"

using namespace velmora;

namespace {

// Gives each test a new effects node whose time moves only through avanzar(), so lives and delays
// can be checked at chosen moments without drawing a picture.
class EfectosPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        e.armar();
        // A fatal failure here keeps the test body from running, so the tests can read layer
        // materials without checking for the shader again.
        ASSERT_TRUE(e.material_base()) << "falta shaders/efecto";
        e.sembrar(7);
    }
    // Runs the clock in small steps.
    void correr(double s, double paso = 1.0 / 60.0) {
        // Takes whole steps until at least s has passed, so it can run over by up to about one
        // step. That suits emptying the node; tests that need an exact moment call avanzar()
        // themselves.
        for (double t = 0.0; t < s; t += paso) e.avanzar(paso);
    }
    // Counts the layers of one shape, including those still waiting hidden for their start. A
    // material without the value reads as -1 and matches no shape.
    int con_forma(int forma) const {
        int n = 0;
        for (const auto& v : e.capas_vivas()) n += v.mat->entero("forma", -1) == forma;
        return n;
    }
    Efectos e;
};

TEST_F(EfectosPrueba, CadaEfectoTomaSusCapasYLasDevuelve) {
    struct Caso {
        const char* que;
        int nivel;
        std::size_t capas, luces;
    };
    // fire: main, flash, ground ring, two flames, burst (+ a light at high).
    const Caso casos[] = {
        {"fire", Efectos::BAJA, 1, 0},   {"fire", Efectos::MEDIA, 6, 0},  {"fire", Efectos::ALTA, 6, 1},
        {"nada", Efectos::ALTA, 1, 0},   {"punch", Efectos::ALTA, 2, 0},  {"meteor", Efectos::MEDIA, 7, 0},
        {"slash", Efectos::MEDIA, 3, 0}, {"arrows", Efectos::ALTA, 2, 0}, {"nova", Efectos::ALTA, 4, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que + std::string(" nivel ") + std::to_string(c.nivel));
        e.poner_nivel(c.nivel);
        e.lanzar(c.que, {1, 0, 2}, 1.0f, {0, 0, -1});
        EXPECT_EQ(e.capas_vivas().size(), c.capas);
        EXPECT_EQ(e.luces_vivas().size(), c.luces);
        // A layer is either live or free, so the two counts must add up to the size of the pool at
        // any moment.
        EXPECT_EQ(e.capas_vivas().size() + e.libres(), Efectos::MAX_VIVOS);
        // Two seconds outlast the effects listed here; layers left over would be added to the
        // count of the next case.
        correr(2.0);
        EXPECT_TRUE(e.capas_vivas().empty());
        EXPECT_EQ(e.libres(), Efectos::MAX_VIVOS);
        EXPECT_EQ(e.luces_libres(), Efectos::MAX_LUCES);
        for (const auto& v : e.capas_vivas()) EXPECT_FALSE(v.inst->visible());
    }
}

TEST_F(EfectosPrueba, UnaClaveDesconocidaDibujaElCorteSolo) {
    e.poner_nivel(Efectos::ALTA);
    // A key with no recipe still draws something: one quad and no light even at the high level,
    // where a known key such as nova takes four layers and a light.
    e.lanzar("no_existe", {0, 0, 0}, 1.0f, {1, 0, 0});
    ASSERT_EQ(e.capas_vivas().size(), 1u);
    const auto& v = e.capas_vivas()[0];
    EXPECT_FLOAT_EQ(v.mat->real("crece"), 3.4f);
    EXPECT_EQ(v.inst->malla(), e.malla(MallaEfecto::CUADRO));
    EXPECT_TRUE(e.luces_vivas().empty());
}

TEST_F(EfectosPrueba, ElEcoDelMeteoroLlegaMasTardeYMasGrande) {
    e.poner_nivel(Efectos::MEDIA);
    e.lanzar("meteor", {0, 0, 0});
    int ecos = 0;
    for (const auto& v : e.capas_vivas())
        if (std::abs(v.mat->real("crece") - 4.05f) < 1e-4f) {
            ++ecos;
            EXPECT_NEAR(v.mat->real("fuerza"), 0.612f, 1e-4f);
            // A negative t is a waiting time: the echo starts 0.25 s after the throw and stays
            // hidden until then.
            EXPECT_NEAR(v.t, -0.25, 1e-6);
            EXPECT_FALSE(v.inst->visible());
        }
    EXPECT_EQ(ecos, 1);
}

TEST_F(EfectosPrueba, ElTajoSinDireccionQuedaDerechoYBarreHaciaAdelante) {
    e.poner_nivel(Efectos::MEDIA);
    e.lanzar("slash", {0, 0, 0});
    const auto& principal = e.capas_vivas()[0];
    const glm::quat q = principal.inst->rotacion();
    // The absolute value is compared because q and -q are the same rotation; a w of 1 or -1 means
    // no turn at all.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
    int estelas = 0;
    for (const auto& v : e.capas_vivas()) {
        if (v.mat->entero("forma") != 8) continue;
        ++estelas;
        // The local +z of the trail (roll does not move it) gives its yaw.
        const glm::vec3 z = v.inst->rotacion() * glm::vec3(0, 0, 1);
        // 0.42 pi - 0.5 pi is -0.08 pi, about -0.251 radians or -14.4 degrees.
        const float giro = 3.14159265f * 0.42f - 3.14159265f / 2.0f;
        // A negative x scale marks a trail that sweeps the other way, and its yaw then has the
        // opposite sign, +14.4 degrees.
        const bool espejo = v.inst->escala().x < 0.0f;
        EXPECT_NEAR(std::atan2(z.x, z.z), espejo ? -giro : giro, 1e-4f);
    }
    EXPECT_EQ(estelas, 1);
}

TEST_F(EfectosPrueba, ConElFondoLlenoSeReusaLaCapaMasVieja) {
    e.poner_nivel(Efectos::BAJA);
    // At the low level each of these throws takes one layer, so MAX_VIVOS of them use up the pool
    // exactly, which the next line confirms.
    for (std::size_t i = 0; i < Efectos::MAX_VIVOS; ++i) e.lanzar("punch", {float(i), 0, 0});
    ASSERT_EQ(e.libres(), 0u);
    // The live list runs from oldest to newest. Both instances are noted before the next throw,
    // which changes the order.
    auto* vieja = e.capas_vivas().front().inst;
    auto* segunda = e.capas_vivas()[1].inst;
    e.lanzar("fire", {0, 0, 9});
    EXPECT_EQ(e.capas_vivas().size(), Efectos::MAX_VIVOS);
    // The oldest instance is not replaced by a new one: it leaves the front, takes the column mesh
    // of the fire and goes to the back, so the second oldest is now first.
    EXPECT_EQ(e.capas_vivas().back().inst, vieja);
    EXPECT_EQ(e.capas_vivas().front().inst, segunda);
    EXPECT_EQ(e.capas_vivas().back().inst->malla(), e.malla(MallaEfecto::COLUMNA));
    // Far more than the pool: still never more than 170, all come back.
    e.poner_nivel(Efectos::ALTA);
    for (int i = 0; i < 40; ++i) e.subir_nivel({0, 0, 0}, i % 4);
    EXPECT_EQ(e.capas_vivas().size(), Efectos::MAX_VIVOS);
    correr(4.0);
    EXPECT_EQ(e.libres(), Efectos::MAX_VIVOS);
}

TEST_F(EfectosPrueba, LaCuartaLuzTomaLaMasViejaYTodasVuelven) {
    e.poner_nivel(Efectos::MEDIA);
    e.luz({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(e.luces_vivas().empty()) << "lights only at the high level";
    e.poner_nivel(Efectos::ALTA);
    // Three pulses take all the lights, so the fourth has to reuse the oldest one.
    for (int i = 0; i < 3; ++i) e.luz({float(i), 0, 0}, {1, 1, 1}, 2.0f, 5.0f, 0.4f);
    auto* primera = e.luces_vivas().front().luz;
    e.luz({9, 0, 0}, {1, 0, 0}, 3.0f, 4.0f, 0.4f, 0.1f);
    ASSERT_EQ(e.luces_vivas().size(), 3u);
    EXPECT_EQ(e.luces_vivas().back().luz, primera);
    EXPECT_FLOAT_EQ(primera->alcance, 4.0f);
    // The reused light must go dark at once: its new pulse waits 0.1 s, and it may not keep
    // shining from the old one.
    EXPECT_FALSE(primera->visible());
    // Rises over the first eighth, dies away quadratically.
    e.avanzar(0.1 + 0.05);
    EXPECT_TRUE(primera->visible());
    // After 0.15 s the pulse is 0.05 s into its 0.4 s, exactly one eighth. The rise is complete
    // there, and the fade gives 3 * 0.875 * 0.875, about 2.30.
    EXPECT_NEAR(primera->energia, 3.0f * 1.0f * std::pow(1.0f - 0.125f, 2.0f), 0.02f);
    correr(1.0);
    EXPECT_TRUE(e.luces_vivas().empty());
    EXPECT_EQ(e.luces_libres(), Efectos::MAX_LUCES);
    EXPECT_FALSE(primera->visible());
}

TEST_F(EfectosPrueba, TiemposDeVueloDelProyectil) {
    e.poner_nivel(Efectos::ALTA);
    struct Caso {
        float distancia, retraso, llega;
    };
    // The time is the distance over 26 units per second, held between 0.1 and 0.35 s, plus the
    // delay. 5.2 units take 0.2 s, 0.8 is raised to 0.1, 30 is cut to 0.35, and a delay of 0.22
    // makes 0.42. Below 0.8 units nothing flies and the result is 0.
    const Caso casos[] = {{0.79f, 0, 0},    {0.8f, 0, 0.1f},   {2.6f, 0, 0.1f},     {5.2f, 0, 0.2f},
                          {9.1f, 0, 0.35f}, {30.0f, 0, 0.35f}, {5.2f, 0.22f, 0.42f}};
    for (const Caso& c : casos) {
        EXPECT_NEAR(e.proyectil("flecha", {0, 1, 0}, {c.distancia, 1, 0}, c.retraso), c.llega, 1e-5f) << c.distancia;
        if (c.llega == 0.0f) {
            EXPECT_TRUE(e.capas_vivas().empty());
        }
        correr(1.0);
    }
    // A slash has no projectile: it returns 0 and takes no layer, even over a distance that others
    // would fly.
    EXPECT_EQ(e.proyectil("slash", {0, 0, 0}, {5, 0, 0}), 0.0f);
    EXPECT_TRUE(e.capas_vivas().empty());
}

TEST_F(EfectosPrueba, ElProyectilLlegaASuBlancoEnElTiempoDicho) {
    e.poner_nivel(Efectos::ALTA);
    const glm::vec3 a(0, 1, 0), b(0, 1.5f, -6.5f);  // 6.52 units: 0.25 s
    const float llega = e.proyectil("fire", a, b);
    ASSERT_NEAR(llega, std::sqrt(0.25f + 42.25f) / 26.0f, 1e-5f);
    // The body is the first layer taken and the head the second; this test and the next one find
    // them by that order.
    ASSERT_GE(e.capas_vivas().size(), 2u);
    auto* cuerpo = e.capas_vivas()[0].inst;
    auto* cabeza = e.capas_vivas()[1].inst;
    EXPECT_EQ(e.capas_vivas()[0].mov, Efectos::Movimiento::VUELO);
    EXPECT_EQ(e.capas_vivas()[1].mov, Efectos::Movimiento::CABEZA);
    // The column's narrow top points along the flight.
    const glm::vec3 eje = glm::normalize(cuerpo->rotacion() * glm::vec3(0, 1, 0));
    // A dot product above 0.999 allows a tilt of about 2.5 degrees at most.
    EXPECT_GT(glm::dot(eje, glm::normalize(b - a)), 0.999f);
    // Half way: the middle of the way plus the hump.
    const double paso = llega / 100.0;
    // Fifty of a hundred steps reach half the flight. The straight middle is (0, 1.25, -3.25), and
    // the hump of 0.25 lifts it to y = 1.5.
    for (int i = 0; i < 50; ++i) e.avanzar(paso);
    const glm::vec3 medio = (a + b) * 0.5f + glm::vec3(0, 0.25f, 0);
    EXPECT_LT(glm::distance(cabeza->posicion(), medio), 0.02f);
    EXPECT_TRUE(cabeza->visible());
    for (int i = 0; i < 49; ++i) e.avanzar(paso);
    // After 99 steps one hundredth of the way is left, about 0.065 units, which fits inside the
    // limit of 0.1.
    EXPECT_LT(glm::distance(cuerpo->posicion(), b), 0.1f);
    EXPECT_TRUE(cuerpo->visible());
    // Slightly more than one step, so that rounding cannot leave the clock just short of the
    // arrival. Other layers may outlive the body, so the loop looks for this one instance and not
    // for an empty list.
    e.avanzar(paso * 1.01);
    for (const auto& v : e.capas_vivas()) EXPECT_NE(v.inst, cuerpo) << "the body is gone on arrival";
}

TEST_F(EfectosPrueba, EstelaDelProyectilYTamanoDeLaCabeza) {
    struct Caso {
        const char* que;
        int nivel;
        int chispas;  // head and trail
        float cabeza;
    };
    // The head counts as one spark: fire has 1 + 6 at the high level, 1 + 3 at the medium one and
    // the head alone at the low one, while the arrow keeps 1 + 2 at both upper levels.
    const Caso casos[] = {{"fire", Efectos::ALTA, 7, 0.72f},    {"fire", Efectos::MEDIA, 4, 0.72f},
                          {"fire", Efectos::BAJA, 1, 0.72f},    {"flecha", Efectos::ALTA, 3, 0.22f},
                          {"flecha", Efectos::MEDIA, 3, 0.22f}, {"meteor", Efectos::ALTA, 7, 0.85f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        e.poner_nivel(c.nivel);
        e.proyectil(c.que, {0, 0, 0}, {8, 0, 0});
        EXPECT_EQ(con_forma(3), c.chispas);
        EXPECT_NEAR(e.capas_vivas()[1].mat->real("tam_chispa"), c.cabeza, 1e-5f);
        correr(1.0);
    }
    // Nearly vertical: still along the flight.
    e.proyectil("bolt", {0, 0, 0}, {0.1f, 9, 0});
    // A flight almost along +y is the hard case for building a rotation, because the usual up
    // vector is then nearly parallel to the direction.
    const glm::vec3 eje = e.capas_vivas()[0].inst->rotacion() * glm::vec3(0, 1, 0);
    EXPECT_GT(glm::dot(glm::normalize(eje), glm::normalize(glm::vec3(0.1f, 9, 0))), 0.999f);
}

TEST_F(EfectosPrueba, LasChispasSiguenElNivelGrafico) {
    // Five sparks asked for give none, half rounded down, or all five as the level rises. The
    // orbits below follow the same rule at the medium level: 3 / 2 leaves one.
    const int esperado[3] = {0, 2, 5};
    for (int n = 0; n < 3; ++n) {
        e.poner_nivel(n);
        e.chispas(5, {0, 0, 0}, {1, 1, 1}, {1, 0, 0});
        EXPECT_EQ(e.capas_vivas().size(), std::size_t(esperado[n]));
        correr(2.0);
    }
    e.poner_nivel(Efectos::MEDIA);
    e.orbitas(3, {0, 0, 0}, {1, 1, 1}, {1, 0, 0});
    EXPECT_EQ(e.capas_vivas().size(), 1u);
    EXPECT_FALSE(e.capas_vivas()[0].inst->visible()) << "a spark waits hidden for the first update";
}

TEST_F(EfectosPrueba, LasChispasDerivanYCaen) {
    e.poner_nivel(Efectos::ALTA);
    e.chispas(1, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, 1.4f, 0.9f, 0.55f, 0.22f, 0.0f, 0.6f);
    // A copy, not a reference: the clock runs on below, and an entry of the live list is not to be
    // relied on while layers come and go.
    const auto v = e.capas_vivas()[0];
    EXPECT_FLOAT_EQ(v.a.y, 0.9f);
    const double vida = v.vida - v.t;  // life plus the little start delay
    // Stops up to 0.02 s before the end, while the spark is still live and its position is still
    // being updated.
    for (double t = 0; t < vida - 0.02; t += 0.001) e.avanzar(0.001);
    // b is the end of the drift without the fall; the last argument, 0.6, is how far the spark has
    // sunk below it by the end of its life.
    const glm::vec3 fin = v.b - glm::vec3(0, 0.6f, 0);
    EXPECT_LT(glm::distance(v.inst->posicion(), fin), 0.05f);
}

TEST_F(EfectosPrueba, ElPrecalentadoDibujaCadaMallaYLuzUnaVez) {
    e.precalentar(6);
    ASSERT_EQ(e.capas_vivas().size(), 5u);
    const MallaEfecto orden[] = {MallaEfecto::CUADRO, MallaEfecto::ANILLO, MallaEfecto::COLUMNA, MallaEfecto::PLANO,
                                 MallaEfecto::ESFERA};
    for (int i = 0; i < 5; ++i) {
        const auto& v = e.capas_vivas()[std::size_t(i)];
        EXPECT_EQ(v.inst->malla(), e.malla(orden[i]));
        EXPECT_TRUE(v.inst->visible());
        // The share of life is set close to its end, yet the layers are visible and so still get
        // drawn.
        EXPECT_NEAR(v.mat->real("vida"), 0.98f, 1e-6f);
        EXPECT_NEAR(v.inst->posicion().y, -2.0f, 1e-6f);
    }
    int encendidas = 0;
    // The lights are looked for among the children of the node, so what is counted is those really
    // switched on.
    for (std::size_t i = 0; i < e.num_hijos(); ++i)
        if (auto* l = dynamic_cast<motor::LuzPunto*>(e.hijo(i))) encendidas += l->visible();
    EXPECT_EQ(encendidas, 3);
    // The layers must be gone after 0.15 s, while the lights are given until 0.35 s in total to go
    // out.
    e.avanzar(0.15);
    EXPECT_TRUE(e.capas_vivas().empty());
    e.avanzar(0.2);
    for (std::size_t i = 0; i < e.num_hijos(); ++i)
        if (auto* l = dynamic_cast<motor::LuzPunto*>(e.hijo(i))) {
            EXPECT_FALSE(l->visible());
        }
}

// The warm-up stands under the point it is given (the hero): in the view of
// a camera that looks at it, so that its draws are not culled.
TEST_F(EfectosPrueba, ElPrecalentadoQuedaALaVistaDeLaCamaraDelHeroe) {
    // Far from the origin on purpose of the check: a warm-up that ignored the point and stayed at
    // the origin would miss both the position and the view.
    const glm::vec3 heroe(130.0f, 4.0f, 120.0f);
    e.precalentar(6, heroe);
    motor::Camara3D cam;
    cam.poner_posicion(heroe + glm::vec3(0.0f, 9.0f, 9.0f));
    cam.mirar_a(heroe);
    ASSERT_EQ(e.capas_vivas().size(), 5u);
    for (const auto& v : e.capas_vivas()) {
        EXPECT_LT(glm::distance(v.inst->posicion_global(), heroe - glm::vec3(0, 2, 0)), 1e-4f);
        // The world box of each layer must meet the view of a camera 9 units above and 9 behind
        // the hero, which looks down at 45 degrees.
        EXPECT_TRUE(cam.frustum(16.0f / 9.0f).ve(v.inst->caja_global())) << "culled: it would compile nothing";
    }
    for (std::size_t i = 0; i < e.num_hijos(); ++i)
        if (auto* l = dynamic_cast<motor::LuzPunto*>(e.hijo(i)); l && l->visible()) {
            EXPECT_LT(glm::distance(l->posicion_global(), heroe), 2.5f);
        }
}

}  // namespace
