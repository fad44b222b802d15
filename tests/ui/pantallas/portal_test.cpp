// The travel panel on the recording canvas: which maps are listed, why one
// is locked, the mark and its scroll, and its presses.
#include "ui/pantallas/portal.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Portal;

namespace {

// Each case gets a fresh panel. The members are built in this order and destroyed in reverse, so
// the fake loader exists before the panel and outlives it.
class PortalTest : public ::testing::Test {
protected:
    void SetUp() override { p.usar_grabador(); }
    // Draws the panel anew on each call, so the text reflects its state at that moment.
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(p)); }
    // The traveller the limits below are measured against: 2 resets, no evolution, level 10 and
    // 1000 zen.
    static Valor yo() {
        return Valor::de({{"map", "derivud"}, {"resets", 2}, {"evo", 0}, {"level", 10}, {"zen", 1000}});
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Portal p;
};

TEST_F(PortalTest, PorQueUnMapaEstaCerrado) {
    p.mostrar(Valor::nueva_lista(), yo());
    struct Caso {
        Valor mapa;
        std::string traba;
    };
    // The current map wins over its own level 400 and price. Level 300 does not stop a level 10
    // player on a map that asks for resets he has, unless "pn" is set. A price equal to the purse
    // passes, while 2500 against 1000 leaves 1.500 missing.
    const Caso casos[] = {
        {Valor::de({{"id", "derivud"}, {"lv", 400}, {"zen", 99999}}), "Estás acá"},
        {Valor::de({{"id", "a"}, {"rs", 3}}), "Pide 3 resets"},
        {Valor::de({{"id", "a"}, {"rs", 1}, {"evo", 1}}), "Pide evolución 1"},
        {Valor::de({{"id", "a"}, {"rs", 2}, {"lv", 300}}), ""},
        {Valor::de({{"id", "a"}, {"rs", 2}, {"lv", 300}, {"pn", 1}}), "Pide nivel 300"},
        {Valor::de({{"id", "a"}, {"lv", 11}}), "Pide nivel 11"},
        {Valor::de({{"id", "a"}, {"zen", 2500}}), "Te faltan 1.500 zen"},
        {Valor::de({{"id", "a"}, {"zen", 1000}}), ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(p.traba(c.mapa), c.traba) << c.mapa.a_json();
    // A player record without "resets" falls short of even one, and the message turns singular.
    Portal otro;
    otro.mostrar(Valor::nueva_lista(), Valor::de({{"map", "x"}}));
    EXPECT_EQ(otro.traba(Valor::de({{"id", "a"}, {"rs", 1}})), "Pide 1 reset");
}

TEST_F(PortalTest, ListaSinEventosConNombresYPrecios) {
    p.mostrar(Valor::lista_de({Valor::de({{"id", "derivud"}}),
                               Valor::de({{"id", "coliseo"}, {"event", "arena"}}),
                               Valor::de({{"id", "isla_nueva"}, {"zen", 500}, {"xm", 1.5}}),
                               Valor::de({{"id", "karsh"}, {"event", Valor()}})}),
              yo());
    // Of the four maps only the one with a named event drops out; a null event still counts as
    // none.
    ASSERT_EQ(p.listados().tam(), 3u);
    const std::string t = dibujado();
    EXPECT_EQ(t.find("Coliseo"), std::string::npos);
    EXPECT_NE(t.find("Viajar|"), std::string::npos);
    // None of the listed maps costs 1000; the amount matches the zen in yo().
    EXPECT_NE(t.find("1.000 zen"), std::string::npos);
    EXPECT_NE(t.find("Isla Nueva|"), std::string::npos);
    EXPECT_NE(t.find("experiencia x1.5"), std::string::npos);
    EXPECT_NE(t.find("500 zen"), std::string::npos);
    EXPECT_NE(t.find("La pradera y la ciudad donde empieza todo"), std::string::npos);
    EXPECT_NE(t.find("Estás acá"), std::string::npos);
    std::vector<std::string> viajes;
    p.viajar_pedido.conectar([&](const std::string& m) { viajes.push_back(m); });
    ASSERT_TRUE(prueba::pulsar(p, "ir", "isla_nueva"));
    // The map the player stands on offers no travel press, so only one request is recorded.
    EXPECT_FALSE(prueba::pulsar(p, "ir", "derivud"));
    EXPECT_EQ(viajes, std::vector<std::string>{"isla_nueva"});
}

TEST_F(PortalTest, MarcarDejaLaFilaSegundaYMostrarBorraLaMarca) {
    Valor lista = Valor::nueva_lista();
    for (int i = 0; i < 20; i++) lista.agregar(Valor::de({{"id", "m" + std::to_string(i)}}));
    p.mostrar(lista, yo());
    p.marcar("m9");
    EXPECT_EQ(p.marcado(), "m9");
    // m9 has index 9, so starting at 8 puts it second, with one row of context above.
    EXPECT_EQ(p.desde(), 8);
    p.marcar("no_esta");
    EXPECT_EQ(p.marcado(), "no_esta");
    EXPECT_EQ(p.desde(), 8) << "an unlisted mark leaves the scroll";
    // The comma draws first, so the hit list read belongs to the scrolled panel.
    EXPECT_NE(prueba::entrada((dibujado(), p.botones()), "abajo"), nullptr);
    // Even the same list shown again starts clean, at the top and unmarked.
    p.mostrar(lista, yo());
    EXPECT_EQ(p.marcado(), "");
    EXPECT_EQ(p.desde(), 0);
    int cierres = 0;
    p.cerrar_pedido.conectar([&] { cierres++; });
    ASSERT_TRUE(prueba::pulsar(p, "cerrar"));
    EXPECT_EQ(cierres, 1);
}

}  // namespace
