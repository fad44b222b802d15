// The panel frame through the recording canvas: box and tabs layout, the hit
// list scanned from the last entry, paging by arrows, wheel and drag, Escape.
#include <gtest/gtest.h>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/iconos.h"
#include "ui/marco/pantalla.h"

using motor::Evento;
using motor::Rect;
using motor::TipoEvento;
using velmora::Pantalla;

namespace {

// A panel with a list of rows: arrows at the right of its body, one zone per row shown.
class Lista : public Pantalla {
public:
    int total = 0, caben = 5;
    std::vector<std::pair<std::string, int>> acciones;
    int cambios_solapa = 0;
    bool sobre_cierre = false;  // a content entry drawn over the close button
    Rect cuerpo;

protected:
    void _cuerpo(const Rect& r) override {
        cuerpo = r;
        flechas(r, total, caben);
        for (int i = _desde; i < std::min(total, _desde + caben); i++)
            zona({r.x, r.y + 50.0f * (i - _desde), 300, 48}, "fila", i);
        if (sobre_cierre) zona({caja_panel().derecha() - 58, caja_panel().y + 4, 52, 52}, "mia", 7);
        zona({r.x + 400, r.y, 20, 20}, "");  // a zone without action still takes presses
    }
    void _accion(const std::string& a, const motor::Valor& d) override { acciones.push_back({a, d.a_int()}); }
    void _solapa_cambio() override { cambios_solapa++; }
};

Evento toque(float x, float y, bool pulsado = true) {
    Evento e;
    e.tipo = TipoEvento::TOQUE;
    e.pulsado = pulsado;
    e.x = x, e.y = y;
    return e;
}
Evento clic(float x, float y, int boton = 1, bool pulsado = true) {
    Evento e;
    e.tipo = TipoEvento::BOTON_RATON;
    e.boton = boton;
    e.pulsado = pulsado;
    e.x = x, e.y = y;
    return e;
}
Evento tecla(int codigo) {
    Evento e;
    e.tipo = TipoEvento::TECLA;
    e.pulsado = true;
    e.codigo = codigo;
    return e;
}
Evento rueda(float dy) {
    Evento e;
    e.tipo = TipoEvento::RUEDA;
    e.dy = dy;
    e.x = 960, e.y = 540;
    return e;
}
Evento arrastre(float y) {
    Evento e;
    e.tipo = TipoEvento::ARRASTRE;
    e.x = 960, e.y = y;
    return e;
}

class Marco : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        Pantalla::poner_sonido([this](const std::string& n, double v) { sonidos.push_back({n, v}); });
        p.usar_grabador();
        p.titulo = "Bolsa";
        p.cerrar_pedido.conectar([this] { cierres++; });
        p.abrir();
        dibujar();
    }
    void TearDown() override { Pantalla::poner_sonido(nullptr); }
    const motor::LienzoGrabador& dibujar(glm::vec2 tam = {1920, 1080}) {
        p._dibujar_ahora(tam);
        return static_cast<const motor::LienzoGrabador&>(p.lienzo());
    }
    bool enviar(Evento e) { return p._recibir(e); }

    prueba::CargadorFalso cargador;  // no pictures: drawn fall-backs
    Lista p;
    int cierres = 0;
    std::vector<std::pair<std::string, double>> sonidos;
};

}  // namespace

TEST_F(Marco, CajaCentradaYBotonDeCierre) {
    EXPECT_FLOAT_EQ(p.escala(), 1.0f);
    EXPECT_EQ(p.caja_panel(), Rect(580, 230, 760, 620));
    EXPECT_EQ(p.cuerpo, Rect(600, 286, 720, 620 - 56 - 16));
    ASSERT_FALSE(p.botones().empty());
    EXPECT_EQ(p.botones()[0].accion, "cerrar");
    EXPECT_EQ(p.botones()[0].rect, Rect(580 + 760 - 58, 234, 52, 52));
    const auto& l = dibujar();
    EXPECT_EQ(l.llamadas()[0].rect, Rect(0, 0, 1920, 1080));  // the backdrop first
    EXPECT_EQ(l.llamadas()[0].color, motor::Color(0, 0, 0, 0.62f));
    EXPECT_NE(l.buscar_texto("Bolsa"), nullptr);

    // Wider than the screen: 24e narrower than it, centred; the same for the height.
    dibujar({300, 1080});
    EXPECT_EQ(p.caja_panel(), Rect(12, 230, 276, 620));
    dibujar({1920, 500});  // 500 / 1080 is below the lower bound: e = 0.5, the box 380 × 310
    EXPECT_FLOAT_EQ(p.escala(), 0.5f);
    EXPECT_EQ(p.caja_panel(), Rect(770, 95, 380, 310));
    // The notice line pushes the body down by 22e.
    p.decir("Sin lugar");
    dibujar();
    EXPECT_FLOAT_EQ(p.cuerpo.y, 230 + 56 + 22);
    EXPECT_NE(dibujar().buscar_texto("Sin lugar"), nullptr);
}

