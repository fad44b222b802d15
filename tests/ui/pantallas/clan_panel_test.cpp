// The clan window on the recording canvas: the controls by rank, the second
// tap of a kick, donations by the own zen and one at a time, the blessing
// line on a set server clock, and the tabs' requests.
#include "ui/pantallas/clan_panel.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::ClanPanel;

namespace {

// A fixed time in milliseconds, so that the blessing's remaining minutes do not depend on when the
// test runs.
constexpr std::int64_t AHORA = 1'800'000'000'000;

// The name is made from the id, as "S2" for 2. The kick and promote data further down repeat that
// name and must match it.
Valor socio(int id, int rk) {
    return Valor::de({{"id", id}, {"n", "S" + std::to_string(id)}, {"lv", 100}, {"rk", rk}, {"on", 1}});
}

// The own member has id 1 and the rank given; the other three have ranks 1, 2 and 3. The
// treasury's 5000000 exceeds the blessing's price of 2000000, so money does not stand in the way
// of the rank checks. `bend` is the blessing's end in milliseconds on the server clock.
Valor estado(int mi_rango, std::int64_t zen = 0, std::int64_t bend = 0) {
    return Valor::de({{"me", Valor::de({{"rank", mi_rango}, {"id", 1}, {"zen", zen}})},
                      {"colors", Valor::lista_de({"#e0b84f", "#4f96e8"})},
                      {"clan", Valor::de({{"id", 7}, {"t", "GDA"}, {"n", "Guardia"}, {"c", "#e0b84f"}, {"tesoro", 5000000},
                                          {"bend", bend}, {"bend_zen", 2000000}})},
                      {"members", Valor::lista_de({socio(1, mi_rango), socio(2, 1), socio(3, 2), socio(4, 3)})}});
}

class ClanPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.ahora_ms = [] { return AHORA; };
        // Each request becomes one string, the action followed by its data as JSON, so the tests
        // can compare the whole list in order.
        p.pedido.conectar([this](const std::string& a, const Valor& d) { dicho.push_back(a + " " + d.a_json()); });
    }
    // Counts the entries of one action after a fresh drawing; each comparison adds 0 or 1.
    int botones(const std::string& a) {
        prueba::dibujar_en(p);
        int n = 0;
        for (const auto& h : p.botones()) n += h.accion == a;
        return n;
    }
    bool hay(const std::string& a, const Valor& d = {}) {
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), a, d) != nullptr;
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    ClanPanel p;
    std::vector<std::string> dicho;
};

TEST_F(ClanPanelTest, LosControlesSegunElRango) {
    struct Caso {
        int rango;
        int botones_miembro;  // over the other three members (ranks 1, 2, 3)
        bool editar, colores, bendecir;
    };
    // Rank 2 gets a single member button over members of ranks 1, 2 and 3, while rank 3 gets nine
    // over its three members. Editing starts at rank 2, and colours and dissolving at rank 3.
    const Caso casos[] = {{1, 0, false, false, false}, {2, 1, true, false, true}, {3, 9, true, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rango);
        Valor st = estado(c.rango, 0);
        // For rank 3 the list is replaced, so that the three other members all stand below the own
        // rank instead of one sharing it.
        if (c.rango == 3) st["members"] = Valor::lista_de({socio(1, 3), socio(2, 1), socio(3, 2), socio(5, 1)});
        p.abrir_con(st, ClanPanel::MIEMBROS);
        EXPECT_EQ(botones("miembro"), c.botones_miembro);
        EXPECT_EQ(hay("editar"), c.editar);
        EXPECT_EQ(hay("color") && hay("disolver"), c.colores);
        // The tab is set directly, without a tap; the next call to hay() draws again and so sees
        // the treasury.
        p.solapa = ClanPanel::TESORO;
        EXPECT_EQ(hay("bendecir") && hay("llamar"), c.bendecir);
    }
    EXPECT_TRUE(dicho.empty()) << "the members and treasury tabs ask nothing";
}

