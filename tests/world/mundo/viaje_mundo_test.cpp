// Map travel against the loopback game server, with a stand-in travel
// panel: the walk to the guardian and the panel opened on arrival with the
// destination marked, the toggle, a map without a guardian, a destination
// given while the panel is not shown yet (marked within 3 s, else dropped)
// and the trip's request, success and refusal.
#include "world/mundo/viaje_mundo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "escena_mundo.h"
#include "motor/base/nodo.h"
#include "motor/base/senal.h"
#include "world/mundo/armado.h"
#include "world/mundo/habla.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

// The travel panel as the part sees it, recording what it was told.
struct PortalFalso : motor::Nodo {
    motor::Senal<> cerrar_pedido;
    std::vector<std::string> hechos;
};

class ViajeTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=5x5"});
        Valor mapa = pasto(40, 40, "derivud");
        mapa["npcs"] = Valor::lista_de({Valor::de({{"id", "uno"}, {"type", "warp"}, {"x", 30}, {"y", 30}}),
                                        Valor::de({{"id", "guardia"}, {"type", "warp"}, {"x", 5}, {"y", 20}})});
        m->armado().arrancar(mapa);
        v().hacer_portal = [this](velmora::ViajeMundo&) {
            auto p = std::make_unique<PortalFalso>();
            motor::Senal<>& cerrar = p->cerrar_pedido;
            portal = m->paneles().propia(std::move(p), "portal", cerrar);
            velmora::ViajeMundo::Ventana w;
            w.nodo = portal;
            w.mostrar = [this](const Valor& mapas, const Valor&) {
                portal->hechos.push_back("mostrar:" + std::to_string(mapas.tam()));
                if (muestra) portal->poner_visible(true);
            };
            w.decir = [this](const std::string& t) { portal->hechos.push_back("decir:" + t); };
            w.marcar = [this](const std::string& id) { portal->hechos.push_back("marcar:" + id); };
            return w;
        };
        srv.responder("api/warp.php", [this](const PeticionRecibida& p) {
            viajes.push_back(p.campo("map") + (p.tiene_campo("action") ? "+action" : ""));
            if (rechazar) return RespuestaPrueba::fallo("err.warp_level", "Te falta nivel");
            return RespuestaPrueba::json(Valor::de({{"ok", true}}));
        });
    }
    velmora::ViajeMundo& v() { return m->viaje_mundo(); }
    void pasar(double s) {
        for (double t = 0.0; t < s - 1e-9; t += 0.1) arbol.paso(0.1);
    }
    PortalFalso* portal = nullptr;
    bool muestra = true, rechazar = false;
    std::vector<std::string> viajes;
};

}  // namespace

TEST_F(ViajeTest, TheMenuWalksToTheLastGuardianAndTheTalkOpensThePanelOnTheDestination) {
    v().ir_al_portal("escarcha", "Hay que viajar");
    EXPECT_EQ(m->s.npc_destino, "guardia") << "the last warp NPC of the map";
    EXPECT_EQ(v().marcar_mapa(), "escarcha");
    EXPECT_EQ(portal, nullptr) << "nothing opens before the talk";
    m->habla().hablar(m->habla().destino());
    ASSERT_TRUE(portal);
    EXPECT_TRUE(portal->visible());
    EXPECT_EQ(portal->hechos, (std::vector<std::string>{"mostrar:10", "marcar:escarcha", "decir:Hay que viajar"}));
    EXPECT_EQ(v().marcar_mapa(), "") << "applied once";
    // The menu entry again while the panel is up only closes it.
    m->rutas().menu("portal");
    EXPECT_FALSE(portal->visible());
    EXPECT_EQ(m->s.npc_destino, "") << "the talk cleared the target and nothing walked again";
}

TEST_F(ViajeTest, WithoutAGuardianThePanelOpensAtOnceOnTheDestination) {
    m->s.mapa["npcs"] = Valor::nueva_lista();
    v().ir_al_portal("derivud", "Está lista");
    ASSERT_TRUE(portal);
    EXPECT_TRUE(portal->visible());
    EXPECT_EQ(portal->hechos, (std::vector<std::string>{"mostrar:10", "marcar:derivud", "decir:Está lista"}));
    EXPECT_TRUE(m->s.npc_destino.empty());
}

TEST_F(ViajeTest, ADestinationIsMarkedOnceThePanelShowsWithinThreeSecondsElseDropped) {
    muestra = false;  // the catalogue is still downloading
    v().abrir_portal_hacia("escarcha", "Viajá");
    ASSERT_TRUE(portal);
    pasar(1.0);
    portal->poner_visible(true);
    pasar(0.4);
    EXPECT_EQ(portal->hechos, (std::vector<std::string>{"mostrar:10", "marcar:escarcha", "decir:Viajá"}));
    velmora::Paneles::esconder(portal);
    portal->hechos.clear();
    v().abrir_portal_hacia("volcan", "Viajá");
    pasar(3.2);
    portal->poner_visible(true);
    pasar(1.0);
    EXPECT_EQ(portal->hechos, (std::vector<std::string>{"mostrar:10"})) << "after ten tries it is dropped";
}

TEST_F(ViajeTest, ATripPostsTheMapAloneAndClosesThePanelOrKeepsItWithTheRefusal) {
    m->s.mapa["npcs"] = Valor::nueva_lista();
    v().abrir_portal();
    ASSERT_TRUE(portal && portal->visible());
    rechazar = true;
    v().viajar("escarcha");
    ASSERT_TRUE(hasta([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_TRUE(portal->visible());
    EXPECT_EQ(portal->hechos.back(), "decir:Te falta nivel");
    EXPECT_EQ(portal->hechos[portal->hechos.size() - 2], "decir:Abriendo el portal…");
    rechazar = false;
    v().viajar("escarcha");
    ASSERT_TRUE(hasta([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_FALSE(portal->visible());
    EXPECT_EQ(viajes, (std::vector<std::string>{"escarcha", "escarcha"}));
}

TEST_F(ViajeTest, OfflineThePanelOpensWithTheSampleMapsAndATripSendsNothing) {
    m->s.con_servidor = false;
    v().ir_al_portal("derivud", "x");
    ASSERT_TRUE(portal && portal->visible()) << "offline the guardian is not walked to";
    v().viajar("escarcha");
    EXPECT_EQ(portal->hechos.back(), "decir:Sin servidor no se puede viajar");
    EXPECT_TRUE(viajes.empty());
}
