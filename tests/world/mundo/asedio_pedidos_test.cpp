// The siege panel's glue against the loopback game server on a siege map:
// "Mejoras" freezes the run until any hiding, the menu opens without
// freezing, a purchase reaches the running siege at once (and one without
// an upgrades record strips nothing), an "info" answered after a newer
// purchase is dropped, a double press sends once, "entrar"
// hides the panel, a refusal for distance walks to the captain, the end of
// a run shows the summary, and offline the panel shows the sample record.
#include "world/mundo/asedio_pedidos.h"

#include <atomic>
#include <memory>

#include "apoyo/esperar.h"
#include "escena_mundo.h"
#include "motor/base/evento.h"
#include "ui/hud/asedio_hud.h"
#include "ui/pantallas/asedio_panel.h"
#include "world/asedio/asedio.h"
#include "world/mundo/armado.h"
#include "world/mundo/asedio_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/salida_evento.h"

namespace prueba {
namespace {

using V = motor::Valor;

// Plays the panel, the HUD and the running siege against one scripted server. A test opens the
// panel, emits the signals its buttons would emit, waits for the network to go idle, and then
// compares three places: the panel's record, the run's state and the requests received. The
// handler reads compra and lejos anew at each request, so a test sets the next answer by assigning
// them while no request is out. Tests that need a live run start from en_pausa(); two others swap
// in their own handler afterwards to control the order of answers.
class AsedioPedidosPrueba : public EscenaMundo {
protected:
    V mapa_asedio() {
        V r = pasto(63, 63, "asedio_t");
        r.poner("fort", V::de({{"gates", V::lista_de({V::de({{"side", "n"}})})}}));
        return r;
    }
    // A server that plans a run (a pause of 30 s), answers "info" and
    // "comprar" with `compra` and "fin" with a plain end.
    void servidor() {
        srv.responder("api/asedio.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action");
            // The 30 s pause leaves room for the steps a test takes before the phase would change,
            // and the rules name "guardian", the hero that the purchases hire.
            if (a == "estado")
                return RespuestaPrueba::json(V::de(
                    {{"ok", true},
                     {"ola", 0},
                     {"reglas", V::de({{"sim", V::de({{"pausa_s", 30}})},
                                       {"heroes", V::de({{"guardian", V::nuevo_dic()}})}})},
                     {"siguiente", V::de({{"n", 1}, {"orden", V::lista_de({0})}})},
                     {"tipos", V::lista_de({V::de({{"n", "Lobo"}})})}}));
            if (a == "comprar") return RespuestaPrueba::json(compra);
            if (a == "entrar" && lejos) return RespuestaPrueba::fallo("err.npc_far", "Estás lejos");
            if (a == "fin") return RespuestaPrueba::json(V::de({{"ok", true}, {"record", 4}, {"escudos", 77}}));
            // Reached by "info" and by an "entrar" that isn't refused. It has no mejoras record,
            // so a panel filled from it shows 120 shields and no hires.
            return RespuestaPrueba::json(V::de({{"ok", true}, {"escudos", 120}, {"record", 3}}));
        });
    }
    // The server is set up first because loading the map asks for the plan. The checks are EXPECT
    // because an ASSERT returns without a value, which a function returning a pointer can't do;
    // that is why the wait tests a for null and callers assert on the result again.
    velmora::Asedio* en_pausa() {
        servidor();
        abrir_sin_mapa(true);
        m->armado().arrancar(mapa_asedio());
        velmora::Asedio* a = m->asedio_mundo().asedio();
        EXPECT_NE(a, nullptr);
        EXPECT_TRUE(hasta([&] { return a && a->s.fase == "pausa"; }));
        return a;
    }
    // Counts what reached the server, not what the panel emitted, which is how a dropped second
    // press can be told from a sent one.
    std::size_t pedidas(const std::string& accion) const {
        std::size_t n = 0;
        for (const auto& p : srv.recibidas("api/asedio.php")) n += p.campo("action") == accion;
        return n;
    }
    // Asked for again at each use instead of being kept: it can be null until something opens the
    // panel.
    velmora::AsedioPanel* panel() { return m->asedio_pedidos().panel(); }
    // An empty queue isn't enough, since a request leaves it while its answer is still pending;
    // all channels being free as well means nothing is out.
    bool listas() {
        return respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
    }
    // The default purchase answer changes neither shields nor upgrades; tests that look at those
    // assign their own.
    V compra = V::de({{"ok", true}});
    bool lejos = false;
};

