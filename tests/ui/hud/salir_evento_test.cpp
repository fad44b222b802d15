// The leave-event button: where a press counts on a desktop and on a phone,
// a hidden button letting every tap through, and one tap (a touch followed
// by the mouse event made from it) counting once.
#include "ui/hud/salir_evento.h"

#include <gtest/gtest.h>

#include "motor/base/evento.h"
#include "ui/marco/estilo.h"

using velmora::Estilo;
using velmora::SalirEvento;

namespace {

constexpr glm::vec2 PANTALLA{1280, 720};

motor::Evento toque(glm::vec2 p, bool pulsado = true) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = pulsado;
    e.x = p.x, e.y = p.y;
    return e;
}

// `desde_toque` marks a mouse press that was made from a touch; the button must tell it from a
// real one, which has the same type and position.
motor::Evento raton(glm::vec2 p, int boton = 1, bool desde_toque = false) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::BOTON_RATON;
    e.pulsado = true;
    e.boton = boton;
    e.desde_toque = desde_toque;
    e.x = p.x, e.y = p.y;
    return e;
}

class SalirEventoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Estilo::poner_dispositivo({});
        b.usar_grabador();
        // Stands in for the window's size. Some tests tap without having drawn, so the place of
        // the button has to follow from this size alone.
        b.tam_pantalla = [] { return PANTALLA; };
        b.pedido.conectar([this] { pedidos++; });
    }
    // The device belongs to Estilo, not to the fixture: without this reset the phone's density
    // would carry over into whatever test runs next.
    void TearDown() override { Estilo::poner_dispositivo({}); }
    // Whether a press at p was taken (consumed), and counts the requests.
    bool toma(motor::Evento e) {
        // `e` is a copy, so each call starts with an event nobody has handled, and `manejado`
        // afterwards is the button's own doing.
        b._recibir(e);
        return e.manejado;
    }

    SalirEvento b;
    int pedidos = 0;
};

// The taps all land on the same point, the centre, so it is visibility that decides. One request
// in total means that the refused taps asked for nothing.
TEST_F(SalirEventoTest, OcultoDejaPasarTodo) {
    const motor::Rect r = SalirEvento::rect_para(PANTALLA);
    EXPECT_FALSE(b.visible());
    EXPECT_FALSE(toma(toque(r.centro())));
    EXPECT_EQ(pedidos, 0);
    b.mostrar(true);
    EXPECT_TRUE(toma(toque(r.centro())));
    b.mostrar(false);
    EXPECT_FALSE(toma(raton(r.centro())));
    EXPECT_EQ(pedidos, 1);
}

TEST_F(SalirEventoTest, EnElEscritorioElBotonMasOchoPorLado) {
    b.mostrar(true);
    b._dibujar_ahora(PANTALLA);
    const motor::Rect r = b.rect();
    EXPECT_EQ(r, SalirEvento::rect_para(PANTALLA));
    const glm::vec2 c = r.centro();
    struct Caso {
        glm::vec2 p;
        bool cuenta;
    };
    // Half a pixel to either side of the 8-pixel margin: 7.5 out from an edge still counts, 8.5
    // doesn't. The other coordinate stays at the centre, so each case tries one edge.
    const Caso casos[] = {
        {{r.x - 7.5f, c.y}, true},           {{r.x - 8.5f, c.y}, false},
        {{r.derecha() + 7.5f, c.y}, true},   {{r.derecha() + 8.5f, c.y}, false},
        {{c.x, r.y - 7.5f}, true},           {{c.x, r.abajo() + 8.5f}, false},
        {{c.x, r.abajo() + 7.5f}, true},
    };
    for (const Caso& k : casos) {
        // `pedidos` runs on through the loop, so each case compares the difference: 1 for a press
        // that counts, 0 for one that passes.
        const int antes = pedidos;
        EXPECT_EQ(toma(raton(k.p)), k.cuenta) << k.p.x << "," << k.p.y;
        EXPECT_EQ(pedidos - antes, k.cuenta ? 1 : 0);
    }
    // Only the left button and presses count; a release or the right button pass on.
    EXPECT_FALSE(toma(raton(c, 3)));
    EXPECT_FALSE(toma(toque(c, false)));
}

TEST_F(SalirEventoTest, EnElTelefonoLaZonaTieneElAltoMinimoDeUnToque) {
    velmora::Dispositivo d;
    d.movil = d.tactil = true;
    d.dpi = 440;
    Estilo::poner_dispositivo(d);
    const float minimo = Estilo::toque_min();
    // Checks that the phone settings took effect; with a small minimum the height check below
    // would prove little.
    ASSERT_GT(minimo, 100.0f);
    b.mostrar(true);
    b._dibujar_ahora(PANTALLA);
    const motor::Rect r = b.rect();
    const motor::Rect z = SalirEvento::zona_para(PANTALLA);
    EXPECT_GE(z.alto, minimo - 0.01f);
    // The zone shares its centre with the drawn button, so any extra height is split evenly above
    // and below.
    EXPECT_NEAR(z.centro().y, r.centro().y, 0.01f);
    EXPECT_NEAR(z.centro().x, r.centro().x, 0.01f);
    // One pixel inside the top and the bottom edge counts, one pixel below the bottom doesn't: two
    // requests from three touches.
    EXPECT_TRUE(toma(toque({r.centro().x, z.y + 1})));
    EXPECT_TRUE(toma(toque({r.centro().x, z.abajo() - 1})));
    EXPECT_FALSE(toma(toque({r.centro().x, z.abajo() + 1})));
    EXPECT_EQ(pedidos, 2);
}

// Both events land on the centre of a visible button, so only `desde_toque` can turn the second
// away. If it counted, one tap would ask to leave twice.
TEST_F(SalirEventoTest, UnToqueCuentaUnaVez) {
    b.mostrar(true);
    const glm::vec2 c = SalirEvento::rect_para(PANTALLA).centro();
    EXPECT_TRUE(toma(toque(c)));
    EXPECT_FALSE(toma(raton(c, 1, true))) << "the mouse event made from the touch passes on";
    EXPECT_EQ(pedidos, 1);
}

}  // namespace
