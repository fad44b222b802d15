// The pet tamer on the recording canvas: bonus and price lines, the worn
// pet's life and heal offers, the two columns, and one breeding per press.
#include "ui/pantallas/domadora.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Domadora;

namespace {

// A record passed to poner decides what Domadora offers, by comparing each price with what the
// record says the player owns. An offer that can be paid has an entry in botones, and one that
// can't is at most drawn as text. Pressing an entry sends an action with its data through pedido
// and makes the panel wait, and the next record ends that wait. The fixture opens the panel for
// "12", which comes back as npc in the heal request.
class DomadoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.emplace_back(a, d); });
        p.abrir_con("12");
    }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(p)); }
    static Valor mascota(const std::string& code, Valor pide) {
        return Valor::de({{"code", code}, {"name", "Zorro " + code}, {"pide", pide}});
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Domadora p;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

TEST(Domadora, LineasDeBonoYDePrecio) {
    EXPECT_EQ(Domadora::da_texto(Valor::de({{"crit", 5}, {"hp", 10}})), "+5 más crítico, +10% más vida");
    // A bonus can bring its own wording: crit has no percent sign while hp has one. For aire
    // having the key is enough, as the value 0 still shows the line. An unknown key such as raro
    // falls back to "+2% raro".
    EXPECT_EQ(Domadora::da_texto(Valor::de({{"ataque", 30}, {"aire", 0}, {"raro", 2}})),
              "+30% de tu golpe: pelea a tu lado, Respirás bajo el agua (Nerith), +2% raro");
    // The order of the pieces is the panel's, not the record's: zen is given first but written
    // after the essences. Each piece ends in two spaces, which are part of the expected text.
    EXPECT_EQ(Domadora::precio(Valor::de({{"zen", 1500}, {"pm_esencia", 3}})), "Pide: 3 esencias  1.500 zen  ");
    EXPECT_EQ(Domadora::precio(Valor::nuevo_dic()), "Pide: ");
}

TEST_F(DomadoraTest, VidaYCuras) {
    struct Caso {
        Valor puesta;
        std::vector<std::string> ve;
        bool zen, joyas;
    };
    // The player has 1000 zen throughout, so a heal of 900 is live and one of 5000 is not. Paying
    // with jewels needs enough of them as well: 1 of 1 is live, while 1 of 2 still shows its price
    // but has no entry. A pet at 0 with no curar price gets no offer.
    const Caso casos[] = {
        {Valor::de({{"vida", 0}}), {"Tu mascota: vida 0 / 100  ·  ¡sin vida no te da nada!"}, false, false},
        {Valor::de({{"vida", 40}, {"curar", 900}}), {"Con zen: 900"}, true, false},
        {Valor::de({{"vida", 40}, {"curar", 5000}}), {"Con zen: te falta"}, false, false},
        {Valor::de({{"vida", 10}, {"curar", 100}, {"joyas", Valor::de({{"vidas", 1}, {"tengo", 1}, {"zen", 200}})}}),
         {"1 Joya de la vida + 200 zen"}, true, true},
        {Valor::de({{"vida", 10}, {"curar", 100}, {"joyas", Valor::de({{"vidas", 2}, {"tengo", 1}, {"zen", 200}})}}),
         {"2 Joyas de la vida + 200 zen"}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.puesta.a_json());
        p.poner(Valor::de({{"tengo", Valor::de({{"zen", 1000}})}, {"puesta", c.puesta}}));
        const std::string t = dibujado();
        for (const std::string& v : c.ve) EXPECT_NE(t.find(v), std::string::npos) << v;
        EXPECT_EQ(prueba::entrada(p.botones(), "curar") != nullptr, c.zen);
        EXPECT_EQ(prueba::entrada(p.botones(), "curar_joyas") != nullptr, c.joyas);
    }
    // This press uses the panel as the last case left it, where healing costs 100 of the 1000 zen
    // and "curar" is live.
    ASSERT_TRUE(prueba::pulsar(p, "curar"));
    EXPECT_TRUE(p.cargando());
    EXPECT_EQ(pedidos.back().first, "curar");
    EXPECT_EQ(pedidos.back().second.texto("con"), "zen");
    EXPECT_EQ(pedidos.back().second.texto("npc"), "12");
}

TEST_F(DomadoraTest, DosColumnasYCriarUnaVez) {
    Valor pets = Valor::nueva_lista();
    // The stock is 2 essences, exactly the price of these five, so having just enough must count.
    // The sixth pet asks for 9 crystals, and with no crystals in the record the player has 0.
    for (const char* c : {"a", "b", "c", "d", "e"}) pets.agregar(mascota(c, Valor::de({{"pm_esencia", 2}})));
    pets.agregar(mascota("caro", Valor::de({{"pm_cristal", 9}})));
    p.poner(Valor::de({{"tengo", Valor::de({{"pm_esencia", 2}})}, {"pets", pets}}));
    const std::string t = dibujado();
    EXPECT_NE(t.find("Tenés: 2 esencias · 0 cristales."), std::string::npos);
    EXPECT_NE(t.find("cada vez que morís pierden 2"), std::string::npos);
    EXPECT_EQ(prueba::entrada(p.botones(), "criar", "caro"), nullptr);
    ASSERT_TRUE(prueba::pulsar(p, "criar", "a"));
    EXPECT_FALSE(prueba::pulsar(p, "criar", "b"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "craft");
    EXPECT_EQ(pedidos[0].second.texto("code"), "a");
    // The same record given again is enough to end the wait; nothing in it has to change for "b"
    // to become live.
    p.poner(p.info);
    EXPECT_TRUE(prueba::pulsar(p, "criar", "b"));
}

}  // namespace
