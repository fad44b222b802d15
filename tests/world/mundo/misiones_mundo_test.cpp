// The quests window's glue against the loopback game server: the opening's
// "list", accept / turnin with the panel's NPC (even empty), abandon without
// it, a fresh "list" after each, the tracker fed from `active`, the trial
// loan's hours, a second tap while an action is out, a list of an earlier
// opening, and the offline sample list.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/hud/cartel.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/bolsa.h"
#include "ui/pantallas/misiones.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::Misiones;
using velmora::MisionesMundo;

namespace {

// Tests emit the panel's signals as its buttons would. The glue sends the action, applies the
// answer and asks for the list again. The fake server counts the lists it answers and names their
// only quest after the NPC in the request, so a test can tell which opening a list belongs to.
class MisionesEnLinea : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_en_linea(40, 40);
        m->s.misiones_t = 1e9;  // the tracker's own poll stays out of the way
        // Drops what opening the world requested, so the recorded actions start with the test's
        // own.
        srv.limpiar_recibidas();
        srv.responder("api/quests.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action");
            if (a == "list") {
                // Counted when the server answers, before the client has applied anything. Tests
                // that read the panel afterwards therefore also wait for quieto().
                listas++;
                return RespuestaPrueba::json(Valor::de({{"ok", true}, {"quests", lista_de(p.campo("npc"))}}));
            }
            // Sits after the list branch, so a refusal hits accept, abandon and turnin while lists
            // go on working.
            if (rechazar) return RespuestaPrueba::fallo("err.quest_max", "Ya tenés muchas");
            // The answer to an action always has q1 as the one active quest, whichever quest was
            // sent.
            Valor d = Valor::de({{"ok", true}, {"active", Valor::lista_de({Valor::de({{"id", "q1"}, {"state", 1}})})}});
            if (a == "turnin" && !prueba.es_nulo()) d["prueba"] = prueba;
            return RespuestaPrueba::json(d);
        });
    }
    static Valor lista_de(const std::string& npc) {
        return Valor::lista_de({Valor::de({{"id", "de_" + npc}, {"state", 0}})});
    }
    MisionesMundo& mm() { return m->misiones_mundo(); }
    std::vector<std::string> acciones() const {
        std::vector<std::string> r;
        // Writes each request as action@npc:quest. "list@" means the NPC field was sent empty, and
        // "abandon:q1" that it was not sent at all.
        for (const auto& p : srv.recibidas("api/quests.php"))
            r.push_back(p.campo("action") + (p.tiene_campo("npc") ? "@" + p.campo("npc") : "") +
                        (p.tiene_campo("quest") ? ":" + p.campo("quest") : ""));
        return r;
    }
    bool quieto() {
        // With nothing queued and every channel free, the answers are back. A false result means
        // the wait ran out.
        return hasta([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
    }

    int listas = 0;
    bool rechazar = false;
    // Null until a test sets it; from then on every turnin answer carries it as the trial loan.
    Valor prueba;
};

TEST_F(MisionesEnLinea, CadaAccionLlevaSuNpcYDespuesLaLista) {
    mm().abrir("");
    ASSERT_TRUE(hasta([&] { return listas == 1 && !mm().panel()->cargando(); }));
    Misiones* p = mm().panel();
    // The opening had an empty NPC name, so the id is the bare prefix.
    EXPECT_EQ(p->lista.en(0).texto("id"), "de_");
    p->aceptar_pedido.emitir("q1");
    ASSERT_TRUE(hasta([&] { return listas == 2; }));
    // The list has been answered at the server by now, but the notice and the tracker are read
    // from the client, which needs its answers in.
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso, "Misión aceptada");
    EXPECT_EQ(m->superpuesto().cartel()->misiones_en_curso().tam(), 1u) << "the answer's active feeds the tracker";
    p->dejar_pedido.emitir("q1");
    ASSERT_TRUE(hasta([&] { return listas == 3; }));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso, "La dejaste");
    p->entregar_pedido.emitir("q1");
    ASSERT_TRUE(hasta([&] { return listas == 4; }));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso, "¡Entregada!");
    // The NPC goes even empty; a drop goes without it.
    EXPECT_EQ(acciones(),
              (std::vector<std::string>{"list@", "accept@:q1", "list@", "abandon:q1", "list@", "turnin@:q1", "list@"}));
}

