// The player market's glue against the loopback game server: the opening's
// requests, a two-tap purchase followed by the list with the player's
// filters, a list answer overtaken by a later one, a suggestion that arrives
// for a row no longer chosen, and the offline sample.
#include "world/mundo/mercado_j_mundo.h"

#include <algorithm>

#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/pantallas/mercado_jugadores.h"
#include "world/mundo/paneles.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

namespace {

// The responder stands in for the market and picks its answer by the request's action. Tests start
// requests by tapping the recorded panel or through pedido(), then step frames with hasta() until
// the answers have been applied. Holding answers back at the server lets a test decide what is
// still unanswered when the next request is made.
class MercadoJMundo : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/mercado.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action");
            // The search text comes back as the row's name, so the row on show tells which request
            // it answers.
            if (a == "lista")
                return RespuestaPrueba::json(Valor::de(
                    {{"ok", true},
                     {"lista", Valor::lista_de({Valor::de({{"id", 7}, {"precio", 40}, {"name", p.campo("q")}})})}}));
            if (a == "comprado") return RespuestaPrueba::json(Valor::de({{"ok", true}}));
            if (a == "comprar")
                return RespuestaPrueba::json(
                    Valor::de({{"ok", true}, {"gemas", 10}, {"comprado", Valor::de({{"name", "Arco"}})}}));
            // The suggested price is ten times the row id, 10 for row 1 and 20 for row 2, so a
            // price gives away the row it was meant for.
            if (a == "sugerir")
                return RespuestaPrueba::json(
                    Valor::de({{"ok", true}, {"sugerido", Valor::de({{"unidad", std::stoi(p.campo("row")) * 10}})}}));
            // Reached by "info" and by actions without a case of their own, such as "retirar".
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"gemas", 500}, {"nivel", 1}}));
        });
        abrir_sin_mapa(true);
        ses->yo = Valor::de({{"level", 50}});  // above the market's level gate
    }
    velmora::MercadoJMundo& j() { return m->mercado_j(); }
    std::vector<std::string> acciones() const {
        std::vector<std::string> r;
        for (const auto& p : srv.recibidas("api/mercado.php")) r.push_back(p.campo("action"));
        return r;
    }
};

TEST_F(MercadoJMundo, ComprarYDespuesLaListaConLosFiltrosDelJugador) {
    j().abrir_mercado_j("");
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/mercado.php") == 2; }));
    // The two leave together, on channels of their own: either may arrive first.
    std::vector<std::string> a = acciones();
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<std::string>{"info", "lista"}));
    velmora::MercadoJugadores& p = *j().panel();
    p.usar_grabador();
    // Waits for both opening answers: the row comes from the list, the 500 gems from "info".
    ASSERT_TRUE(hasta([&] { return p.lista().tam() == 1 && p.ajuste("gemas") == 500; }));
    ASSERT_TRUE(prueba::pulsar(p, "grupo", "armas"));
    // Choosing a group asks for a list at once, which is the third request.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/mercado.php") == 3; }));
    ASSERT_TRUE(prueba::pulsar(p, "listado", 7));
    ASSERT_TRUE(prueba::pulsar(p, "confirmar"));
    // Choosing the listing and tapping "confirmar" send nothing. Only "comprar" does.
    EXPECT_EQ(srv.cuantas("api/mercado.php"), 3u);
    ASSERT_TRUE(prueba::pulsar(p, "comprar"));
    // Five in all: the purchase, and after it a fresh list that still carries the chosen group.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/mercado.php") == 5; }));
    const auto r = srv.recibidas("api/mercado.php");
    EXPECT_EQ(r[3].campo("action"), "comprar");
    EXPECT_EQ(r[3].campo("id"), "7");
    EXPECT_EQ(r[4].campo("action"), "lista");
    EXPECT_EQ(r[4].campo("grupo"), "armas");
    EXPECT_TRUE(r[4].tiene_campo("orden"));
    ASSERT_TRUE(hasta([&] { return !p.toast().empty(); }));
    // The item's name comes from "comprado" in the purchase answer; the listing's own name was the
    // empty search text.
    EXPECT_EQ(p.toast(), "¡Compraste Arco! Ya está en tu bolsa.");
}

