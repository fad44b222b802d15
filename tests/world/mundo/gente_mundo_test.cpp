// The people window's glue against the loopback game server: the toggle and
// the clan opening, each party and clan action's fields and texts, the
// status that follows an answer without the clan, and the offline samples.
#include "world/mundo/gente_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "escena_mundo.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/plataforma/teclas.h"
#include "ui/pantallas/gente.h"
#include "world/mundo/habla.h"
#include "world/mundo/muestras.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Gente;

// Each test builds its scene with escena(), acts through a key, a menu entry or one of the
// window's signals, and lets quieto() drain the requests before it reads what the server received
// and what the window shows. Canned answers are set on srv, directly or through responder().
class GenteMundoTest : public prueba::EscenaMundo {
protected:
    // Online opens the scene with the loopback server answering; offline skips the map load and
    // builds a 40 by 40 grass map by hand, with 20x20 given as the start position.
    void escena(bool online) {
        if (online) {
            abrir_en_linea();
        } else {
            abrir_sin_mapa(false, {"--pos=20x20"});
            m->armado().arrancar(pasto(40, 40));
        }
        // Forgets whatever the opening itself posted, so that request counts in the tests cover
        // only what they trigger.
        srv.limpiar_recibidas();
    }
    // Null until something has opened the window; an answer to a party invitation does not create
    // it.
    Gente* gente() { return m->gente_mundo().gente(); }
    // Waits until no panel request is in flight. Callers assert the result, since a wait that gave
    // up would leave them reading a window the answer has not reached yet.
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // The handler keeps its own copy of d because it runs later, when the temporary the caller
    // passed is already gone.
    void responder(const std::string& camino, const Valor& d) {
        srv.responder(camino, [d](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(d); });
    }
};

TEST_F(GenteMundoTest, LaGEsUnInterruptorYElClanPideSuEstado) {
    escena(false);
    ASSERT_TRUE(m->rutas().tecla(motor::tecla::G));
    Gente* g = gente();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->visible());
    EXPECT_EQ(g->solapa, Gente::Solapa::GRUPO);
    EXPECT_EQ(g->yo.texto("name"), "Derivud") << "offline, the sample player";
    // The second press hides the window without destroying it, which is why g stays usable for the
    // rest of the test.
    m->rutas().tecla(motor::tecla::G);
    EXPECT_FALSE(g->visible());

    ASSERT_TRUE(m->rutas().menu("clan"));
    EXPECT_TRUE(g->visible());
    EXPECT_EQ(g->solapa, Gente::Solapa::CLAN);
    EXPECT_EQ(g->clan.dic("clan").texto("t"), velmora::Muestras::clan().dic("clan").texto("t"));

    // Offline every clan action shows the sample, "leave" too; the party tells why not.
    g->poner_clan(Valor::nuevo_dic());
    // The clan was emptied just before, so finding id 1 afterwards shows that the action put the
    // sample back and not that the earlier one was still there.
    g->clan_pedido.emitir("leave", Valor());
    EXPECT_EQ(g->clan.dic("clan").entero("id"), 1);
    g->salir_grupo_pedido.emitir();
    EXPECT_EQ(g->aviso, "Sin servidor no hay grupo");
    // Checked without waiting: offline, neither the clan action nor the party one may even start a
    // request.
    EXPECT_EQ(m->paneles().en_vuelo(), 0u);
}

TEST_F(GenteMundoTest, HablarConElNpcDelClanNoCierraLaVentana) {
    escena(false);
    const Valor np = Valor::de({{"id", 12}, {"x", 21}, {"y", 20}, {"type", "clan"}, {"role", "clan"}});
    m->rutas().tecla(motor::tecla::G);
    Gente* g = gente();
    ASSERT_TRUE(g && g->visible());
    m->habla().hablar(np);
    EXPECT_TRUE(g->visible()) << "the talk opens the clan tab over the window shown";
    EXPECT_EQ(g->solapa, Gente::Solapa::CLAN);
    // The window is now already on the clan tab, the case in which an opener that toggled would
    // close it.
    m->habla().hablar(np);
    EXPECT_TRUE(g->visible());
}

