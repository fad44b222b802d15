// The chat through the recording canvas and its own clock: channels and
// speakers, the 60-line log, expiry while closed, the input line's limit and
// what goes out on Enter.
#include <gtest/gtest.h>

#include "tests/ui/hud/apoyo_hud.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/chat.h"
#include "ui/hud/sonido_hud.h"

using motor::Evento;
using motor::TipoEvento;
using motor::Valor;
using velmora::Chat;

namespace {

using prueba::tecla;

// Only the type and the characters are set, so `manejado` keeps its default and the field decides
// what to do with the text.
Evento texto(std::string t) {
    Evento e;
    e.tipo = TipoEvento::TEXTO;
    e.texto = std::move(t);
    return e;
}

// Each test gets a fresh chat whose time moves only through `paso`. Sounds and sent lines are
// captured in vectors, so tests read results from there and never need a speaker or a server.
class ChatPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        // The sound hook is static and this lambda holds `this`, so TearDown has to clear it;
        // otherwise a later sound would write into a destroyed fixture.
        velmora::SonidoHud::poner([this](const std::string& n, double v, double t) { sonidos.push_back({n, v, t}); });
        c = std::make_unique<Chat>();
        // Must come before any drawing: `dibujar` casts the chat's canvas to the recorder without
        // checking its type.
        c->usar_grabador();
        c->medir({1920, 1080});
        c->enviar_pedido.conectar([this](const std::string& t) { enviados.push_back(t); });
    }
    void TearDown() override {
        // Focus is static too, and tests that open the chat can end with its field focused. It is
        // dropped while the chat still exists, as members are destroyed only after TearDown.
        motor::ControlTexto::quitar_foco();
        velmora::SonidoHud::poner(nullptr);
    }
    // Returns a reference to the chat's own canvas, not a copy, so read what you need from it
    // before drawing again.
    const motor::LienzoGrabador& dibujar() {
        c->_dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(c->lienzo());
    }
    // The event is a copy: the caller's own stays untouched, and the result tells whether the chat
    // took it.
    bool enviar(Evento e) {
        c->tomar(e);
        return e.manejado;
    }
    struct Sonido {
        std::string nombre;
        double volumen, tono;
    };

    // Declared ahead of the chat, so it is built before it and destroyed after it.
    prueba::CargadorFalso cargador;
    std::unique_ptr<Chat> c;
    std::vector<std::string> enviados;
    std::vector<Sonido> sonidos;
};

}  // namespace

TEST_F(ChatPrueba, CanalesYHablantes) {
    // The rows fix the precedence when a record has several marks: priv beats clan, clan beats
    // party, party beats shout. With `para` the line is one's own and names the receiver instead
    // of `char`. In the last row clan 0 means no clan and the string "1" does not count as a
    // party, so it falls back to "mapa".
    struct Caso {
        Valor registro;
        const char* canal;
        const char* quien;
    } casos[] = {
        {Valor::de({{"char", "Ana"}, {"msg", "hola"}}), "mapa", "Ana"},
        {Valor::de({{"char", "Ana"}, {"msg", "x"}, {"clan", 3}, {"party", 1}}), "clan", "Ana"},
        {Valor::de({{"char", "Ana"}, {"msg", "x"}, {"party", 1}, {"shout", 1}}), "party", "Ana"},
        {Valor::de({{"char", "Ana"}, {"msg", "x"}, {"shout", 1}}), "grito", "Ana"},
        {Valor::de({{"char", "Ana"}, {"msg", "x"}, {"clan", 3}, {"priv", 1}}), "privado", "De Ana"},
        {Valor::de({{"char", "Yo"}, {"msg", "x"}, {"priv", 1}, {"para", "Bruno"}}), "privado", "Para Bruno"},
        {Valor::de({{"char", "Ana"}, {"msg", "x"}, {"clan", 0}, {"party", "1"}}), "mapa", "Ana"},
    };
    for (const Caso& k : casos) {
        const Chat::Linea l = Chat::de_registro(k.registro);
        EXPECT_EQ(l.canal, k.canal) << k.registro.a_json();
        EXPECT_EQ(l.quien, k.quien) << k.registro.a_json();
    }
    // A channel name without a colour of its own gets the map colour.
    EXPECT_EQ(Chat::color_de("otro"), Chat::color_de("mapa"));
}