TEST_F(MercadoJMundo, SoloLaUltimaListaSeMuestra) {
    j().abrir_mercado_j("");
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/mercado.php") == 2; }));
    // The condition is never true, so this only lets frames run for a while and the opening's
    // answers settle before anything is held.
    hasta([] { return false; }, 0.016, 0.2);
    srv.retener(true);
    j().pedido("lista", Valor::de({{"q", "vieja"}}));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    // Asked while the first is out: it leaves once that one answers, and only it shows.
    j().pedido("lista", Valor::de({{"q", "otra"}}));
    // Replaces "otra", which is still waiting its turn and so is never sent. The server sees four
    // requests: the opening's two, "vieja" and "nueva".
    j().pedido("lista", Valor::de({{"q", "nueva"}}));
    srv.retener(false);
    srv.soltar(1);
    // The fourth request reaching the server does not mean its answer is in, so the panels must
    // also have nothing in flight.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/mercado.php") == 4 && m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(srv.recibidas("api/mercado.php")[3].campo("q"), "nueva");
    EXPECT_EQ(j().panel()->lista().en(0).texto("name"), "nueva");
}

// "Retirar" on two listings inside one round trip: both withdrawals are sent.
TEST_F(MercadoJMundo, DosRetirosDeOtrasPublicacionesSalenLosDos) {
    j().abrir_mercado_j("");
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/mercado.php") == 2 && m->paneles().en_vuelo() == 0; }));
    srv.limpiar_recibidas();
    srv.retener(true);
    j().pedido("retirar", Valor::de({{"id", 3}}));
    j().pedido("retirar", Valor::de({{"id", 4}}));
    // Both are at the server before either is answered. Unlike lists, a withdrawal neither waits
    // for the one before nor is replaced by the one after, as each names a different listing.
    ASSERT_TRUE(srv.esperar_retenidas(2));
    srv.retener(false);  // lets every held one go
    ASSERT_TRUE(hasta([&] { return m->paneles().en_vuelo() == 0; }));
    std::vector<std::string> ids;
    // Other actions may follow a withdrawal, so only the withdrawals are picked out. They are
    // sorted because their order of arrival is not fixed.
    for (const auto& p : srv.recibidas("api/mercado.php"))
        if (p.campo("action") == "retirar") ids.push_back(p.campo("id"));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "4"}));
}

TEST_F(MercadoJMundo, UnaSugerenciaTardiaNoPoneElPrecioDeOtraFila) {
    j().abrir_mercado_j("v_market");
    velmora::MercadoJugadores& p = *j().panel();
    p.usar_grabador();
    p.poner(Valor::de({{"items", Valor::lista_de({Valor::de({{"id", 1}, {"loc", "inv"}, {"kind", "ring"}}),
                                                  Valor::de({{"id", 2}, {"loc", "inv"}, {"kind", "ring"}})})}}));
    ASSERT_TRUE(hasta([&] { return p.ajuste("gemas") == 500; }));  // "info" answered
    srv.retener(true);
    ASSERT_TRUE(prueba::pulsar(p, "elegir", 1));
    ASSERT_TRUE(srv.esperar_retenidas(1));  // the suggestion for row 1
    srv.retener(false);
    ASSERT_TRUE(prueba::pulsar(p, "elegir", 2));
    srv.soltar(1);  // row 1's suggestion (10) comes back after row 2 was chosen
    // 20 is row 2's suggestion. If row 1's answer were applied to the current row, the price would
    // read 10.
    ASSERT_TRUE(hasta([&] { return p.precio() == 20; }));
    const auto r = srv.recibidas("api/mercado.php");
    // Opening on the selling side asks for "info" but no list, so the two suggestions sit at
    // positions 1 and 2.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].campo("row"), "1");
    EXPECT_EQ(r[2].campo("row"), "2");
}

TEST_F(MercadoJMundo, SinServidorLaMuestraYNadaSale) {
    // Replaces the connected world that SetUp opened with one that has no server.
    abrir_sin_mapa(false);
    j().abrir_mercado_j("");
    // The responder would have said 500, so 540 can only come from the built-in sample.
    EXPECT_EQ(j().panel()->ajuste("gemas"), 540);
    EXPECT_EQ(j().panel()->ajuste("comision"), 10);
    EXPECT_EQ(srv.cuantas("api/mercado.php"), 0u);
}

TEST_F(MercadoJMundo, SinServidorLaSolapaVenderMuestraLaBolsa) {
    abrir_sin_mapa(false);
    ses->yo = Valor::nuevo_dic();  // offline no player record comes
    j().abrir_mercado_j("v_market");
    velmora::MercadoJugadores& p = *j().panel();
    p.usar_grabador();
    // With an empty player record there is no level to compare, and the gate must still stay open.
    EXPECT_FALSE(p.bloqueado()) << "the sample asks level 30";
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    ASSERT_FALSE(p.vendibles().empty());
    // entrada gives null when the panel has no such button, so this checks that the first sellable
    // item can really be chosen.
    EXPECT_NE(prueba::entrada(p.botones(), "elegir", p.vendibles().front().id), nullptr);
    EXPECT_EQ(prueba::dibujar_en(p).buscar_texto("El mercado se usa desde el nivel 30"), nullptr);
}

}  // namespace