TEST_F(GenteMundoTest, CadaPedidoDelGrupoConSusCamposYSuTexto) {
    escena(true);
    ses->yo = velmora::Muestras::yo();
    // The new party has id 9 while the sample record carries id 7, so the two ids tell which party
    // is being shown.
    Valor nuevo = Valor::de({{"id", 9}, {"l", 3}, {"m", Valor::nueva_lista()}});
    responder("api/party.php", Valor::de({{"ok", true}, {"party", nuevo}}));
    m->gente_mundo().abrir();
    Gente* g = gente();
    ASSERT_TRUE(g);
    // One row per signal: the expected action, one further field with its value as posted text,
    // and the notice. An empty campo means that nothing beyond the action is checked.
    struct Caso {
        std::function<void()> hacer;
        const char* action;
        const char* campo;
        const char* valor;
        const char* texto;
    };
    // Values are compared in their posted form: the number 4 arrives as "4", and true and false
    // arrive as "1" and "0".
    const Caso casos[] = {
        {[&] { g->invitar_pedido.emitir("Seren"); }, "invite", "name", "Seren", "Invitación mandada a Seren"},
        {[&] { g->salir_grupo_pedido.emitir(); }, "leave", "", "", "Saliste del grupo"},
        {[&] { g->echar_pedido.emitir(4); }, "kick", "char", "4", "Lo sacaste del grupo"},
        {[&] { g->mando_pedido.emitir(3); }, "lead", "char", "3", "Ahora manda él"},
        {[&] { g->responder_grupo.emitir(true); }, "answer", "yes", "1", "Entraste al grupo"},
        {[&] { g->responder_grupo.emitir(false); }, "answer", "yes", "0", "Rechazaste la invitación"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.action);
        srv.limpiar_recibidas();
        // Puts party 7 back in the window before each action. Without this, the 9 left by the
        // first row would satisfy the check in all the later ones.
        g->yo = velmora::Muestras::yo();
        c.hacer();
        ASSERT_TRUE(quieto());
        const auto r = srv.recibidas("api/party.php");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].campo("action"), c.action);
        if (*c.campo) {
            EXPECT_EQ(r[0].campo(c.campo), c.valor);
        }
        EXPECT_EQ(g->aviso, c.texto);
        EXPECT_EQ(g->yo.dic("party").entero("id"), 9) << "the answer's party replaces the shown one";
        EXPECT_EQ(ses->yo.dic("party").entero("id"), 7) << "the record itself waits for the next snapshot";
    }
    // A refused answer shows the server's own error in place of the success text, so "Invitación
    // mandada a Nimue" must not appear.
    responder("api/party.php", Valor::de({{"ok", false}, {"error", "Ya tiene grupo"}}));
    g->invitar_pedido.emitir("Nimue");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(g->aviso, "Ya tiene grupo");
}

TEST_F(GenteMundoTest, LaRespuestaDelCartelSinVentanaVaAUnAviso) {
    escena(true);
    responder("api/party.php", Valor::de({{"ok", true}}));
    std::vector<std::string> avisos;
    // Connected before the request is made, so the list holds every notice the answer produces and
    // the final comparison also catches a duplicate.
    bus->aviso.conectar([&](const std::string& t, const std::string&) { avisos.push_back(t); });
    // Calls party() directly, with the fields to post and the text for a successful answer, the
    // way to answer an invitation while no window exists.
    m->gente_mundo().party(Valor::de({{"action", "answer"}, {"yes", 1}}), "Entraste al grupo");
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(gente()) << "no window is made for an answer";
    EXPECT_EQ(srv.recibidas("api/party.php").at(0).campo("yes"), "1");
    EXPECT_EQ(avisos, (std::vector<std::string>{"Entraste al grupo"}));
}