TEST_F(Marco, LoUltimoRegistradoGanaYElFondoNoHaceNada) {
    p.sobre_cierre = true;
    dibujar();
    EXPECT_TRUE(enviar(toque(580 + 760 - 30, 260)));
    EXPECT_EQ(cierres, 0);
    ASSERT_EQ(p.acciones.size(), 1u);
    EXPECT_EQ(p.acciones[0], (std::pair<std::string, int>{"mia", 7}));
    EXPECT_EQ(sonidos.back(), (std::pair<std::string, double>{"clic", 0.6}));

    p.sobre_cierre = false;
    dibujar();
    EXPECT_TRUE(enviar(clic(580 + 760 - 30, 260)));
    EXPECT_EQ(cierres, 1);
    // The backdrop: consumed, nothing happens, the panel stays.
    const auto antes = sonidos.size();
    EXPECT_TRUE(enviar(toque(20, 20)));
    EXPECT_EQ(p.acciones.size(), 1u);
    EXPECT_EQ(sonidos.size(), antes);
    EXPECT_TRUE(p.visible());
    // The zone without action takes the press (click, _accion with "").
    EXPECT_TRUE(enviar(toque(1000 + 10, 286 + 10)));
    EXPECT_EQ(p.acciones.back().first, "");
}

TEST_F(Marco, EscapePideCerrarYLoDemasSigue) {
    EXPECT_TRUE(enviar(tecla(motor::tecla::ESCAPE)));
    EXPECT_EQ(cierres, 1);
    EXPECT_FALSE(enviar(tecla(motor::tecla::C)));
    EXPECT_FALSE(enviar(clic(20, 20, 3)));         // right click
    EXPECT_FALSE(enviar(clic(20, 20, 1, false)));  // release
    EXPECT_FALSE(enviar(toque(20, 20, false)));    // touch release
    Evento eco = clic(580 + 760 - 30, 260);
    eco.desde_toque = true;
    EXPECT_FALSE(enviar(eco));  // made from a touch: dropped, the touch is handled
    EXPECT_EQ(cierres, 1);
    // Hidden, it takes nothing.
    p.poner_visible(false);
    EXPECT_FALSE(enviar(toque(20, 20)));
    EXPECT_FALSE(enviar(tecla(motor::tecla::ESCAPE)));
    EXPECT_EQ(cierres, 1);
}

