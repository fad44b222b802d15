// The side menu through the recording canvas: its layout, the badges from
// the own record's counters, and how presses and keys are routed.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/ui/hud/apoyo_hud.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

using motor::Evento;
using motor::TipoEvento;
using motor::Valor;
using velmora::MenuLateral;

namespace {

using prueba::tecla;
using prueba::toque;


// Builds a closed menu at 1920x1080 for each test and collects the identifiers it emits and the
// sounds it asks for.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::Iconos3D::olvidar();
        // The sound function is shared by the whole program and captures this fixture, so TearDown
        // has to remove it before the fixture is destroyed.
        velmora::SonidoHud::poner([this](const std::string& n, double v, double) { sonidos.push_back({n, v}); });
        m = std::make_unique<MenuLateral>();
        m->usar_grabador();
        m->medir({1920, 1080});
        m->apretado.conectar([this](const std::string& id) { elegidos.push_back(id); });
    }
    void TearDown() override {
        velmora::SonidoHud::poner(nullptr);
        velmora::Iconos3D::olvidar();
    }
    // Draws at once and returns the menu's own canvas. The cast is unchecked and holds only
    // because SetUp called usar_grabador.
    const motor::LienzoGrabador& dibujar() {
        m->_dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(m->lienzo());
    }
    bool enviar(Evento e) {
        m->tomar(e);
        return e.manejado;
    }

    // Declared before the menu, so it is destroyed after it and is there for as long as the menu
    // can draw.
    prueba::CargadorFalso cargador;
    std::unique_ptr<MenuLateral> m;
    std::vector<std::string> elegidos;
    std::vector<std::pair<std::string, double>> sonidos;
};

}  // namespace

TEST_F(Menu, DisposicionAEscalaUno) {
    EXPECT_FLOAT_EQ(m->escala(), 1.0f);
    // The button is 64 px wide with a margin of 14 to the right edge, which together make the 78
    // px of occupied width.
    EXPECT_EQ(m->rect_boton(), motor::Rect(1920 - 78, 14, 64, 64));
    EXPECT_FLOAT_EQ(m->ancho_ocupado(), 78);
    // 4 × 96 + 20 wide, 5 × 104 + 16 high, 10 left of the button.
    EXPECT_EQ(m->rect_panel(), motor::Rect(1920 - 78 - 10 - 404, 14, 404, 536));
    // Cell 5: column 1, row 1.
    EXPECT_EQ(m->centro_boton(5), glm::vec2(1920 - 78 - 10 - 404 + 10 + 96 + 48, 14 + 8 + 104 + 40));
    int medidos = 0;
    // Connected only after SetUp has measured once, so the count covers just the call below.
    m->medido.conectar([&] { medidos++; });
    m->medir({800, 400});  // a small screen: e at its lower bound 0.6, the panel kept 8e from the left
    EXPECT_EQ(medidos, 1);
    EXPECT_FLOAT_EQ(m->escala(), 0.6f);
    EXPECT_GE(m->rect_panel().x, 8 * 0.6f - 1e-3f);
}

TEST_F(Menu, InsigniaDeTareasPorContadores) {
    // The badge shows the sum of both counters, as 2 + 1 gives "3", unless temp is negative: then
    // it is "!" whatever tareas holds. A sum of zero shows no badge.
    struct Caso {
        std::int64_t tareas, temp;
        const char* insignia;
    } casos[] = {{2, -3, "!"},
                 {2, 1, "3"},
                 {0, 0, ""},
                 {0, 4, "4"},
                 // Counters past any real count add up without overflowing.
                 {INT64_MAX, INT64_MAX, "2000000000"},
                 {INT64_MIN, INT64_MIN, "!"}};
    for (const Caso& c : casos) {
        m->avisar_pend(Valor::de({{"tareas", c.tareas}, {"temp", c.temp}}));
        EXPECT_EQ(m->insignia_de("tareas"), c.insignia) << c.tareas << " " << c.temp;
    }
    m->avisar_pend(Valor::de({{"ruleta", 1}, {"compartir", 2}, {"amigos", 0}, {"asedio", 5}}));
    // This entry shows a mark instead of its count of 1; the others show their number, and zero
    // shows nothing.
    EXPECT_EQ(m->insignia_de("ruleta"), "!");
    EXPECT_EQ(m->insignia_de("compartir"), "2");
    EXPECT_EQ(m->insignia_de("amigos"), "");
    EXPECT_EQ(m->insignia_de("asedio"), "5");
    m->avisar_pend(Valor::de({{"amigos", "mal"}}));  // a counter of another type counts as 0
    // Each notice replaces the whole set of counters, so those sent just before are gone too, not
    // only the unreadable one.
    EXPECT_TRUE(m->pend().empty());
}

