// Move orders against the loopback game server: the fields, the queue's
// front, rising sequence numbers, resends, a path planned while an order is
// out, refused paths, and the age of snapshots.
#include "world/mundo/ordenes.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "world/mundo/armado.h"

using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

namespace {

// Checks what the move orders carry and when they go out, by walking a hero on a 40x40 grass map
// against the loopback server. Each test plans a path with caminar_a, pumps the scene until the
// order in flight has been answered, and then reads the move requests the server recorded. The
// flags and counters in m->s (path, order out, path pending, resends) are the state the tests
// share with the code under test. The snapshot test is the exception: it moves the clock by hand
// and calls the Ordenes object directly.
class OrdenesTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=5x5"});
        m->armado().arrancar(pasto(40, 40));
        ASSERT_TRUE(m->s.heroe);
        // The world build's own requests (the plant list) are answered before the orders are watched.
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
    }
    std::vector<PeticionRecibida> movs() const { return srv.recibidas("api/move.php"); }
    // Relies on caminar_a having marked the order as out before it returns; otherwise this would
    // succeed before anything was sent.
    bool en_calma() { return respuestas([&] { return !m->s.mov_viaje; }); }
};

TEST_F(OrdenesTest, LaOrdenLlevaCaminoNumeroYCliente) {
    ASSERT_TRUE(m->caminar_a({8, 5}));
    ASSERT_TRUE(en_calma());
    auto r = movs();
    ASSERT_EQ(r.size(), 1u);
    // The path leaves out the tile the hero stands on: from 5,5 to 8,5 it is 6, 7, 8, so the goal
    // sits at index 2.
    EXPECT_EQ(r[0].campo("path[0][0]"), "6");
    EXPECT_EQ(r[0].campo("path[0][1]"), "5");
    EXPECT_EQ(r[0].campo("path[2][0]"), "8");
    EXPECT_EQ(r[0].campo("sq"), "1");
    EXPECT_EQ(r[0].campo("client"), ses->cliente_id);
    // This counter belongs to the attack orders, so a walk leaves it at zero.
    EXPECT_EQ(m->s.en_viaje, 0);
}

TEST_F(OrdenesTest, TresReenviosConNumeroCreciente) {
    // Four failures cover the first send and its three resends; a fifth request would be answered
    // ok.
    int fallos = 4;
    srv.responder("api/move.php", [&](const PeticionRecibida&) {
        return fallos-- > 0 ? RespuestaPrueba::fallo("err.servidor") : RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
    });
    ASSERT_TRUE(m->caminar_a({9, 5}));
    // Both conditions are needed: the server records the fourth request before the client has
    // handled its answer.
    ASSERT_TRUE(respuestas([&] { return movs().size() == 4 && !m->s.mov_viaje; }));
    auto r = movs();
    // A resend takes a fresh number instead of repeating the failed one, so the four requests
    // carry 1, 2, 3 and 4.
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].campo("sq"), std::to_string(i + 1));
    // The fourth failure is not sent again.
    net->bombear();
    EXPECT_EQ(movs().size(), 4u);
    EXPECT_EQ(m->s.mov_reintentos, 3);
    // The next success resets the count.
    ASSERT_TRUE(m->caminar_a({9, 9}));
    ASSERT_TRUE(en_calma());
    EXPECT_EQ(m->s.mov_reintentos, 0);
}

TEST_F(OrdenesTest, ElReenvioLlevaLoQueFaltaAndar) {
    int fallos = 1;
    srv.responder("api/move.php", [&](const PeticionRecibida&) {
        return fallos-- > 0 ? RespuestaPrueba::fallo("err.x") : RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
    });
    ASSERT_TRUE(m->caminar_a({12, 5}));
    // The planned path is x = 6 to 12. Dropping three tiles leaves 9 to 12, so the resend must
    // start at 9 and not repeat the path of the failed order.
    m->s.camino.erase(m->s.camino.begin(), m->s.camino.begin() + 3);  // walked meanwhile
    ASSERT_TRUE(respuestas([&] { return movs().size() == 2 && !m->s.mov_viaje; }));
    EXPECT_EQ(movs()[1].campo("path[0][0]"), "9");
}

TEST_F(OrdenesTest, MuertoOBloqueadoNoSeReenvia) {
    for (const char* code : {"err.dead", "err.blocked"}) {
        SCOPED_TRACE(code);
        srv.limpiar_recibidas();
        // The code is captured by value because the handler stays installed after this turn of the
        // loop ends.
        srv.responder("api/move.php", [code](const PeticionRecibida&) { return RespuestaPrueba::fallo(code); });
        m->s.camino.clear();
        ASSERT_TRUE(m->caminar_a({5, 9}));
        ASSERT_TRUE(en_calma());
        net->bombear();
        // One request per code: these two refusals are final, unlike the errors above that are
        // tried again.
        EXPECT_EQ(movs().size(), 1u);
    }
    EXPECT_EQ(m->s.desacuerdo, 99);
}