TEST_F(ClanPanelTest, EcharPideUnSegundoToque) {
    p.abrir_con(estado(3), ClanPanel::MIEMBROS);
    // The data has to equal what the drawn button carries, name included, or the tap finds no
    // button.
    const Valor a = Valor::de({{"what", "kick"}, {"id", 2}, {"n", "S2"}});
    const Valor b = Valor::de({{"what", "kick"}, {"id", 3}, {"n", "S3"}});
    ASSERT_TRUE(prueba::pulsar(p, "miembro", a));
    EXPECT_TRUE(dicho.empty());
    EXPECT_NE(p.aviso.find("(tocá de nuevo)"), std::string::npos);
    // A tap on another member does not confirm the first kick: it takes its place as the waiting
    // one, and still nothing is sent.
    ASSERT_TRUE(prueba::pulsar(p, "miembro", b));
    EXPECT_EQ(p.confirmar(), "kick:3") << "the second member's kick waits now";
    ASSERT_TRUE(prueba::pulsar(p, "miembro", b));
    // One request came out of three taps. It carries the member's id as "char" and leaves the name
    // out.
    EXPECT_EQ(dicho, (std::vector<std::string>{R"(member {"char":3,"what":"kick"})"}));
    // After the sent kick this is a first tap again, so it waits until the tab change below drops
    // it.
    ASSERT_TRUE(prueba::pulsar(p, "miembro", a));
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 4));
    EXPECT_TRUE(p.confirmar().empty()) << "a tab change drops the waiting kick";
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 0));
    ASSERT_TRUE(prueba::pulsar(p, "miembro", Valor::de({{"what", "promote"}, {"id", 2}, {"n", "S2"}})));
    // back() looks at the last request alone, whatever the tab taps recorded before it.
    EXPECT_EQ(dicho.back(), R"(member {"char":2,"what":"promote"})") << "promoting needs no second tap";
}

TEST_F(ClanPanelTest, DonarSegunElZenYDeAUna) {
    struct Caso {
        std::int64_t zen;
        int donaciones;
    };
    // A donation button appears when the own zen covers its amount: none at 60000, two at 1000000,
    // three at 10000000. The last case stays open for the taps below, so all three amounts are
    // live there.
    for (const Caso& c : {Caso{60000, 0}, Caso{1000000, 2}, Caso{10000000, 3}}) {
        p.abrir_con(estado(1, c.zen), ClanPanel::TESORO);
        EXPECT_EQ(botones("donar"), c.donaciones) << c.zen;
    }
    ASSERT_TRUE(prueba::pulsar(p, "donar", 100000));
    // The test plays the owner here: it marks the donation as out, and later as answered.
    p.poner_esperando("donar", true);
    EXPECT_EQ(botones("donar"), 0) << "one donation at a time";
    EXPECT_NE(textos().find("…"), std::string::npos);
    p.poner_esperando("donar", false);
    EXPECT_EQ(botones("donar"), 3);
    // The one tap is the only request; neither opening the treasury nor changing the wait sends
    // anything.
    EXPECT_EQ(dicho, (std::vector<std::string>{R"(donar {"zen":100000})"}));
}

TEST_F(ClanPanelTest, LaBendicionSobreElRelojDelServidor) {
    // 61 minutes and 30 seconds remain, and the line says 61: the minutes are cut down, not
    // rounded, which would give 62.
    p.abrir_con(estado(2, 0, AHORA + 61 * 60000 + 30000), ClanPanel::TESORO);
    EXPECT_NE(textos().find("le quedan 61 minutos"), std::string::npos);
    // The new status arrives while the window is open. Its blessing ended one second ago, so the
    // line must go without a reopening.
    p.poner("status", estado(2, 0, AHORA - 1000));
    EXPECT_EQ(textos().find("Bendición del clan activa"), std::string::npos);
}

TEST_F(ClanPanelTest, LasSolapasPidenSusDatos) {
    p.abrir_con(estado(1), ClanPanel::CLANES);
    EXPECT_EQ(dicho, (std::vector<std::string>{"rank {}"}));
    // The list adds up from the opening on: four taps bring just two more requests, missions and
    // then events. The members tab, 0, asks nothing.
    for (int s : {1, 2, 0, 4}) ASSERT_TRUE(prueba::pulsar(p, "solapa", s));
    EXPECT_EQ(dicho, (std::vector<std::string>{"rank {}", "missions {}", "events {}"}));
    // The answer brings its own rank, 2, while the status opened above said 1; the start button
    // shows all the same. No mission is running, and of the two listed the one with a wait of 5000
    // gets no button.
    p.poner("missions", Valor::de({{"rank", 2},
                                   {"current", Valor::de({{"none", 1}})},
                                   {"list", Valor::lista_de({Valor::de({{"code", "caza"}, {"wait", 0}}),
                                                             Valor::de({{"code", "jefe"}, {"wait", 5000}})})}}));
    p.solapa = ClanPanel::MISIONES;
    EXPECT_EQ(botones("empezar"), 1) << "only a mission without a wait starts";
}

}  // namespace