TEST_F(MisionesEnLinea, UnSegundoToqueNoSaleMientrasLaPrimeraEspera) {
    mm().abrir("capitana");
    ASSERT_TRUE(hasta([&] { return listas == 1; }));
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    srv.retener(true);
    Misiones* p = mm().panel();
    p->entregar_pedido.emitir("q1");
    p->entregar_pedido.emitir("q1");
    // A different action on a different quest is blocked too: one action out locks all of them.
    p->aceptar_pedido.emitir("q2");
    ASSERT_TRUE(srv.esperar_retenidas(1));
    EXPECT_TRUE(mm().accion_fuera());
    srv.retener(false);  // lets every held one go
    ASSERT_TRUE(hasta([&] { return listas == 2; }));
    ASSERT_TRUE(quieto());
    // The two extra taps are dropped, not queued, so nothing more goes out once the first is
    // answered.
    EXPECT_EQ(acciones(), (std::vector<std::string>{"turnin@capitana:q1", "list@capitana"}));
    EXPECT_EQ(p->aviso, "¡Entregada!");
    // A refusal frees the buttons again and says why; the list stays.
    rechazar = true;
    p->aceptar_pedido.emitir("q2");
    // A refusal has to clear the flag as a success does, or no further action could be sent from
    // the panel.
    ASSERT_TRUE(hasta([&] { return !mm().accion_fuera(); }));
    // The panel shows the readable message, not the error key that comes with it.
    EXPECT_EQ(p->aviso, "Ya tenés muchas");
    EXPECT_EQ(p->lista.en(0).texto("id"), "de_capitana");
}

TEST_F(MisionesEnLinea, LaListaDeUnaAperturaAnteriorNoSePone) {
    srv.retener(true);
    mm().abrir("capitana_a");
    ASSERT_TRUE(srv.esperar_retenidas(1));
    mm().abrir("capitana_b");  // its list goes once the first is back
    srv.retener(false);        // lets every held one go
    // Both lists do get answered. The point is that the first one, for capitana_a, is not put into
    // a panel that now belongs to capitana_b.
    ASSERT_TRUE(hasta([&] { return listas == 2; }));
    ASSERT_TRUE(quieto());
    ASSERT_EQ(mm().panel()->lista.tam(), 1u);
    EXPECT_EQ(mm().panel()->lista.en(0).texto("id"), "de_capitana_b");
    EXPECT_EQ(mm().panel()->npc, "capitana_b");
}

TEST_F(MisionesEnLinea, LaEntregaConPruebaMuestraSusHoras) {
    prueba = Valor::de({{"seg", 172800}, {"items", Valor::lista_de({"Alas del demonio +15"})}});
    mm().abrir("capitana");
    ASSERT_TRUE(hasta([&] { return listas == 1; }));
    std::vector<std::string> entregadas;
    // Runs when the hand-in is accepted and receives the quest's id. It must have run once by the
    // time the second list is asked for.
    mm().entregada = [&](const std::string& id) { entregadas.push_back(id); };
    mm().panel()->entregar_pedido.emitir("q1");
    ASSERT_TRUE(hasta([&] { return listas == 2; }));
    EXPECT_EQ(entregadas, (std::vector<std::string>{"q1"}));
    EXPECT_TRUE(m->paneles().preguntando()) << "the loan's card is up";
}

TEST(MisionesPrueba, HorasDelPrestamo) {
    // Seconds become whole hours, rounded down: 172800 / 3600 = 48, while 7199 is one second short
    // of two hours and gives 1. Without "seg" the loan counts as 24 hours.
    const std::pair<const char*, int> casos[] = {
        {R"({"seg":172800})", 48}, {R"({})", 24}, {R"({"seg":7199})", 1}, {R"({"seg":86400})", 24}};
    for (const auto& [json, h] : casos) EXPECT_EQ(MisionesMundo::horas_prueba(Valor::desde_json(json)), h) << json;
    const auto r = MisionesMundo::renglones_prueba(Valor::desde_json(R"({"seg":3600,"items":["Casco","Alas"]})"));
    // Guards the indexing below. The lines are one per lent item, then a blank one, then the
    // explanation: with two items the blank is at 2 and the text at 3.
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], "Casco");
    EXPECT_EQ(r[2], "");
    EXPECT_EQ(r[3], "Es A MODO DE PRUEBA: desaparece a las 1 horas. Arriba a la izquierda ves cuánto le queda,");
}

