// Text editing and the text fields, with the fixed-metric font and the
// recording canvas (no GPU).
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <cctype>

#include "apoyo/contexto_gl.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/sistema.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/plataforma/teclas.h"

using namespace motor;

TEST(EdicionTexto, EscribeBorraYMueveCaracteresEnteros) {
    EdicionTexto ed;
    ed.insertar("añ🎲");
    EXPECT_EQ(ed.caracteres(), 3u);
    ed.izquierda();
    EXPECT_EQ(ed.cursor(), 3u);  // before the 4-byte die
    ed.borrar_atras();
    EXPECT_EQ(ed.texto(), "a🎲");
    ed.borrar_adelante();
    EXPECT_EQ(ed.texto(), "a");
    ed.insertar("b\nc\td\x01");
    EXPECT_EQ(ed.texto(), "ab c d");  // one line: newline and tab are spaces, control bytes dropped
    ed.poner_cursor(2);
    ed.derecha(true);
    ed.derecha(true);
    EXPECT_EQ(ed.texto_seleccionado(), " c");
    ed.insertar("X");
    EXPECT_EQ(ed.texto(), "abX d");
    ed.seleccionar_todo();
    EXPECT_TRUE(ed.borrar_atras());
    EXPECT_EQ(ed.texto(), "");
    EXPECT_FALSE(ed.borrar_atras());
    ed.poner_cursor(99);
    EXPECT_EQ(ed.cursor(), 0u);
}

TEST(EdicionTexto, LongitudMaximaEnCaracteres) {
    EdicionTexto ed;
    ed.poner_max_caracteres(4);
    ed.insertar("ññññññ");
    EXPECT_EQ(ed.texto(), "ññññ");
    EXPECT_FALSE(ed.insertar("x"));
    // A selection makes room for what replaces it.
    ed.poner_cursor(0);
    ed.derecha(true);
    EXPECT_TRUE(ed.insertar("xyz"));
    EXPECT_EQ(ed.texto(), "xñññ");
    ed.poner_texto("123456");
    EXPECT_EQ(ed.texto(), "1234");
    ed.poner_max_caracteres(2);
    EXPECT_EQ(ed.texto(), "12");
    EXPECT_LE(ed.cursor(), 2u);

    EdicionTexto varias(true);
    varias.insertar("a\r\nb\rc");
    EXPECT_EQ(varias.texto(), "a\nb\nc");
}

namespace {

Evento tecla_ev(int codigo, std::uint16_t mods = 0) {
    Evento e;
    e.tipo = TipoEvento::TECLA;
    e.pulsado = true;
    e.codigo = codigo;
    e.modificadores = mods;
    return e;
}
Evento texto_ev(std::string t) {
    Evento e;
    e.tipo = TipoEvento::TEXTO;
    e.texto = std::move(t);
    return e;
}
Evento clic(float x, float y, bool pulsado = true) {
    Evento e;
    e.tipo = TipoEvento::BOTON_RATON;
    e.boton = 1;
    e.pulsado = pulsado;
    e.x = x, e.y = y;
    return e;
}

class Campos : public ::testing::Test {
protected:
    void SetUp() override {
        usuario = arbol.raiz()->crear<CampoTexto>(20, "usuario");
        clave = arbol.raiz()->crear<CampoTexto>(20, "clave");
        for (auto* c : {usuario, clave}) {
            c->usar_grabador();
            c->poner_fuente(fuente, 20);  // 10 px a character
            c->margen = 10;
        }
        usuario->poner_rect({100, 100, 200, 40});
        clave->poner_rect({100, 160, 200, 40});
        clave->poner_enmascarado(true);
        clave->poner_marcador("clave");
    }
    void enviar(Evento e) {
        arbol.enviar_evento(e);
        ultimo_manejado = e.manejado;
    }
    const LienzoGrabador& grabado(CampoTexto* c) {
        SistemaCapas::global().preparar({800, 600});
        return static_cast<const LienzoGrabador&>(c->lienzo());
    }
    Arbol arbol;
    std::shared_ptr<FuenteFija> fuente = std::make_shared<FuenteFija>(0.5f);
    CampoTexto* usuario = nullptr;
    CampoTexto* clave = nullptr;
    bool ultimo_manejado = false;
};

}  // namespace

TEST_F(Campos, ClicDaElFocoYColocaElCursor) {
    enviar(clic(500, 500));
    EXPECT_FALSE(ultimo_manejado);  // outside every field: goes on
    EXPECT_EQ(ControlTexto::con_foco(), nullptr);
    enviar(texto_ev("nadie"));
    EXPECT_FALSE(ultimo_manejado);

    enviar(clic(150, 120));
    EXPECT_TRUE(ultimo_manejado);
    EXPECT_TRUE(usuario->tiene_foco());
    enviar(texto_ev("hola"));
    EXPECT_TRUE(ultimo_manejado);
    EXPECT_EQ(usuario->texto(), "hola");
    // Text starts at x 110: a click at 126 is nearest the boundary after "ho" (130)? no, after "h" (120).
    enviar(clic(126, 120));
    EXPECT_EQ(usuario->edicion().cursor(), 2u);
    enviar(clic(124, 120));
    EXPECT_EQ(usuario->edicion().cursor(), 1u);
    // Another field takes the focus; a click outside drops it.
    enviar(clic(150, 180));
    EXPECT_TRUE(clave->tiene_foco());
    EXPECT_FALSE(usuario->tiene_foco());
    enviar(clic(5, 5));
    EXPECT_EQ(ControlTexto::con_foco(), nullptr);
}

