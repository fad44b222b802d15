// Map travel against the loopback game server, driving the game's Portal:
// the walk to the guardian and the panel opened on arrival with the
// destination marked, the toggle, a map without a guardian, a destination
// given while the panel is not shown yet (marked within 3 s, else dropped)
// and the trip's request, success and refusal.
#include "world/mundo/viaje_mundo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "escena_mundo.h"
#include "ui/pantallas/portal.h"
#include "world/mundo/armado.h"
#include "world/mundo/habla.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

class ViajeTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=5x5"});
        Valor mapa = pasto(40, 40, "derivud");
        mapa["npcs"] =
            Valor::lista_de({Valor::de({{"id", "uno"}, {"role", "warp"}, {"type", "warp"}, {"x", 30}, {"y", 30}}),
                             Valor::de({{"id", "guardia"}, {"role", "warp"}, {"type", "warp"}, {"x", 5}, {"y", 20}})});
        m->armado().arrancar(mapa);
        srv.responder("api/warp.php", [this](const PeticionRecibida& p) {
            viajes.push_back(p.campo("map") + (p.tiene_campo("action") ? "+action" : ""));
            if (rechazar) return RespuestaPrueba::fallo("err.warp_level", "Te falta nivel");
            return RespuestaPrueba::json(Valor::de({{"ok", true}}));
        });
    }
    velmora::ViajeMundo& v() { return m->viaje_mundo(); }
    velmora::Portal* portal() { return dynamic_cast<velmora::Portal*>(m->paneles().buscar("portal")); }
    void pasar(double s) {
        for (double t = 0.0; t < s - 1e-9; t += 0.1) arbol.paso(0.1);
    }
    // The panel shows the sample maps (10), `mapa` marked and `texto` on its notice line.
    static void mostrando(velmora::Portal* p, const std::string& mapa, const std::string& texto) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->visible());
        EXPECT_EQ(p->listados().tam(), 10u);
        EXPECT_EQ(p->marcado(), mapa);
        EXPECT_EQ(p->aviso(), texto);
    }
    bool rechazar = false;
    std::vector<std::string> viajes;
};

}  // namespace

TEST_F(ViajeTest, TheMenuWalksToTheLastGuardianAndTheTalkOpensThePanelOnTheDestination) {
    v().ir_al_portal("escarcha", "Hay que viajar");
    EXPECT_EQ(m->s.npc_destino, "guardia") << "the last warp NPC of the map";
    EXPECT_EQ(v().marcar_mapa(), "escarcha");
    EXPECT_EQ(portal(), nullptr) << "nothing opens before the talk";
    m->habla().hablar(m->habla().destino());
    mostrando(portal(), "escarcha", "Hay que viajar");
    EXPECT_EQ(v().panel(), portal());
    EXPECT_EQ(v().marcar_mapa(), "") << "applied once";
    // The menu entry again while the panel is up only closes it.
    m->rutas().menu("portal");
    EXPECT_FALSE(portal()->visible());
    EXPECT_EQ(m->s.npc_destino, "") << "the talk cleared the target and nothing walked again";
}

TEST_F(ViajeTest, WithoutAGuardianThePanelOpensAtOnceOnTheDestination) {
    m->s.mapa["npcs"] = Valor::nueva_lista();
    v().ir_al_portal("derivud", "Está lista");
    mostrando(portal(), "derivud", "Está lista");
    EXPECT_TRUE(m->s.npc_destino.empty());
}

TEST_F(ViajeTest, ADestinationIsMarkedOnceThePanelShowsWithinThreeSecondsElseDropped) {
    m->s.mapa["npcs"] = Valor::nueva_lista();
    v().abrir_portal();
    velmora::Portal* p = portal();
    ASSERT_TRUE(p);
    p->poner_visible(false);  // made, not shown yet (the catalogue is still downloading)
    v().marcar_portal("escarcha", "Viajá", velmora::ViajeMundo::INTENTOS);
    pasar(1.0);
    EXPECT_EQ(p->marcado(), "");
    p->poner_visible(true);
    pasar(0.4);
    EXPECT_EQ(p->marcado(), "escarcha");
    EXPECT_EQ(p->aviso(), "Viajá");
    velmora::Paneles::esconder(p);
    p->mostrar(Valor::nueva_lista(), Valor::nuevo_dic());  // clears the mark and the notice
    p->poner_visible(false);
    v().marcar_portal("volcan", "Viajá", velmora::ViajeMundo::INTENTOS);
    pasar(3.2);
    p->poner_visible(true);
    pasar(1.0);
    EXPECT_EQ(p->marcado(), "") << "after ten tries it is dropped";
    EXPECT_EQ(p->aviso(), "");
}

TEST_F(ViajeTest, ATripPostsTheMapAloneAndClosesThePanelOrKeepsItWithTheRefusal) {
    m->s.mapa["npcs"] = Valor::nueva_lista();
    v().abrir_portal();
    velmora::Portal* p = portal();
    ASSERT_TRUE(p && p->visible());
    rechazar = true;
    p->viajar_pedido.emitir("escarcha");
    EXPECT_EQ(p->aviso(), "Abriendo el portal…") << "the text goes first";
    ASSERT_TRUE(hasta([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->aviso(), "Te falta nivel");
    rechazar = false;
    p->viajar_pedido.emitir("escarcha");
    ASSERT_TRUE(hasta([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(viajes, (std::vector<std::string>{"escarcha", "escarcha"}));
}

TEST_F(ViajeTest, OfflineThePanelOpensWithTheSampleMapsAndATripSendsNothing) {
    m->s.con_servidor = false;
    v().ir_al_portal("derivud", "x");
    velmora::Portal* p = portal();
    ASSERT_TRUE(p && p->visible()) << "offline the guardian is not walked to";
    p->viajar_pedido.emitir("escarcha");
    EXPECT_EQ(p->aviso(), "Sin servidor no se puede viajar");
    EXPECT_TRUE(viajes.empty());
}
