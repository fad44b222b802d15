// The question behind the leave-event button: the siege's own end, the
// request to leave, and closing it sends nothing.
#include "world/mundo/salida_evento.h"

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/hud/salir_evento.h"
#include "ui/marco/confirmar.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace {

using prueba::RespuestaPrueba;

class SalidaEventoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true);
        respuestas([&] { return net->en_cola() == 0; });
        // Whatever the scene asked for on opening is waited for and then dropped, so the counts of
        // api/events.php below start at zero.
        srv.limpiar_recibidas();
        // Connected after the opening has settled. Only the text is kept; the kind of notice is
        // left out.
        bus->aviso.conectar([this](const std::string& t, const std::string&) { avisos.push_back(t); });
    }
    velmora::Confirmar& c() { return m->paneles().confirmar(); }
    std::vector<std::string> avisos;
};

}  // namespace

TEST_F(SalidaEventoTest, CerrarLaPreguntaNoMandaNadaYSiSale) {
    srv.responder("api/events.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
    });
    m->salida_evento().preguntar_salir_evento();
    ASSERT_TRUE(c().visible());
    EXPECT_EQ(c().titulo, "¿Salir del evento?");
    EXPECT_EQ(c().intro(), "Volvés a la ciudad y te quedás con lo que hiciste.");
    c().cerrar_pedido.emitir();
    // Asked again because the question was closed. Closing it and answering no are two separate
    // ways to stay, and both are tried before the wait.
    m->salida_evento().preguntar_salir_evento();
    c().respuesta.emitir(false);  // "Me quedo"
    // The wait gives up after 0.2 s and returns false, which here is the wanted result: no request
    // went out in that time.
    EXPECT_FALSE(respuestas([&] { return srv.cuantas("api/events.php") > 0; }, 0.2));

    m->salida_evento().preguntar_salir_evento();
    c().respuesta.emitir(true);
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0 && !avisos.empty(); }));
    // Exactly one, though the question was put three times: the two dropped questions leave no
    // handler behind that would also act on this yes.
    ASSERT_EQ(srv.cuantas("api/events.php"), 1u);
    EXPECT_EQ(srv.recibidas("api/events.php")[0].campo("action"), "leave");
    EXPECT_EQ(avisos, std::vector<std::string>{"Saliste del evento"});
}

TEST_F(SalidaEventoTest, UnFalloVaALaLineaDeEstado) {
    srv.responder("api/events.php", [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("err.x"); });
    m->salida_evento().preguntar_salir_evento();
    prueba::CapturaLog log;
    c().respuesta.emitir(true);
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/events.php") == 1 && m->paneles().en_vuelo() == 0; }));
    // The failure goes to the log once, and the notice of having left must not appear, since the
    // hero is still in the event.
    EXPECT_EQ(log.contar("[mundo] No se pudo salir"), 1);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(SalidaEventoTest, EnElAsedioTerminaLaDefensaSinPedirNada) {
    int salidas = 0;
    // With the siege reported as active, the question has its own title, and a yes calls
    // asedio_salir instead of asking the server.
    m->salida_evento().asedio_activo = [] { return true; };
    m->salida_evento().asedio_salir = [&] { ++salidas; };
    m->salida_evento().preguntar_salir_evento();
    EXPECT_EQ(c().titulo, "¿Dejar el castillo?");
    c().respuesta.emitir(true);
    EXPECT_EQ(salidas, 1);
    EXPECT_FALSE(respuestas([&] { return srv.cuantas("api/events.php") > 0; }, 0.2));
}

// The button after each build: shown online on a map naming an event, hidden
// elsewhere; its press asks the leave question.
TEST_F(SalidaEventoTest, ElBotonSeVeSoloEnLosMapasDeEvento) {
    motor::Valor evento = pasto(20, 20, "coliseo");
    // The button depends on this field of the map. Derivud, built next without it, hides the
    // button.
    evento["event"] = "coliseo";
    m->armado().arrancar(evento);
    velmora::SalirEvento* b = m->salida_evento().boton();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->visible());
    m->armado().arrancar(pasto(20, 20, "derivud"));
    // The same pointer is read after each build: the button is kept and only its visibility
    // changes.
    EXPECT_FALSE(b->visible());
    m->armado().arrancar(evento);
    ASSERT_TRUE(b->visible());
    b->pedido.emitir();
    ASSERT_TRUE(c().visible());
    EXPECT_EQ(c().titulo, "¿Salir del evento?");
}

TEST_F(SalidaEventoTest, SinServidorElBotonNoSeVe) {
    // Replaces the online scene from SetUp with an offline one. The map still names an event, so
    // being offline is what hides the button.
    abrir_sin_mapa(false);
    motor::Valor evento = pasto(20, 20, "coliseo");
    evento["event"] = "coliseo";
    m->armado().arrancar(evento);
    // The button is made even without a server, so its being hidden is a matter of visibility and
    // not of a missing object.
    ASSERT_TRUE(m->salida_evento().boton());
    EXPECT_FALSE(m->salida_evento().boton()->visible());
}
