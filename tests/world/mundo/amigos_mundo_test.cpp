// The friends window's glue against the loopback game server: the watch's
// timing (20 s, then every 60 s), one notice per friend coming online, the
// requests' texts, the party invitation, and nothing at all offline.
#include "world/mundo/amigos_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/pantallas/amigos.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;

// Builds a friends answer from pairs of id and online flag: {1, 0} becomes friend 1, named
// "Amigo1", offline. The name comes from the id, so a notice's text tells which friend caused it.
Valor lista(std::initializer_list<std::pair<int, int>> ids_on) {
    Valor l = Valor::nueva_lista();
    for (const auto& p : ids_on)
        l.agregar(Valor::de({{"id", p.first}, {"n", "Amigo" + std::to_string(p.first)}, {"on", p.second}}));
    return Valor::de({{"ok", true}, {"amigos", l}});
}

// Fixture that drives the watch by hand: a test sets the next answer, lets a span of time pass,
// then counts the requests and the notices collected.
class AmigosMundoTest : public prueba::EscenaMundo {
protected:
    void responder(const Valor& d) {
        // The answer is captured by copy because the handler runs later, when the caller's
        // temporary is gone.
        srv.responder("api/amigos.php", [d](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(d); });
    }
    // Frames of the watch without the scene's other steps, then the answers.
    void pasar(double segundos) {
        // The whole span goes in as one frame. The wait after it lets any request finish, so that
        // counts and notices are settled when the test reads them.
        m->amigos_mundo().cuadro(segundos);
        respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
    }
    std::size_t listas() { return srv.cuantas("api/amigos.php"); }
    std::vector<std::string> avisos;
};

TEST_F(AmigosMundoTest, LaVigilanciaA20sYCada60sConUnAvisoPorAmigo) {
    abrir_en_linea();
    bus->aviso.conectar([&](const std::string& t, const std::string&) { avisos.push_back(t); });
    srv.limpiar_recibidas();
    // Opening the scene already used up some of the first 20 s. If 0.3 s have passed, falta() is
    // 19.7, and the first step of 19.0 - 0.3 lands at exactly 19 s.
    const double ya = velmora::AmigosMundo::PRIMERA - m->amigos_mundo().falta();
    responder(lista({{1, 0}, {2, 1}}));
    pasar(19.0 - ya);
    EXPECT_EQ(listas(), 0u);
    pasar(1.5);
    EXPECT_EQ(listas(), 1u) << "the first at 20 s";
    EXPECT_TRUE(avisos.empty()) << "the first answer only records";
    // Friend 1 goes from offline to online and is announced; friend 2 was online already; friend 3
    // was not in the earlier list, so no change is known for it.
    responder(lista({{1, 1}, {2, 1}, {3, 1}}));
    // 19 + 1.5 + 59 makes 79.5 s, just short of the second request at 80 s.
    pasar(59.0);
    EXPECT_EQ(listas(), 1u);
    pasar(1.0);
    EXPECT_EQ(listas(), 2u) << "then every 60 s (80 s)";
    EXPECT_EQ(avisos, (std::vector<std::string>{"Tu amigo Amigo1 se conectó"})) << "a new friend tells nothing";
    pasar(60.0);
    EXPECT_EQ(avisos.size(), 1u) << "still online: no second notice";
}

TEST_F(AmigosMundoTest, LosPedidosYSusTextos) {
    abrir_en_linea();
    responder(Valor::de({{"ok", true}, {"amigos", Valor::nueva_lista()}}));
    ASSERT_TRUE(m->rutas().menu("amigos"));
    velmora::Amigos* a = m->amigos_mundo().amigos();
    ASSERT_TRUE(a && a->visible());
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(srv.recibidas("api/amigos.php").at(0).campo("action"), "list");

    // The same path serves the list, the friend request and the gift, so the answer is replaced
    // before each one. Requests stay recorded, which is why the later checks read the last one.
    responder(Valor::de({{"ok", true}, {"n", "Seren"}, {"amigos", 1}}));
    a->pedido.emitir("pedir", Valor::de({{"name", "Seren"}}));
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(a->aviso, "¡Seren ahora es tu amigo!");
    EXPECT_EQ(srv.recibidas("api/amigos.php").back().campo("name"), "Seren");

    responder(Valor::de({{"ok", true}, {"regalo", Valor::de({{"q", 3}, {"i", "Poción"}, {"quedan", 4}})}}));
    a->pedido.emitir("regalar", Valor::de({{"para", 1}, {"row", 9}, {"qty", 3}}));
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    // The text is built from the answer's item name and remaining count, neither of which the
    // request carried.
    EXPECT_EQ(a->aviso, "Regalaste 3 × Poción (te quedan 4 regalos hoy)");
    const auto r = srv.recibidas("api/amigos.php").back();
    EXPECT_EQ(r.campo("para"), "1");
    EXPECT_EQ(r.campo("row"), "9");
    EXPECT_EQ(r.campo("qty"), "3");

    srv.responder("api/party.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    // The invitation goes to the party's own path, with the friend's id as its target.
    a->pedido.emitir("grupo", Valor::de({{"id", 4}, {"n", "Draven"}}));
    ASSERT_TRUE(respuestas([&] { return m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(srv.recibidas("api/party.php").at(0).campo("target"), "4");
    EXPECT_EQ(srv.recibidas("api/party.php").at(0).campo("action"), "invite");
}

TEST_F(AmigosMundoTest, SinServidorNadaSaleNiSeMuestra) {
    abrir_sin_mapa(false, {"--pos=20x20"});
    m->armado().arrancar(pasto(40, 40));
    ASSERT_TRUE(m->rutas().menu("amigos"));
    velmora::Amigos* a = m->amigos_mundo().amigos();
    a->pedido.emitir("pedir", Valor::de({{"name", "Seren"}}));
    // 100 s is past both the first request at 20 s and the next at 80 s, so a watch that ran
    // without a server would show up in the count.
    m->amigos_mundo().cuadro(100.0);
    EXPECT_EQ(m->paneles().en_vuelo(), 0u);
    EXPECT_EQ(srv.cuantas("api/amigos.php"), 0u);
    EXPECT_TRUE(a->aviso.empty());
}

}  // namespace
