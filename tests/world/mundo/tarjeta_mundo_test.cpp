// Another player's card and the party finder, driving the game's Tarjeta and
// Grupos: each card action, offline texts, and the finder's requests.
#include "world/mundo/tarjeta_mundo.h"

#include <gtest/gtest.h>

#include <atomic>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/hud/chat.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/tarjeta.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"
#include "world/mundo/superpuesto.h"

namespace {

using prueba::RespuestaPrueba;
using velmora::Grupos;
using velmora::Tarjeta;
using velmora::TarjetaMundo;

// Another player as a snapshot lists them.
const motor::Valor JUGADOR = motor::Valor::de({{"id", 42}, {"n", "Seren"}, {"c", 2}, {"lv", 90}, {"x", 22}, {"y", 20}});

// Opens a scene with or without a server and replaces the trade and follow panels with recorders.
// A test emits card or finder actions and then reads the notices, the received requests and
// `rutinas`.
class TarjetaMundoTest : public prueba::EscenaMundo {
protected:
    void escena(bool online) {
        // The finder's record, with the action it answers in `me`.
        srv.responder("api/party.php", [](const prueba::PeticionRecibida& q) {
            // The answer echoes the request: `on` equal to "1" gives `lfg` 1, and anything else,
            // such as the opening's `finder` with no such field, gives 0. A changed `lfg` in the
            // window can therefore only come from the second answer.
            return RespuestaPrueba::json(
                motor::Valor::de({{"ok", true},
                                  {"me", motor::Valor::de({{"lfg", q.campo("on") == "1" ? 1 : 0}})},
                                  {"people", motor::Valor::nueva_lista()}}));
        });
        // JUGADOR is listed at 22,20, two cells from the position given here, and the 40 by 40 map
        // below covers both.
        abrir_sin_mapa(online, {"--pos=20x20"});
        m->armado().arrancar(pasto(40, 40));
        // Each opener writes its name and the data it was given as JSON into `rutinas`, so a test
        // can check the exact fields handed over. `p` is copied into the lambda; it points to a
        // string literal, which outlives the loop.
        for (const char* p : {"comercio", "seguir"})
            m->paneles().poner_abridor(p, [this, p](const velmora::Paneles::Apertura& a) {
                rutinas.push_back(std::string(p) + ":" + a.dato.a_json());
            });
        // The requests of the start must leave the queue before the list is cleared, or a late one
        // would be counted as the test's own.
        respuestas([&] { return net->en_cola() == 0; });
        srv.limpiar_recibidas();
    }
    // Null while the registry has no such panel, or when the panel is of another type.
    Tarjeta* tarjeta() { return dynamic_cast<Tarjeta*>(m->paneles().buscar(TarjetaMundo::TARJETA)); }
    Grupos* grupos() { return dynamic_cast<Grupos*>(m->paneles().buscar(TarjetaMundo::GRUPOS)); }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    std::vector<std::string> rutinas;
};

}  // namespace

// Trade, follow, message and attack all hand over to something else, so each of them hides the
// card.
TEST_F(TarjetaMundoTest, LasAccionesQueCierranLaTarjeta) {
    escena(false);
    ASSERT_TRUE(m->tarjeta_mundo().abrir_tarjeta(JUGADOR));
    Tarjeta* t = tarjeta();
    ASSERT_TRUE(t);
    EXPECT_EQ(m->tarjeta_mundo().tarjeta(), t);
    EXPECT_EQ(t->jugador().texto("n"), "Seren");
    EXPECT_FALSE(t->puede_pegar()) << "in town nobody may be hit";
    for (const char* a : {"comerciar", "seguir", "mensaje", "atacar"}) {
        // The previous action closed the card, so it is opened again; otherwise the visibility
        // check would pass without the action doing anything.
        t->abrir();
        t->pedido.emitir(a, JUGADOR);
        EXPECT_FALSE(t->visible()) << a;
    }
    // Each routine gets only the fields it needs, not the whole player: trade takes the id as
    // `target`, while follow takes `id` and `n`. Message and attack leave no entry here.
    EXPECT_EQ(rutinas, (std::vector<std::string>{R"(comercio:{"target":42})", R"(seguir:{"id":42,"n":"Seren"})"}));
    const velmora::Combate* c = m->actores().combate();
    ASSERT_TRUE(c);
    // The combat target is now the player's id, 42. The flag beside it marks the target as a
    // player, since the number alone does not say what kind of actor it is.
    EXPECT_EQ(c->blanco, 42);
    EXPECT_TRUE(c->blanco_jugador);
}

// Without a server the group and the duel are refused with a reason, while the friend request
// shows the same text as online. In all three cases the card stays open to show the notice.
TEST_F(TarjetaMundoTest, SinServidorLosPedidosDicenPorQueNo) {
    escena(false);
    m->tarjeta_mundo().abrir_tarjeta(JUGADOR);
    Tarjeta* t = tarjeta();
    const std::pair<const char*, const char*> casos[] = {{"grupo", "Sin servidor no hay grupo"},
                                                         {"amigo", "Le pediste amistad a Seren"},
                                                         {"duelo", "Sin servidor no hay duelos"}};
    for (const auto& [accion, texto] : casos) {
        t->pedido.emitir(accion, JUGADOR);
        EXPECT_EQ(t->aviso, texto);
        EXPECT_TRUE(t->visible());
    }
    EXPECT_EQ(m->paneles().en_vuelo(), 0u);
}

