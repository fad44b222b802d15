// The crypt's glue against the loopback server: the openers and the keeper's
// id, the offline sample, a granted entry (hidden panel, the kills on the
// status line), a refusal on the notice line, and one entry per press.
#include "world/mundo/cripta_mundo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/pantallas/cripta.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Cripta;
using velmora::CriptaMundo;

// The responder reads `info` and `entrada` when a request arrives, so a test may change them after
// en_linea() and the next answer follows.
class CriptaMundoTest : public prueba::EscenaMundo {
protected:
    // Opens a scene online with NPC 52 on the map. The wait for both counters to reach zero comes
    // before the record is cleared, so requests of the scene's own start are not counted as a
    // test's.
    void en_linea() {
        srv.responder("api/cripta.php", [this](const prueba::PeticionRecibida& p) {
            return p.campo("action") == "entrar" ? entrada : RespuestaPrueba::json(info);
        });
        abrir_sin_mapa(true, {"--pos=5x5"});
        Valor mapa = pasto(30, 30);
        mapa["npcs"] = Valor::lista_de({Valor::de({{"id", 52}, {"x", 7}, {"y", 5}, {"type", "cripta"}, {"role", "crypt"}})});
        m->armado().arrancar(mapa);
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && m->paneles().en_vuelo() == 0; }));
        srv.limpiar_recibidas();
    }
    Cripta* panel() { return m->cripta_mundo().panel(); }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // One "action|npc" entry per crypt request in the order received, so a single comparison
    // checks order, count and id.
    std::vector<std::string> pedidos() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/cripta.php")) r.push_back(q.campo("action") + "|" + q.campo("npc"));
        return r;
    }
    Valor info = Valor::de({{"ok", true}, {"kills", 22}});
    RespuestaPrueba entrada = RespuestaPrueba::json(Valor::de({{"ok", true}}));
};

}  // namespace

TEST_F(CriptaMundoTest, SinServidorLaMuestraYNadaSale) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("cripta"));
    Cripta* c = panel();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(m->cripta_mundo().npc(), "v_cripta");
    EXPECT_EQ(c->datos().lista("gente").tam(), 2u);
    // The sample lists two people, one short of the three needed, so the text asks for companions.
    EXPECT_EQ(Cripta::texto_entrada(c->datos()), "Faltan compañeros: hacen falta por lo menos 3");
    c->pedido.emitir("entrar");
    EXPECT_FALSE(c->entrando());
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(srv.cuantas("api/cripta.php"), 0u);
}

TEST_F(CriptaMundoTest, ElNpcPreguntaYUnaEntradaLoEsconde) {
    en_linea();
    m->habla().hablar(m->s.mapa.lista("npcs").en(0));
    ASSERT_TRUE(quieto());
    Cripta* c = panel();
    ASSERT_TRUE(c && c->visible());
    EXPECT_EQ(c->datos().entero("kills", 0), 22);
    prueba::CapturaLog log;
    c->pedido.emitir("entrar");
    // Goes straight to the glue instead of through the panel's signal, yet the list below holds
    // one "entrar": a press while the first is out adds no request.
    m->cripta_mundo().cripta_pedido("entrar");  // a second press before the answer
    ASSERT_TRUE(quieto());
    EXPECT_EQ(pedidos(), (std::vector<std::string>{"info|52", "entrar|52"}));
    EXPECT_FALSE(c->visible());
    // The 22 was learned from the "info" answer; the reply to "entrar" holds nothing but ok.
    EXPECT_EQ(log.contar("[mundo] ¡Adentro de la Cripta! Maten 22 entre todos para abrir la escalera."), 1);
}

TEST_F(CriptaMundoTest, UnRechazoQuedaEnElPanel) {
    en_linea();
    m->cripta_mundo().abrir_cripta("52");
    ASSERT_TRUE(quieto());
    // Swapped after the opening, so that "info" succeeds and the entry alone is refused. The error
    // code is given no text here, and the notice is then the general "No se pudo".
    entrada = RespuestaPrueba::fallo("err.sin_texto_propio");
    panel()->pedido.emitir("entrar");
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(panel()->visible());
    EXPECT_FALSE(panel()->entrando());
    EXPECT_EQ(panel()->aviso, "No se pudo");
    EXPECT_EQ(panel()->datos().entero("kills", 0), 22) << "the last record stays";
}