// The window's rows and the overlay's tracker name the maps as the map table does.
TEST_F(MisionesEnLinea, LosMapasSeLlamanComoEnLaTabla) {
    // The place carries only the map's code, so the readable "Carmesí" has to come from the map
    // table.
    const Valor caza = Valor::de({{"id", "q_caza"},
                                  {"type", "kill"},
                                  {"state", 1},
                                  {"p", 2},
                                  {"n", 10},
                                  {"where", Valor::de({{"map", "carmesi"}, {"lejos", 5}, {"dir", "dir.n"}})}});
    // The first map has no name of its own and needs the table, while the second brings one in
    // "n". The percentages also differ on purpose: 12.5 is written "12,5 %" and 3 without
    // decimals.
    const Valor reliquia =
        Valor::de({{"id", "q_rel"},
                   {"type", "reliquia"},
                   {"state", 1},
                   {"caen", Valor::lista_de({Valor::de({{"map", "vacio"}, {"pct", 12.5}}),
                                             Valor::de({{"map", "cueva_honda"}, {"n", "Cueva Honda"}, {"pct", 3}})})}});
    const Valor quests = Valor::lista_de({caza, reliquia});
    // Takes the place of the fixture's responder, so listas no longer counts here and the test
    // waits with quieto() alone. This list answer also carries "active", which is what fills the
    // tracker.
    srv.responder("api/quests.php", [quests](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"quests", quests}, {"active", quests}}));
    });
    mm().abrir("capitana");
    ASSERT_TRUE(quieto());
    Misiones* p = mm().panel();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->lista.tam(), 2u);
    p->usar_grabador();
    // The rows are drawn on a layer with its own canvas, so it needs its own recorder and its own
    // draw call.
    p->capa_filas().usar_grabador();
    p->_dibujar_ahora({1920, 1080});
    p->capa_filas()._dibujar_ahora({1920, 1080});
    const std::string filas = prueba::textos_de(static_cast<const motor::LienzoGrabador&>(p->capa_filas().lienzo()));
    const char* lineas[] = {"Cerca de la ciudad de Carmesí",
                            "Cae de cualquier monstruo en: El Vacío 12,5 % · Cueva Honda 3 % (los jefes, 5 veces más)"};
    // In the window only fragments are looked for; the tracker further down has to give both full
    // lines.
    for (const char* l : {"Cerca de la ciudad de Carmesí", "El Vacío 12,5 %"})
        EXPECT_NE(filas.find(l), std::string::npos) << l << " in " << filas;

    velmora::Cartel* c = m->superpuesto().cartel();
    // donde_mision is a callable that the world sets, so it is checked before it is called.
    ASSERT_TRUE(c && c->donde_mision);
    ASSERT_EQ(c->misiones_en_curso().tam(), 2u) << "the tracker follows `active`";
    EXPECT_EQ(c->donde_mision(c->misiones_en_curso().en(0)), lineas[0]);
    EXPECT_EQ(c->donde_mision(c->misiones_en_curso().en(1)), lineas[1]);
}