TEST_F(ChatPrueba, SoloElPrivadoRecibidoSuena) {
    // A private line with `para` is the echo of one's own message, so it must stay silent; the
    // next record has no `para` and plays the sound.
    c->llego(Valor::de({{"char", "Yo"}, {"msg", "te escribo"}, {"priv", 1}, {"para", "Bruno"}}));
    EXPECT_TRUE(sonidos.empty());
    c->llego(Valor::de({{"char", "Bruno"}, {"msg", "dale"}, {"priv", 1}}));
    ASSERT_EQ(sonidos.size(), 1u);
    EXPECT_EQ(sonidos[0].nombre, "abrir");
    EXPECT_DOUBLE_EQ(sonidos[0].volumen, 0.5);
    EXPECT_DOUBLE_EQ(sonidos[0].tono, 1.3);
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("De Bruno: "), nullptr);
    EXPECT_NE(l.buscar_texto("Para Bruno: "), nullptr);
    const auto* t = l.buscar_texto("dale");
    ASSERT_NE(t, nullptr);
    const motor::Color rosa = Chat::color_de("privado");
    // Each component keeps 82% of the channel colour and gains 0.18, a mix towards white: 0.5
    // becomes 0.41 + 0.18 = 0.59, while 1 stays 1.
    EXPECT_NEAR(t->color.r, rosa.r * 0.82f + 0.18f, 1e-4);  // the text in the lighter colour
}

TEST_F(ChatPrueba, MarcasDeCanalYLineasDelSistema) {
    c->llego(Valor::de({{"char", "Ana"}, {"msg", "vamos"}, {"clan", 1}}));
    c->llego(Valor::de({{"char", "Luz"}, {"msg", "ya"}, {"party", 1}}));
    c->aviso("Ganaste 30 de oro");
    c->aviso("");  // an empty line adds nothing
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("#Ana: "), nullptr);
    EXPECT_NE(l.buscar_texto("@Luz: "), nullptr);
    const auto* s = l.buscar_texto("Ganaste 30 de oro");
    ASSERT_NE(s, nullptr);
    // System lines use their channel colour as it is, without the lightening that private text
    // gets.
    EXPECT_EQ(s->color, Chat::color_de("sistema"));
    EXPECT_EQ(c->lineas().size(), 3u);
}

TEST_F(ChatPrueba, SesentaLineasComoMucho) {
    // Numbers 0 to 60 make 61 lines, one over the limit, so "linea 0" is pushed out and "linea 1"
    // becomes the oldest.
    for (int i = 0; i < 61; i++) c->aviso("linea " + std::to_string(i));
    ASSERT_EQ(c->lineas().size(), 60u);
    EXPECT_EQ(c->lineas().front().texto, "linea 1");
    // Closed: the last 4, the newest one line above the base line.
    const auto& l = dibujar();
    EXPECT_EQ(l.buscar_texto("linea 56"), nullptr);
    const auto* ultima = l.buscar_texto("linea 60");
    ASSERT_NE(ultima, nullptr);
    EXPECT_NE(l.buscar_texto("linea 57"), nullptr);
    EXPECT_NE(l.buscar_texto("tocá para hablar"), nullptr);
    EXPECT_FLOAT_EQ(c->base(), 1080 - 26);  // no joystick
    // While closed, the base line rises by the joystick's height: 1080 - 26 - 200 = 854.
    c->alto_joystick = [] { return 200.0f; };
    dibujar();
    EXPECT_FLOAT_EQ(c->base(), 1080 - 26 - 200);
    c->abrir();
    const auto& a = dibujar();
    // Open, the panel shows 12 lines, 49 to 60, and its base is 1080 - 74 = 1006: the joystick no
    // longer lifts it.
    EXPECT_NE(a.buscar_texto("linea 49"), nullptr);
    EXPECT_EQ(a.buscar_texto("linea 48"), nullptr);
    EXPECT_FLOAT_EQ(c->base(), 1080 - 74);
}

