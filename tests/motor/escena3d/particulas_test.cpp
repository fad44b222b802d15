/*
 * Drives a particle emitter by hand and checks it twice over: first as numbers, then as pixels. In
 * the simulation tests, settings go in through poner_ajustes, the seed through sembrar, and time
 * through avanzar, where births, ageing and motion happen; the results are read back from the
 * slots or, after construir, from the instance data. Births are spread over a cycle as long as the
 * life, slot by slot, so many expected counts and ages follow from the slot number and the elapsed
 * time. The drawing tests put an emitter in a small GL scene, advance it themselves before
 * drawing, and compare single pixels. The last test compiles and links the particle shader as GLSL
 * ES.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "apoyo/contexto_gl.h"
#include "apoyo/escena_3d.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/plataforma/imagen.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/particulas.h"
#include "motor/gpu/programa_gl.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/gpu/sombreador.h"
#include "motor/escena3d/vista_textura.h"

using namespace motor;

namespace {

constexpr double FOTOGRAMA = 1.0 / 60.0;

// Advances in whole steps, so the simulated time is the nearest multiple of the step: 0.16 s at 60
// steps a second is 9.6, rounded to 10 steps, or 0.167 s. Rounding rather than truncating keeps an
// exact multiple from losing a step when the division lands just under it.
void correr(EmisorParticulas& e, double segundos, double paso = FOTOGRAMA) {
    int n = static_cast<int>(std::lround(segundos / paso));
    for (int i = 0; i < n; ++i) e.avanzar(paso);
}

// Still particles: born where the shape puts them, no speed, no gravity.
AjustesParticulas quietas(int cantidad, float vida) {
    // Whatever is not set here keeps its default, births spread over the cycle included; a test
    // that wants everything born together sets explosividad after the call.
    AjustesParticulas a;
    a.cantidad = cantidad;
    a.vida = vida;
    a.gravedad = glm::vec3(0.0f);
    a.velocidad_min = a.velocidad_max = 0.0f;
    return a;
}

TEST(Particulas, CuentaYVidaConSemillaFija) {
    AjustesParticulas a;
    a.cantidad = 16;
    a.vida = 1.0f;
    a.velocidad_min = 1.0f;
    a.velocidad_max = 2.0f;
    a.dispersion = 30.0f;
    EmisorParticulas e;
    e.poner_ajustes(a);
    e.sembrar(42);

    // Slot i is born at i/16 of the cycle: by 0.45 s slots 0..7 are alive.
    correr(e, 0.45);
    EXPECT_EQ(e.vivas(), 8);
    for (std::size_t i = 0; i < 16; ++i) {
        const Particula& p = e.particulas()[i];
        ASSERT_EQ(p.viva, i < 8) << i;
        if (p.viva) {
            // The tolerance is far below a frame, so age has to count from the moment of birth
            // inside a frame, not from the frame's end. Slot 1 is born at 0.0625 s and must be
            // 0.3875 s old; counted from the end of its frame, at 0.0667 s, it would be 0.3833 s
            // and fail.
            EXPECT_NEAR(p.edad, 0.45f - static_cast<float>(i) / 16.0f, 1e-3f) << i;
        }
    }
    // Steady: every slot alive, none older than its life, the count never above the slots.
    for (int f = 0; f < 120; ++f) {
        e.avanzar(FOTOGRAMA);
        ASSERT_LE(e.vivas(), 16);
        // By f = 41 the emitter has run 69 frames, 1.15 s, well past the last slot's first birth
        // at 0.9375 s. From there a slot that dies has to be reborn within the same step, or the
        // count would dip below 16.
        if (f > 40) {
            ASSERT_EQ(e.vivas(), 16) << f;
        }
        for (const auto& p : e.particulas()) {
            if (!p.viva) continue;
            ASSERT_GE(p.edad, 0.0f);
            ASSERT_LT(p.edad, p.vida);
            ASSERT_FLOAT_EQ(p.vida, 1.0f);
        }
    }

    // The same seed and updates give the same particles; another seed does not.
    auto posiciones = [](std::uint64_t semilla) {
        // The life is left at its default here, so the later comparison with e, whose life is set
        // to 1.0, also depends on that default being 1.0.
        AjustesParticulas b;
        b.cantidad = 16;
        b.velocidad_min = 1.0f;
        b.velocidad_max = 2.0f;
        b.dispersion = 30.0f;
        EmisorParticulas x;
        x.poner_ajustes(b);
        x.sembrar(semilla);
        correr(x, 1.3);
        std::vector<glm::vec3> r;
        for (const auto& p : x.particulas()) r.push_back(p.posicion);
        return r;
    };
    // The floats are compared exactly, which works because both runs take the same 78 steps. The
    // same total time cut into other steps could round differently.
    EXPECT_EQ(posiciones(42), posiciones(42));
    EXPECT_NE(posiciones(42), posiciones(43));
    // Restarting goes back to the seed's sequence.
    e.reiniciar();
    correr(e, 1.3);
    std::vector<glm::vec3> tras;
    for (const auto& p : e.particulas()) tras.push_back(p.posicion);
    EXPECT_EQ(tras, posiciones(42));
}

TEST(Particulas, VidaAlAzarDentroDeSuMargen) {
    AjustesParticulas a = quietas(40, 2.0f);
    // The random share only shortens a life: 0.5 on a life of 2 s gives lives between 1 s and 2 s.
    a.azar_vida = 0.5f;
    EmisorParticulas e;
    e.poner_ajustes(a);
    e.sembrar(7);
    // One whole cycle, so that the last slot, due at 39/40 of 2 s = 1.95 s, has been born too.
    // Slots with short lives may already be dead and waiting for their next turn, hence the check
    // for viva below.
    correr(e, 2.0);
    float menor = 9.0f, mayor = 0.0f;
    for (const auto& p : e.particulas()) {
        if (!p.viva) continue;
        EXPECT_GE(p.vida, 1.0f);
        EXPECT_LE(p.vida, 2.0f);
        EXPECT_LT(p.edad, p.vida);
        menor = std::min(menor, p.vida);
        mayor = std::max(mayor, p.vida);
    }
    EXPECT_GT(mayor - menor, 0.3f);  // lives do differ
}

// One row of the shape table. dentro is a plain function pointer, so the lambdas given to it
// cannot capture anything: their limits, 2.0 for the radius and 1, 0.25 and 3 for the half axes,
// are written out and must change together with radio and semiejes in the test body.
struct CasoForma {
    const char* nombre;
    FormaEmision forma;
    // Whether a point (relative to the emitter) lies where the shape allows.
    bool (*dentro)(glm::vec3);
    // A spread worth seeing: the points are not all on one spot.
    float extension_minima;
};

class FormasEmision : public ::testing::TestWithParam<CasoForma> {};

TEST_P(FormasEmision, LasParticulasNacenDentroDeSuVolumen) {
    const CasoForma& c = GetParam();
    AjustesParticulas a = quietas(200, 5.0f);
    a.explosividad = 1.0f;  // all at once
    a.forma = c.forma;
    a.radio = 2.0f;
    a.semiejes = {1.0f, 0.25f, 3.0f};
    EmisorParticulas e;
    // Away from the origin, so that points born around the world's origin instead of the emitter
    // fall outside the shape once this position is subtracted.
    e.poner_posicion({3.0f, 1.0f, -2.0f});
    e.poner_ajustes(a);
    e.sembrar(11);
    e.avanzar(0.001);
    ASSERT_EQ(e.vivas(), 200);
    // Starts inside out, so the first point sets both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < e.particulas().size(); ++i) {
        glm::vec3 p = e.posicion_mundo(i) - glm::vec3(3.0f, 1.0f, -2.0f);
        EXPECT_TRUE(c.dentro(p)) << c.nombre << " " << p.x << "," << p.y << "," << p.z;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Measures the diagonal of the box around the points. It can reach 6.93 for a sphere of radius
    // 2 and 6.34 for the box, so the minimum of 5.0 asks for points across most of the shape,
    // while 0.0 lets the single point pass.
    EXPECT_GE(glm::length(hi - lo), c.extension_minima) << c.nombre;
}

// The last argument names each case after nombre; gtest needs these names to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Particulas, FormasEmision,
    ::testing::Values(
        CasoForma{"punto", FormaEmision::PUNTO, [](glm::vec3 p) { return glm::length(p) < 1e-4f; }, 0.0f},
        CasoForma{"esfera", FormaEmision::ESFERA, [](glm::vec3 p) { return glm::length(p) <= 2.0f + 1e-4f; }, 5.0f},
        CasoForma{"superficie", FormaEmision::ESFERA_SUPERFICIE,
                  [](glm::vec3 p) { return std::abs(glm::length(p) - 2.0f) < 1e-3f; }, 5.0f},
        CasoForma{"caja", FormaEmision::CAJA,
                  [](glm::vec3 p) {
                      return std::abs(p.x) <= 1.0f + 1e-4f && std::abs(p.y) <= 0.25f + 1e-4f &&
                             std::abs(p.z) <= 3.0f + 1e-4f;
                  },
                  5.0f}),
    [](const ::testing::TestParamInfo<CasoForma>& i) { return std::string(i.param.nombre); });

TEST(Particulas, DireccionDispersionYRapidez) {
    AjustesParticulas a = quietas(300, 5.0f);
    a.explosividad = 1.0f;
    a.direccion = {2.0f, 0.0f, 0.0f};  // not unit on purpose
    a.dispersion = 10.0f;
    a.velocidad_min = 1.0f;
    a.velocidad_max = 3.0f;
    EmisorParticulas e;
    e.poner_ajustes(a);
    e.sembrar(3);
    e.avanzar(0.0001);
    float lenta = 9.0f, rapida = 0.0f;
    for (const auto& p : e.particulas()) {
        float v = glm::length(p.velocidad);
        EXPECT_GE(v, 1.0f - 1e-4f);
        EXPECT_LE(v, 3.0f + 1e-4f);
        // The emitter points along +x, so x over the speed is the cosine of the angle to it.
        // Rounding can push that ratio just past 1, where acos gives NaN, hence the clamp.
        float angulo = glm::degrees(std::acos(std::clamp(p.velocidad.x / v, -1.0f, 1.0f)));
        EXPECT_LE(angulo, 10.0f + 1e-2f);
        lenta = std::min(lenta, v);
        rapida = std::max(rapida, v);
    }
    EXPECT_GT(rapida - lenta, 1.5f);

    // 180 degrees goes every way: some particles head backwards.
    a.dispersion = 180.0f;
    // New settings with the same count leave live particles as they are, so the restart is needed
    // to have all 300 born again with the wider spread.
    e.poner_ajustes(a);
    e.reiniciar();
    e.avanzar(0.0001);
    int atras = 0;
    for (const auto& p : e.particulas()) atras += p.velocidad.x < 0.0f ? 1 : 0;
    // Spread over all directions, about half of the 300, some 150, should head backwards. The
    // upper bound also catches a spread that merely turned the stream around.
    EXPECT_GT(atras, 100);
    EXPECT_LT(atras, 200);
}

TEST(Particulas, GravedadAcelera) {
    AjustesParticulas a = quietas(4, 5.0f);
    a.explosividad = 1.0f;
    a.gravedad = {0.0f, -10.0f, 0.0f};
    EmisorParticulas e;
    e.poner_ajustes(a);
    // A step of zero length already brings the whole burst to life, so the 60 steps that follow
    // all count as fall time.
    e.avanzar(0.0);
    // Sixty steps give y = -5.08 if the speed is updated before the position and -4.92 if after;
    // both fit the 0.2 margin. The speed adds up to -10 either way, so its margin is tighter.
    correr(e, 1.0);
    for (const auto& p : e.particulas()) {
        // y = g t² / 2, with a frame-sized error from the stepping.
        EXPECT_NEAR(p.posicion.y, -5.0f, 0.2f);
        EXPECT_NEAR(p.velocidad.y, -10.0f, 0.05f);
        EXPECT_NEAR(p.posicion.x, 0.0f, 1e-5f);
    }
}

TEST(Particulas, OrbitaGiraAlrededorDelEjeDelEmisor) {
    AjustesParticulas a = quietas(12, 5.0f);
    a.explosividad = 1.0f;
    a.forma = FormaEmision::ESFERA_SUPERFICIE;
    a.radio = 1.5f;
    a.orbita_min = a.orbita_max = 0.25f;  // a quarter turn a second
    EmisorParticulas e;
    e.poner_posicion({4.0f, 0.0f, 1.0f});
    e.poner_ajustes(a);
    e.sembrar(5);
    // Just long enough for the burst to be born; the orbit has hardly turned when the starting
    // points are noted.
    e.avanzar(1e-6);
    std::vector<glm::vec3> antes;
    // posicion is in world space here, since the space is left at its default, so the emitter's
    // place has to be taken off to get the offset from the axis.
    for (const auto& p : e.particulas()) antes.push_back(p.posicion - glm::vec3(4.0f, 0.0f, 1.0f));
    correr(e, 1.0);
    for (std::size_t i = 0; i < antes.size(); ++i) {
        glm::vec3 d = e.particulas()[i].posicion - glm::vec3(4.0f, 0.0f, 1.0f);
        glm::vec2 h0(antes[i].x, antes[i].z), h1(d.x, d.z);
        EXPECT_NEAR(d.y, antes[i].y, 1e-4f);                 // same height
        EXPECT_NEAR(glm::length(h1), glm::length(h0), 1e-3f);  // same distance from the axis
        // Close to the axis a tiny position error becomes a large angle error, so those particles
        // are not judged by their turn.
        if (glm::length(h0) < 0.3f) continue;
        // Counter-clockwise seen from above: +x turns towards -z.
        float giro = std::atan2(-h1.y, h1.x) - std::atan2(-h0.y, h0.x);
        while (giro < -glm::pi<float>()) giro += glm::two_pi<float>();
        while (giro > glm::pi<float>()) giro -= glm::two_pi<float>();
        // The difference of two atan2 results can be off by a whole turn, which the loops above
        // remove: from 170 degrees to 260, read as -100, gives -270, and adding 360 yields the
        // expected 90.
        EXPECT_NEAR(giro, glm::half_pi<float>(), 0.01f) << i;
    }
}

TEST(Particulas, PrerunLlenaDesdeElPrimerFotograma) {
    AjustesParticulas a = quietas(20, 2.0f);
    a.prerun = 3.0f;
    EmisorParticulas e;
    e.poner_ajustes(a);
    // Setting the pre-run does not run it: that waits for the first avanzar, and even a step of
    // zero sets it off.
    EXPECT_EQ(e.vivas(), 0);
    e.avanzar(0.0);
    EXPECT_EQ(e.vivas(), 20);
    float mayor = 0.0f;
    for (const auto& p : e.particulas()) mayor = std::max(mayor, p.edad);
    // The 20 slots are born 0.1 s apart, so after 3 s the oldest particle is close to its full 2
    // s.
    EXPECT_GT(mayor, 1.5f);  // ages spread over the life, not all newborn

    // Without a pre-run the first frame holds a single particle.
    a.prerun = 0.0f;
    EmisorParticulas f;
    f.poner_ajustes(a);
    f.avanzar(FOTOGRAMA);
    // The second slot is due only at 0.1 s, later than one frame.
    EXPECT_EQ(f.vivas(), 1);

    // A long stall (an hour) costs no more than a few lives and ends full.
    e.avanzar(3600.0);
    EXPECT_EQ(e.vivas(), 20);
}

TEST(Particulas, EspacioMundoSeQuedaYLocalSigueAlEmisor) {
    for (auto espacio : {EspacioParticulas::MUNDO, EspacioParticulas::LOCAL}) {
        AjustesParticulas a = quietas(2, 4.0f);
        a.espacio = espacio;
        EmisorParticulas e;
        e.poner_ajustes(a);
        e.avanzar(0.01);  // slot 0 born at the origin
        // The move has to fall between the two births: that is what tells a particle left behind
        // from one born at the new place.
        e.poner_posicion({5.0f, 0.0f, 0.0f});
        correr(e, 2.1);   // slot 1 born at 2 s
        // At about 2.11 s slot 0 is still within its 4 s life and slot 1 has just been born, so
        // both can be compared.
        ASSERT_EQ(e.vivas(), 2);
        if (espacio == EspacioParticulas::MUNDO) {
            EXPECT_NEAR(glm::length(e.posicion_mundo(0)), 0.0f, 1e-4f);  // left behind
            EXPECT_NEAR(e.posicion_mundo(1).x, 5.0f, 1e-4f);             // born at the new place
        } else {
            EXPECT_NEAR(e.posicion_mundo(0).x, 5.0f, 1e-4f);  // carried along
            EXPECT_NEAR(e.posicion_mundo(1).x, 5.0f, 1e-4f);
        }
    }
}

TEST(Particulas, GravedadDelMundoEnUnEmisorLocalGirado) {
    // Upside down: the particles still fall towards the world's -y.
    AjustesParticulas a = quietas(1, 5.0f);
    a.espacio = EspacioParticulas::LOCAL;
    a.gravedad = {0.0f, -10.0f, 0.0f};
    EmisorParticulas e;
    // A half turn about x points the emitter's own +y at the world's -y. Gravity applied along the
    // local axes without turning it back would end near +5 instead of -5.
    e.poner_rotacion_euler({glm::pi<float>(), 0.0f, 0.0f});
    e.poner_ajustes(a);
    correr(e, 1.0);
    EXPECT_NEAR(e.posicion_mundo(0).y, -5.0f, 0.2f);
}

TEST(Particulas, SinEmitirNoNacenMas) {
    AjustesParticulas a = quietas(16, 1.0f);
    EmisorParticulas e;
    e.poner_ajustes(a);
    correr(e, 1.5);
    ASSERT_EQ(e.vivas(), 16);
    e.poner_emitiendo(false);
    int antes = e.vivas();
    // 70 frames are 1.17 s, longer than the 1 s life, so even a particle born just before the
    // switch-off is gone by the end.
    for (int f = 0; f < 70; ++f) {
        e.avanzar(FOTOGRAMA);
        ASSERT_LE(e.vivas(), antes);  // never a new one
        antes = e.vivas();
    }
    EXPECT_EQ(e.vivas(), 0);
    e.poner_emitiendo(true);
    correr(e, 0.5);
    // Half a cycle of 16 slots is about 8 births; the looser bound leaves open where in the cycle
    // emission resumes.
    EXPECT_GT(e.vivas(), 5);
}

TEST(Particulas, UnDisparoUnCicloCadaVez) {
    AjustesParticulas a = quietas(10, 1.0f);
    a.un_disparo = true;
    a.explosividad = 0.85f;
    EmisorParticulas e;
    e.poner_ajustes(a);
    // An emitter emits from the start unless told otherwise, so this must come before the first
    // step or a cycle would already be running.
    e.poner_emitiendo(false);  // idle at first
    int acabados = 0;
    e.acabado.conectar([&] { ++acabados; });
    correr(e, 0.5);
    EXPECT_EQ(e.vivas(), 0);

    // The second round checks that switching on again starts a whole new cycle and that acabado
    // fires once for each.
    for (int vez = 1; vez <= 2; ++vez) {
        e.poner_emitiendo(true);
        correr(e, 0.16);  // births squeezed into the first 15 % of the cycle
        EXPECT_EQ(e.vivas(), 10);
        // This brings the round to 1.067 s. The 1 s cycle is over and the particles born in its
        // first 0.067 s have died, but the later ones, born up to 0.135 s, are still alive; the
        // 0.3 s that follows outlasts them.
        correr(e, 0.9);
        EXPECT_FALSE(e.emitiendo());  // the cycle is over
        EXPECT_LT(e.vivas(), 10);
        correr(e, 0.3);
        EXPECT_EQ(e.vivas(), 0);
        EXPECT_EQ(acabados, vez);
        correr(e, 2.0);  // stays idle
        EXPECT_EQ(e.vivas(), 0);
    }
}

TEST(Particulas, CurvaDeEscalaYRampaDeColorSobreLaVida) {
    CurvaParticulas c{{{0.2f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}};  // out of order on purpose
    AjustesParticulas a = quietas(1, 1.0f);
    a.curva_escala = c;
    a.tamano = 2.0f;
    a.color = {1.0f, 0.5f, 0.25f, 1.0f};
    a.rampa_color = {{0.0f, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    EmisorParticulas e;
    e.poner_ajustes(a);
    // In order, the points rise from 0 at 0 to 1 at 0.2 and fall to 0 at 1, so 0.1 is halfway up
    // and 0.6 halfway down. Before the first point its value holds, and a curve without points
    // gives 1.
    EXPECT_NEAR(e.ajustes().curva_escala.valor(0.1f), 0.5f, 1e-5f);
    EXPECT_NEAR(e.ajustes().curva_escala.valor(0.6f), 0.5f, 1e-5f);
    EXPECT_NEAR(e.ajustes().curva_escala.valor(-1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(CurvaParticulas{}.valor(0.3f), 1.0f, 1e-6f);

    correr(e, 0.2);  // life fraction 0.2: full size, nearly full alpha
    // The instance data shows the particles as of the last construir, so it is called again after
    // each advance that is to be read.
    e.construir();
    ASSERT_EQ(e.instancias().cuenta(), 1u);
    glm::mat4 m = e.instancias().transformacion_instancia(0);
    // The x scale of the instance: tamano 2 times the curve's 1.
    EXPECT_NEAR(m[0][0], 2.0f, 0.05f);
    glm::vec4 col = e.instancias().color_instancia(0);
    EXPECT_NEAR(col.g, 0.5f, 1e-4f);
    // The ramp multiplies the base colour. Its alpha falls from 1 at 0.15 to 0 at 1.0, so at 0.2
    // it is 1 - 0.05/0.85, about 0.94.
    EXPECT_NEAR(col.a, 1.0f - 0.05f / 0.85f, 0.03f);
    correr(e, 0.4);  // 0.6: half size
    e.construir();
    EXPECT_NEAR(e.instancias().transformacion_instancia(0)[0][0], 1.0f, 0.05f);
}

TEST(Particulas, OtraCantidadEmpiezaDeNuevoYOtroColorNo) {
    AjustesParticulas a = quietas(4, 1.0f);
    EmisorParticulas e;
    e.poner_ajustes(a);
    correr(e, 1.5);
    ASSERT_EQ(e.vivas(), 4);
    a.color = {1.0f, 0.0f, 0.0f, 1.0f};
    e.poner_ajustes(a);
    EXPECT_EQ(e.vivas(), 4);  // live particles keep going, in the new colour
    e.construir();
    EXPECT_EQ(e.instancias().color_instancia(0), a.color);
    a.cantidad = 8;
    e.poner_ajustes(a);
    EXPECT_EQ(e.particulas().size(), 8u);
    // Changing the count remakes the slots and drops the live particles; nothing is born until the
    // next step, and then only slot 0, as the next one is due 0.125 s later.
    EXPECT_EQ(e.vivas(), 0);
    e.avanzar(FOTOGRAMA);
    EXPECT_EQ(e.vivas(), 1);
}

TEST(Particulas, AjustesMalosSeCorrigen) {
    AjustesParticulas a;
    a.cantidad = -3;
    a.vida = 0.0f;
    a.velocidad_min = 2.0f;
    a.velocidad_max = 1.0f;
    EmisorParticulas e;
    e.poner_ajustes(a);
    // Bad values are replaced when the settings are taken, and ajustes() returns the corrected
    // ones: a negative count becomes 0, a life of zero becomes 1, and the lower speed comes down
    // to the smaller of the two given.
    EXPECT_EQ(e.ajustes().cantidad, 0);
    EXPECT_FLOAT_EQ(e.ajustes().vida, 1.0f);
    EXPECT_FLOAT_EQ(e.ajustes().velocidad_min, 1.0f);
    // With no slots the emitter must still get through a forward, a negative and a NaN step with
    // nothing alive.
    e.avanzar(1.0);
    e.avanzar(-1.0);
    e.avanzar(std::nan(""));
    EXPECT_EQ(e.vivas(), 0);
}

// ---------------------------------------------------------------- drawing

std::string leer(const std::string& ruta) {
    // A file that does not open gives an empty string, not an error at this point.
    std::ifstream f(std::string(VELMORA_RES_DIR) + "/" + ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// At 64 a side, pixel (32, 32) is the middle of the picture. The background is green alone, so red
// or blue in a pixel comes from a particle.
class ParticulasGL : public prueba::Escena3D {
protected:
    ParticulasGL() : Escena3D(64, 64) {}
    void SetUp() override {
        Escena3D::SetUp();
        ent.color_fondo = {0.0f, 0.4f, 0.0f};
    }
};

TEST_F(ParticulasGL, UnEmisorSumaSuColorAlFondo) {
    AjustesParticulas a = quietas(1, 10.0f);
    a.tamano = 3.0f;
    a.color = {0.6f, 0.0f, 0.0f, 1.0f};
    auto* e = raiz->crear<EmisorParticulas>("chispas");
    e->poner_ajustes(a);
    e->avanzar(0.01);
    Imagen im = dibujar();
    // These pointers look into im, and c is compared again further down, so im has to stay alive
    // and unchanged; later pictures go into variables of their own.
    const auto* c = im.pixel(32, 32);
    const auto* borde = im.pixel(1, 1);
    EXPECT_GT(c[0], 100);                // the particle's red...
    EXPECT_NEAR(c[1], borde[1], 3);      // ...added to the green behind it, which stays
    EXPECT_LT(borde[0], 3);              // nothing drawn outside the dot
    EXPECT_GT(borde[1], 80);
    EXPECT_EQ(r.estadisticas().llamadas, 1);

    // Alpha blending covers the background instead.
    a.aditivo = false;
    e->poner_ajustes(a);
    Imagen alfa = dibujar();
    EXPECT_LT(alfa.pixel(32, 32)[1], c[1] - 40);

    // Deep in fog the particle fades away instead of glowing through.
    a.aditivo = true;
    e->poner_ajustes(a);
    ent.niebla = ModoNiebla::DISTANCIA;
    ent.niebla_inicio = 0.0f;
    // The fog is complete from 1 unit on, nearer than the particle, so even an additive one must
    // add almost no red.
    ent.niebla_fin = 1.0f;
    EXPECT_LT(dibujar().pixel(32, 32)[0], 10);
    ent.niebla = ModoNiebla::NINGUNA;

    // Switched off and empty: nothing drawn.
    e->poner_emitiendo(false);
    // 11 s outlasts the 10 s life with emission off. An emitter with no live particles must then
    // cost no draw call at all.
    e->avanzar(11.0);
    Imagen nada = dibujar();
    EXPECT_LT(nada.pixel(32, 32)[0], 3);
    EXPECT_EQ(r.estadisticas().llamadas, 0);
}

TEST_F(ParticulasGL, ConMallaPropiaDibujaLaMallaSinGirarlaHaciaLaCamara) {
    // A flat box seen edge-on: drawn as a mesh it is a thin line, as a square it would fill the middle.
    AjustesParticulas a = quietas(1, 10.0f);
    a.tamano = 3.0f;
    a.color = {0.0f, 0.0f, 0.8f, 1.0f};
    a.malla = Malla::desde(primitivas::caja({1.0f, 1.0f, 0.1f}));
    a.espacio = EspacioParticulas::LOCAL;  // the particles turn with the emitter
    auto* e = raiz->crear<EmisorParticulas>("bolitas");
    // A quarter turn about y shows the camera the thin side: at size 3 the box appears 0.3 wide
    // and 3 high, covering column 32 but not column 27.
    e->poner_rotacion_euler({0.0f, glm::half_pi<float>(), 0.0f});
    e->poner_ajustes(a);
    e->avanzar(0.01);
    Imagen im = dibujar();
    EXPECT_GT(im.pixel(32, 40)[2], 100);  // the edge, plain colour (no soft dot)
    EXPECT_LT(im.pixel(27, 40)[2], 10);  // beside it: nothing
    // Without a mesh the emitter returns to its square, 3 wide, which ignores the emitter's turn
    // and so reaches column 27.
    a.malla = nullptr;
    e->poner_ajustes(a);
    EXPECT_GT(dibujar().pixel(27, 32)[2], 40);  // the square faces the camera
}

TEST_F(ParticulasGL, ShaderCompilaComoGlslEs) {
    // A desktop driver without this extension need not accept ES sources, so a failure there would
    // say nothing about the shader.
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) GTEST_SKIP() << "el driver no compila GLSL ES aquí";
    auto s = Sombreador::desde_fuente("particulas", leer("shaders/particulas.glsl"));
    ASSERT_TRUE(s);
    // Both the plain and the instanced variant are checked, as each yields different source text.
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(VARIANTE_INSTANCIAS)}) {
        std::string log;
        GLuint ids[2];
        for (int k = 0; k < 2; ++k) {
            std::string f = fuente_glsl_para(s->fuente_etapa(k == 0, v, ""), true);
            ids[k] = glCreateShader(k == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
            const char* p = f.c_str();
            glShaderSource(ids[k], 1, &p, nullptr);
            glCompileShader(ids[k]);
            GLint ok = 0;
            glGetShaderiv(ids[k], GL_COMPILE_STATUS, &ok);
            if (!ok) {
                char b[2048] = {};
                glGetShaderInfoLog(ids[k], sizeof(b), nullptr, b);
                log += b;
            }
        }
        // Linking is tried only if neither stage left a message. A stage that failed with an empty
        // log is still caught, because the link then fails and adds its own word.
        if (log.empty()) {
            GLuint p = glCreateProgram();
            glAttachShader(p, ids[0]);
            glAttachShader(p, ids[1]);
            glLinkProgram(p);
            GLint ok = 0;
            glGetProgramiv(p, GL_LINK_STATUS, &ok);
            if (!ok) log += "enlace";
            glDeleteProgram(p);
        }
        glDeleteShader(ids[0]);
        glDeleteShader(ids[1]);
        // Not fatal, so a broken first variant does not hide the result of the second.
        EXPECT_TRUE(log.empty()) << "variante " << v << ": " << log;
    }
}

}  // namespace