TEST_F(AsedioPedidosPrueba, MejorasCongelaLaCorridaHastaQueElPanelSeEsconde) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    velmora::AsedioHud* hud = m->asedio_mundo().hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->visible());
    hud->mejoras.emitir();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->modo, "dentro");
    EXPECT_EQ(panel()->solapa, velmora::AsedioPanel::HEROES);
    EXPECT_TRUE(a->s.detenido);
    // The ten steps below add up to 1 s, which a running pause would lose.
    const double pausa = a->s.pausa;
    for (int i = 0; i < 10; ++i) arbol.paso(0.1);
    EXPECT_DOUBLE_EQ(a->s.pausa, pausa) << "nothing moves while the panel shows";
    ASSERT_TRUE(listas());
    // The status answer still arrives while the run is frozen: the freeze holds the siege, not the
    // network.
    EXPECT_EQ(panel()->datos.entero("escudos"), 120);
    panel()->cerrar_pedido.emitir();
    EXPECT_FALSE(panel()->visible());
    EXPECT_FALSE(a->s.detenido);
    // From the side menu on a siege map: inside, not frozen.
    m->paneles().abrir("asedio_panel", velmora::Paneles::Apertura{"asedio", "v_asedio", "", {}});
    EXPECT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->modo, "dentro");
    EXPECT_FALSE(a->s.detenido);
    ASSERT_TRUE(listas());
    // The npc given in the opening must travel with the panel's requests.
    EXPECT_EQ(srv.recibidas("api/asedio.php").back().campo("npc"), "v_asedio");
    // A new map without a siege hides the HUD.
    m->armado().arrancar(pasto(30, 30, "pradera"));
    // The pointer was taken before the map changed, so the HUD has to outlive the run it was
    // showing.
    EXPECT_FALSE(hud->visible());
}

TEST_F(AsedioPedidosPrueba, UnToqueDelHudBajoElPanelEsDelHud) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    // Opened from the menu, which leaves the run unfrozen, so the HUD's button can still act on
    // the pause.
    m->paneles().abrir("asedio_panel", velmora::Paneles::Apertura{"asedio", "v_asedio", "", {}});
    ASSERT_TRUE(panel()->visible());
    velmora::AsedioHud* hud = m->asedio_mundo().hud();
    // Drawn by hand so that the buttons have their places for a 1280 by 720 screen.
    hud->_dibujar_ahora({1280, 720});
    // Points into the HUD's own list, so it is used before anything draws the HUD again.
    const velmora::HitEntry* ya = nullptr;
    for (const auto& h : hud->botones())
        if (h.accion == "ya") ya = &h;
    ASSERT_NE(ya, nullptr);
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = true;
    e.x = ya->rect.centro().x, e.y = ya->rect.centro().y;
    // Sent through the tree and not straight to the HUD, because which of the two gets the touch
    // first is the thing under test.
    arbol.enviar_evento(e);
    EXPECT_TRUE(e.manejado);
    EXPECT_DOUBLE_EQ(a->s.pausa, 0) << "the HUD took the press before the panel";
    EXPECT_TRUE(panel()->visible());
}

TEST_F(AsedioPedidosPrueba, UnaCompraLlegaAlAsedioYSinMejorasNoLoDesarma) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    m->asedio_pedidos().abrir_mejoras();
    ASSERT_TRUE(listas());
    // Assigned after the opening's status has been answered. The single hero in the list matches
    // place 0 in the purchase below.
    compra = V::de({{"ok", true},
                    {"escudos", 50},
                    {"mejoras", V::de({{"heroes", V::lista_de({V::de({{"k", "guardian"}, {"lv", 2}})})}})}});
    panel()->pedido.emitir("comprar", V::de({{"que", "heroe"}, {"lugar", 0}, {"tipo", "guardian"}}));
    ASSERT_TRUE(listas());
    EXPECT_EQ(a->s.escudos, 50);
    ASSERT_EQ(a->heroes_estado().size(), 1u) << "the hire stands at once";
    const auto enviada = srv.recibidas("api/asedio.php").back();
    EXPECT_EQ(enviada.campo("que"), "heroe");
    // The number 0 is sent as a form field, so the server reads it back as text.
    EXPECT_EQ(enviada.campo("lugar"), "0");
    EXPECT_EQ(enviada.campo("tipo"), "guardian");
    // A missing mejoras record has to mean "unchanged". Read as an empty one, it would take the
    // hero count from 1 to 0 while the shields rightly drop from 50 to 40.
    compra = V::de({{"ok", true}, {"escudos", 40}});
    panel()->pedido.emitir("comprar", V::de({{"que", "subir"}, {"lugar", 0}}));
    ASSERT_TRUE(listas());
    EXPECT_EQ(a->s.escudos, 40);
    EXPECT_EQ(a->heroes_estado().size(), 1u) << "an answer without mejoras strips nothing";
    EXPECT_EQ(panel()->datos.dic("mejoras").lista("heroes").tam(), 1u);
}

