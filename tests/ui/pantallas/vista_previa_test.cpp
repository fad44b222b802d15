// The character preview: its turn and zoom targets, the pause and the
// switch, the presentation's way to the front, and the stage drawn offscreen
// and read back (a figure in the middle, transparent around it).
#include "apoyo/guardar_foto.h"
#include "ui/pantallas/vista_previa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include "apoyo/contexto_gl.h"
#include "core/catalogo/aspecto.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"

using velmora::VistaPrevia;

namespace {

constexpr double PI = std::numbers::pi;

class VistaPreviaTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
    }
};

}  // namespace

TEST_F(VistaPreviaTest, AcercarYGirarQuedanEnSusLimites) {
    VistaPrevia v;
    v.prender(true);
    v.acercar(-1);
    EXPECT_DOUBLE_EQ(v.cuanto_cerca(), 0.0);
    v.acercar(0.7);
    v.acercar(0.7);
    EXPECT_DOUBLE_EQ(v.cuanto_cerca(), 1.0);
    v.acercar(-1);
    EXPECT_DOUBLE_EQ(v.cuanto_cerca(), 0.0);
    for (int i = 0; i < 8; i++) v.girar(PI / 4);
    EXPECT_NEAR(v.giro_meta(), 2 * PI, 1e-9);
    // The turntable's own turning waits 5 s after the last call.
    v.paso(4.9);
    EXPECT_DOUBLE_EQ(v.reloj(), 0.0);
    v.paso(0.2);
    v.paso(0.5);
    EXPECT_NEAR(v.reloj(), 0.5, 1e-9);
}

TEST_F(VistaPreviaTest, ApagadaNadaAvanzaYPrenderDosVecesNoCambiaNada) {
    VistaPrevia v;
    EXPECT_FALSE(v.prendida());
    v.paso(3.0);
    EXPECT_DOUBLE_EQ(v.reloj(), 0.0);
    v.prender(true);
    v.prender(true);
    EXPECT_TRUE(v.prendida());
    v.paso(1.0);
    EXPECT_NEAR(v.reloj(), 1.0, 1e-9);
    EXPECT_NEAR(v.angulo(), 2 * PI / VistaPrevia::VUELTA, 1e-9);
    v.prender(false);
    v.paso(5.0);
    EXPECT_NEAR(v.reloj(), 1.0, 1e-9);
}

TEST_F(VistaPreviaTest, PrimerPlanoDeLaCaraYVueltaAtras) {
    VistaPrevia v;
    v.prender(true);
    v.paso(5.0);  // somewhere along the turn
    v.enfocar_cara(3.5);
    EXPECT_DOUBLE_EQ(v.cuanto_cerca(), 1.0);
    // The front view (π) the shorter way: never more than half a turn.
    EXPECT_LE(std::abs(v.giro_meta() - v.giro()), PI + 1e-9);
    EXPECT_NEAR(std::fmod(v.reloj() * 2 * PI / VistaPrevia::VUELTA + v.giro_meta() + 4 * PI, 2 * PI), PI, 1e-6);
    for (int i = 0; i < 36; i++) v.paso(0.1);
    EXPECT_DOUBLE_EQ(v.cuanto_cerca(), 0.0);  // the close-up is over at 3.5 s
    EXPECT_GT(v.pausa(), 0.0);                // the turntable still waits (5 s in all)
    EXPECT_GT(v.pos_camara().y, VistaPrevia::ALTO_CAMARA);
    for (int i = 0; i < 60; i++) v.paso(0.1);
    EXPECT_NEAR(v.pos_camara().z, VistaPrevia::DISTANCIA, 0.05);
    v.de_nuevo();
    EXPECT_DOUBLE_EQ(v.giro(), 0.0);
    EXPECT_DOUBLE_EQ(v.reloj(), 0.0);
}

TEST_F(VistaPreviaTest, ClaseFueraDeLaTablaConservaElColor) {
    VistaPrevia v;
    v.poner(2);
    EXPECT_EQ(v.color(), VistaPrevia::COLOR_CLASE[1]);
    v.poner(42);
    EXPECT_EQ(v.color(), VistaPrevia::COLOR_CLASE[1]);
    EXPECT_STREQ(VistaPrevia::pose_de(42), "golpe");
    EXPECT_STREQ(VistaPrevia::pose_de(7), "patada");
}

