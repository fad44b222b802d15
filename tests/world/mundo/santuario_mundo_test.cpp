// The shrine's glue against the loopback server: its openers, the offline
// sample and refusal, the fields of "info" and "bless", what a blessing
// answer tells, a refusal on the notice line, and one blessing per press.
#include "world/mundo/santuario_mundo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escena_mundo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/pantallas/santuario.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Santuario;
using velmora::SantuarioMundo;

// The loopback server answers "bless" with whatever `bendicion` holds at that moment and any other
// action with one fixed record. A test can therefore change the blessing's answer after the scene
// is open.
class SantuarioMundoTest : public prueba::EscenaMundo {
protected:
    // Online, with a shrine NPC (id 33) far from the hero.
    void en_linea() {
        srv.responder("api/sanctuary.php", [this](const prueba::PeticionRecibida& p) {
            return p.campo("action") == "bless" ? bendicion : RespuestaPrueba::json(Valor::de({{"ok", true}, {"pct", 12}, {"cost", 100}, {"zen", 900}}));
        });
        // The hero starts at 5x5 and the shrine stands at 30,30, so a test that finds it shows
        // that distance is no condition.
        abrir_sin_mapa(true, {"--pos=5x5"});
        Valor mapa = pasto(40, 40);
        mapa["npcs"] = Valor::lista_de({Valor::de({{"id", 33}, {"x", 30}, {"y", 30}, {"type", "bless"}, {"role", "bless"}})});
        m->armado().arrancar(mapa);
        // Both the network queue and the panels' own requests must be done before the record is
        // cleared; a late one would otherwise be counted in the test that follows.
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && m->paneles().en_vuelo() == 0; }));
        srv.limpiar_recibidas();
    }
    Santuario* panel() { return m->santuario_mundo().panel(); }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // Flattens each request to "action|npc|tipo" in order of arrival, so one comparison checks the
    // count, the order and the fields. "info|33|" is a request with nothing in the last field.
    std::vector<std::string> pedidos() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/sanctuary.php"))
            r.push_back(q.campo("action") + "|" + q.campo("npc") + "|" + q.campo("tipo"));
        return r;
    }
    RespuestaPrueba bendicion = RespuestaPrueba::json(Valor::de({{"ok", true}}));
};

}  // namespace

TEST_F(SantuarioMundoTest, SinServidorLaMuestraYNoHayBendiciones) {
    abrir_sin_mapa(false);
    m->santuario_mundo().abrir_santuario("v");
    Santuario* s = panel();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->visible());
    EXPECT_FALSE(s->cargando());
    EXPECT_EQ(Santuario::corta(s->info(), s->queda()).texto, "Corta · 5 min · 20.000 zen");
    EXPECT_EQ(Santuario::larga(s->info(), s->queda()).texto, "Larga · 30 min · 250.000 zen");
    // An exact comparison, so it relies on the panel's clock standing still between the opening
    // and this line.
    EXPECT_EQ(s->info().dic("ev").entero("next", 0), velmora::Pantalla::ahora() + 3000);
    // Emits the panel's signal directly, which skips the button and tests the glue's own refusal
    // when there is no server.
    s->bendecir_pedido.emitir("largo");
    EXPECT_EQ(s->aviso, SantuarioMundo::SIN_SERVIDOR);
    EXPECT_FALSE(s->pidiendo());
    EXPECT_EQ(srv.cuantas("api/sanctuary.php"), 0u);
}

TEST_F(SantuarioMundoTest, ElMenuYElNpcPreguntanConSuId) {
    en_linea();
    ASSERT_TRUE(m->rutas().menu("santuario"));
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->npc, "33") << "the nearest shrine at any distance";
    EXPECT_FALSE(panel()->cargando());
    EXPECT_EQ(panel()->info().entero("cost", 0), 100);
    // Hidden first, so that being visible after the talk proves the NPC opened it again. The
    // second "info" in the list below shows that an opening asks anew and does not reuse the
    // earlier record.
    velmora::Paneles::esconder(panel());
    m->habla().hablar(m->s.mapa.lista("npcs").en(0));
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(panel()->visible());
    EXPECT_EQ(pedidos(), (std::vector<std::string>{"info|33|", "info|33|"}));
}

TEST_F(SantuarioMundoTest, UnaBendicionDadaSeCuentaYSePideUnaVez) {
    en_linea();
    m->santuario_mundo().abrir_santuario("33");
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    struct Caso {
        Valor respuesta;
        std::string aviso;
    };
    // The first case carries both pairs and the granted one wins: 1800000 ms / 60000 = 30 min at
    // 20 %. The second lacks it and falls back to `pct` and `ms`: 300000 / 60000 = 5 min at 12 %.
    const Caso casos[] = {
        {Valor::de({{"ok", true}, {"blessed", 1}, {"dio_pct", 20}, {"dio_ms", 1800000}, {"pct", 12}, {"ms", 300000}}),
         "¡Bendecido! +20 % durante 30 min"},
        {Valor::de({{"ok", true}, {"blessed", 1}, {"pct", 12}, {"ms", 300000}}), "¡Bendecido! +12 % durante 5 min"},
        {Valor::de({{"ok", true}, {"pct", 12}}), "antes"},  // no `blessed`: the notice stays
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        bendicion = RespuestaPrueba::json(c.respuesta);
        // A known text put there beforehand, so the third case can tell a notice left alone from
        // one written again.
        panel()->decir("antes");
        ASSERT_TRUE(prueba::pulsar(*panel(), "corta"));
        // Goes past the button straight to the glue, while the first request is still out. The
        // single "bless|33|" checked below means that this call sends nothing.
        m->santuario_mundo().santuario("bless", "");  // a second request before the answer
        EXPECT_TRUE(panel()->pidiendo());
        ASSERT_TRUE(quieto());
        EXPECT_FALSE(panel()->pidiendo());
        EXPECT_EQ(panel()->aviso, c.aviso);
        EXPECT_EQ(pedidos(), std::vector<std::string>{"bless|33|"});
        srv.limpiar_recibidas();
    }
}

TEST_F(SantuarioMundoTest, UnRechazoVaALaLineaDelPanelYLoDejaComoEstaba) {
    en_linea();
    m->santuario_mundo().abrir_santuario("33");
    ASSERT_TRUE(quieto());
    // The error key has no text of its own, so the panel must fall back to the general refusal
    // line.
    bendicion = RespuestaPrueba::fallo("err.sin_texto_propio");
    panel()->bendecir_pedido.emitir("");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(panel()->aviso, "No se pudo");
    EXPECT_FALSE(panel()->pidiendo());
    // 100 came with the "info" answer at opening; a refusal must not replace or empty that record.
    EXPECT_EQ(panel()->info().entero("cost", 0), 100);
}
