// The evolution window's glue against the loopback server: the opening's
// "info", the craft's fields (offers[i], none when empty) and one post per
// tap, the answers' notices ("46%" and "35 %"), the capes requests, the
// offline texts and --capas 9 s later.
#include "world/mundo/evolucion_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/evolucion.h"
#include "world/mundo/mundo.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Evolucion;
using velmora::EvolucionMundo;

// The fixture scripts both doors of the server and opens the scene on request. A test emits the
// panel's pedido signal as a tap would, waits with quieto() until no panel request is out, then
// reads the notice on the panel and the requests the server recorded. Opening is left to each
// test, so one can run offline and another can pass start-up options.
class EvolucionMundoTest : public prueba::EscenaMundo {
protected:
    void en_linea(std::vector<std::string> mas = {}) {
        // Each answer is the built-in sample marked ok. Only craft and evolve add fields, the ones
        // their notices are built from: chance 46 on a failed craft becomes "46% de chance".
        srv.responder("api/evolve.php", [](const prueba::PeticionRecibida& q) {
            Valor d = EvolucionMundo::de_prueba();
            d["ok"] = true;
            if (q.campo("action") == "craft") d["craft"] = Valor::de({{"success", false}, {"chance", 46}});
            if (q.campo("action") == "evolve") d["points"] = 50;
            return RespuestaPrueba::json(d);
        });
        srv.responder("api/capas.php", [](const prueba::PeticionRecibida& q) {
            Valor d = Valor::de({{"ok", true}, {"capas", Valor::nueva_lista()}, {"unir", Valor::nueva_lista()}});
            // The comma joins both assignments under the one if, so "chance" is set for "unir"
            // alone. The other capes actions get a bare ok, which the panel reports as success.
            if (q.campo("action") == "unir") d["unida"] = false, d["chance"] = 35;
            return RespuestaPrueba::json(d);
        });
        abrir_sin_mapa(true, std::move(mas));
        // Requests sent by the opening itself must land before the log is cleared; otherwise they
        // would shift the counts and indexes that the tests check.
        ASSERT_TRUE(quieto());
        srv.limpiar_recibidas();
    }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    Evolucion* panel() { return m->evolucion_mundo().panel(); }
};

}  // namespace

TEST_F(EvolucionMundoTest, SinServidor) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("evolucion"));
    Evolucion* p = panel();
    ASSERT_TRUE(p && p->visible());
    EXPECT_EQ(p->info().dic("class").ent("need_resets"), 5);
    // The sample's zen covers the price: its row is met (a green dot).
    p->usar_grabador();
    p->_dibujar_ahora({1920, 1080});
    // The unchecked cast holds only because usar_grabador() ran before the drawing.
    const auto& l = static_cast<const motor::LienzoGrabador&>(p->lienzo());
    const motor::LlamadaLienzo* punto = nullptr;
    bool visto = false;
    // Calls are recorded in drawing order, so when the loop stops at the price text, punto is the
    // last disc drawn before it: the dot of that row. A dot drawn after its text would not be
    // found this way.
    for (const auto& c : l.llamadas()) {
        if (c.tipo == motor::TipoLlamada::DISCO) punto = &c;
        if (c.tipo == motor::TipoLlamada::TEXTO && c.texto == "Pide 3.000.000 zen") {
            visto = true;
            break;
        }
    }
    ASSERT_TRUE(visto && punto);
    EXPECT_EQ(punto->color, velmora::Estilo::CURA);
    EXPECT_NE(l.buscar_texto("tenés 5.200.000"), nullptr);
    // Offline the refusal is immediate, so the notice is read without waiting for an answer.
    p->pedido.emitir("evolve", "c", Valor::nueva_lista());
    EXPECT_EQ(p->aviso(), EvolucionMundo::SIN_SERVIDOR);
    p->ir_a_solapa(Evolucion::CAPAS);
    EXPECT_TRUE(p->capas().lista("capas").vacio());
    EXPECT_EQ(srv.cuantas(), 0u);
}