TEST_F(VistaPreviaTest, ElEscenarioSeLeeConLaFiguraYFondoTransparente) {
    VistaPrevia v;
    v.poner(1, motor::Valor::de({{"w", "sword"}, {"wt", 6}, {"at", 0}, {"mon", 1}, {"pet", "gato"}}));
    if (!v.figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
    v.prender(true);
    for (int i = 0; i < 5; i++) v.paso(1.0 / 30);
    ASSERT_TRUE(v.dibujar_ahora());
    auto im = v.leer();
    ASSERT_TRUE(im);
    prueba::guardar_foto(*im, "vista_previa");
    EXPECT_EQ(im->ancho, VistaPrevia::ANCHO);
    EXPECT_EQ(im->pixel(2, 2)[3], 0);
    EXPECT_EQ(im->pixel(im->ancho - 3, 2)[3], 0);
    int cuerpo = 0;
    for (int y = im->alto / 4; y < im->alto * 3 / 4; y++)
        for (int x = im->ancho / 2 - 20; x <= im->ancho / 2 + 20; x++) cuerpo += im->pixel(x, y)[3] > 200;
    EXPECT_GT(cuerpo, 1500) << "no figure in the middle of the picture";
    EXPECT_FALSE(v.figura()->montado());
}

// A class presentation turns the figure to the front the short way, holds
// the turntable 3 s, lights the disc up to its peak and ends by 1.8 s.
TEST_F(VistaPreviaTest, LaPresentacionVaAlFrenteYSeApaga) {
    VistaPrevia v;
    v.poner(2);
    if (!v.figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
    v.prender(true);
    v.paso(3.0);  // somewhere along the turn
    v.presentar(2);
    ASSERT_GE(v.presentacion(), 0.0) << "the figure has no " << VistaPrevia::pose_de(2);
    EXPECT_DOUBLE_EQ(v.pausa(), 3.0);
    EXPECT_LE(std::abs(v.giro_meta() - v.giro()), PI + 1e-9);
    EXPECT_NEAR(std::fmod(v.reloj() * 2 * PI / VistaPrevia::VUELTA + v.giro_meta() + 4 * PI, 2 * PI), PI, 1e-6);
    float pico = 0;
    for (int i = 0; i < 10; i++) {
        v.paso(0.1);
        pico = std::max(pico, v.fuerza_disco());
    }
    EXPECT_GT(pico, 2.0f);  // 0.75 + 1.6 at full strength
    for (int i = 0; i < 10; i++) v.paso(0.1);
    EXPECT_DOUBLE_EQ(v.presentacion(), -1.0);
    EXPECT_FLOAT_EQ(v.fuerza_disco(), 0.75f);
    EXPECT_GT(v.pausa(), 0.0);  // the 3 s hold outlasts the 1.8 s effect
}

// At rest the feet stand on the card's foot point (0.9 of the picture's
// height), above the name strip the title screen lays over its bottom.
TEST_F(VistaPreviaTest, LosPiesQuedanSobreLaTiraDelNombre) {
    VistaPrevia v;
    v.poner(1, motor::Valor::de({{"w", "sword"}, {"wt", 6}}));
    if (!v.figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
    v.prender(true);
    for (int i = 0; i < 5; i++) v.paso(1.0 / 30);
    ASSERT_TRUE(v.dibujar_ahora());
    auto im = v.leer();
    ASSERT_TRUE(im);
    prueba::guardar_foto(*im, "vista_previa_pies");
    int pie = -1, cabeza = -1;  // rows from the top
    for (int y = 0; y < im->alto; y++)
        for (int x = im->ancho / 2 - 40; x <= im->ancho / 2 + 40; x++)
            if (im->pixel(x, y)[3] > 220) {
                if (cabeza < 0) cabeza = y;
                pie = y;
            }
    ASSERT_GE(pie, 0) << "no figure";
    const float abajo = static_cast<float>(pie) / static_cast<float>(im->alto);
    const float arriba = static_cast<float>(cabeza) / static_cast<float>(im->alto);
    EXPECT_LT(abajo, 0.93f) << "the feet fall under the name strip";
    EXPECT_GT(abajo, 0.85f);
    EXPECT_GT(arriba, 0.02f) << "the head touches the top";
}

// All the way round the turntable the knight and his sword stay inside the
// picture: at the side views the blade, held out from the body, once ran
// past the card's edges. A strip of the twelve views is saved.
TEST_F(VistaPreviaTest, LaEspadaNoSaleDeLaTarjetaEnNingunaVista) {
    constexpr int VISTAS = 12;
    const int w = VistaPrevia::ANCHO / 2, h = VistaPrevia::ALTO / 2;
    motor::Imagen tira = motor::Imagen::llena(w * VISTAS, h * 2, 0, 0, 0);
    // The two sword classes dressed as the title screen's list dresses them.
    for (int fila : {0, 1}) {
    const int clase = fila == 0 ? 1 : 4;
    VistaPrevia v;
    v.poner(clase, motor::Valor::de({{"w", "sword"},
                                     {"wt", 6},
                                     {"at", 0},
                                     {"ax", velmora::Aspecto::texto(velmora::Aspecto::por_defecto(clase))}}));
    if (!v.figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
    v.prender(true);
    for (int k = 0; k < VISTAS; k++) {
        v.paso(VistaPrevia::VUELTA / VISTAS);
        ASSERT_TRUE(v.dibujar_ahora());
        auto im = v.leer();
        ASSERT_TRUE(im);
        int borde = 0, cuerpo = 0;
        for (int y = 0; y < im->alto; y++) {
            for (int x : {0, 1, 2, im->ancho - 3, im->ancho - 2, im->ancho - 1}) borde += im->pixel(x, y)[3] > 40;
            for (int x = 0; x < im->ancho; x++) cuerpo += im->pixel(x, y)[3] > 200;
        }
        EXPECT_EQ(borde, 0) << "class " << clase << ", view " << k << " (" << v.angulo()
                            << " rad) touches the card's side";
        EXPECT_GT(cuerpo, 8000) << "view " << k << ": the figure shrank to nothing";
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) std::copy_n(im->pixel(2 * x, 2 * y), 4, tira.pixel(k * w + x, fila * h + y));
    }
    }
    prueba::guardar_foto(tira, "vista_previa_vueltas");
}

// Fitting samples the idle clip (and sets it back to its start), so it is
// done only when the shape can have changed: a new model or other things
// worn. The appearance panel re-dresses at every step of a colour.
TEST_F(VistaPreviaTest, SoloUnModeloOLoVestidoNuevoVuelvenAEncuadrar) {
    using velmora::Aspecto;
    const velmora::AppearanceParts base = Aspecto::por_defecto(1);
    velmora::AppearanceParts pelo = base, mujer = base;
    pelo[Aspecto::Parte::PELO] = 4;
    mujer[Aspecto::Parte::ESTILO] = Aspecto::gratis_de(1, true);
    struct Paso {
        const char* que;
        const velmora::AppearanceParts& partes;
        const char* arma;
        const char* armadura;
        int encuadres;  // after the step
    };
    const Paso pasos[] = {
        {"the first dressing", base, "sword", "#8a2be2", 1},
        {"another armour colour", base, "sword", "#20b2aa", 1},
        {"another hair colour", pelo, "sword", "#20b2aa", 1},
        {"the same look again", pelo, "sword", "#20b2aa", 1},
        {"another weapon", pelo, "staff", "#20b2aa", 2},
        {"another body model", mujer, "staff", "#20b2aa", 3},
        {"a colour on the new model", mujer, "staff", "#8a2be2", 3},
    };
    VistaPrevia v;
    std::string modelo;
    for (const Paso& p : pasos) {
        v.poner(1, motor::Valor::de({{"w", p.arma}, {"wt", 6}, {"a", p.armadura}, {"ax", Aspecto::texto(p.partes)}}));
        if (!v.figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
        EXPECT_EQ(v.encuadres(), p.encuadres) << p.que;
        if (p.partes == mujer && modelo.empty()) modelo = v.modelo();
    }
    EXPECT_NE(modelo, Aspecto::modelo(base)) << "the female style is another model";
}