TEST_F(Campos, TeclasDeEdicionEnterYTeclasQueSiguen) {
    std::vector<std::string> enviados, cambios;
    usuario->enviado.conectar([&](const std::string& t) { enviados.push_back(t); });
    usuario->cambio.conectar([&](const std::string& t) { cambios.push_back(t); });
    usuario->poner_max_caracteres(5);
    usuario->enfocar();
    enviar(texto_ev("abcdefg"));
    EXPECT_EQ(usuario->texto(), "abcde");
    enviar(tecla_ev(tecla::IZQUIERDA));
    enviar(tecla_ev(tecla::IZQUIERDA, KMOD_LSHIFT));
    enviar(tecla_ev(tecla::RETROCESO));
    EXPECT_EQ(usuario->texto(), "abce");
    enviar(tecla_ev(tecla::INICIO));
    enviar(tecla_ev(tecla::SUPRIMIR));
    EXPECT_EQ(usuario->texto(), "bce");
    enviar(tecla_ev(tecla::ENTER));
    EXPECT_TRUE(ultimo_manejado);
    EXPECT_EQ(enviados, std::vector<std::string>{"bce"});
    EXPECT_EQ(cambios.size(), 3u);
    enviar(tecla_ev(tecla::ESCAPE));
    EXPECT_FALSE(ultimo_manejado);  // the panel beneath decides
    enviar(tecla_ev(tecla::W));
    EXPECT_TRUE(ultimo_manejado);   // typing does not walk the hero
    usuario->poner_visible(false);
    EXPECT_FALSE(usuario->tiene_foco());
}

TEST_F(Campos, EnmascaradoMuestraPuntosYMarcador) {
    auto& g0 = grabado(clave);
    ASSERT_NE(g0.buscar_texto("clave"), nullptr);  // placeholder while empty
    clave->enfocar();
    enviar(texto_ev("s3creta"));
    EXPECT_EQ(clave->texto(), "s3creta");
    auto& g = grabado(clave);
    EXPECT_EQ(g.buscar_texto("s3creta"), nullptr);
    EXPECT_NE(g.buscar_texto("•••••••"), nullptr);
    EXPECT_EQ(g.buscar_texto("clave"), nullptr);
    // Never copied.
    enviar(tecla_ev(tecla::A, KMOD_LCTRL));
    EXPECT_TRUE(clave->edicion().hay_seleccion());
}

TEST_F(Campos, CentradoYCursorSiempreVisible) {
    usuario->centrado = true;
    usuario->poner_texto("abcd");
    auto& g = grabado(usuario);
    const auto* t = g.buscar_texto("abcd");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->rect.x, 100 + 10 + (180 - 40) / 2.0f);
    // Longer than the field: scrolled so the caret (at the end) is inside.
    usuario->enfocar();
    usuario->poner_texto(std::string(40, 'x'));
    auto& g2 = grabado(usuario);
    const auto* t2 = g2.buscar_texto(std::string(40, 'x'));
    ASSERT_NE(t2, nullptr);
    EXPECT_LT(t2->rect.x, 110);
    EXPECT_NEAR(t2->rect.derecha(), 290, 2.5);
}

TEST(AreaTexto, EnterNuevaLineaYFlechasEntreLineasEnvueltas) {
    Arbol arbol;
    auto* a = arbol.raiz()->crear<AreaTexto>(20);
    a->usar_grabador();
    a->poner_fuente(std::make_shared<FuenteFija>(0.5f), 20);
    a->margen = 10;
    a->poner_rect({0, 0, 100, 200});  // 80 px inside: 8 characters a line
    a->enfocar();
    auto enviar = [&](Evento e) { arbol.enviar_evento(e); };
    enviar(texto_ev("uno dos tres"));
    enviar(tecla_ev(tecla::ENTER));
    enviar(texto_ev("x"));
    EXPECT_EQ(a->texto(), "uno dos tres\nx");
    // Lines: "uno dos", "tres", "x". Up from the end of "x" goes to "tres", then to "uno dos".
    enviar(tecla_ev(tecla::ARRIBA));
    EXPECT_EQ(a->edicion().cursor(), 9u);  // after "t" of "tres" (x of one character)
    enviar(tecla_ev(tecla::ARRIBA));
    EXPECT_EQ(a->edicion().cursor(), 1u);
    enviar(tecla_ev(tecla::FIN));
    EXPECT_EQ(a->edicion().cursor(), 7u);  // end of the wrapped line, not of the text
    for (int i = 0; i < 3; ++i) enviar(tecla_ev(tecla::ABAJO));
    EXPECT_EQ(a->edicion().cursor(), a->texto().size());
    SistemaCapas::global().preparar({800, 600});
    auto& g = static_cast<const LienzoGrabador&>(a->lienzo());
    EXPECT_NE(g.buscar_texto("uno dos"), nullptr);
    EXPECT_NE(g.buscar_texto("tres"), nullptr);
    EXPECT_NE(g.buscar_texto("x"), nullptr);
    EXPECT_EQ(TecladoPantalla::alto(), 0.0f);
}