TEST_F(Menu, InsigniaDelMenuCerrado) {
    m->avisar_puntos(3);
    // Points alone show "+" and not how many there are.
    EXPECT_EQ(m->insignia_menu(), "+");
    const auto& l = dibujar();
    const auto* mas = l.buscar_texto("+");
    ASSERT_NE(mas, nullptr);
    m->avisar_diario(true);
    // Points and the daily prize count as one each: three points plus the prize give 2, not 4.
    EXPECT_EQ(m->insignia_menu(), "2");
    m->avisar_puntos(0);
    m->avisar_diario(false);
    m->avisar_duelos(true);
    EXPECT_EQ(m->insignia_menu(), "");  // the duels mark does not count on the closed menu
    // The duels mark appears on its own entry, so the panel has to be open before it can be looked
    // for.
    enviar(toque(m->rect_boton().centro()));
    ASSERT_TRUE(m->abierto());
    EXPECT_EQ(m->insignia_de("duelos"), "!");
    EXPECT_NE(dibujar().buscar_texto("¡premios!"), nullptr);
    EXPECT_NE(dibujar().buscar_texto("Duelos"), nullptr);
}

TEST_F(Menu, LosMismosContadoresNoRedibujan) {
    const Valor pend = Valor::de({{"tareas", 1}});
    m->avisar_pend(pend);
    dibujar();
    // Drawing clears the pending redraw, so from here on only a real change may set it again.
    EXPECT_FALSE(m->redibujo_pendiente());
    // A copy with the same content is not a change: the counters are compared by value, not by
    // identity.
    m->avisar_pend(pend.copia());
    EXPECT_FALSE(m->redibujo_pendiente());
    // Zero points is already the starting state, so this notice changes nothing either.
    m->avisar_puntos(0);
    EXPECT_FALSE(m->redibujo_pendiente());
}

TEST_F(Menu, ElegirCierraYEmite) {
    EXPECT_FALSE(enviar(toque({500, 900})));  // closed: a press elsewhere goes on
    EXPECT_TRUE(enviar(toque(m->rect_boton().centro())));
    EXPECT_TRUE(m->abierto());
    EXPECT_EQ(sonidos.back().first, "abrir");
    EXPECT_FALSE(enviar(toque(m->rect_boton().centro(), false)));  // releases are never consumed
    // Between the first two buttons of a row, inside both hit circles: the earlier one.
    const glm::vec2 medio = (m->centro_boton(0) + m->centro_boton(1)) / 2.0f;
    // Neighbouring centres are 96 px apart, so this point is 48 px from both. The lower index
    // wins, which gives "ficha", and only one identifier is emitted.
    EXPECT_TRUE(enviar(toque(medio)));
    EXPECT_FALSE(m->abierto());
    ASSERT_EQ(elegidos.size(), 1u);
    EXPECT_EQ(elegidos[0], "ficha");
    EXPECT_EQ(sonidos.back(), (std::pair<std::string, double>{"clic", 0.6}));
    // The pressed identifier outlives the closing of the panel.
    EXPECT_EQ(m->apretado_ahora(), "ficha");
}

TEST_F(Menu, AbiertoTodoEsDelMenu) {
    enviar(toque(m->rect_boton().centro()));
    // While open, the menu claims even the far corner, so other controls that ask ocupa leave
    // every press to it.
    EXPECT_TRUE(m->ocupa({10, 1000}));
    // A press away from every button only closes the panel.
    EXPECT_TRUE(enviar(toque({200, 900})));
    EXPECT_FALSE(m->abierto());
    EXPECT_TRUE(elegidos.empty());
    EXPECT_FALSE(m->ocupa({10, 1000}));
    // The button's claim is wider than its picture: 40 px from the centre is 8 px beyond its 32 px
    // half side.
    EXPECT_TRUE(m->ocupa(m->rect_boton().centro() + glm::vec2{-40, 0}));
    m->poner_visible(false);
    EXPECT_FALSE(m->ocupa(m->rect_boton().centro()));
    EXPECT_FALSE(enviar(toque(m->rect_boton().centro())));  // hidden: no presses
}

TEST_F(Menu, EscapeSoloConElPanelAbierto) {
    // With the panel closed the key is left unhandled for others to use.
    EXPECT_FALSE(enviar(tecla(motor::tecla::ESCAPE)));
    enviar(toque(m->rect_boton().centro()));
    EXPECT_TRUE(enviar(tecla(motor::tecla::ESCAPE)));
    EXPECT_FALSE(m->abierto());
    enviar(toque(m->rect_boton().centro()));
    // Closes the panel from code, with no event involved.
    m->plegar();
    EXPECT_FALSE(m->abierto());
}

TEST_F(Menu, LatidoSoloConInsignias) {
    dibujar();
    // Half a second is well past the beat, yet without a badge there is nothing to animate and no
    // redraw is asked for.
    m->paso(0.5);
    EXPECT_FALSE(m->redibujo_pendiente());
    m->avisar_puntos(1);
    // Clears any redraw pending from the new points, so the checks below see only what paso asks
    // for.
    dibujar();
    // Steps add up: 0.05 s is under the beat of 0.083 s, and the next 0.04 s takes the sum over
    // it.
    m->paso(0.05);
    EXPECT_FALSE(m->redibujo_pendiente());
    m->paso(0.04);  // 0.09 s ≥ 0.083
    EXPECT_TRUE(m->redibujo_pendiente());
}
