// The gem shop on the recording canvas: which buy buttons are enabled (never
// at a price of 0), the sets of the player's class, what an answer replaces,
// the loading state and the excellent list asked for when it is missing.
#include "ui/pantallas/gemas.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Gemas;

namespace {

Valor plan(int p7, int p30) {
    return Valor::de({{"color", "#c08040"},
                      {"exp", 1.5},
                      {"reset_cost", 0.75},
                      {"pk_gems", 0.6},
                      {"points", 5},
                      {"price7", p7},
                      {"price30", p30}});
}

Valor estado(int gemas) {
    return Valor::de(
        {{"gems", gemas},
         {"vip", 3},
         {"vip_until", 100},  // past on the server's clock
         {"plans", Valor::de({{"1", plan(0, 1200)}, {"3", plan(300, 900)}})},
         {"items", Valor::lista_de({Valor::de({{"code", "pot"}, {"name", "Poción"}, {"gems", 0}}),
                                    Valor::de({{"code", "jw"}, {"name", "Joya"}, {"gem", 25}, {"evo", 2}})})},
         {"sets", Valor::lista_de({Valor::de({{"set", "s1"},
                                              {"mask", 1},
                                              {"gems", 340},
                                              {"full", 400},
                                              {"pieces", Valor::lista_de({"a", "b", "c", "d"})},
                                              {"precios", Valor::lista_de({100, 100, 100, 100})}}),
                                   Valor::de({{"set", "s2"}, {"mask", 2}, {"gems", 10}})})},
         {"junta", Valor::de({{"1", 30}, {"2", 55}, {"7", 0}})},
         {"pay", 1},
         {"packs", Valor::de({{"g100", Valor::de({{"gems", 100}, {"price", 10000}})}})}});
}

class TiendaGemas : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.reloj_srv = [] { return std::int64_t{1000}; };
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d.copia()}); });
        p.abrir_gemas(Valor::de({{"class", 1}, {"evo", 0}}));
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Gemas p;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

TEST_F(TiendaGemas, VipConPrecioCeroNoSeCompraYLosPlanesNoDejanHueco) {
    EXPECT_TRUE(p.cargando());
    p.poner(estado(1250));
    const auto& l = prueba::dibujar_en(p);
    const std::string t = prueba::textos_de(l);
    EXPECT_NE(t.find("1.250 gemas"), std::string::npos);
    EXPECT_NE(t.find("30 días · 1200 gemas"), std::string::npos);
    EXPECT_NE(t.find("VIP Bronce|"), std::string::npos);
    EXPECT_NE(t.find("VIP Oro|"), std::string::npos);
    EXPECT_EQ(t.find("Tenés VIP"), std::string::npos);  // its time is over by the server's clock
    EXPECT_NE(t.find("· Reset al 75% del costo"), std::string::npos);
    EXPECT_NE(t.find("· Limpiar el asesino con gemas: 40% menos"), std::string::npos);
    EXPECT_EQ(t.find("puntos por nivel"), std::string::npos);
    int compras = 0;
    for (const auto& h : p.botones())
        if (h.accion == "buy_vip") {
            compras++;
            EXPECT_FALSE(h.dato.ent("tier") == 1 && h.dato.ent("days") == 7) << "7 days of tier 1 cost 0";
        }
    EXPECT_EQ(compras, 3);
}

// A plan's colour that is no colour leaves its title white, not black.
TEST_F(TiendaGemas, UnColorDePlanQueNoEsColorDejaElTituloBlanco) {
    Valor d = estado(1250);
    d["plans"]["1"]["color"] = "#zz0000";
    d["plans"]["3"]["color"] = "#C08040";
    p.poner(d);
    const auto& l = prueba::dibujar_en(p);
    const motor::LlamadaLienzo* bronce = l.buscar_texto("VIP Bronce");
    const motor::LlamadaLienzo* oro = l.buscar_texto("VIP Oro");
    ASSERT_NE(bronce, nullptr);
    ASSERT_NE(oro, nullptr);
    EXPECT_EQ(bronce->color.r, 1.0f);
    EXPECT_EQ(bronce->color.g, 1.0f);
    EXPECT_EQ(bronce->color.b, 1.0f);
    EXPECT_NEAR(oro->color.r, 0xc0 / 255.0f, 1e-6);
    EXPECT_NEAR(oro->color.b, 0x40 / 255.0f, 1e-6);
}

