// The events herald's glue against the loopback server: its openers, the
// offline sample, entering from 3 and 6 tiles away, the entry's texts, a
// refused entry with the herald closed, and one entry per press.
#include "world/mundo/eventos_mundo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "escena_mundo.h"
#include "ui/pantallas/heraldo.h"
#include "world/mundo/armado.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::EventosMundo;
using velmora::Heraldo;

// Scene for the herald's tests. en_linea() sets up the server's answers, the notice listener and a
// map with one herald, numbered 41. A test then opens the herald or enters directly, waits with
// quieto(), and reads the result from the panel, from avisos or from entradas().
class EventosMundoTest : public prueba::EscenaMundo {
protected:
    // Online, the hero on tile 5,5 and the herald `lejos` tiles east.
    void en_linea(int lejos) {
        srv.responder("api/events.php", [this](const prueba::PeticionRecibida& p) {
            // The status answer has two events, one active and one still to come, so it cannot be
            // mistaken for the four of the offline sample.
            if (p.campo("action") == "status")
                return RespuestaPrueba::json(Valor::de(
                    {{"ok", true},
                     {"now", 1000},
                     {"events", Valor::lista_de({Valor::de({{"code", "coliseo"}, {"type", "arena"}, {"active", 1},
                                                            {"end", 2000}}),
                                                 Valor::de({{"code", "titan"}, {"type", "boss"}, {"next", 1500}})})}}));
            // Read when the request arrives, so a test can change `entrada` after en_linea() and
            // the next entry gets the new answer.
            return entrada;
        });
        // Connected before the scene opens, so notices from the start are recorded too; tests look
        // at the last one or clear the list first.
        bus->aviso.conectar([this](const std::string& t, const std::string& k) { avisos.emplace_back(t, k); });
        abrir_sin_mapa(true, {"--pos=5x5"});
        Valor mapa = pasto(30, 30);
        // With lejos = 3 the herald is on tile 8,5; with 6 it is on 11,5, too far to enter.
        mapa["npcs"] = Valor::lista_de(
            {Valor::de({{"id", 41}, {"x", 5 + lejos}, {"y", 5}, {"role", "herald"}, {"type", "events"}})});
        m->armado().arrancar(mapa);
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && m->paneles().en_vuelo() == 0; }));
        // Drops the requests of the start, so the counts in the tests begin at zero.
        srv.limpiar_recibidas();
    }
    Heraldo* heraldo() { return m->eventos_mundo().heraldo(); }
    bool quieto() {
        // Waits for the panels' own requests only, unlike the wait in en_linea(), which also
        // empties the network queue.
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // The entries the server received, as "code@npc". Status requests are left out, so one
    // comparison checks how many entries went out, to which event and from which herald.
    std::vector<std::string> entradas() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/events.php"))
            if (q.campo("action") == "enter") r.push_back(q.campo("code") + "@" + q.campo("npc"));
        return r;
    }
    RespuestaPrueba entrada = RespuestaPrueba::json(Valor::de({{"ok", true}}));
    // Pairs of text and kind, in that order.
    std::vector<std::pair<std::string, std::string>> avisos;
};

}  // namespace

TEST_F(EventosMundoTest, SinServidorLaMuestraYNadaSale) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("eventos"));
    Heraldo* h = heraldo();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->visible());
    EXPECT_FALSE(h->cargando());
    // Offline the panel fills itself with a sample of four events and is not left loading.
    ASSERT_EQ(h->eventos().tam(), 4u);
    EXPECT_EQ(h->eventos().en(0).texto("code"), "coliseo");
    EXPECT_EQ(h->eventos().en(3).texto("code"), "clanwar");
    EXPECT_FALSE(h->avisos_disp);
    // Pressing enter offline must be answered inside the panel, with no request going out.
    h->entrar_pedido.emitir("coliseo");
    EXPECT_EQ(h->aviso, EventosMundo::SIN_SERVIDOR);
    EXPECT_EQ(srv.cuantas("api/events.php"), 0u);
}

