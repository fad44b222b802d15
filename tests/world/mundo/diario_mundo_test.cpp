// The daily reward's glue driving the game's Diario: the opener and its
// requests, and the once-a-day opening at the start of a run.
#include "world/mundo/diario_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/hud/menu_lateral.h"
#include "ui/pantallas/diario.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"
#include "world/mundo/superpuesto.h"

namespace {

using prueba::RespuestaPrueba;
using velmora::Diario;
using velmora::DiarioMundo;

// `puede` is read at each request, so a test can flip it in the middle of a scene. `cobrados`
// stays 3, so the day on offer is the 4th.
class DiarioMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/diario.php", [this](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"puede", puede}, {"cobrados", 3}}));
        });
        // The duels answer reports no duel played today and `can` true, the state in which the
        // start-of-run check lights the "duelos" badge.
        srv.responder("api/pvp.php", [](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true},
                                                           {"hoy", motor::Valor::de({{"jugados", 0}})},
                                                           {"me", motor::Valor::de({{"can", true}})}}));
        });
    }
    // A scene online, with today fixed.
    void escena(std::vector<std::string> mas = {}) {
        abrir_sin_mapa(true, std::move(mas));
        // Set on each new scene before its map is started, so the day compared and stored is this
        // one and not the machine's.
        m->diario_mundo().fecha = [] { return std::string("2026-12-31"); };
    }
    // Null while the scene has no such panel, which the tests below use as proof that nothing
    // opened by itself.
    Diario* panel() { return dynamic_cast<Diario*>(m->paneles().buscar(DiarioMundo::NOMBRE)); }
    // Scene seconds pass (timers run), answers arrive.
    void pasar(double segundos) {
        // Steps of 0.25 add up exactly in binary, so 4.5 s is 18 frames with no drift. The answers
        // are awaited after that, and the closing step of zero gives the scene one more frame
        // without moving its timers.
        for (double t = 0; t < segundos; t += 0.25) arbol.paso(0.25);
        respuestas([&] { return m->paneles().en_vuelo() == 0; });
        arbol.paso(0.0);
    }
    bool puede = true;
};

}  // namespace

TEST_F(DiarioMundoTest, SinServidorMuestraLaSemanaDePrueba) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("diario"));
    Diario* d = panel();
    ASSERT_TRUE(d);
    EXPECT_EQ(m->diario_mundo().panel(), d);
    EXPECT_TRUE(d->visible());
    EXPECT_FALSE(d->cargando()) << "the sample answered the opening's status";
    EXPECT_TRUE(d->puede());
    EXPECT_EQ(d->texto_boton(), "Cobrar el premio de hoy (día 3)");
    EXPECT_TRUE(d->dia(2).cobrado);
    EXPECT_TRUE(d->dia(3).hoy);
    EXPECT_TRUE(d->dia(7).lejos) << "the sample reaches day 6";
    const motor::Valor r = DiarioMundo::muestra();
    ASSERT_EQ(r.lista("premios").tam(), 7u);
    // Lists count from 0 while dia() counts from 1: en(3) here is day 4 and en(6) below is day 7.
    EXPECT_EQ(r.lista("premios").en(3).ent("gems"), 8) << "gems from day 4 on";
    EXPECT_EQ(r.lista("premios").en(2).ent("gems"), 0);
    EXPECT_EQ(r.lista("vip").en(6).ent("zen"), 350000);
    EXPECT_EQ(r.lista("premios").en(4).lista("items").en(0).ent("qty"), 5);
    EXPECT_EQ(r.dic("quincena").lista("hitos").tam(), 3u);
    EXPECT_NEAR(d->relleno_quincena(), 5.0 / 12.0, 1e-9);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 0u);
    // Offline the start-of-run check does nothing.
    m->diario_mundo().preguntar_diario();
    EXPECT_EQ(m->paneles().en_vuelo(), 0u);
}

TEST_F(DiarioMundoTest, CobrarPideLaFotoYApagaLaInsignia) {
    escena();
    m->diario_mundo().abrir();
    Diario* d = panel();
    ASSERT_TRUE(d);
    ASSERT_TRUE(respuestas([&] { return !d->cargando(); }));
    EXPECT_TRUE(d->puede());
    // Changed before the claim goes out, so the claim's own answer carries the new state. The two
    // requests counted below are the opening's status and one claim.
    puede = false;
    d->pedido.emitir("claim");
    d->pedido.emitir("claim");  // a second press while it is out is not sent
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(srv.cuantas("api/diario.php"), 2u);
    EXPECT_EQ(srv.recibidas("api/diario.php")[1].campo("action"), "claim");
    EXPECT_FALSE(d->puede());
    // Three days are collected: with `puede` false the next is day 4, tomorrow; with it true the
    // same 3 reads as day 4 today.
    EXPECT_EQ(d->texto_boton(), "Ya cobraste hoy. Mañana, el día 4");
    velmora::MenuLateral* menu = m->superpuesto().menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->insignia_de("diario"), "") << "the badge follows `puede`";

    // A refusal carrying its own text: that text reaches the notice line, and the refused claim
    // must also end the loading state.
    srv.responder("api/diario.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("", "Ya cobraste hoy"); });
    d->pedido.emitir("claim");
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(d->aviso, "Ya cobraste hoy");
    EXPECT_FALSE(d->cargando());
    EXPECT_EQ(d->texto_boton(), "Ya cobraste hoy. Mañana, el día 4") << "the record stays";
}

TEST_F(DiarioMundoTest, SeAbreSoloUnaVezPorDiaYNuncaAntesDeEntrar) {
    // Without a stored day the panel counts as not yet opened today.
    cfg->quitar_meta(DiarioMundo::VISTO);
    escena();
    pasar(5.0);
    EXPECT_EQ(srv.cuantas("api/diario.php"), 0u) << "4 s passed but the world was not entered";
    m->armado().arrancar(pasto(40, 40));
    // Half a second is enough here because the 5 s before already used up the wait; the check
    // needs both the wait and the entry into the world.
    pasar(0.5);
    EXPECT_EQ(srv.cuantas("api/pvp.php"), 1u);
    EXPECT_EQ(srv.recibidas("api/pvp.php")[0].campo("action"), "status");
    ASSERT_TRUE(panel());
    EXPECT_TRUE(panel()->visible()) << "opened by itself";
    EXPECT_EQ(srv.cuantas("api/diario.php"), 2u) << "the check's status and the opening's own";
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
    // A new scene starts its wait from zero, so the 4 s must pass again. The one request is the
    // check's: the stored day equals today's, so no panel opens to ask for its own status.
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

    // The day is still unmarked, so the stored date cannot be what keeps the panel shut in this
    // scene.
    escena({"--sin-diario"});
    m->armado().arrancar(pasto(40, 40));
    pasar(4.5);
    EXPECT_FALSE(panel());
}

TEST_F(DiarioMundoTest, ElPanelDelJuegoMuestraLaSemanaYCobraUnaVez) {
    escena();
    ASSERT_TRUE(m->rutas().menu("diario"));
    Diario* d = panel();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->cargando());
    ASSERT_TRUE(respuestas([&] { return !d->cargando(); }));
    EXPECT_EQ(d->texto_boton(), "Cobrar el premio de hoy (día 4)");
    // Drops the opening's status from the record, so the one request counted at the end is the
    // claim.
    srv.limpiar_recibidas();
    d->pedido.emitir("claim");
    d->pedido.emitir("claim");
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(srv.cuantas("api/diario.php"), 1u);
}