TEST_F(OrdenesTest, UnCaminoNuevoConOrdenAfueraSaleAlContestar) {
    srv.retener(true);
    ASSERT_TRUE(m->caminar_a({9, 5}));
    // Makes sure the first order is really out before the next two paths are planned.
    ASSERT_TRUE(srv.esperar_retenidas(1));
    ASSERT_TRUE(m->caminar_a({9, 9}));
    ASSERT_TRUE(m->caminar_a({5, 12}));
    net->bombear();
    // The two later paths send nothing while the first order is unanswered; they only leave the
    // pending flag set.
    EXPECT_EQ(movs().size(), 1u);
    EXPECT_TRUE(m->s.mov_pendiente);
    // Copied now because its length gives the index of the last tile expected in the second
    // request.
    const velmora::Casillas ahora_camino = m->s.camino;
    srv.retener(false);
    ASSERT_TRUE(respuestas([&] { return movs().size() == 2 && !m->s.mov_viaje; }));
    net->bombear();
    auto r = movs();
    ASSERT_EQ(r.size(), 2u);
    // The last tile has y = 12, the goal of the third path: the one to 9,9 was replaced before it
    // could leave.
    EXPECT_EQ(r[1].campo("path[" + std::to_string(ahora_camino.size() - 1) + "][1]"), "12");
    // The replaced path used up no sequence number.
    EXPECT_EQ(r[1].campo("sq"), "2");
}

TEST_F(OrdenesTest, EdadDeLasFotos) {
    auto foto = [](std::int64_t salio) { return motor::Valor::de({{"_salio", salio}}); };
    velmora::Ordenes& o = m->ordenes();
    EXPECT_FALSE(o.foto_vieja(foto(0)));
    // An attack order in flight makes every snapshot old.
    ahora = 2000;
    o.orden_salio();
    // Even a send time later than the clock does not help while the order is out.
    EXPECT_TRUE(o.foto_vieja(foto(5000)));
    ahora = 2500;
    o.orden_llego();
    EXPECT_TRUE(o.foto_vieja(foto(2499)));   // left 1 ms before the answer
    EXPECT_FALSE(o.foto_vieja(foto(2500)));  // the same millisecond counts as current
    EXPECT_TRUE(o.foto_vieja(motor::Valor::nuevo_dic()));  // no _salio: sent at 0
    // An answer that never comes stops counting after 5 s.
    ahora = 3000;
    o.orden_salio();
    // 7999 - 3000 = 4999 ms, just inside the limit, so the order still counts as out.
    ahora = 7999;
    EXPECT_TRUE(o.foto_vieja(foto(7999)));
    ahora = 8001;
    EXPECT_TRUE(o.foto_vieja(foto(8000)));  // polled before the counters gave up
    // No frame runs after the clock moves, so it is the foto_vieja call itself that drops the
    // overdue order. It also takes 8001 as the new boundary, which is why 8000 is old and 8001 is
    // not.
    EXPECT_EQ(m->s.en_viaje, 0);
    EXPECT_FALSE(o.foto_vieja(foto(8001)));
}

TEST_F(OrdenesTest, FrenarCortaALaCasillaQueEntraYLaAvisa) {
    ASSERT_TRUE(m->caminar_a({12, 5}));
    ASSERT_TRUE(en_calma());
    m->frenar_en_casilla();
    ASSERT_EQ(m->s.camino.size(), 1u);
    ASSERT_TRUE(respuestas([&] { return movs().size() == 2; }));
    EXPECT_EQ(movs()[1].campo("path[0][0]"), "6");
    // A single tile in the request tells the server where the hero will stop, replacing the longer
    // path it had been given.
    EXPECT_FALSE(movs()[1].tiene_campo("path[1][0]"));
}

TEST_F(OrdenesTest, AndandoHaciaLoInalcanzableFrenaEnLaCasillaQueEntra) {
    ASSERT_TRUE(m->caminar_a({12, 5}));
    ASSERT_TRUE(en_calma());
    // True although there is no path: a walking hero still has the braking order to send.
    ASSERT_TRUE(m->caminar_a({100, 100}));  // outside the map: no path
    ASSERT_EQ(m->s.camino.size(), 1u);
    EXPECT_EQ(m->s.camino.front(), glm::ivec2(6, 5));
    ASSERT_TRUE(respuestas([&] { return movs().size() == 2; }));
    EXPECT_FALSE(movs()[1].tiene_campo("path[1][0]"));
}

TEST_F(OrdenesTest, ChatSinServidorYConFallo) {
    std::vector<std::string> avisos;
    m->chat_aviso.conectar([&](const std::string& t) { avisos.push_back(t); });
    // A failure shows its reason, never the bare key.
    srv.responder("api/chat.php",
                  [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.muted", "Estás silenciado"); });
    m->ordenes().mandar_chat("hola");
    ASSERT_TRUE(respuestas([&] { return !avisos.empty(); }));
    EXPECT_EQ(avisos.back(), "No se pudo decir: Estás silenciado");
    EXPECT_EQ(srv.recibidas("api/chat.php").at(0).campo("message"), "hola");
    srv.responder("api/chat.php", [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.muted"); });
    m->ordenes().mandar_chat("hola");
    // The first notice is still in the list, so the second answer has arrived once there are two.
    ASSERT_TRUE(respuestas([&] { return avisos.size() == 2; }));
    EXPECT_EQ(avisos.back().find("err.muted"), std::string::npos) << avisos.back();
    EXPECT_TRUE(avisos.back().starts_with("No se pudo decir: ")) << avisos.back();
    m->s.con_servidor = false;
    m->ordenes().mandar_chat("hola");
    // Checked without pumping: with no server the notice is given inside the call.
    EXPECT_EQ(avisos.back(), "Sin servidor no hay a quién hablarle");
}

}  // namespace
