// The appearance change: its cost and button, the selectors' steps, the
// preview fed only when the look changes, the pointer over the preview, and
// a change that cannot be paid twice.
#include <gtest/gtest.h>

#include "core/catalogo/aspecto.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "ui/pantallas/vista_previa.h"

using motor::Valor;
using velmora::Aspecto;
using velmora::CambiarAspecto;
using P = velmora::Aspecto::Parte;

namespace {

// The panel is driven by touch events, and its state is read back from its accessors. What it
// offers to press is whatever the last drawing registered, so the helpers redraw after a complete
// press but not after a lone touch or drag.
class PanelAspecto : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        // Must precede any drawing, since dibujar() casts the canvas to the recorder unchecked.
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& ax) { pedidos.push_back(ax); });
        p.abrir_con(1, Valor::nuevo_dic());
        // This first drawing registers the buttons and gives the preview its look once, which is
        // the 1 that the preview test starts from.
        dibujar();
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    const motor::LienzoGrabador& dibujar() {
        p._dibujar_ahora({1280, 720});
        return static_cast<const motor::LienzoGrabador&>(p.lienzo());
    }
    // A null dato matches any value, so the first button with that action is returned. Otherwise
    // the value must be equal, which tells apart the arrows that share "ap". The result points
    // into the panel's list and should not be kept across a drawing.
    const velmora::HitEntry* entrada(const std::string& accion, const Valor& dato = {}) const {
        for (const auto& b : p.botones())
            if (b.accion == accion && (dato.es_nulo() || b.dato == dato)) return &b;
        return nullptr;
    }
    // Sends press and release at the same point and redraws only afterwards, as the entry belongs
    // to the list that a drawing refills.
    void pulsar(const std::string& accion, const Valor& dato = {}) {
        const velmora::HitEntry* b = entrada(accion, dato);
        ASSERT_NE(b, nullptr) << accion << " " << dato.a_json();
        tocar(0, b->rect.centro(), true);
        tocar(0, b->rect.centro(), false);
        dibujar();
    }
    void tocar(int dedo, glm::vec2 en, bool abajo) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = abajo;
        e.dedo = dedo;
        e.x = en.x, e.y = en.y;
        p._recibir(e);
    }
    void arrastrar(int dedo, glm::vec2 en) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::ARRASTRE;
        e.dedo = dedo;
        e.x = en.x, e.y = en.y;
        p._recibir(e);
    }
    // Changes one part in a copy of the baseline, so the resulting look differs from it in that
    // part alone. The part is used directly as an index and must not be negative.
    velmora::AppearanceParts con(int parte, int valor) const {
        velmora::AppearanceParts a = p.base();
        a[static_cast<std::size_t>(parte)] = valor;
        return a;
    }

    prueba::CargadorFalso cargador;
    CambiarAspecto p;
    std::vector<std::string> pedidos;
};

}  // namespace