TEST_F(AsedioPedidosPrueba, UnInfoQueLlegaDespuesDeLaCompraNoLaDeshace) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    m->asedio_pedidos().abrir_mejoras();
    ASSERT_TRUE(listas());
    // The server holds the next "info" until the purchase's answer is on screen.
    auto suelta = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared by value because the handler stays registered after the test body
    // returns, and atomic because the handler waits on it while the test goes on stepping the
    // scene.
    srv.responder("api/asedio.php", [suelta](const PeticionRecibida& p) {
        if (p.campo("action") == "info") {
            // The 5 s limit lets the handler finish even if an assertion ends the test before the
            // flag is set.
            esperar_hasta([&] { return suelta->load(); }, [] {}, 5.0);
            // Both values differ from the purchase's: applied late, this answer would show 999
            // shields instead of 40 and an empty hero list instead of one hero.
            return RespuestaPrueba::json(V::de({{"ok", true}, {"escudos", 999}, {"mejoras", V::nuevo_dic()}}));
        }
        return RespuestaPrueba::json(
            V::de({{"ok", true},
                   {"escudos", 40},
                   {"mejoras", V::de({{"heroes", V::lista_de({V::de({{"k", "guardian"}, {"lv", 1}})})}})}}));
    });
    const std::size_t antes = srv.cuantas();
    m->asedio_pedidos().pedido("info", V::nuevo_dic());
    // Waits until the info has reached the server, so it is certain to be the older of the two
    // requests when the purchase goes out.
    ASSERT_TRUE(respuestas([&] { return srv.cuantas() > antes; }));
    panel()->pedido.emitir("comprar", V::de({{"que", "heroe"}, {"lugar", 0}, {"tipo", "guardian"}}));
    // listas() can't be used here: the held info keeps a channel busy until the flag is set.
    ASSERT_TRUE(respuestas([&] { return panel()->datos.entero("escudos") == 40; }))
        << "the purchase goes out and is answered while the info is held";
    suelta->store(true);
    ASSERT_TRUE(listas()) << "the held info is answered too";
    EXPECT_EQ(panel()->datos.entero("escudos"), 40) << "the older info would undo the purchase on screen";
    EXPECT_EQ(panel()->datos.dic("mejoras").lista("heroes").tam(), 1u);
    EXPECT_EQ(a->heroes_estado().size(), 1u);
}

// A hire answered after the panel was closed and opened again: paid on the
// server, so the run fights with the hero and the panel shows it hired.
TEST_F(AsedioPedidosPrueba, UnaContratacionContestadaTrasCerrarYAbrirLlegaUnaVez) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    m->asedio_pedidos().abrir_mejoras();
    ASSERT_TRUE(listas());
    // The server's state: the hire pays 30 shields and stands the guardian.
    auto contratado = std::make_shared<std::atomic<bool>>(false);
    // Answers follow the state, not the action: before the hire any request gets 120 shields and
    // no heroes, after it 90 and the guardian. The flag is set before it is read, so the
    // purchase's own answer already includes the hire.
    srv.responder("api/asedio.php", [contratado](const PeticionRecibida& p) {
        if (p.campo("action") == "comprar") contratado->store(true);
        const bool si = contratado->load();
        V heroes = si ? V::lista_de({V::de({{"k", "guardian"}, {"lv", 1}})}) : V::nueva_lista();
        return RespuestaPrueba::json(
            V::de({{"ok", true}, {"escudos", si ? 90 : 120}, {"mejoras", V::de({{"heroes", heroes}})}}));
    });
    srv.retener(true);
    panel()->pedido.emitir("comprar", V::de({{"que", "heroe"}, {"lugar", 0}, {"tipo", "guardian"}}));
    // The purchase must be held before the panel closes, so that it is first in line when one
    // request is let go.
    ASSERT_TRUE(srv.esperar_retenidas(1));
    panel()->cerrar_pedido.emitir();
    arbol.paso(0.016);
    m->asedio_pedidos().abrir_mejoras();
    // The second held request is the status asked for by the reopening.
    ASSERT_TRUE(srv.esperar_retenidas(2));
    // The server makes the hire, then answers the reopening's status.
    srv.soltar(1);
    // Holds once the purchase has run on the server and its answer has been taken in, with the
    // status still out. Letting the status go earlier could hide whether the purchase's answer was
    // applied after the reopening.
    ASSERT_TRUE(hasta([&] { return srv.retenidas() == 1 && contratado->load() && m->paneles().en_vuelo() == 1; }));
    srv.retener(false);  // lets the held status go
    ASSERT_TRUE(listas());
    EXPECT_EQ(pedidas("comprar"), 1u);
    EXPECT_EQ(a->s.escudos, 90);
    EXPECT_EQ(a->heroes_estado().size(), 1u) << "the run fights with the hired hero";
    EXPECT_EQ(panel()->datos.dic("mejoras").lista("heroes").tam(), 1u) << "the panel does not offer the hire again";
    // The wait for an answer has to end even though the panel was closed and reopened in between;
    // otherwise it would go on as if the purchase were still out.
    EXPECT_FALSE(panel()->esperando());
}

