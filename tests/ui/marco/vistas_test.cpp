// The view chooser: camera rows and the two render styles.
#include <gtest/gtest.h>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/vistas.h"

using velmora::Vistas;

namespace {

// The chooser is opened on camera mode 2 and drawn on a recording canvas. Its two signals are
// stored in vectors, while the style is answered by lambdas that read `anime` and `basico`, so a
// test sets the flag and redraws for the panel to follow it.
class Elegir : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        v.usar_grabador();
        v.poner_estilo({[this] { return anime; }, [this] { return basico; }});
        v.camara_pedida.conectar([this](int m) { camaras.push_back(m); });
        v.vista_pedida.conectar([this](bool a) { vistas.push_back(a); });
        v.abrir_con(2);
        dibujar();
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    const motor::LienzoGrabador& dibujar() {
        v._dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(v.lienzo());
    }
    // Action and data must both match. The pointer leads into the panel's hit list, which a draw
    // changes, so it is looked up again after one.
    const velmora::HitEntry* entrada(const std::string& accion, const motor::Valor& dato) const {
        for (const auto& b : v.botones())
            if (b.accion == accion && b.dato == dato) return &b;
        return nullptr;
    }
    // The ASSERT leaves this helper, not the test that called it. The closing redraw lets the next
    // lookup see the hit list as the press left it.
    void pulsar(const velmora::HitEntry* b) {
        ASSERT_NE(b, nullptr);
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = b->rect.centro().x, e.y = b->rect.centro().y;
        v._recibir(e);
        dibujar();
    }
    prueba::CargadorFalso cargador;
    Vistas v;
    bool anime = false, basico = false;
    std::vector<int> camaras;
    std::vector<bool> vistas;
};

}  // namespace

TEST_F(Elegir, CincoCamarasYElAvisoDeCadaUna) {
    EXPECT_EQ(v.titulo, "Cámaras y vistas");
    EXPECT_EQ(v.modo_actual, 2);
    for (int m = 0; m < 5; m++) ASSERT_NE(entrada("camara", m), nullptr) << m;
    EXPECT_FLOAT_EQ(entrada("camara", 1)->rect.y - entrada("camara", 0)->rect.y, 42);
    EXPECT_FLOAT_EQ(entrada("camara", 0)->rect.ancho, 150);

    // The panel was opened on 2, so this press is a real change: the signal carries 3 and the mode
    // moves with it.
    pulsar(entrada("camara", 3));
    EXPECT_EQ(camaras, std::vector<int>{3});
    EXPECT_EQ(v.modo_actual, 3);
    EXPECT_EQ(v.aviso, "Lejos: Más lejos y alta: se ve más campo, para buscar monstruos.");
    // The marked mode again: asked again, the notice again.
    v.aviso.clear();
    pulsar(entrada("camara", 3));
    EXPECT_EQ(camaras, (std::vector<int>{3, 3}));
    EXPECT_FALSE(v.aviso.empty());
    v.abrir_con(0);
    EXPECT_EQ(v.modo_actual, 0);
    EXPECT_TRUE(v.aviso.empty());
}

TEST_F(Elegir, SoloLaOtraVistaPideRearmarElMundo) {
    v.aviso = "antes";
    pulsar(entrada("vista", false));  // realistic is current
    EXPECT_TRUE(vistas.empty());
    EXPECT_EQ(v.aviso, "antes");
    // The handler just records the request and `anime` stays false, so the realistic view remains
    // the current one until the test sets the flag.
    pulsar(entrada("vista", true));
    EXPECT_EQ(vistas, std::vector<bool>{true});
    EXPECT_EQ(v.aviso, Vistas::ARMANDO);
    // The buttons follow the style at each redraw.
    anime = true;
    dibujar();
    // Now the anime view is the current one, so the same press that asked before adds nothing and
    // the count stays at 1.
    pulsar(entrada("vista", true));
    EXPECT_EQ(vistas.size(), 1u);
}

TEST_F(Elegir, ConElRenderizadorBasicoNoHayBotonesDeVista) {
    basico = true;
    const auto& l = dibujar();
    EXPECT_EQ(entrada("vista", false), nullptr);
    EXPECT_EQ(entrada("vista", true), nullptr);
    EXPECT_NE(l.buscar_texto("En el navegador el juego se ve sólo en la vista realista. En la app (Android) y en "
                             "Windows además está la vista anime."),
              nullptr);
}
