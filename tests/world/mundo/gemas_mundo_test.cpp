// The gem shop's glue against the loopback game server, driving the game's
// Gemas: the status on opening, the texts of the purchases (the excellent
// item's options in singular and plural), automatic pickup starting at
// once, a second buying tap while one is out, and the web payment (a page
// that does not open keeps the order; a credited check clears it).
#include <gtest/gtest.h>

#include "motor/plataforma/sistema.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/gemas.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/gemas_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

namespace {

class GemasEnLinea : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_en_linea(30, 30);
        srv.limpiar_recibidas();
        ses->yo = Valor::de({{"id", 7}, {"name", "Ana"}});
        srv.responder("api/premium.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action");
            if (a == "buy_exc") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"opts", opts}}));
            if (a == "buy_junta") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"junta_until", 1900000000}}));
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"gems", 10}}));
        });
        srv.responder("api/pay.php", [this](const PeticionRecibida& p) {
            if (p.campo("action") == "create")
                return RespuestaPrueba::json(Valor::de({{"ok", true}, {"ref", "R1"}, {"url", url}}));
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"credited", credito}, {"status", "pending"}}));
        });
        motor::Sistema::poner_lanzador_url([this](const std::vector<std::string>& l) {
            abiertas.push_back(l.back());
            return true;
        });
    }
    void TearDown() override { motor::Sistema::poner_lanzador_url(nullptr); }
    bool quieto() {
        return hasta([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
    }
    velmora::GemasMundo& glue() { return m->gemas_mundo(); }
    velmora::Gemas& tienda() { return *glue().panel(); }

    int opts = 1;
    int credito = 0;
    std::string url = "https://pagos.example/p/R1";
    std::vector<std::string> abiertas;
};

TEST_F(GemasEnLinea, AbrirPideElEstadoYLasComprasDicenLoQueSalio) {
    ASSERT_TRUE(m->paneles().abrir("gemas", "gemas"));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(tienda().yo().texto("name"), "Ana");
    EXPECT_FALSE(tienda().cargando()) << "the status answered";
    EXPECT_EQ(tienda().gemas(), 10);
    EXPECT_EQ(srv.recibidas("api/premium.php")[0].campo("action"), "status");
    const std::pair<int, const char*> casos[] = {{1, "¡Salió con 1 opción excelente! Está en tu bolsa"},
                                                 {3, "¡Salió con 3 opciones excelentes! Está en tu bolsa"}};
    for (const auto& [n, texto] : casos) {
        opts = n;
        glue().gemas("buy_exc", Valor::de({{"code", "sw_9"}}));
        ASSERT_TRUE(quieto());
        EXPECT_EQ(tienda().aviso, texto);
    }
    glue().gemas("buy_junta", Valor::de({{"days", 7}}));
    ASSERT_TRUE(quieto());
    // Automatic pickup starts now, not at the next snapshot.
    EXPECT_EQ(ses->yo.entero("aj", 0), 1900000000);
    EXPECT_EQ(tienda().info().entero("junta_until", 0), 1900000000) << "the shop took it with the answer";
    EXPECT_EQ(tienda().aviso, "¡Listo! Ya junta solo. Elegí qué en Ajustes → Juntar solo");
}

TEST_F(GemasEnLinea, UnaCompraPorVez) {
    m->paneles().abrir("gemas");
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    srv.retener(true);
    tienda().poner(velmora::GemasTextos::de_prueba());  // a status with VIP plans to buy
    tienda().usar_grabador();
    prueba::dibujar_en(tienda());
    ASSERT_NE(prueba::entrada(tienda().botones(), "buy_vip"), nullptr);
    glue().gemas("buy_item", Valor::de({{"code", "pot_hp_4"}, {"qty", 1}}));
    glue().gemas("buy_item", Valor::de({{"code", "pot_hp_4"}, {"qty", 1}}));
    glue().gemas("buy_vip", Valor::de({{"tier", 1}, {"days", 7}}));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    EXPECT_TRUE(glue().compra_fuera());
    // While it is out the buying buttons read "…", greyed: none can be pressed.
    const auto& l = prueba::dibujar_en(tienda());
    EXPECT_NE(l.buscar_texto("…"), nullptr);
    EXPECT_EQ(l.buscar_texto("7 días · 90 gemas"), nullptr);
    EXPECT_EQ(prueba::entrada(tienda().botones(), "buy_vip"), nullptr);
    srv.retener(false);  // lets every held one go
    ASSERT_TRUE(quieto());
    EXPECT_EQ(srv.cuantas("api/premium.php"), 1u);
    EXPECT_EQ(tienda().aviso, "¡Listo! Está en tu bolsa");
    EXPECT_FALSE(glue().compra_fuera());
    // The answer gives the buttons back (10 gems left: drawn with their prices, not enabled).
    EXPECT_NE(prueba::dibujar_en(tienda()).buscar_texto("7 días · 90 gemas"), nullptr);
}

TEST_F(GemasEnLinea, ElPagoWebGuardaLaOrdenAunqueLaPaginaNoAbra) {
    m->paneles().abrir("gemas");
    ASSERT_TRUE(quieto());
    url = "javascript:alert(1)";  // not an address the system opens
    glue().gemas("pack", Valor::de({{"pack", "g100"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(tienda().orden, "R1");
    EXPECT_EQ(tienda().aviso, "No se pudo abrir la página de pago");
    EXPECT_TRUE(abiertas.empty());
    url = "https://pagos.example/p/R1";
    glue().gemas("pack", Valor::de({{"pack", "g100"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(abiertas, (std::vector<std::string>{"https://pagos.example/p/R1"}));
    EXPECT_EQ(tienda().aviso, "Cuando termines de pagar, tocá «Ya pagué»");
    glue().gemas("check", Valor::de({{"ref", "R1"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(tienda().aviso, "Todavía no se aprobó el pago (pending)");
    EXPECT_EQ(tienda().orden, "R1");
    credito = 100;
    glue().gemas("check", Valor::de({{"ref", "R1"}}));
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(tienda().orden.empty());
    // The shop reopened with its status asked anew, and the credit is still told.
    EXPECT_EQ(tienda().aviso, "¡Se acreditaron las gemas!");
    EXPECT_FALSE(tienda().cargando());
    EXPECT_EQ(srv.recibidas("api/premium.php").back().campo("action"), "status");
    const auto pay = srv.recibidas("api/pay.php");
    EXPECT_EQ(pay.back().campo("ref"), "R1");
}

TEST(GemasSinServidor, TextosDeCompra) {
    EXPECT_EQ(velmora::GemasTextos::listo("buy_vip", {}), "¡VIP activado!");
    EXPECT_EQ(velmora::GemasTextos::listo("buy_set", {}), "¡Listo! Está en tu bolsa");
    EXPECT_EQ(velmora::GemasTextos::listo("exc_list", {}), "");
    const Valor s = velmora::GemasTextos::de_prueba();
    EXPECT_EQ(s.entero("gems", 0), 540);
    ASSERT_NE(s.obtener("packs").como_dic(), nullptr);
    EXPECT_EQ(s.obtener("packs").como_dic()->tam(), 2u);
}

// The scene's own shop: the side menu's "vip" opens it offline on the VIP tab
// with the built-in status; online a failed status ends its loading.
class GemasDeLaEscena : public prueba::EscenaMundo {};

TEST_F(GemasDeLaEscena, VipAbreSinServidorEnLaPrimeraSolapa) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("vip"));
    auto* g = dynamic_cast<velmora::Gemas*>(m->paneles().buscar("gemas"));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->visible());
    EXPECT_EQ(g->solapa, velmora::Gemas::VIP);
    EXPECT_EQ(g->gemas(), 540);
    EXPECT_EQ(g->planes().size(), 3u);  // the VIP tab has its three plans to show
    EXPECT_FALSE(g->cargando());
    EXPECT_EQ(srv.cuantas("api/premium.php"), 0u);
}

TEST_F(GemasEnLinea, UnEstadoFallidoDiceElMotivoYSigueEsperando) {
    srv.responder("api/premium.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::fallo("err.premium_off", "La tienda está cerrada");
    });
    m->gemas_mundo().abrir();
    velmora::Gemas* g = m->gemas_mundo().panel();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->cargando());
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(g->cargando());  // only an answer ends the wait
    EXPECT_EQ(g->aviso, "La tienda está cerrada");
}

// The answer of a purchase made before the shop was closed and opened again
// still reaches it: the bag takes what was bought, and the shop buys again.
TEST_F(GemasEnLinea, UnaCompraContestadaTrasCerrarYAbrirLaTiendaNoLaTraba) {
    const Valor bolsa = Valor::lista_de({Valor::de({{"id", 31}, {"code", "pot_hp_4"}, {"loc", "inv"}, {"q", 1}})});
    srv.responder("api/premium.php", [bolsa](const PeticionRecibida& p) {
        if (p.campo("action") == "status") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"gems", 500}}));
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"gems", 490}, {"items", bolsa}}));
    });
    velmora::GemasMundo& gm = m->gemas_mundo();
    gm.abrir();
    ASSERT_TRUE(quieto());
    velmora::Gemas* g = gm.panel();
    ASSERT_NE(g, nullptr);
    velmora::Combate* c = m->actores().combate();
    ASSERT_NE(c, nullptr);
    srv.limpiar_recibidas();
    srv.retener(true);
    g->pedido.emitir("buy_item", Valor::de({{"code", "pot_hp_4"}, {"qty", 1}}));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    g->cerrar_pedido.emitir();
    arbol.paso(0.016);
    gm.abrir();
    ASSERT_TRUE(srv.esperar_retenidas(2));
    srv.retener(false);  // lets every held one go
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(gm.compra_fuera()) << "the shop is not left locked";
    EXPECT_EQ(c->inventario.tam(), 1u) << "the bag took what was bought";
    EXPECT_EQ(c->inventario.en(0).entero("id", 0), 31);
    g->pedido.emitir("buy_item", Valor::de({{"code", "pot_hp_4"}, {"qty", 1}}));
    ASSERT_TRUE(quieto());
    std::size_t compras = 0;
    for (const auto& p : srv.recibidas("api/premium.php")) compras += p.campo("action") == "buy_item";
    EXPECT_EQ(compras, 2u) << "one per press: the first once, and the next one goes";
}

}  // namespace