TEST_F(AsedioPedidosPrueba, DosToquesUnaCompra) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    m->asedio_pedidos().abrir_mejoras();
    ASSERT_TRUE(listas());
    const V d = V::de({{"que", "castillo"}, {"tipo", "muro"}});
    panel()->pedido.emitir("comprar", d);
    // No step is taken between the two signals, so the second one comes while the first has no
    // answer yet.
    panel()->pedido.emitir("comprar", d);
    ASSERT_TRUE(listas());
    EXPECT_EQ(pedidas("comprar"), 1u);
}

TEST_F(AsedioPedidosPrueba, EntrarEscondeElPanelOCaminaHastaElCapitan) {
    servidor();
    abrir_en_linea();
    m->asedio_pedidos().abrir("7");
    ASSERT_TRUE(listas());
    // Opened by an npc and away from a siege map, the panel is in "capitan" mode, not the "dentro"
    // seen during a run.
    EXPECT_EQ(panel()->modo, "capitan");
    panel()->pedido.emitir("entrar", V::nuevo_dic());
    ASSERT_TRUE(listas());
    EXPECT_FALSE(panel()->visible());
    EXPECT_EQ(srv.recibidas("api/asedio.php").back().campo("npc"), "7");
    lejos = true;
    // Opened again because the accepted "entrar" hid it.
    m->asedio_pedidos().abrir("7");
    ASSERT_TRUE(listas());
    panel()->pedido.emitir("entrar", V::nuevo_dic());
    ASSERT_TRUE(listas());
    EXPECT_FALSE(panel()->visible()) << "too far: the walk to the captain";
    // Both outcomes hide the panel; here the empty notice shows that a refusal for distance is
    // handled as a walk and not as an error text.
    EXPECT_TRUE(panel()->aviso.empty());
}

TEST_F(AsedioPedidosPrueba, SalirTerminaLaCorridaYMuestraElResumen) {
    velmora::Asedio* a = en_pausa();
    ASSERT_NE(a, nullptr);
    // The callback is checked for being set before it is called, since calling an empty
    // std::function throws.
    ASSERT_TRUE(m->salida_evento().asedio_activo && m->salida_evento().asedio_activo());
    m->salida_evento().asedio_salir();
    ASSERT_TRUE(listas());
    EXPECT_EQ(a->s.fase, "fin");
    EXPECT_EQ(srv.recibidas("api/asedio.php").back().campo("motivo"), "salir");
    // This test never opens the panel itself, so panel() may still be null while waiting for the
    // end of the run to bring it up.
    ASSERT_TRUE(hasta([&] { return panel() && panel()->visible(); }));
    EXPECT_EQ(panel()->modo, "resumen");
    // The 77 is the "escudos" of the "fin" answer, carried into the summary under another key.
    EXPECT_EQ(panel()->resumen.entero("escudos_total"), 77);
    EXPECT_FALSE(m->salida_evento().asedio_activo());
}

TEST_F(AsedioPedidosPrueba, SinServidorLaMuestra) {
    abrir_sin_mapa(false);
    // The "2" in the opening selects the tab, which is DEFENSAS.
    m->paneles().abrir("asedio_panel", velmora::Paneles::Apertura{"asedio", "v_asedio", "2", {}});
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->solapa, velmora::AsedioPanel::DEFENSAS);
    // No server answers here, so the 245 shields and the three ranking rows come from the sample
    // record.
    EXPECT_EQ(panel()->datos.entero("escudos"), 245);
    EXPECT_EQ(panel()->datos.lista("ranking").tam(), 3u);
    // Even a purchase made on the sample must stay on the client.
    panel()->pedido.emitir("comprar", V::de({{"que", "castillo"}, {"tipo", "muro"}}));
    EXPECT_EQ(srv.cuantas("api/asedio.php"), 0u);
}

}  // namespace
}  // namespace prueba