// A plan's rate far past any whole count still prints as its number.
TEST_F(TiendaGemas, UnaTasaEnormeDelPlanSeLeeComoSuNumero) {
    Valor d = estado(1250);
    d["plans"]["1"]["exp"] = 1e30;
    d["plans"]["3"]["drop"] = -9.3e18;
    p.poner(d);
    const std::string t = prueba::textos_de(prueba::dibujar_en(p));
    EXPECT_NE(t.find("· Experiencia x1e+30"), std::string::npos) << t;
    EXPECT_NE(t.find("· Botín x-9.3e+18"), std::string::npos) << t;
}

TEST_F(TiendaGemas, ObjetosYSetsDeLaClasePropia) {
    p.poner(estado(150));
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    ASSERT_TRUE(prueba::pulsar(p, "item", 0));
    EXPECT_NE(prueba::dibujar_en(p).buscar_texto("Comprar · 0 gemas"), nullptr);
    EXPECT_EQ(prueba::entrada(p.botones(), "buy_item"), nullptr);
    ASSERT_TRUE(prueba::pulsar(p, "item", 1));  // affordable, but asks evolution 2
    EXPECT_EQ(prueba::entrada(p.botones(), "buy_item"), nullptr);

    ASSERT_TRUE(prueba::pulsar(p, "solapa", 3));
    ASSERT_EQ(p.sets_propios().size(), 1u);
    const std::string t = prueba::textos_de(prueba::dibujar_en(p));
    EXPECT_NE(t.find("OFERTA −15% · ahorrás 60"), std::string::npos);
    EXPECT_NE(t.find("Set completo: 340"), std::string::npos);
    EXPECT_EQ(prueba::entrada(p.botones(), "buy_set"), nullptr);  // 150 gems: only single pieces
    ASSERT_TRUE(prueba::pulsar(p, "buy_item"));
    EXPECT_EQ(pedidos.back(), (std::pair<std::string, Valor>{"buy_item", Valor::de({{"code", "a"}, {"qty", 1}})}));

    ASSERT_TRUE(prueba::pulsar(p, "solapa", 4));
    const std::string j = prueba::textos_de(prueba::dibujar_en(p));
    EXPECT_NE(j.find("1 día · 30 gemas"), std::string::npos);
    EXPECT_NE(j.find("2 días · 55 gemas"), std::string::npos);
    int juntas = 0;
    for (const auto& h : p.botones()) juntas += h.accion == "buy_junta";
    EXPECT_EQ(juntas, 2);  // the offer at 0 gems is not for sale

    ASSERT_TRUE(prueba::pulsar(p, "solapa", 5));
    EXPECT_NE(prueba::dibujar_en(p).buscar_texto("$ 10.000 ARS"), nullptr);
}

TEST_F(TiendaGemas, RespuestasYEspera) {
    // A failed status says why and keeps waiting: no balance it was not told.
    p.decir("No se pudo");
    EXPECT_TRUE(p.cargando());
    const std::string t = prueba::textos_de(prueba::dibujar_en(p));
    EXPECT_NE(t.find("Preguntando…"), std::string::npos);
    EXPECT_NE(t.find("No se pudo"), std::string::npos);
    EXPECT_EQ(t.find("0 gemas"), std::string::npos);
    p.poner(estado(540));
    p.poner(Valor::de({{"gems", 700}, {"items", Valor::nueva_lista()}}));  // a purchase: the balance only
    EXPECT_EQ(p.gemas(), 700);
    EXPECT_TRUE(p.info().tiene("plans"));
    p.poner(Valor::de({{"p2", 30}, {"items", Valor::nueva_lista()}}));  // the excellent list never replaces the status
    EXPECT_TRUE(p.info().tiene("plans"));
    EXPECT_EQ(p.gemas(), 700);

    // Reopened straight on Excelentes with no list: it is asked at once.
    Gemas otra;
    otra.usar_grabador();
    std::vector<std::string> a;
    otra.pedido.conectar([&](const std::string& s, const Valor&) { a.push_back(s); });
    otra.solapa = Gemas::EXCELENTES;
    otra.abrir_gemas(Valor::nuevo_dic());
    EXPECT_EQ(a, std::vector<std::string>{"exc_list"});
}

}  // namespace
