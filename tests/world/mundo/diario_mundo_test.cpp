// The daily reward's glue with a recording stand-in panel: the opener and
// its requests, and the once-a-day opening at the start of a run.
#include "world/mundo/diario_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "paneles_de_prueba.h"
#include "ui/hud/menu_lateral.h"
#include "ui/pantallas/diario.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"
#include "world/mundo/rutas.h"
#include "world/mundo/superpuesto.h"

namespace {

using prueba::DiarioDePrueba;
using prueba::RespuestaPrueba;
using velmora::DiarioMundo;

class DiarioMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/diario.php", [this](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"puede", puede}, {"cobrados", 3}}));
        });
        srv.responder("api/pvp.php", [](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true},
                                                           {"hoy", motor::Valor::de({{"jugados", 0}})},
                                                           {"me", motor::Valor::de({{"can", true}})}}));
        });
    }
    // A scene online, with the stand-in plugged in and today fixed.
    void escena(std::vector<std::string> mas = {}) {
        abrir_sin_mapa(true, std::move(mas));
        m->diario_mundo().usar<DiarioDePrueba>();
        m->diario_mundo().fecha = [] { return std::string("2026-12-31"); };
    }
    DiarioDePrueba* panel() { return dynamic_cast<DiarioDePrueba*>(m->paneles().buscar(DiarioMundo::NOMBRE)); }
    // Scene seconds pass (timers run), answers arrive.
    void pasar(double segundos) {
        for (double t = 0; t < segundos; t += 0.25) arbol.paso(0.25);
        respuestas([&] { return m->paneles().en_vuelo() == 0; });
        arbol.paso(0.0);
    }
    bool puede = true;
};

}  // namespace

TEST_F(DiarioMundoTest, SinServidorMuestraLaSemanaDePrueba) {
    abrir_sin_mapa(false);
    m->diario_mundo().usar<DiarioDePrueba>();
    ASSERT_TRUE(m->rutas().menu("diario"));
    DiarioDePrueba* d = panel();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->puestos.size(), 1u);
    const motor::Valor r = d->puestos[0];
    ASSERT_EQ(r.lista("premios").tam(), 7u);
    EXPECT_EQ(r.lista("premios").en(3).ent("gems"), 8) << "gems from day 4 on";
    EXPECT_EQ(r.lista("premios").en(2).ent("gems"), 0);
    EXPECT_EQ(r.lista("vip").en(6).ent("zen"), 350000);
    EXPECT_EQ(r.lista("premios").en(4).lista("items").en(0).ent("qty"), 5);
    EXPECT_TRUE(r.logico("puede"));
    EXPECT_EQ(r.dic("quincena").lista("hitos").tam(), 3u);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 0u);
    // Offline the start-of-run check does nothing.
    m->diario_mundo().preguntar_diario();
    EXPECT_EQ(m->paneles().en_vuelo(), 0u);
}

TEST_F(DiarioMundoTest, CobrarPideLaFotoYApagaLaInsignia) {
    escena();
    m->diario_mundo().abrir();
    DiarioDePrueba* d = panel();
    ASSERT_TRUE(d);
    ASSERT_TRUE(respuestas([&] { return d->puestos.size() == 1; }));
    puede = false;
    d->pedido.emitir("claim");
    d->pedido.emitir("claim");  // a second press while it is out is not sent
    ASSERT_TRUE(respuestas([&] { return d->puestos.size() == 2; }));
    EXPECT_EQ(srv.cuantas("api/diario.php"), 2u);
    EXPECT_EQ(srv.recibidas("api/diario.php")[1].campo("action"), "claim");
    velmora::MenuLateral* menu = m->superpuesto().menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->insignia_de("diario"), "") << "the badge follows `puede`";

    srv.responder("api/diario.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("", "Ya cobraste hoy"); });
    d->pedido.emitir("claim");
    ASSERT_TRUE(respuestas([&] { return !d->fallos.empty(); }));
    EXPECT_EQ(d->fallos[0], "Ya cobraste hoy");
    EXPECT_EQ(d->puestos.size(), 2u) << "the record stays";
}

TEST_F(DiarioMundoTest, SeAbreSoloUnaVezPorDiaYNuncaAntesDeEntrar) {
    cfg->quitar_meta(DiarioMundo::VISTO);
    escena();
    pasar(5.0);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 0u) << "4 s passed but the world was not entered";
    m->armado().arrancar(pasto(40, 40));
    pasar(0.5);
    EXPECT_EQ(srv.cuantas("api/pvp.php"), 1u);
    EXPECT_EQ(srv.recibidas("api/pvp.php")[0].campo("action"), "status");
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->aperturas, 1);
    EXPECT_NE(m->superpuesto().menu()->insignia_de("diario"), "");
    EXPECT_NE(m->superpuesto().menu()->insignia_de("duelos"), "");
    EXPECT_EQ(cfg->meta(DiarioMundo::VISTO).a_texto(), "2026-12-31");
    m->armado().arrancar(pasto(40, 40));
    pasar(0.5);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 2u) << "once per scene: the panel's own status only";

    // A new scene the same day sets the badge again but does not open it.
    srv.limpiar_recibidas();
    escena();
    m->armado().arrancar(pasto(40, 40));
    pasar(4.5);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 1u);
    EXPECT_FALSE(panel());
    EXPECT_NE(m->superpuesto().menu()->insignia_de("diario"), "");
}

TEST_F(DiarioMundoTest, ConLaHistoriaCorriendoNoSeAbreNiSeMarcaElDia) {
    cfg->quitar_meta(DiarioMundo::VISTO);
    escena();
    m->diario_mundo().bienvenida_activa = [] { return true; };
    m->armado().arrancar(pasto(40, 40));
    pasar(4.5);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 1u);
    EXPECT_FALSE(panel());
    EXPECT_NE(m->superpuesto().menu()->insignia_de("diario"), "");
    EXPECT_TRUE(cfg->meta(DiarioMundo::VISTO).es_nulo()) << "a later check may still open it";

    escena({"--sin-diario"});
    m->armado().arrancar(pasto(40, 40));
    pasar(4.5);
    EXPECT_FALSE(panel());
}

TEST_F(DiarioMundoTest, ElPanelDelJuegoMuestraLaSemanaYCobraUnaVez) {
    escena();
    m->diario_mundo().usar<velmora::Diario>();
    ASSERT_TRUE(m->rutas().menu("diario"));
    auto* d = dynamic_cast<velmora::Diario*>(m->paneles().buscar(DiarioMundo::NOMBRE));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->cargando());
    ASSERT_TRUE(respuestas([&] { return !d->cargando(); }));
    EXPECT_EQ(d->texto_boton(), "Cobrar el premio de hoy (día 4)");
    srv.limpiar_recibidas();
    d->pedido.emitir("claim");
    d->pedido.emitir("claim");
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(srv.cuantas("api/diario.php"), 1u);
}