TEST_F(ChatPrueba, CaducanSoloConElChatCerrado) {
    c->aviso("vieja");
    // After both steps "vieja" is 29 s old and "nueva" 9 s. An alpha of 1/3 means one of the three
    // fading seconds is left, which puts a line's life at 30 s.
    c->paso(20);
    c->aviso("nueva");
    c->paso(9);
    EXPECT_EQ(c->lineas().size(), 2u);
    // In its last 3 s a line fades.
    const auto* v = dibujar().buscar_texto("vieja");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->color.a, 1.0 / 3.0, 1e-3);
    c->abrir();
    c->paso(60);  // open: nothing expires, and the panel keeps room for 12 lines
    EXPECT_EQ(c->lineas().size(), 2u);
    const auto cajas = dibujar().de_tipo(motor::TipoLlamada::CAJA);
    ASSERT_FALSE(cajas.empty());
    // 278 px high although only two lines exist: the open panel's height does not follow the line
    // count.
    EXPECT_NEAR(cajas[0].rect.alto, 12 * 22 + 14, 1e-3);
    c->cerrar();
    c->paso(0.01);  // the first frame after closing
    // Time spent open still counts towards age. "nueva" was 9 s old on opening and is 69 s old
    // now, so both lines go at once; had its age been paused, it would remain.
    EXPECT_TRUE(c->lineas().empty());
}

TEST_F(ChatPrueba, EnterAbreEnviaYCierra) {
    // Enter takes two routes: with the chat closed it goes through `tomar` and opens it, and once
    // open the tests hand it to the focused field.
    EXPECT_TRUE(enviar(tecla(motor::tecla::ENTER)));
    EXPECT_TRUE(c->abierto());
    EXPECT_TRUE(c->campo().tiene_foco());
    EXPECT_FALSE(enviar(tecla(motor::tecla::ENTER, true)));  // repeats do nothing
    c->campo().poner_texto("   ");
    Evento enter = tecla(motor::tecla::ENTER);
    c->campo()._recibir(enter);  // the field takes Enter: a line of blanks sends nothing and closes
    EXPECT_TRUE(enviados.empty());
    EXPECT_FALSE(c->abierto());
    c->abrir();
    // Blanks at both ends are trimmed, but the one inside the message stays.
    c->campo().poner_texto("  #hola clan ");
    Evento enter2 = tecla(motor::tecla::ENTER);
    c->campo()._recibir(enter2);
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0], "#hola clan");  // the marks go to the server as typed
    // Sending also empties the field, so the next opening does not start with the old message.
    EXPECT_EQ(c->campo().texto(), "");
    EXPECT_FALSE(c->abierto());
    c->abrir();
    EXPECT_TRUE(enviar(tecla(motor::tecla::ESCAPE)));
    EXPECT_FALSE(c->abierto());
    // With the chat closed Escape is left unhandled, free for whatever else listens to it.
    EXPECT_FALSE(enviar(tecla(motor::tecla::ESCAPE)));
}

TEST_F(ChatPrueba, CientoCuarentaCaracteres) {
    c->abrir();
    // 139 a's plus "b" fill the 140 places and "c" is cut off: text that is too long is shortened,
    // not refused whole.
    Evento largo = texto(std::string(139, 'a') + "bc");
    c->campo()._recibir(largo);
    EXPECT_EQ(c->campo().texto().size(), 140u);
    EXPECT_EQ(c->campo().texto().back(), 'b');
}

TEST_F(ChatPrueba, EscribirAUnJugador) {
    c->escribir_a("Bruno");
    EXPECT_TRUE(c->abierto());
    EXPECT_EQ(c->campo().texto(), "/Bruno ");
    // "/Bruno " has 7 characters, so the cursor sits at the end and typing continues with the
    // message.
    EXPECT_EQ(c->campo().edicion().cursor(), 7u);
}

TEST_F(ChatPrueba, TocarLaBarraAbre) {
    dibujar();
    const glm::vec2 p = c->barra().centro();
    Evento e;
    e.tipo = TipoEvento::TOQUE;
    e.pulsado = true;
    e.x = p.x, e.y = p.y;
    // The press has to open the chat and also be marked as handled, so that it is not used a
    // second time.
    EXPECT_TRUE(enviar(e));
    EXPECT_TRUE(c->abierto());
}
