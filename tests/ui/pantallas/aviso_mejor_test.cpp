// The better-item toast: its time and fades on a set step, a new suggestion
// replacing the shown one, the grown button, presses that reach the game, and
// no press taken while a window is shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/aviso_mejor.h"

using velmora::AvisoMejor;

namespace {

// Each test gets its own toast drawing on a recording canvas, so texts can be searched without a
// GPU. Accepted suggestions land in aceptados as action and number pairs, in order.
class Tostada : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Dispositivo d;
        d.tactil = true;  // a minimum touch size of 60
        velmora::Estilo::poner_dispositivo(d);
        a.usar_grabador();
        a.aceptado.conectar([this](std::string acc, std::int64_t f) { aceptados.emplace_back(acc, f); });
    }
    // The device is set through a static call, so it is put back here or the touch setting would
    // carry over into later tests.
    void TearDown() override { velmora::Estilo::poner_dispositivo({}); }
    // The cast relies on usar_grabador in SetUp having given the toast a recording canvas.
    const motor::LienzoGrabador& dibujar() {
        a._dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(a.lienzo());
    }
    // Returns whether the toast marked the press as handled; false means it is left for the game.
    bool pulsar(glm::vec2 p) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = p.x, e.y = p.y;
        a._recibir(e);
        return e.manejado;
    }
    prueba::CargadorFalso cargador;
    AvisoMejor a;
    std::vector<std::pair<std::string, std::int64_t>> aceptados;
};

}  // namespace

TEST_F(Tostada, EntraSeDesvaneceYSeVaALosDiezSegundos) {
    a.mostrar("Mejor que lo puesto: Filo celestial", "Ponérmelo", "equip", 42);
    EXPECT_TRUE(a.visible());
    EXPECT_FLOAT_EQ(a.opacidad_actual(), 0);
    // Half of the entry: 0.125 s gives 0.5, and the second equal step below completes it.
    a.paso(0.125);
    EXPECT_FLOAT_EQ(a.entrada(), 0.5f);
    EXPECT_FLOAT_EQ(a.opacidad(), 0.5f);
    const auto& l = dibujar();
    EXPECT_TRUE(l.buscar_texto("Mejor que lo puesto: Filo celestial"));
    EXPECT_TRUE(l.buscar_texto("Ponérmelo"));
    const float e = 1.2f;  // the scale for 1.2 × 1080
    EXPECT_FLOAT_EQ(a.caja().ancho, 336 * e);
    EXPECT_FLOAT_EQ(a.caja().y, 196 * e);
    // With e = 1.2 the right edge is at 1920 - 16.8 + 36 = 1939.2, still past the screen's edge;
    // once entered it rests at 1903.2.
    EXPECT_NEAR(a.caja().derecha(), 1920 - 14 * e + 30 * e, 0.01f);  // half of the 60 e slide left
    a.paso(0.125);
    dibujar();
    EXPECT_NEAR(a.caja().derecha(), 1920 - 14 * e, 0.01f);
    // The steps so far add up to 0.125 + 0.125 + 9.55 = 9.8 s of the 10; the next 0.3 s passes the
    // end.
    a.paso(9.55);  // 0.2 s left: half faded
    EXPECT_NEAR(a.opacidad(), 0.5f, 1e-4f);
    a.paso(0.3);
    EXPECT_FALSE(a.visible());
    EXPECT_TRUE(aceptados.empty());
}

TEST_F(Tostada, UnaNuevaReemplazaALaAnteriorYVuelveAEntrar) {
    a.mostrar("Primera", "Ponérmelo", "equip", 1);
    a.paso(5);
    a.mostrar("Segunda", "Aprender", "use", 2);
    // The replacement starts its own full time instead of inheriting the 5 s already spent.
    EXPECT_DOUBLE_EQ(a.queda(), AvisoMejor::DURA);
    EXPECT_FLOAT_EQ(a.entrada(), 0);
    const auto& l = dibujar();
    EXPECT_FALSE(l.buscar_texto("Primera"));
    EXPECT_TRUE(l.buscar_texto("Segunda"));
    ASSERT_TRUE(pulsar(a.rect_boton().centro()));
    // Comparing the whole list also proves that the replaced suggestion was not accepted on its
    // way out.
    EXPECT_EQ(aceptados, (std::vector<std::pair<std::string, std::int64_t>>{{"use", 2}}));
    EXPECT_FALSE(a.visible());
}

TEST_F(Tostada, ElBotonCreceHastaElToqueMinimoYLoDemasPasaAlJuego) {
    a.mostrar("Poder nuevo: Llama", "Aprender", "use", 7);
    a.paso(1);
    dibujar();
    const motor::Rect b = a.rect_boton();
    // Margin: the larger of 6 and half of (60 − the button's height).
    const float margen = std::max(6.0f, (60 - b.alto) / 2);
    EXPECT_FALSE(pulsar({b.centro().x, 5}));  // elsewhere: the game gets it
    // One pixel beyond the margin misses, one pixel within it hits below. A button 40 high would
    // get (60 - 40) / 2 = 10, one 50 high the floor of 6.
    EXPECT_FALSE(pulsar({b.x - margen - 1, b.centro().y}));
    EXPECT_TRUE(a.visible());
    EXPECT_TRUE(pulsar({b.centro().x, b.abajo() + margen - 1}));
    EXPECT_EQ(aceptados.size(), 1u);
    // The cross closes without accepting.
    a.mostrar("Otra", "Aprender", "use", 8);
    // Draws the new toast before its cross is located.
    dibujar();
    EXPECT_TRUE(pulsar(a.rect_cruz().centro()));
    EXPECT_FALSE(a.visible());
    EXPECT_EQ(aceptados.size(), 1u);
}

TEST_F(Tostada, BajoUnaVentanaNoTomaToquesYSigueContando) {
    // Captured by reference, so the window can be closed midway while the same toast stays up.
    bool ventana = true;
    a.bajo_ventana = [&ventana] { return ventana; };
    a.mostrar("Mejor que lo puesto: Arco", "Ponérmelo", "equip", 3);
    a.paso(1);
    dibujar();
    EXPECT_FALSE(pulsar(a.rect_boton().centro()));
    EXPECT_TRUE(aceptados.empty());
    a.paso(2);
    // 1 s before the refused press and 2 s after it leave 7 of 10: the window blocks presses, not
    // the clock.
    EXPECT_DOUBLE_EQ(a.queda(), 7);
    ventana = false;
    EXPECT_TRUE(pulsar(a.rect_boton().centro()));
    EXPECT_EQ(aceptados.size(), 1u);
}

// Actions sharing a start can differ, as auto_pts and auto_equip do, while poder_fuego takes the
// icon of poder.
TEST(TostadaIcono, IconoPorAccion) {
    const std::pair<const char*, const char*> casos[] = {{"auto_pts", "boton_ficha"},    {"equip", "boton_bolsa"},
                                                         {"auto_equip", "boton_bolsa"},  {"poder", "boton_poder"},
                                                         {"poder_fuego", "boton_poder"}, {"use", "boton_bolsa"}};
    for (const auto& [accion, icono] : casos) EXPECT_EQ(AvisoMejor::ICONO(accion), icono) << accion;
}
