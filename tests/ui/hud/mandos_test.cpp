// The on-screen joystick (capture circle, direction and dead area, one
// finger at a time, resize) and the zoom buttons under the minimap.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/joystick.h"
#include "ui/marco/estilo.h"

using velmora::BotonesCamara;
using velmora::Estilo;
using velmora::Joystick;

namespace {

// Holds a stick laid out for a 1920x1080 desktop and counts its start and release signals, so a
// test can tell a signal sent twice from one sent once.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Estilo::poner_dispositivo({});
        j.usar_grabador();
        j.ajustar({1920, 1080});
        j.empezo.conectar([this] { empezos++; });
        j.solto.conectar([this] { soltos++; });
    }
    // The event is taken by value, so the mark that tomar leaves in manejado belongs to this one
    // call; the result says whether the stick kept the event or left it for others.
    bool enviar(motor::Evento e) {
        j.tomar(e);
        return e.manejado;
    }
    // Gives a point at a distance in stick radii and an angle in radians from the right. Screen y
    // grows downwards, so a positive angle turns clockwise: a(0.5, 1.5708) lies half a radius
    // below the centre.
    glm::vec2 a(float radios, float angulo = 0) const {
        return j.centro() + radios * j.radio() * glm::vec2(std::cos(angulo), std::sin(angulo));
    }
    Joystick j;
    int empezos = 0, soltos = 0;
};

}  // namespace

TEST_F(JoystickTest, CapturaDireccionYZonaMuerta) {
    const float s = 1.0f;  // 1080 on a desktop
    EXPECT_FLOAT_EQ(j.radio(), 66 * s);
    // With s = 1 the centre is at (96, 986) and the occupied height below is 168.
    EXPECT_EQ(j.centro(), glm::vec2(22 * s + 66 * s + 8 * s, 1080 - 22 * s - 66 * s - 6 * s));
    EXPECT_FLOAT_EQ(j.alto_ocupado(), 2 * 66 * s + 36 * s);

    // The capture circle is wider than the drawn stick: with a radius of 66 the press at 1.4 radii
    // is 92.4 px out and refused, while the one at 1.3 radii is 85.8 px out and taken.
    glm::vec2 p = a(1.4f);
    EXPECT_FALSE(enviar(prueba::toque(p.x, p.y))) << "1.4 radii: for the layers below";
    EXPECT_FALSE(j.activo);
    p = a(1.3f);
    EXPECT_TRUE(enviar(prueba::toque(p.x, p.y)));
    EXPECT_TRUE(j.activo);
    EXPECT_EQ(empezos, 1);
    EXPECT_NEAR(glm::length(j.direccion), 1.0f, 1e-5) << "shortened to length 1";
    EXPECT_NEAR(j.direccion.x, 1.0f, 1e-5);
    // Dragging into the dead area: still active, no direction.
    p = a(0.2f, 1.0f);
    EXPECT_TRUE(enviar(prueba::arrastre(p.x, p.y)));
    EXPECT_TRUE(j.activo);
    // The direction drops to zero inside the dead area, but the knob still reports the 0.2 radii,
    // so it keeps following the finger.
    EXPECT_EQ(j.direccion, glm::vec2(0.0f));
    EXPECT_NEAR(glm::length(j.perilla()), 0.2f, 1e-5);
    p = a(0.5f, 1.5708f);  // down
    enviar(prueba::arrastre(p.x, p.y));
    // Past the dead area the direction is the plain distance in radii, not stretched to begin from
    // zero at its edge: half a radius gives 0.5.
    EXPECT_NEAR(j.direccion.y, 0.5f, 1e-4);
    // Crossing the dead area and coming back is still the same hold, so the start signal is not
    // sent again.
    EXPECT_EQ(empezos, 1);
    // A second finger on the stick is ignored; another finger's lift releases nothing.
    EXPECT_FALSE(enviar(prueba::toque(j.centro().x, j.centro().y, true, 1)));
    EXPECT_FALSE(enviar(prueba::toque(j.centro().x, j.centro().y, false, 1)));
    EXPECT_TRUE(j.activo);
    // The last argument is the finger's index; a drag by finger 1 must not move a stick held by
    // finger 0.
    EXPECT_FALSE(enviar(prueba::arrastre(p.x + 40, p.y, 1)));
    EXPECT_NEAR(j.direccion.y, 0.5f, 1e-4);
    // The first finger's lift releases it.
    EXPECT_TRUE(enviar(prueba::toque(p.x, p.y, false, 0)));
    // Releasing clears the hold, the direction and the knob together, so no movement is left over
    // after the finger is gone.
    EXPECT_FALSE(j.activo);
    EXPECT_EQ(j.direccion, glm::vec2(0.0f));
    EXPECT_EQ(j.perilla(), glm::vec2(0.0f));
    EXPECT_EQ(soltos, 1);
}