TEST_F(Marco, SolapasEntreTituloYCierre) {
    p.solapas = {"Uno", "Dos", "Tres"};
    p.aviso = "algo";
    dibujar();
    std::vector<velmora::HitEntry> tabs;
    for (const auto& b : p.botones())
        if (b.accion == "solapa") tabs.push_back(b);
    ASSERT_EQ(tabs.size(), 3u);
    const float tx = motor::medir_texto(*velmora::Estilo::fuente(), "Bolsa", 26);
    EXPECT_FLOAT_EQ(tabs[0].rect.x, 580 + 40 + tx);
    EXPECT_FLOAT_EQ(tabs[0].rect.ancho, 128);
    EXPECT_FLOAT_EQ(tabs[1].rect.x, tabs[0].rect.x + 134);
    EXPECT_EQ(tabs[2].rect.y, 239);
    EXPECT_EQ(tabs[2].rect.alto, 40);

    // A long title leaves less room: the tabs shrink to fit before the close button.
    p.titulo = "Un título bastante largo";
    dibujar();
    const float tx2 = motor::medir_texto(*velmora::Estilo::fuente(), p.titulo, 26);
    const float x0 = 580 + 40 + tx2;
    const float ws = std::min(128.0f, (760 - (x0 - 580) - 56) / 3 - 6);
    float ultimo_fin = 0;
    for (const auto& b : p.botones())
        if (b.accion == "solapa") {
            EXPECT_NEAR(b.rect.ancho, ws, 1e-3);
            ultimo_fin = b.rect.derecha();
        }
    EXPECT_LE(ultimo_fin, 580 + 760 - 56);

    // Pressing a tab, the selected one too, clears notice and paging and tells the panel.
    p.total = 20;
    enviar(rueda(-1));
    dibujar();
    ASSERT_EQ(p.desde(), 1);
    const glm::vec2 c = tabs[1].rect.centro();
    p.titulo = "Bolsa";
    dibujar();
    enviar(toque(c.x, c.y));
    EXPECT_EQ(p.solapa, 1);
    EXPECT_EQ(p.desde(), 0);
    EXPECT_EQ(p.aviso, "");
    EXPECT_EQ(p.cambios_solapa, 1);
    p.aviso = "otra vez";
    dibujar();
    enviar(toque(c.x, c.y));
    EXPECT_EQ(p.cambios_solapa, 2);
    EXPECT_EQ(p.aviso, "");
    // abrir keeps the tab and clears the rest.
    p.decir("x");
    p.abrir();
    EXPECT_EQ(p.solapa, 1);
    EXPECT_EQ(p.aviso, "");
    EXPECT_EQ(sonidos.back(), (std::pair<std::string, double>{"abrir", 0.7}));
}

TEST_F(Marco, FlechasRuedaYArrastre) {
    p.total = 4;
    enviar(rueda(-1));
    dibujar();
    EXPECT_EQ(p.desde(), 0);  // everything fits: no arrows, paging back to 0
    for (const auto& b : p.botones()) EXPECT_NE(b.accion, "abajo");

    p.total = 12;  // pages 0 … 7
    dibujar();
    auto tiene = [&](const char* a) {
        for (const auto& b : p.botones())
            if (b.accion == a) return true;
        return false;
    };
    EXPECT_FALSE(tiene("arriba"));  // first page: the up arrow is grey and not registered
    EXPECT_TRUE(tiene("abajo"));
    for (int i = 0; i < 10; i++) enviar(rueda(-1));
    EXPECT_EQ(p.desde(), 10);
    dibujar();
    EXPECT_EQ(p.desde(), 7);  // the draw brings it back to the last page
    EXPECT_TRUE(tiene("arriba"));
    EXPECT_FALSE(tiene("abajo"));
    enviar(rueda(1));
    EXPECT_EQ(p.desde(), 6);

    // A drag of 2.5 steps (44 px each) moves two rows; the third needs more than a whole step more.
    enviar(toque(960, 500));
    enviar(arrastre(500 - 110));
    EXPECT_EQ(p.desde(), 8);
    enviar(arrastre(500 - 132));
    EXPECT_EQ(p.desde(), 8);  // exactly three steps: not more than one past the mark
    enviar(arrastre(500 - 133));
    EXPECT_EQ(p.desde(), 9);
    enviar(arrastre(500 - 40));  // back down: earlier rows
    EXPECT_EQ(p.desde(), 7);
    enviar(toque(960, 500, false));
    EXPECT_EQ(p.desde(), 7);
}

TEST_F(Marco, RedibujaCadaCuadroMientrasCarganIconos) {
    cargador.agregar("ui_objetos/espada.png");
    cargador.lento = true;
    velmora::Iconos::textura_objeto("espada", "sword");
    ASSERT_TRUE(velmora::Iconos::cargando());
    dibujar();
    EXPECT_FALSE(p.redibujo_pendiente());
    p.paso(0.016);
    EXPECT_TRUE(p.redibujo_pendiente());
    cargador.terminar("ui_objetos/espada.png");
    velmora::Iconos::textura_objeto("espada", "sword");  // the redraw collects it
    EXPECT_FALSE(velmora::Iconos::cargando());
    dibujar();
    p.paso(0.016);
    EXPECT_FALSE(p.redibujo_pendiente());
    // With the clock: once a second.
    p.con_reloj = true;
    p.paso(0.5);
    EXPECT_FALSE(p.redibujo_pendiente());
    p.paso(0.5);
    EXPECT_TRUE(p.redibujo_pendiente());
}
