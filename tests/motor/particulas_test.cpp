/*
 * Steps particle emitters by hand on the CPU and compares counts, positions and velocities with
 * values worked out beforehand. A test takes an emitter from emisor, sets its parameters through
 * editar, moves time with avanzar or correr and reads the particle list. That list has one slot
 * per particle of cantidad, whether or not it is alive, so viva tells which slots count. Nothing
 * moves between steps, which keeps every run repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "motor/particulas_cpu.h"

using namespace motor;

namespace {

// The fixed seed makes the random draws repeat, and gravity is zero so that particles move only as
// each test asks.
std::unique_ptr<ParticulasCPU> emisor(int cantidad = 10, float vida = 1.0f) {
    auto e = std::make_unique<ParticulasCPU>();
    auto& p = e->editar();
    p.cantidad = cantidad;
    p.vida = vida;
    p.gravedad = glm::vec3(0.0f);
    e->poner_semilla(7);
    return e;
}

void correr(ParticulasCPU& e, double segundos, double paso = 0.05) {
    // Adding 0.05 ten times can end just under 0.5; without the small margin that would cost an
    // eleventh step.
    for (double t = 0; t + 1e-9 < segundos; t += paso) e.avanzar(paso);
}

}  // namespace

TEST(Particulas, CountAndLifeWithAFixedRate) {
    auto e_p = emisor(10, 1.0f);
    auto& e = *e_p;
    EXPECT_EQ(e.vivas(), 0);
    correr(e, 0.5);
    EXPECT_EQ(e.vivas(), 5);  // one every vida / cantidad = 0.1 s
    correr(e, 0.5);
    // 60 steps of 0.05 s are three whole lives, so every slot is reused while the count is
    // watched.
    for (int i = 0; i < 60; ++i) {
        e.avanzar(0.05);
        EXPECT_EQ(e.vivas(), 10);  // steady: as many are born as die
        for (auto& p : e.particulas())
            if (p.viva) EXPECT_LT(p.edad, 1.0f);
    }
    e.poner_emitiendo(false);
    // The newest particles are at most about half a life old here; the 0.55 s that follow take
    // them past 1 s.
    correr(e, 0.5);
    EXPECT_GT(e.vivas(), 0);
    correr(e, 0.55);
    EXPECT_EQ(e.vivas(), 0);  // nobody outlives its life
}

TEST(Particulas, SameSeedSameParticles) {
    auto hacer = [](std::uint64_t semilla) -> std::vector<Particula> {
        auto e_p = emisor(20, 2.0f);
    auto& e = *e_p;
        auto& p = e.editar();
        p.forma = FormaEmision::ESFERA;
        p.radio = 0.5f;
        p.velocidad_min = 1.0f;
        p.velocidad_max = 3.0f;
        p.gravedad = {0, -9.8f, 0};
        // Replaces emisor's seed before the first step, so no particle is born from the old one.
        e.poner_semilla(semilla);
        // One birth every 2.0 / 20 = 0.1 s gives about 13 particles in 1.3 s, none old enough to
        // die, so the lists hold both live and unborn slots.
        correr(e, 1.3);
        return e.particulas();
    };
    auto a = hacer(42), b = hacer(42), c = hacer(43);
    ASSERT_EQ(a.size(), b.size());
    bool distinta = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].viva, b[i].viva);
        EXPECT_EQ(a[i].posicion, b[i].posicion);
        // One differing position is enough; c has as many slots as a because both use the same
        // cantidad.
        distinta |= a[i].posicion != c[i].posicion;
    }
    EXPECT_TRUE(distinta);
}

TEST(Particulas, EmissionShapesSpreadAndSpeed) {
    struct Caso {
        FormaEmision forma;
        float radio;
        glm::vec3 medio;
    } casos[] = {{FormaEmision::PUNTO, 0, {}}, {FormaEmision::ESFERA, 0.5f, {}}, {FormaEmision::CAJA, 0, {1, 0.2f, 0.5f}}};
    for (auto c : casos) {
        auto e_p = emisor(200, 10.0f);
    auto& e = *e_p;
        auto& p = e.editar();
        p.forma = c.forma;
        p.radio = c.radio;
        p.medio_caja = c.medio;
        // The whole count is born in the first step, so 200 samples can be checked at once.
        p.un_disparo = true;
        p.direccion = {1, 0, 0};
        p.dispersion = 20.0f;
        p.velocidad_min = 2.0f;
        p.velocidad_max = 4.0f;
        e.poner_posicion({5, 0, 0});
        e.avanzar(1e-3);  // born now, not moved yet
        ASSERT_EQ(e.vivas(), 200);
        for (auto& q : e.particulas()) {
            glm::vec3 r = q.posicion - glm::vec3(5, 0, 0);
            if (c.forma == FormaEmision::PUNTO) EXPECT_EQ(r, glm::vec3(0.0f));
            if (c.forma == FormaEmision::ESFERA) EXPECT_LE(glm::length(r), 0.5f + 1e-5f);
            if (c.forma == FormaEmision::CAJA)
                EXPECT_TRUE(std::abs(r.x) <= 1.0f && std::abs(r.y) <= 0.2f && std::abs(r.z) <= 0.5f);
            float rapidez = glm::length(q.velocidad);
            EXPECT_GE(rapidez, 2.0f - 1e-4f);
            EXPECT_LE(rapidez, 4.0f + 1e-4f);
            // The direction is +x, so the velocity's x over its length is the cosine of the angle
            // to it. The clamp keeps rounding from handing acos a value just above 1, which would
            // give NaN.
            float angulo = glm::degrees(std::acos(std::clamp(q.velocidad.x / rapidez, -1.0f, 1.0f)));
            EXPECT_LE(angulo, 20.0f + 0.01f);
        }
        e.avanzar(1.0);
        EXPECT_EQ(e.vivas(), 200);  // a burst is not repeated
    }
}

TEST(Particulas, GravityOrbitAndScaleOverLife) {
    auto e_p = emisor(1, 10.0f);
    auto& e = *e_p;
    auto& p = e.editar();
    p.un_disparo = true;
    p.velocidad_min = p.velocidad_max = 0.0f;
    p.gravedad = {0, -2, 0};
    // A tiny step gives birth to the particle, so the second that follows is all motion from rest.
    e.avanzar(1e-6);
    // Steps of 1 ms keep the error of step-by-step motion inside the tolerances. With g = 2 and t
    // = 1, the speed is 2 and the fall ½ × 2 × 1 = 1.
    correr(e, 1.0, 0.001);
    EXPECT_NEAR(e.particulas()[0].velocidad.y, -2.0f, 1e-3);
    EXPECT_NEAR(e.particulas()[0].posicion.y, -1.0f, 1e-2);  // ½ g t²

    auto o_p = emisor(1, 10.0f);
    auto& o = *o_p;
    auto& q = o.editar();
    q.un_disparo = true;
    q.forma = FormaEmision::CAJA;
    // A box of no size puts the birth exactly at the emitter's origin.
    q.medio_caja = {0, 0, 0};
    q.velocidad_min = q.velocidad_max = 0.0f;
    q.orbital_min = q.orbital_max = 0.25f;  // a quarter turn a second
    o.avanzar(1e-6);
    // The particle starts on the axis: push it out by moving it, then orbit.
    const_cast<Particula&>(o.particulas()[0]).posicion = {1, 0.5f, 0};
    correr(o, 1.0, 0.001);
    glm::vec3 r = o.particulas()[0].posicion;
    EXPECT_NEAR(r.x, 0.0f, 2e-3);
    EXPECT_NEAR(r.z, -1.0f, 2e-3);  // about +y, x turns towards -z
    EXPECT_NEAR(r.y, 0.5f, 1e-5);

    auto s_p = emisor();
    auto& s = *s_p;
    // Straight lines between points: 0.25 is halfway from 0 to 2, so 1; 0.75 is halfway from 2 to
    // 1, so 1.5. Before the first point its value holds, and an emitter with no curve set gives 1.
    s.editar().curva_escala = {{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}};
    EXPECT_FLOAT_EQ(s.escala_en(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(s.escala_en(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(s.escala_en(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(emisor()->escala_en(0.3f), 1.0f);
}

TEST(Particulas, PreRunAndWorldOrLocalSpace) {
    auto pre_p = emisor(10, 1.0f);
    auto& pre = *pre_p;
    pre.editar().preproceso = 2.0f;
    // The restart runs the 2 s of preproceso, two whole lives, before returning; one slot may be
    // between a death and the next birth, hence 9 or 10.
    pre.reiniciar();
    EXPECT_GE(pre.vivas(), 9);  // does not start empty
    EXPECT_LE(pre.vivas(), 10);

    for (bool local : {false, true}) {
        auto e_p = emisor(5, 5.0f);
    auto& e = *e_p;
        e.editar().espacio_local = local;
        e.editar().un_disparo = true;
        e.editar().velocidad_min = e.editar().velocidad_max = 0.0f;
        e.avanzar(1e-3);
        glm::vec3 antes = e.particulas()[0].posicion;
        // Moves the emitter after the birth. With no speed or gravity, the stored position must
        // not change; only the local one, passed through global(), is seen at x = 10.
        e.poner_posicion({10, 0, 0});
        e.avanzar(0.1);
        glm::vec3 despues = e.particulas()[0].posicion;
        EXPECT_EQ(antes, despues) << local;  // stored where it was born: world or emitter space
        glm::vec3 visto = local ? glm::vec3(e.global() * glm::vec4(despues, 1)) : despues;
        EXPECT_NEAR(visto.x, local ? 10.0f : 0.0f, 1e-5) << local;
    }
    // A new count starts the emitter again.
    auto c_p = emisor(4, 1.0f);
    auto& c = *c_p;
    correr(c, 1.0);
    c.editar().cantidad = 8;
    // The size is read after a step, by which time the emitter must have noticed the new count.
    c.avanzar(0.05);
    EXPECT_EQ(c.particulas().size(), 8u);
}