TEST_F(JoystickTest, RatonSoltarOcultoYTamanio) {
    // An angle of pi puts the press to the left of the centre, hence the direction of -0.8 in x.
    glm::vec2 p = a(0.8f, 3.14159f);
    EXPECT_FALSE(enviar(prueba::clic(p.x, p.y, true, 3))) << "other mouse buttons";
    EXPECT_TRUE(enviar(prueba::clic(p.x, p.y)));
    // The mouse holds the stick through the same slot as a finger, under its own identifier.
    EXPECT_EQ(j.dedo(), Joystick::RATON);
    EXPECT_NEAR(j.direccion.x, -0.8f, 1e-4);
    motor::Evento mov;
    mov.tipo = motor::TipoEvento::MOVIMIENTO;
    // One radius straight above the centre; up is negative y, so the direction becomes -1 in y.
    mov.x = j.centro().x, mov.y = j.centro().y - j.radio();
    EXPECT_TRUE(enviar(mov));
    EXPECT_NEAR(j.direccion.y, -1.0f, 1e-4);
    // Releasing from code, without an event, sends the same signal as lifting the finger. The
    // second call finds nothing held and must stay silent.
    j.soltar();
    EXPECT_FALSE(j.activo);
    EXPECT_EQ(soltos, 1);
    j.soltar();
    EXPECT_EQ(soltos, 1) << "only when held";
    EXPECT_FALSE(enviar(mov)) << "released: motion passes";
    // Made from a touch: dropped.
    motor::Evento eco = prueba::clic(j.centro().x, j.centro().y);
    eco.desde_toque = true;
    EXPECT_FALSE(enviar(eco));
    // Hidden: takes nothing.
    j.poner_visible(false);
    EXPECT_FALSE(enviar(prueba::toque(j.centro().x, j.centro().y)));
    // Shown again before the resize is checked, since the stick is drawn next.
    j.poner_visible(true);
    // A resize places it at the new bottom left corner with the new scale.
    prueba::grabado(j, {1280, 720});
    // The scale is 720 / 1080 = 0.667, which gives a radius of 44 and a centre near (64, 657.3).
    // Drawing at the new size is enough; the test does not call ajustar again.
    const float s = 720.0f / 1080;
    EXPECT_NEAR(j.radio(), 66 * s, 1e-4);
    EXPECT_NEAR(j.centro().y, 720 - 22 * s - 66 * s - 6 * s, 1e-3);
    EXPECT_NEAR(j.centro().x, 22 * s + 66 * s + 8 * s, 1e-3);
}

// Discs are told apart by drawing order: the first is the base, which grows more opaque while
// held, and the third is the knob.
TEST(JoystickDibujo, PerillaSigueAlDedo) {
    Estilo::poner_dispositivo({});
    Joystick j;
    j.usar_grabador();
    const motor::LienzoGrabador& reposo = prueba::grabado(j, {1920, 1080});
    const auto discos = reposo.de_tipo(motor::TipoLlamada::DISCO);
    ASSERT_GE(discos.size(), 3u);
    EXPECT_EQ(discos[0].color, motor::Color(0.05f, 0.06f, 0.09f, 0.3f));
    EXPECT_EQ(reposo.de_tipo(motor::TipoLlamada::POLIGONO).size(), 4u) << "four arrows";
    // At scale 1 the radius is 66, so this press sits exactly on the rim and the knob can reach
    // the finger without being shortened.
    motor::Evento e = prueba::toque(j.centro().x + 66, j.centro().y);
    j.tomar(e);
    const motor::LienzoGrabador& l = prueba::grabado(j, {1920, 1080});
    const auto d = l.de_tipo(motor::TipoLlamada::DISCO);
    EXPECT_EQ(d[0].color, motor::Color(0.05f, 0.06f, 0.09f, 0.42f));
    EXPECT_NEAR(d[2].rect.centro().x, j.centro().x + 66, 0.1f) << "the knob at the finger";
    EXPECT_EQ(d[2].color, motor::Color(0.78f, 0.62f, 0.3f, 0.92f));
}

// ------------------------------------------------------------------ zoom buttons