TEST_F(TarjetaMundoTest, EnLineaCadaPedidoDiceLoHechoOElMotivo) {
    escena(true);
    // The duel goes to an endpoint of its own, which escena() does not set up.
    srv.responder("api/pvp.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
    });
    m->tarjeta_mundo().abrir_tarjeta(JUGADOR);
    Tarjeta* t = tarjeta();
    t->pedido.emitir("grupo", JUGADOR);
    ASSERT_TRUE(quieto());
    EXPECT_EQ(t->aviso, "Le mandaste la invitación a Seren");
    t->pedido.emitir("duelo", JUGADOR);
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(t->aviso.empty());
    // The duel's text is not fixed here. It only has to be present and to differ from the
    // invitation's, which would still be on the card if the duel had set nothing.
    EXPECT_NE(t->aviso, "Le mandaste la invitación a Seren");
    const auto party = srv.recibidas("api/party.php");
    // One request in total: opening the card asks the party endpoint for nothing, and the duel
    // does not go there.
    ASSERT_EQ(party.size(), 1u);
    EXPECT_EQ(party[0].campo("action"), "invite");
    EXPECT_EQ(party[0].campo("target"), "42");
    EXPECT_EQ(srv.recibidas("api/pvp.php")[0].campo("action"), "challenge");
}

// "Amigo" goes through the friends handling: told at once on the card, its
// answer as a notice, a refusal on the status line (the card keeps its text).
TEST_F(TarjetaMundoTest, AmigoPasaPorLosAmigos) {
    escena(true);
    std::atomic<int> respuesta = 0;  // counted on the server's thread
    srv.responder("api/amigos.php", [&respuesta](const prueba::PeticionRecibida&) {
        // The counter is read before it is raised: the first request sees 0 and is refused, and
        // the second sees 1 and succeeds.
        if (respuesta++ == 0) return RespuestaPrueba::fallo("err.ya_amigos", "Ya son amigos");
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"amigos", 1}, {"n", "Seren"}}));
    });
    std::vector<std::string> avisos;
    // Each notice is stored as kind, bar, text, so one comparison covers both the wording and the
    // kind: `sys` for the refusal and `bueno` for the success.
    bus->aviso.conectar([&](const std::string& x, const std::string& k) { avisos.push_back(k + "|" + x); });
    m->tarjeta_mundo().abrir_tarjeta(JUGADOR);
    Tarjeta* t = tarjeta();
    t->pedido.emitir("amigo", JUGADOR);
    // Checked before any wait: the text is set as the action is emitted, not when the answer
    // comes.
    EXPECT_EQ(t->aviso, "Le pediste amistad a Seren");
    ASSERT_TRUE(hasta([&] { return !avisos.empty(); }));
    EXPECT_EQ(avisos, std::vector<std::string>{"sys|Ya son amigos"}) << "the status line, raised by the overlay";
    EXPECT_EQ(t->aviso, "Le pediste amistad a Seren");
    t->pedido.emitir("amigo", JUGADOR);
    ASSERT_TRUE(hasta([&] { return avisos.size() == 2; }));
    EXPECT_EQ(avisos.back(), "bueno|¡Seren ahora es tu amigo!");
    const auto q = srv.recibidas("api/amigos.php");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].campo("action"), "pedir");
    EXPECT_EQ(q[0].campo("target"), "42");
}

TEST_F(TarjetaMundoTest, ElBuscadorDeGrupos) {
    escena(true);
    ASSERT_TRUE(m->rutas().menu("grupos"));
    Grupos* g = grupos();
    ASSERT_TRUE(g);
    EXPECT_EQ(m->tarjeta_mundo().grupos(), g);
    // The window opens in its loading state and leaves it once the `finder` answer has been
    // applied; `info` is read only after that.
    ASSERT_TRUE(respuestas([&] { return !g->cargando(); }));
    EXPECT_EQ(g->info.dic("me").ent("lfg", -1), 0);
    g->pedido.emitir("lfg", motor::Valor::de({{"on", 1}}));
    // Emitted right after `lfg` with no wait between them. It goes to the trade opener and must
    // not appear among the party requests.
    g->pedido.emitir("comerciar", motor::Valor::de({{"target", 8}}));
    ASSERT_TRUE(quieto());
    const auto q = srv.recibidas("api/party.php");
    ASSERT_EQ(q.size(), 2u) << "the trade never goes to the party endpoint";
    EXPECT_EQ(q[0].campo("action"), "finder");
    EXPECT_EQ(q[1].campo("action"), "lfg");
    EXPECT_EQ(q[1].campo("on"), "1");
    EXPECT_EQ(g->info.dic("me").ent("lfg", -1), 1) << "the lfg answer fills the finder";
    EXPECT_EQ(rutinas, std::vector<std::string>{R"(comercio:{"target":8})"});
}

// With no answer to wait for, the finder skips its loading state and is filled at once with a
// sample: three people and a first group of size 3.
TEST_F(TarjetaMundoTest, ElBuscadorSinServidorMuestraLaMuestra) {
    escena(false);
    m->tarjeta_mundo().abrir_grupos();
    Grupos* g = grupos();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->visible());
    EXPECT_FALSE(g->cargando());
    EXPECT_EQ(g->info.lista("people").tam(), 3u);
    EXPECT_EQ(g->info.lista("groups").en(0).ent("size"), 3);
    EXPECT_EQ(g->info.dic("me").texto("map"), "derivud");
}

// Uses abrir_sin_mapa() directly, so no map has been started and no recorder is installed: the
// card needs only the player's data. Its title is taken from `n`.
TEST_F(TarjetaMundoTest, LaTarjetaDelJuegoAbreConElJugador) {
    abrir_sin_mapa(false);
    EXPECT_TRUE(m->tarjeta_mundo().abrir_tarjeta(JUGADOR));
    auto* t = dynamic_cast<velmora::Tarjeta*>(m->paneles().buscar(TarjetaMundo::TARJETA));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->visible());
    EXPECT_EQ(t->titulo, "Seren");
    EXPECT_EQ(t->jugador().entero("lv"), 90);
}