TEST_F(EvolucionMundoTest, FabricarMandaLasOfrendasUnaVezPorToque) {
    en_linea();
    ASSERT_TRUE(m->rutas().menu("evolucion"));
    ASSERT_TRUE(quieto());
    ASSERT_EQ(srv.cuantas("api/evolve.php"), 1u);
    EXPECT_EQ(srv.recibidas("api/evolve.php")[0].campo("action"), "info");
    EXPECT_EQ(srv.recibidas("api/evolve.php")[0].campo("kind"), "c");
    Evolucion* p = panel();
    p->pedido.emitir("craft", "w", Valor::lista_de({11, 12}));
    // This notice is set while the signal is being emitted, so it has to be read before quieto()
    // lets the answer replace it.
    EXPECT_EQ(p->aviso(), "…");
    p->pedido.emitir("craft", "w", Valor::lista_de({11, 12}));
    ASSERT_TRUE(quieto());
    ASSERT_EQ(srv.cuantas("api/evolve.php"), 2u) << "the second tap while it was out is not sent";
    const auto q = srv.recibidas("api/evolve.php")[1];
    EXPECT_EQ(q.campo("kind"), "w");
    EXPECT_EQ(q.campo("offers[0]"), "11");
    EXPECT_EQ(q.campo("offers[1]"), "12");
    EXPECT_EQ(p->aviso(), "No salieron (46% de chance). Lo ofrecido se perdió");
    // The first answer has reopened the way for another craft. This one is request 2 in the log,
    // after the info at 0 and the craft with offers at 1.
    p->pedido.emitir("craft", "w", Valor::nueva_lista());
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(srv.recibidas("api/evolve.php")[2].tiene_campo("offers[0]")) << "no offers, no field";
    p->pedido.emitir("evolve", "c", Valor::nueva_lista());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso(), "¡Evolucionaste! Tenés 50 puntos para repartir");
}

TEST_F(EvolucionMundoTest, LasCapasPorSuPuerta) {
    en_linea();
    m->evolucion_mundo().abrir();
    ASSERT_TRUE(quieto());
    Evolucion* p = panel();
    // Entering the tab sends the "status" request by itself, which is why four requests are
    // expected below for three emitted orders.
    p->ir_a_solapa(Evolucion::CAPAS);
    ASSERT_TRUE(quieto());
    p->pedido.emitir("capas_armar", "cp_2", Valor::nueva_lista());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso(), "¡Lista tu capa! Está en tu bolsa.");
    p->pedido.emitir("capas_unir", "42", Valor::nueva_lista());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso(), "No salió (35 % de chance). Se perdieron la capa y los materiales.");
    p->pedido.emitir("capas_demonio", "", Valor::nueva_lista());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->aviso(), "¡Listas tus alas! Están en tu bolsa.");
    const auto q = srv.recibidas("api/capas.php");
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].campo("action"), "status");
    // The signal's one text argument travels under a different field for each action: "capa" when
    // making a cape, "fila" when joining one.
    EXPECT_EQ(q[1].campo("capa"), "cp_2");
    EXPECT_EQ(q[2].campo("fila"), "42");
    EXPECT_EQ(q[3].campo("action"), "demonio");
}

TEST_F(EvolucionMundoTest, CapasNueveSegundosDespues) {
    en_linea({"--capas"});
    m->evolucion_mundo().abrir({"--capas", {}, "capas", {}});
    ASSERT_TRUE(quieto());
    Evolucion* p = panel();
    EXPECT_EQ(p->solapa, Evolucion::PERSONAJE);
    // 38 steps of 0.25 s make 9.5 s, just past the 9 s delay. The scene's clock moves only through
    // these steps, so the test does not really wait.
    for (double t = 0; t < 9.5; t += 0.25) arbol.paso(0.25);
    ASSERT_TRUE(quieto());
    EXPECT_EQ(p->solapa, Evolucion::CAPAS);
    EXPECT_EQ(srv.cuantas("api/capas.php"), 1u);
}