// A hand-in answered after the window was closed and opened again: the
// tracker, the practice chain's next step, the trial card and the bag all
// take it, once, and nothing is sent twice.
TEST_F(MisionesEnLinea, UnaEntregaContestadaTrasCerrarYAbrirLlegaUnaVez) {
    const Valor bolsa = Valor::lista_de({Valor::de({{"id", 70}, {"slot", 0}, {"loc", "inv"}, {"code", "wg_15"}})});
    // Every action now reports p_sapos as active, and the hand-in also brings the loan and the new
    // bag. One answer thus has four places to reach.
    srv.responder("api/quests.php", [this, bolsa](const PeticionRecibida& p) {
        const std::string a = p.campo("action");
        if (a == "list") {
            listas++;
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"quests", lista_de(p.campo("npc"))}}));
        }
        Valor d =
            Valor::de({{"ok", true}, {"active", Valor::lista_de({Valor::de({{"id", "p_sapos"}, {"state", 1}})})}});
        if (a == "turnin") {
            d["prueba"] = Valor::de({{"seg", 86400}, {"items", Valor::lista_de({"Alas +15"})}});
            d["items"] = bolsa;
        }
        return RespuestaPrueba::json(d);
    });
    // The inventory request answers with an empty bag, so an item seen at the end can only come
    // from the hand-in's answer.
    srv.responder("api/inventory.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"items", Valor::nueva_lista()}, {"zen", 5}}));
    });
    velmora::Bolsa& b = m->bolsa_mundo().crear_bolsa();
    mm().abrir("capitana");
    ASSERT_TRUE(hasta([&] { return listas == 1; }));
    ASSERT_TRUE(quieto());
    m->bolsa_mundo().abrir_bolsa_ya();
    // The bag's own load has to be finished first. Its empty answer, arriving after the hand-in,
    // could otherwise wipe the new item.
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    Misiones* p = mm().panel();
    srv.retener(true);
    p->entregar_pedido.emitir("p_aranitas");
    // The hand-in is now at the server without an answer, and the window is closed and reopened
    // around it.
    ASSERT_TRUE(srv.esperar_retenidas(1));
    p->cerrar_pedido.emitir();
    // One frame passes so that the closing is processed before the window opens again.
    arbol.paso(0.016);
    mm().abrir("capitana");
    srv.retener(false);  // lets every held one go
    // A lower bound: the first opening, the second one and at least one refresh after an action.
    // The exact number of lists is not part of the check.
    ASSERT_TRUE(hasta([&] { return listas >= 3; }));
    ASSERT_TRUE(quieto());
    const std::vector<std::string> hechas = acciones();
    EXPECT_EQ(std::count(hechas.begin(), hechas.end(), "turnin@capitana:p_aranitas"), 1);
    // No tap asked for p_sapos. The glue accepts it by itself once p_aranitas is handed in, and
    // reopening the window must not make it do so twice.
    EXPECT_EQ(std::count(hechas.begin(), hechas.end(), "accept@capitana:p_sapos"), 1) << "the chain's next step, once";
    const Valor en_curso = m->superpuesto().cartel()->misiones_en_curso();
    ASSERT_EQ(en_curso.tam(), 1u) << "the tracker took the answer";
    EXPECT_EQ(en_curso.en(0).texto("id"), "p_sapos");
    velmora::Confirmar& c = m->paneles().confirmar();
    int tarjetas = 0;
    // Answering one card may bring up the next, so up to four are answered and only those with the
    // loan's title are counted. The 24 in the title is 86400 / 3600.
    for (int i = 0; i < 4 && m->paneles().preguntando(); ++i) {
        tarjetas += c.titulo == "Prueba de 24 horas";
        c.respuesta.emitir(true);
    }
    EXPECT_EQ(tarjetas, 1) << "the loan's card, once";
    ASSERT_NE(m->actores().combate(), nullptr);
    // The combat side keeps an inventory of its own and must receive the same single item as the
    // bag window.
    EXPECT_EQ(m->actores().combate()->inventario.tam(), 1u);
    ASSERT_EQ(b.objetos().size(), 1u) << "the bag shows the bag after the hand-in";
    EXPECT_EQ(b.objetos()[0].code, "wg_15");
}

class MisionesSinServidor : public prueba::EscenaMundo {};

TEST_F(MisionesSinServidor, LaListaDeMuestraYLasAccionesNoSalen) {
    abrir_sin_mapa(false);
    // Opens through the panel registry by name, so the registered opener is tested along with the
    // window.
    ASSERT_TRUE(m->paneles().abrir("misiones", "misiones"));
    Misiones* p = m->misiones_mundo().panel();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->visible());
    ASSERT_EQ(p->lista.tam(), 4u);
    // The finished hunt first, the gathering quest blocked by level last.
    EXPECT_TRUE(Misiones::lista_para_entregar(p->lista.en(0)));
    EXPECT_EQ(p->lista.en(3).texto("type"), "gather");
    EXPECT_EQ(Misiones::_traba(p->lista.en(3)), "Pide nivel 24");
    EXPECT_TRUE(p->mapa_actual.empty());
    // Without a server the tap still gets a reply: a notice in the panel, with no request sent.
    p->aceptar_pedido.emitir("m_aranas");
    EXPECT_EQ(p->aviso, "Sin servidor no hay misiones");
    EXPECT_EQ(srv.cuantas("api/quests.php"), 0u);
}

}  // namespace