TEST_F(GenteMundoTest, LasAccionesDelClanYElEstadoQueSigue) {
    escena(true);
    int estados = 0;
    // Only "status" gets a whole clan back; every other action gets a bare ok, and it is that lack
    // of a clan which makes the window's glue ask for the status afterwards.
    srv.responder("api/clan.php", [&](const prueba::PeticionRecibida& p) {
        if (p.campo("action") == "status") {
            ++estados;
            Valor c = velmora::Muestras::clan();
            c["ok"] = true;
            return RespuestaPrueba::json(c);
        }
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    ASSERT_TRUE(m->rutas().menu("clan"));
    ASSERT_TRUE(quieto());
    Gente* g = gente();
    // Opening the clan tab costs exactly one status request.
    ASSERT_EQ(estados, 1);
    EXPECT_TRUE(g->en_clan());
    struct Caso {
        const char* accion;
        Valor dato;
        const char* action;
        std::vector<std::pair<const char*, const char*>> campos;
        const char* texto;
    };
    // The signal's word and the posted action differ for answers: apply_yes and apply_no both post
    // apply_answer and differ in yes, 1 or 0. The number goes in char for an application and in
    // clan for an invitation.
    const Caso casos[] = {
        {"leave", Valor(), "leave", {}, "Saliste del clan"},
        {"invite", Valor("Bran"), "invite", {{"name", "Bran"}}, "Invitación mandada a Bran"},
        {"apply_yes", Valor(9), "apply_answer", {{"char", "9"}, {"yes", "1"}}, "Listo"},
        {"apply_no", Valor(9), "apply_answer", {{"char", "9"}, {"yes", "0"}}, "Listo"},
        {"invite_yes", Valor(4), "invite_answer", {{"clan", "4"}, {"yes", "1"}}, "Listo"},
        {"invite_no", Valor(4), "invite_answer", {{"clan", "4"}, {"yes", "0"}}, "Listo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        srv.limpiar_recibidas();
        estados = 0;
        g->clan_pedido.emitir(c.accion, c.dato);
        ASSERT_TRUE(quieto());
        const auto r = srv.recibidas("api/clan.php");
        // The order matters as well as the count: the action is first and the status second, so
        // the window ends up with the state after the change.
        ASSERT_EQ(r.size(), 2u) << "an answer without the clan is followed by the status";
        EXPECT_EQ(r[0].campo("action"), c.action);
        for (const auto& [k, v] : c.campos) EXPECT_EQ(r[0].campo(k), v) << k;
        EXPECT_EQ(r[1].campo("action"), "status");
        EXPECT_EQ(g->aviso, c.texto);
    }
    srv.limpiar_recibidas();
    // A word the glue does not know posts nothing and starts no status request either.
    g->clan_pedido.emitir("otra_cosa", Valor());
    EXPECT_EQ(m->paneles().en_vuelo(), 0u);
}

// "Miembros y misiones" and "Buscar grupo" open their windows over the people
// window: drawn after it, and a press where both lie reaches the new one first.
TEST_F(GenteMundoTest, LaVentanaQueSeAbreDesdeLaGenteQuedaEncima) {
    escena(true);
    srv.responder("api/clan.php", [](const prueba::PeticionRecibida&) {
        Valor c = velmora::Muestras::clan();
        c["ok"] = true;
        return RespuestaPrueba::json(c);
    });
    ASSERT_TRUE(m->rutas().menu("clan"));
    ASSERT_TRUE(quieto());
    Gente* g = gente();
    ASSERT_TRUE(g && g->visible());
    // Visible layers are listed in drawing order, so a later position means on top. A layer that
    // is not in the list counts as a failure, not as being beneath.
    auto encima = [&](const char* nombre) {
        const auto capas = motor::SistemaCapas::global().capas_visibles();
        const auto a = std::find(capas.begin(), capas.end(), static_cast<motor::Capa*>(g));
        const auto b = std::find_if(capas.begin(), capas.end(), [&](motor::Capa* c) { return c->nombre() == nombre; });
        return a != capas.end() && b != capas.end() && b > a;
    };
    int a_la_gente = 0;
    // Never reset between rounds: a single press that leaks through to the people window fails the
    // check from then on.
    g->evento.conectar([&](motor::Evento&) { ++a_la_gente; });
    for (const char* accion : {"abrir_panel", "abrir_grupos"}) {
        SCOPED_TRACE(accion);
        g->clan_pedido.emitir(accion, Valor(1));
        const char* nombre = std::string(accion) == "abrir_panel" ? "clan_panel" : "grupos";
        ASSERT_TRUE(m->paneles().buscar(nombre) && m->paneles().buscar(nombre)->visible());
        EXPECT_TRUE(g->visible()) << "the people window stays open beneath";
        EXPECT_TRUE(encima(nombre));
        // Lays the layers out for a 1920 by 1080 screen, whose centre is the 960, 540 pressed
        // below, a point both windows cover.
        motor::SistemaCapas::global().preparar({1920, 1080});
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = 960, e.y = 540;
        arbol.enviar_evento(e);
        EXPECT_EQ(a_la_gente, 0) << "the window on top took the press";
        // Hidden before the next round, because a clan panel left open could take the second press
        // itself and hide a fault in how the groups window is stacked.
        m->paneles().buscar(nombre)->poner_visible(false);
    }
}

}  // namespace