namespace {

// Drives the zoom buttons with a made-up minimap square and menu. The buttons ask for both through
// functions, so a test changes the surroundings by assigning mapa or menu.
class BotonesCamaraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Estilo::poner_dispositivo({});
        bc.usar_grabador();
        bc.tam_pantalla = [] { return glm::vec2(1920, 1080); };
        bc.rect_minimapa = [this] { return mapa; };
        bc.menu_abierto = [this] { return menu; };
        // An open menu owns the whole screen; a closed one owns only the strip to the right of x =
        // 1850.
        bc.menu_ocupa = [this](glm::vec2 p) { return menu || p.x > 1850; };
        bc.sonar = [this](const std::string& n, double v) { sonidos.push_back({n, v}); };
        bc.apretado.conectar([this](const std::string& id) { ids.push_back(id); });
    }
    bool enviar(motor::Evento e) {
        bc.tomar(e);
        return e.manejado;
    }
    BotonesCamara bc;
    // The square's middle is at x = 1739 and its bottom at y = 228. An empty value stands for no
    // small minimap to hang the buttons under.
    std::optional<motor::Rect> mapa = motor::Rect{1654, 58, 170, 170};
    bool menu = false;
    std::vector<std::pair<std::string, double>> sonidos;
    std::vector<std::string> ids;
};

}  // namespace

TEST_F(BotonesCamaraTest, BajoElMinimapaYSoloCuandoSeVe) {
    // The rectangles are worked out in paso, so a change to the minimap or the menu shows only
    // after the next call to it.
    EXPECT_FALSE(bc.rect("acercar")) << "nothing until the first frame";
    bc.paso(0.016);
    ASSERT_TRUE(bc.rect("acercar"));
    const float medio = 1654 + 85;
    // This gives (1691, 238) for one button and (1743, 238) for the other, 8 px apart and centred
    // under the minimap.
    EXPECT_EQ(*bc.rect("acercar"), motor::Rect(medio - 44 - 4, 228 + 10, 44, 44));
    EXPECT_EQ(*bc.rect("alejar"), motor::Rect(medio + 4, 228 + 10, 44, 44));
    // A press 5 px outside a circle still presses it; 7 px does not.
    const glm::vec2 c = bc.rect("alejar")->centro();
    EXPECT_FALSE(enviar(prueba::toque(c.x + 22 + 7, c.y)));
    EXPECT_TRUE(enviar(prueba::toque(c.x + 22 + 5, c.y)));
    EXPECT_EQ(ids, std::vector<std::string>{"alejar"});
    ASSERT_EQ(sonidos.size(), 1u);
    // One accepted press gives one signal and one sound; the refused press before it left neither.
    EXPECT_EQ(sonidos[0], (std::pair<std::string, double>{"clic", 0.5}));
    EXPECT_EQ(bc.apretado_id(), "alejar");
    // The pressed look lasts until the next release of any finger or button.
    enviar(prueba::toque(0, 0, false, 3));
    EXPECT_EQ(bc.apretado_id(), "");
    const glm::vec2 ca = bc.rect("acercar")->centro();
    EXPECT_TRUE(enviar(prueba::clic(ca.x, ca.y)));
    EXPECT_EQ(ids.back(), "acercar");
    // The menu's area is left alone.
    mapa = motor::Rect{1800, 58, 170, 170};
    bc.paso(0.016);
    // The minimap's middle is now at x = 1885, so this button's centre is at 1885 + 4 + 22 = 1911,
    // inside the strip the closed menu keeps.
    const glm::vec2 cm = bc.rect("alejar")->centro();
    ASSERT_GT(cm.x, 1850);
    EXPECT_FALSE(enviar(prueba::toque(cm.x, cm.y)));
    // Opening the menu or enlarging the minimap hides them at the next frame.
    menu = true;
    bc.paso(0.016);
    EXPECT_FALSE(bc.rect("acercar"));
    EXPECT_FALSE(enviar(prueba::toque(ca.x, ca.y)));
    menu = false;
    mapa.reset();
    bc.paso(0.016);
    EXPECT_FALSE(bc.rect("acercar"));
    // Hidden buttons record no drawing call at all.
    EXPECT_TRUE(prueba::grabado(bc, {1920, 1080}).llamadas().empty());
}

TEST_F(BotonesCamaraTest, DibujaSusIconosApretados) {
    prueba::CargadorFalso cargador;
    cargador.agregar("ui_iconos/boton_acercar.png");
    cargador.agregar("ui_iconos/boton_alejar.png");
    bc.paso(0.016);
    auto texturas = prueba::grabado(bc, {1920, 1080}).de_tipo(motor::TipoLlamada::TEXTURA);
    ASSERT_EQ(texturas.size(), 2u);
    // The picture is drawn larger than its 44 px button, about 48.9 px a side; while pressed it
    // shrinks to 93 %, about 45.5 px.
    const float lado = 44 / 0.9f;
    EXPECT_NEAR(texturas[0].rect.ancho, lado, 0.01f);
    const glm::vec2 c = bc.rect("acercar")->centro();
    enviar(prueba::toque(c.x, c.y));
    // No paso is needed between the press and this drawing: the pressed look shows at once.
    texturas = prueba::grabado(bc, {1920, 1080}).de_tipo(motor::TipoLlamada::TEXTURA);
    EXPECT_NEAR(texturas[0].rect.ancho, lado * 0.93f, 0.01f) << "pressed";
}