// The table fixes how prices combine. An aura not yet bought costs its own price and the 10 of the
// basic change are not added: 80 for aura 15, not 90. The free change does not cover it either, so
// aura 8 still costs 40. Once owned, it costs the same as a basic change, 10 or nothing. A gem
// count of -1 does not block the button, whereas 79 against 80 does.
TEST_F(PanelAspecto, ElCostoYElBotonDelCambio) {
    struct Caso {
        const char* que;
        int parte, valor;
        std::vector<std::string> compradas;
        bool gratis;
        int gemas;
        std::string boton;
        bool vivo;
    };
    const std::vector<Caso> casos = {
        {"sin cambios", -1, 0, {}, false, -1, "Sin cambios", false},
        {"lo básico", P::PIEL, 1, {}, false, -1, "Cambiar (10 gemas)", true},
        {"lo básico gratis", P::PIEL, 1, {}, true, -1, "Cambiar (gratis)", true},
        {"un aura sin comprar", P::AURA, 8, {}, true, 500, "Cambiar (40 gemas)", true},
        {"un aura ya comprada", P::AURA, 8, {"a8"}, false, 500, "Cambiar (10 gemas)", true},
        {"un aura comprada con el cambio gratis", P::AURA, 8, {"a8"}, true, 0, "Cambiar (gratis)", true},
        {"sin gemas para el aura", P::AURA, 15, {}, false, 79, "Te faltan gemas (80)", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // One panel serves the whole table, so every field that affects the price is set again for
        // each case.
        p.compradas = c.compradas;
        p.cambio_gratis = c.gratis;
        p.gemas = c.gemas;
        // The case without changes uses part -1, which must not reach con() as an index.
        p.poner_trabajo(c.parte < 0 ? p.base() : con(c.parte, c.valor));
        dibujar();
        EXPECT_EQ(p.boton_cambiar().first, c.boton);
        // A dead button still shows its label but registers no entry, so it cannot be pressed.
        EXPECT_EQ(entrada("cambiar") != nullptr, c.vivo);
        EXPECT_NE(dibujar().buscar_texto(c.boton), nullptr);
    }
}

TEST_F(PanelAspecto, EtiquetasDePrecio) {
    // Ownership is stored as a letter and the option number: "a9" is aura 9.
    p.compradas = {"a9"};
    EXPECT_EQ(p.etiqueta(P::AURA, 0), "gratis");
    EXPECT_EQ(p.etiqueta(P::AURA, 8), "40 gemas");
    EXPECT_EQ(p.etiqueta(P::AURA, 9), "tuyo");
    const velmora::AppearanceParts b = p.base();
    // The look in the reply becomes the new baseline, so aura 12 counts as owned although "a12"
    // was never put in compradas here.
    p.listo(Valor::de({{"ax", Aspecto::texto(con(P::AURA, 12))}}), Valor::nuevo_dic());
    EXPECT_EQ(p.etiqueta(P::AURA, 12), "tuyo");  // the baseline's own
    EXPECT_NE(p.base(), b);
    EXPECT_EQ(p.aviso, "¡Listo! Ya tenés el aspecto nuevo");
}

TEST_F(PanelAspecto, LasFlechasDanLaVueltaYElSexoCambiaSoloElCuerpo) {
    const int estilo = p.trabajo()[P::ESTILO];
    const std::vector<int> ops = Aspecto::opciones(P::AURA, 1, estilo);
    // With just two options a step back and a step forward would land on the same one, and the
    // wrap could not be told from a plain step.
    ASSERT_GT(ops.size(), 2u);
    EXPECT_EQ(p.trabajo()[P::AURA], ops.front());
    pulsar("ap", Valor::de({{"p", P::AURA}, {"d", -1}}));
    EXPECT_EQ(p.trabajo()[P::AURA], ops.back());  // wraps at the start
    pulsar("ap", Valor::de({{"p", P::AURA}, {"d", 1}}));
    EXPECT_EQ(p.trabajo()[P::AURA], ops.front());  // and at the end

    pulsar("ap", Valor::de({{"p", CambiarAspecto::SEXO}, {"d", 1}}));
    EXPECT_TRUE(Aspecto::es_mujer(p.trabajo()[P::ESTILO]));
    // Changing the sex picks the free style of the other body for the same class, while the aura
    // chosen before stays as it was.
    EXPECT_EQ(p.trabajo()[P::ESTILO], Aspecto::gratis_de(1, true));
    EXPECT_EQ(p.trabajo()[P::AURA], ops.front());
    EXPECT_NE(dibujar().buscar_texto("Mujer"), nullptr);
    // On the woman's body the beard is locked: "—", no arrows, and a press changes nothing.
    pulsar("solapa", 1);
    EXPECT_NE(dibujar().buscar_texto("—"), nullptr);
    EXPECT_EQ(entrada("ap", Valor::de({{"p", P::BARBA}, {"d", 1}})), nullptr);
    const auto antes = p.trabajo();
    // Called directly because there is no arrow to press: the lock has to hold in the step itself
    // and not just in what is drawn.
    p.paso(P::BARBA, 1);
    EXPECT_EQ(p.trabajo(), antes);
}

TEST_F(PanelAspecto, LaVistaPreviaSeDaSoloCuandoCambiaElLook) {
    // The one time comes from the drawing in SetUp. The two drawings below repeat the same look
    // and must not hand it over again.
    EXPECT_EQ(p.veces_puesta(), 1);
    dibujar();
    dibujar();
    EXPECT_EQ(p.veces_puesta(), 1);
    pulsar("ap", Valor::de({{"p", P::AURA}, {"d", 1}}));
    EXPECT_EQ(p.veces_puesta(), 2);
    // Turning the figure moves the view without touching the look, so the count stays at 2.
    pulsar("girar", 1);
    EXPECT_EQ(p.veces_puesta(), 2);
    // A new opening forgets the last key: the preview gets the look again.
    p.abrir_con(1, Valor::nuevo_dic());
    dibujar();
    EXPECT_EQ(p.veces_puesta(), 3);
}

TEST_F(PanelAspecto, ArrastrarGiraYDosDedosAcercan) {
    const motor::Rect r = p.rect_vista();
    // Guards the gestures below: the drag moves 50 pixels from the centre and needs a real picture
    // to start on.
    ASSERT_GT(r.ancho, 50.0f);
    const glm::vec2 c = r.centro();
    velmora::VistaPrevia& v = *p.vista();
    const double giro = v.giro_meta();
    tocar(0, c, true);
    arrastrar(0, c + glm::vec2(50, 0));
    EXPECT_NEAR(v.giro_meta() - giro, 0.6, 1e-6);  // 0.012 rad a pixel
    // A second finger: the distance between the two zooms, by 300 px a whole zoom at this scale.
    v.acercar(-1.0);
    // The first finger was left at 50 pixels right of the centre, so the two are 100 pixels apart.
    tocar(1, c + glm::vec2(50, 100), true);  // straight below the first finger
    arrastrar(1, c + glm::vec2(50, 100));
    EXPECT_DOUBLE_EQ(v.cuanto_cerca(), 0.0);  // the first measure only notes the distance
    // The distance grows by 0.3 × 300 = 90 pixels times the panel's scale, and dividing by 300
    // times that scale gives 0.3 at any size.
    arrastrar(1, c + glm::vec2(50, 100 + 0.3f * 300 * p.escala()));
    EXPECT_NEAR(v.cuanto_cerca(), 0.3, 1e-4);
    // Both fingers are lifted so that no pinch is still open when the wheel is tried.
    tocar(1, c, false);
    tocar(0, c, false);
    // The wheel over the picture zooms; elsewhere it goes to the frame.
    motor::Evento e;
    e.tipo = motor::TipoEvento::RUEDA;
    e.dy = -1;
    e.x = c.x, e.y = c.y;
    p._recibir(e);
    // One notch with dy at -1 takes 0.12 off the 0.3 left by the pinch.
    EXPECT_NEAR(v.cuanto_cerca(), 0.18, 1e-4);
}

TEST_F(PanelAspecto, UnSegundoToqueNoPagaDosVeces) {
    pulsar("ap", Valor::de({{"p", P::PIEL}, {"d", 1}}));
    pulsar("cambiar");
    EXPECT_EQ(pedidos.size(), 1u);
    // The request carries the complete look as text, not just the part that changed.
    EXPECT_EQ(pedidos[0], Aspecto::texto(p.trabajo()));
    EXPECT_EQ(entrada("cambiar"), nullptr);  // the button waits
    EXPECT_NE(dibujar().buscar_texto("Cambiando…"), nullptr);
    // A failure frees the button and keeps the chosen look, so the same change can be sent again
    // without choosing it anew.
    p.fallo("No se pudo cambiar");
    dibujar();
    EXPECT_EQ(p.aviso, "No se pudo cambiar");
    pulsar("cambiar");
    EXPECT_EQ(pedidos.size(), 2u);
}

TEST_F(PanelAspecto, LaInformacionDelServidorConSusValoresPorDefecto) {
    // An "owned" that is not a list counts as nothing bought, a missing "gems" gives -1, and the
    // number 1 is accepted as true.
    p.poner_info(Valor::de({{"owned", "a8"}, {"free_change", 1}}));
    EXPECT_TRUE(p.compradas.empty());
    EXPECT_EQ(p.gemas, -1);
    EXPECT_TRUE(p.cambio_gratis);
    EXPECT_NE(
        dibujar().buscar_texto(
            "Este cambio de lo básico es GRATIS (una vez). Lo especial se compra una vez y es de toda la cuenta."),
        nullptr);
    // Entries that are not strings are skipped, so the 3 disappears. The missing "free_change"
    // turns the flag off again instead of keeping the earlier true.
    p.poner_info(Valor::de({{"owned", Valor::lista_de({"a8", 3})}, {"gems", 25}}));
    EXPECT_EQ(p.compradas, std::vector<std::string>{"a8"});
    EXPECT_FALSE(p.cambio_gratis);
    // The sentence with the gem count appears now that the number is known. The text checked
    // earlier, with the count at -1, ends without it.
    EXPECT_NE(dibujar().buscar_texto("Cambiar lo básico jugando: 10 gemas. Lo especial se compra una vez y es de toda "
                                     "la cuenta.  Tenés 25 gemas."),
              nullptr);
}
