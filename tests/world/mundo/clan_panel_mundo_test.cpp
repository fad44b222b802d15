// The clan window's glue against the loopback game server: the status
// asked at opening, the next snapshot asked after a donation, one donation
// while the first is held, a failure by its code, and the texts.
#include "world/mundo/clan_panel_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/pantallas/clan_panel.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;

class ClanPanelMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/clan.php", [this](const prueba::PeticionRecibida& p) {
            // The failure brings a code without any text, so the panel has nothing but the code to
            // show.
            if (p.campo("action") == "rank") return RespuestaPrueba::fallo("err.clan_raro", "");
            if (p.campo("action") == "apply") return RespuestaPrueba::json(Valor::de({{"ok", true}}));
            Valor c = velmora::Muestras::clan();
            c["ok"] = true;
            return RespuestaPrueba::json(c);
        });
        abrir_en_linea();
        // Drops what entering the game asked, so that at(0) in the tests is the panel's own first
        // request.
        srv.limpiar_recibidas();
    }
    velmora::ClanPanel* panel() { return m->gente_mundo().clan_panel().panel(); }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
};

TEST_F(ClanPanelMundoTest, AbrirPideElEstadoYDonarPideLaFoto) {
    ASSERT_TRUE(m->rutas().menu("clan_panel"));
    ASSERT_TRUE(quieto());
    velmora::ClanPanel* c = panel();
    ASSERT_TRUE(c && c->visible());
    EXPECT_EQ(srv.recibidas("api/clan.php").at(0).campo("action"), "status");
    EXPECT_TRUE(c->en_clan());

    // Holding the answers keeps the first donation unfinished while the second is emitted, which
    // is the case where a double tap would donate twice.
    srv.retener(true);
    c->pedido.emitir("donar", Valor::de({{"zen", 100000}}));
    c->pedido.emitir("donar", Valor::de({{"zen", 100000}}));
    ASSERT_TRUE(respuestas([&] { return srv.retenidas() == 1; }));
    // Holding is switched off before the release, so later answers are not caught too and the wait
    // below can end.
    srv.retener(false);
    srv.soltar(1);
    ASSERT_TRUE(quieto());
    const auto r = srv.recibidas("api/clan.php");
    // The two are the opening's status and one donation. No second status follows, since the new
    // figures come with the next snapshot.
    ASSERT_EQ(r.size(), 2u) << "one donation while the first is out";
    EXPECT_EQ(r[1].campo("zen"), "100000");
    EXPECT_EQ(c->aviso, "¡Gracias por la donación!");
    EXPECT_LE(ses->espera(), velmora::Ses::PRONTO) << "the next snapshot is asked at once";
}

TEST_F(ClanPanelMundoTest, ElFalloPorSuCodigoYLosTextos) {
    m->gente_mundo().clan_panel().abrir(0);
    ASSERT_TRUE(quieto());
    velmora::ClanPanel* c = panel();
    c->pedido.emitir("rank", Valor::nuevo_dic());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(c->aviso, "err.clan_raro") << "a code the text table lacks shows itself";
    c->pedido.emitir("apply", Valor::de({{"clan", 3}}));
    ASSERT_TRUE(quieto());
    // The answer holds only "ok", so this text belongs to the action and does not come from the
    // server.
    EXPECT_EQ(c->aviso, "Pediste entrar. Te avisan cuando respondan.");
    EXPECT_EQ(srv.recibidas("api/clan.php").back().campo("clan"), "3");
}

TEST_F(ClanPanelMundoTest, SinServidorNoHayClanes) {
    // SetUp has already entered with a server, so the game is opened again without one.
    EscenaMundo::abrir_sin_mapa(false, {"--pos=20x20"});
    m->armado().arrancar(pasto(40, 40));
    m->gente_mundo().clan_panel().abrir(4);
    velmora::ClanPanel* c = panel();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->aviso, "Sin servidor no hay clanes");
    // The requested tab is kept even though there is nothing to load into it.
    EXPECT_EQ(c->solapa, 4);
}

}  // namespace