TEST_F(Campos, PegarDelPortapapelesEnUnaLinea) {
    if (!prueba::ContextoGL::uno().ok()) GTEST_SKIP() << "sin vídeo de SDL";
    ASSERT_TRUE(Sistema::poner_portapapeles("pegado\nde dos"));
    usuario->poner_max_caracteres(10);
    usuario->enfocar();
    enviar(tecla_ev(tecla::V, KMOD_LCTRL));
    EXPECT_TRUE(ultimo_manejado);
    EXPECT_EQ(usuario->texto(), "pegado de ");
    // Copying a masked field leaves the clipboard alone.
    clave->enfocar();
    enviar(texto_ev("secreto"));
    enviar(tecla_ev(tecla::A, KMOD_LCTRL));
    enviar(tecla_ev(tecla::C, KMOD_LCTRL));
    EXPECT_EQ(Sistema::portapapeles(), "pegado\nde dos");
    usuario->enfocar();
    enviar(tecla_ev(tecla::A, KMOD_LCTRL));
    enviar(tecla_ev(tecla::X, KMOD_LCTRL));
    EXPECT_EQ(Sistema::portapapeles(), "pegado de ");
    EXPECT_EQ(usuario->texto(), "");
}

TEST_F(Campos, ReescribirElTextoConservaElCursor) {
    // A field that turns what is typed to capitals keeps the caret in its column.
    usuario->cambio.conectar(usuario, [this](const std::string& t) {
        const std::size_t c = usuario->edicion().cursor();
        std::string m = t;
        for (char& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        usuario->poner_texto(m);
        usuario->poner_cursor(c);
    });
    usuario->enfocar();
    enviar(texto_ev("abd"));
    enviar(tecla_ev(tecla::IZQUIERDA));
    enviar(texto_ev("c"));
    EXPECT_EQ(usuario->texto(), "ABCD");
    EXPECT_EQ(usuario->edicion().cursor(), 3u);
    EXPECT_FALSE(usuario->edicion().hay_seleccion());
    usuario->poner_cursor(99);
    EXPECT_EQ(usuario->edicion().cursor(), 4u);
}

// A hotkey handler that reacts before the field (phase 1 of input) skips
// what the focused field takes, and sees everything again once it loses the focus.
TEST_F(Campos, LasTeclasDelCampoEnfocadoNoDisparanAtajos) {
    struct Atajos : Nodo {
        std::vector<int> vistas;
        void entrada(Evento& e) override {
            if (e.tipo != TipoEvento::TECLA || !e.pulsado || ControlTexto::toma_tecla(e)) return;
            vistas.push_back(e.codigo);
            e.marcar_manejado();
        }
    };
    auto* atajos = arbol.raiz()->crear<Atajos>();
    atajos->poner_entrada(true);
    EXPECT_FALSE(ControlTexto::escribiendo());
    enviar(tecla_ev(tecla::C));
    EXPECT_EQ(atajos->vistas, std::vector<int>{tecla::C});

    usuario->enfocar();
    EXPECT_TRUE(ControlTexto::escribiendo());
    for (int k : {tecla::C, tecla::N4, tecla::IZQUIERDA, tecla::ENTER}) enviar(tecla_ev(k));
    enviar(tecla_ev(tecla::A, KMOD_LCTRL));  // select all: the field's
    EXPECT_EQ(atajos->vistas, std::vector<int>{tecla::C});
    Evento suelta = tecla_ev(tecla::C);
    suelta.pulsado = false;
    EXPECT_TRUE(ControlTexto::toma_tecla(suelta));
    EXPECT_TRUE(ControlTexto::toma_tecla(texto_ev("c")));
    // Escape, Tab and shortcuts the field does not edit with go on to the game.
    enviar(tecla_ev(tecla::ESCAPE));
    enviar(tecla_ev(tecla::TAB));
    enviar(tecla_ev(tecla::S, KMOD_LCTRL));
    EXPECT_EQ(atajos->vistas, (std::vector<int>{tecla::C, tecla::ESCAPE, tecla::TAB, tecla::S}));

    // A hidden field gives the keys back even while it still would hold the focus.
    usuario->poner_visible(false);
    EXPECT_FALSE(ControlTexto::escribiendo());
    enviar(tecla_ev(tecla::N4));
    EXPECT_EQ(atajos->vistas.back(), tecla::N4);
}