TEST_F(EventosMundoTest, ElHeraldoMuestraLosEventosDelServidor) {
    en_linea(3);
    // Opened through the panels' general door, the way a talk with the NPC would name it; the id
    // "41" must reach the herald, since entries are sent with it.
    ASSERT_TRUE(m->paneles().abrir("heraldo", velmora::Paneles::Apertura{"npc:41", "41", {}, {}}));
    ASSERT_TRUE(quieto());
    Heraldo* h = heraldo();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->npc, "41");
    ASSERT_EQ(h->eventos().tam(), 2u);
    EXPECT_EQ(h->eventos().en(1).texto("code"), "titan");
    // Opening asks for the status exactly once.
    ASSERT_EQ(srv.cuantas("api/events.php"), 1u);
    EXPECT_EQ(srv.recibidas("api/events.php")[0].campo("action"), "status");
}

TEST_F(EventosMundoTest, EntrarCercaDelHeraldoSaleUnaVezYLoEsconde) {
    en_linea(3);
    m->eventos_mundo().abrir_heraldo("41");
    ASSERT_TRUE(quieto());
    Heraldo* h = heraldo();
    srv.limpiar_recibidas();
    // Three attempts before any answer: two presses in the panel and one direct call. The guard
    // must hold on both ways in, so a single entry reaches the server.
    h->entrar_pedido.emitir("coliseo");
    h->entrar_pedido.emitir("coliseo");  // a second press before the answer
    m->eventos_mundo().entrar("coliseo");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(entradas(), std::vector<std::string>{"coliseo@41"});
    // A successful entry hides the panel, and the good news goes out as a notice instead.
    EXPECT_FALSE(h->visible());
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back().second, "bueno");
}

TEST_F(EventosMundoTest, LejosDelHeraldoNoSaleYLoDiceElPanel) {
    en_linea(6);
    m->eventos_mundo().abrir_heraldo("41");
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    heraldo()->entrar_pedido.emitir("coliseo");
    // The distance is checked before sending. The reason is written in the panel, which stays open
    // and is not left waiting for an answer, so the player can walk closer and try again.
    EXPECT_EQ(heraldo()->aviso, "Acercate al Heraldo de eventos para entrar");
    EXPECT_FALSE(heraldo()->entrando());
    EXPECT_TRUE(heraldo()->visible());
    EXPECT_EQ(srv.cuantas("api/events.php"), 0u);
}

TEST_F(EventosMundoTest, LosTextosDeLaEntrada) {
    en_linea(3);
    struct Caso {
        const char* codigo;
        Valor respuesta;
        std::string texto;
    };
    // The event's code weighs more than the way of paying: "clanwar" and "coliseo" both come with
    // "ticket", yet the first gets the clan's text. For "coliseo", "paid" decides between ticket
    // and zen.
    const Caso casos[] = {
        {"torre_solo", Valor::de({{"ok", true}, {"prueba", 1}}), EventosMundo::ADENTRO_TORRE},
        {"clanwar", Valor::de({{"ok", true}, {"paid", "ticket"}}), "¡Adentro! Entraste con tu clan: a pelear"},
        {"coliseo", Valor::de({{"ok", true}, {"paid", "ticket"}}), "¡Adentro! Usaste una entrada"},
        {"coliseo", Valor::de({{"ok", true}, {"paid", "zen"}}), "¡Adentro! Pagaste la entrada con zen"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        entrada = RespuestaPrueba::json(c.respuesta);
        // Emptied for each case, so the last notice cannot be one left by the case before.
        avisos.clear();
        m->eventos_mundo().entrar(c.codigo);
        ASSERT_TRUE(quieto());
        // Stops the test here if nothing arrived, since back() on an empty vector is undefined.
        ASSERT_FALSE(avisos.empty());
        EXPECT_EQ(avisos.back(), (std::pair<std::string, std::string>{c.texto, "bueno"}));
    }
}

TEST_F(EventosMundoTest, UnaEntradaRechazadaConElHeraldoCerradoSeVe) {
    en_linea(3);
    // The refusal carries a code and no message, so the general text "No se pudo entrar" has to be
    // used.
    entrada = RespuestaPrueba::fallo("err.sin_texto_propio");
    // With this switch on, talking to the herald sends the entry to "torre_solo" straight away.
    // The panel is not opened by the test, so the refusal has to appear as a notice of kind
    // "malo".
    m->habla().entrar_desafio = true;
    m->habla().hablar(m->s.mapa.lista("npcs").en(0));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(entradas(), std::vector<std::string>{"torre_solo@41"});
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), (std::pair<std::string, std::string>{"No se pudo entrar", "malo"}));
}
