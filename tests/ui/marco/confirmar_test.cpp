// The yes/no dialog: its height rule, its buttons and its one answer.
#include <gtest/gtest.h>

#include <string>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/confirmar.h"

using motor::Rect;
using velmora::Confirmar;

namespace {

class Dialogo : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        c.usar_grabador();
        c.respuesta.conectar([this](bool si) { respuestas.push_back(si); });
        c.cerrar_pedido.conectar([this] { cierres++; });
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    // The cast holds only because SetUp put a recording canvas in the dialog; with any other
    // canvas it would be undefined behaviour.
    const motor::LienzoGrabador& dibujar() {
        c._dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(c.lienzo());
    }
    // The pointer leads into the dialog's own list of buttons, so use it before anything rebuilds
    // that list. Null means there is no button with that action, which is how a test checks that
    // one is absent.
    const velmora::HitEntry* entrada(const std::string& accion) const {
        for (const auto& b : c.botones())
            if (b.accion == accion) return &b;
        return nullptr;
    }
    // Presses the centre of the button through the normal event path. The button is looked up anew
    // on each call, and a missing one gives false instead of a crash.
    bool pulsar(const std::string& accion) {
        const auto* b = entrada(accion);
        if (!b) return false;
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = b->rect.centro().x, e.y = b->rect.centro().y;
        return c._recibir(e);
    }
    // Declared before the dialog on purpose: members are destroyed in reverse order, so the loader
    // is in place before `c` is built and until after it is gone.
    prueba::CargadorFalso cargador;
    Confirmar c;
    std::vector<bool> respuestas;
    int cierres = 0;
};

}  // namespace

TEST(ConfirmarAlto, CreceConElTextoEntreTrescientosYQuinientosVeinte) {
    EXPECT_FLOAT_EQ(Confirmar::alto_para("", {}), 300);
    EXPECT_FLOAT_EQ(Confirmar::alto_para(std::string(200, 'a'), {}), 230 + 0.42f * 240);
    EXPECT_FLOAT_EQ(Confirmar::alto_para(std::string(500, 'a'), {std::string(100, 'b'), std::string(100, 'c')}), 520);
    // Characters, not bytes.
    std::string enies;
    for (int i = 0; i < 150; i++) enies += "ñ";
    // 150 letters give 309.8. Counted as bytes, two for each ñ in UTF-8, they would give 372.8.
    EXPECT_FLOAT_EQ(Confirmar::alto_para(enies, {}), 230 + 0.42f * 190);
}

TEST_F(Dialogo, DosBotonesAlPieYUnaRespuesta) {
    // No caption is given for the refusal, so the default "Mejor no" is expected further down.
    c.preguntar("¿Salir del evento?", "Vas a perder el progreso de la ronda.", {"Volvés al pueblo", "Sin premio"},
                "Salir");
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.titulo, "¿Salir del evento?");
    dibujar();
    const Rect caja = c.caja_panel();
    const float abajo_cuerpo = caja.abajo() - 16;
    const auto* no = entrada("no");
    const auto* si = entrada("si");
    ASSERT_TRUE(no && si);
    EXPECT_FLOAT_EQ(no->rect.abajo(), abajo_cuerpo);
    EXPECT_FLOAT_EQ(si->rect.abajo(), abajo_cuerpo);
    EXPECT_FLOAT_EQ(no->rect.alto, 50);
    EXPECT_LT(no->rect.x, si->rect.x);
    EXPECT_FLOAT_EQ(si->rect.x - no->rect.derecha(), 14);
    EXPECT_NE(dibujar().buscar_texto("Mejor no"), nullptr);
    EXPECT_NE(dibujar().buscar_texto("•"), nullptr);

    EXPECT_TRUE(pulsar("no"));
    EXPECT_EQ(respuestas, std::vector<bool>{false});
    EXPECT_FALSE(c.visible());  // hidden before the answer went out
}

TEST_F(Dialogo, AvisoConUnSoloBotonCentrado) {
    // The empty fifth argument removes the refusal button and turns the question into a notice,
    // whose single button still answers true.
    c.preguntar("Listo", "Ya podés entrar.", {}, "Entendido", "", Confirmar::VERDE);
    dibujar();
    EXPECT_EQ(entrada("no"), nullptr);
    const auto* si = entrada("si");
    ASSERT_NE(si, nullptr);
    const Rect caja = c.caja_panel();
    const float cuerpo_x = caja.x + 20, cuerpo_w = caja.ancho - 40;
    // A quarter of the body on each side and half for the button: in a body 400 wide it starts at
    // 100 and is 200 wide.
    EXPECT_FLOAT_EQ(si->rect.x, cuerpo_x + cuerpo_w / 4);
    EXPECT_FLOAT_EQ(si->rect.ancho, cuerpo_w / 2);
    EXPECT_TRUE(pulsar("si"));
    EXPECT_EQ(respuestas, std::vector<bool>{true});
}

TEST_F(Dialogo, CerrarNoEsRespuestaYElTextoLargoSeEnvuelve) {
    std::string frase;
    for (int i = 0; i < 60; i++) frase += "palabra ";
    c.preguntar("Reglas", frase, {frase}, "Acepto");
    // The phrase has 60 × 8 = 480 characters and is used twice, which takes the height past the
    // upper limit.
    EXPECT_FLOAT_EQ(c.alto_base, 520);
    const auto& l = dibujar();
    const auto* intro = l.buscar_texto(frase);
    ASSERT_NE(intro, nullptr);
    EXPECT_GT(intro->rect.alto, 3 * intro->tam);  // wrapped over several lines, never cut
    EXPECT_FLOAT_EQ(entrada("si")->rect.abajo(), c.caja_panel().abajo() - 16);

    motor::Evento esc;
    esc.tipo = motor::TipoEvento::TECLA;
    esc.pulsado = true;
    esc.codigo = motor::tecla::ESCAPE;
    c._recibir(esc);
    // The close button still works after Escape: a close request doesn't hide the dialog by
    // itself, that is left to whoever listens. Neither way counts as a "no", so the list of
    // answers stays empty.
    EXPECT_TRUE(pulsar("cerrar"));
    EXPECT_EQ(cierres, 2);
    EXPECT_TRUE(respuestas.empty());
    // A new question replaces the old one whole, captions included.
    c.preguntar("Otra", "", {}, "Sí, dale", "No");
    dibujar();
    EXPECT_TRUE(c.renglones().empty());
    EXPECT_NE(dibujar().buscar_texto("No"), nullptr);
    EXPECT_FLOAT_EQ(c.alto_base, 300);
}
