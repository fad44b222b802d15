// The exchange panel on the recording canvas: pieces chosen up to what one
// trade takes, the barter buttons by how often it can be done, one barter at
// a time, the pet's bonus text and the tab asked for.
#include "ui/pantallas/canje.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Canje;

namespace {

class Cambista : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor& ids) {
            std::vector<std::int64_t> v;
            for (std::size_t i = 0; i < ids.tam(); i++) v.push_back(ids.en(i).a_entero());
            piezas.push_back({a, v});
        });
        p.pedido_trueque.conectar([this](const std::string& a, const std::string& id, int veces) {
            trueques.push_back(a + " " + id + " " + std::to_string(veces));
        });
        p.pedido_mascota.conectar([this](const std::string& a, const std::string& c) { mascotas.push_back(a + c); });
        p.abrir_con();
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Valor yo = Valor::de({{"name", "Derivud"}, {"zen", 0}});  // the player's own record, as Ses keeps it
    Canje p{yo};
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> piezas;
    std::vector<std::string> trueques, mascotas;
};

TEST_F(Cambista, SeEligenHastaLasPiezasQuePide) {
    ASSERT_EQ(piezas.size(), 1u);
    EXPECT_EQ(piezas[0].first, "status");
    EXPECT_NE(textos().find("Un momento…"), std::string::npos);
    Valor l = Valor::nueva_lista();
    for (int i = 1; i <= 6; i++) l.agregar(Valor::de({{"id", i}, {"name", "Yelmo"}, {"code", "kn_1"}}));
    p.poner(Valor::de({{"piezas", l}, {"pide", 5}}));
    EXPECT_NE(textos().find("Elegí 5 piezas (0 de 5)"), std::string::npos);
    for (int i = 1; i <= 5; i++) ASSERT_TRUE(prueba::pulsar(p, "pieza", i));
    EXPECT_NE(textos().find("Cambiar 5 piezas por un excelente"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(p, "pieza", 6));
    EXPECT_EQ(p.elegidas().size(), 5u);
    EXPECT_EQ(p.aviso, "Ya elegiste 5. Tocá una elegida para soltarla.");
    ASSERT_TRUE(prueba::pulsar(p, "pieza", 2));  // let one go
    ASSERT_TRUE(prueba::pulsar(p, "pieza", 6));
    ASSERT_TRUE(prueba::pulsar(p, "cambiar_piezas"));
    EXPECT_EQ(piezas.back(), (std::pair<std::string, std::vector<std::int64_t>>{"trade", {1, 3, 4, 5, 6}}));

    // An answer without a chosen piece drops it from the choice.
    l.quitar_en(3);  // id 4
    p.poner(Valor::de({{"piezas", l}, {"pide", 5}}));
    EXPECT_EQ(p.elegidas(), (std::vector<std::int64_t>{1, 3, 5, 6}));
    EXPECT_NE(textos().find("Elegí 5 piezas (4 de 5)"), std::string::npos);
}

TEST_F(Cambista, LosBotonesDelTruequeSegunCuantasVecesSePuede) {
    p.elegir_solapa(7, "comida");  // past the last tab: the last one
    EXPECT_EQ(p.solapa, Canje::TRUEQUES);
    EXPECT_EQ(p.grupo(), "comida");
    EXPECT_EQ(trueques.back(), "trueques  0");
    p.poner_trueques(Valor::de({{"trueques", Valor::nueva_lista()}}));
    ASSERT_TRUE(prueba::pulsar(p, "grupo", "joyas"));
    struct Caso {
        int puede;
        bool uno;
        const char* texto;
        int veces;  // 0: the second button is disabled
    } casos[] = {{0, false, "×2", 0}, {1, true, "×2", 0}, {3, true, "×3", 3}, {12, true, "×5", 5}};
    for (const Caso& c : casos) {
        p.poner_trueques(
            Valor::de({{"trueques", Valor::lista_de({Valor::de({{"id", "t1"},
                                                                {"g", "joyas"},
                                                                {"puede", c.puede},
                                                                {"dia", 3},
                                                                {"hoy", 1},
                                                                {"lv", 50},
                                                                {"da", Valor::de({{"name", "Joya"}})}})})}}));
        const auto& l = prueba::dibujar_en(p);
        SCOPED_TRACE(c.puede);
        EXPECT_NE(l.buscar_texto(c.texto), nullptr);
        EXPECT_NE(l.buscar_texto("hoy 1 de 3  · nivel 50"), nullptr);
        int activos = 0;
        for (const auto& h : p.botones())
            if (h.accion == "trocar") {
                activos++;
                if (h.dato.ent("veces") > 1) {
                    EXPECT_EQ(h.dato.ent("veces"), c.veces);
                }
            }
        EXPECT_EQ(activos, (c.uno ? 1 : 0) + (c.veces ? 1 : 0));
    }
    ASSERT_TRUE(prueba::pulsar(p, "trocar", Valor::de({{"id", "t1"}, {"veces", 5}})));
    EXPECT_EQ(trueques.back(), "trocar t1 5");
    // While it is out every barter button is grey.
    EXPECT_EQ(prueba::entrada(p.botones(), "trocar"), nullptr);
    p.fallo("No se pudo");
    prueba::dibujar_en(p);
    EXPECT_NE(prueba::entrada(p.botones(), "trocar"), nullptr);
}

TEST_F(Cambista, TextoDeLoQueDaLaMascota) {
    EXPECT_EQ(Canje::da_texto(Valor::de({{"hp", 6}, {"crit", 2}})), "+6 % vida, +2 crítico");
    EXPECT_EQ(Canje::da_texto(Valor::de({{"aire", 1}, {"nuevo", 1.5}, {"exp", 7.0}})),
              "respirar bajo el agua, +1.5 % nuevo, +7 % experiencia");
    EXPECT_EQ(Canje::da_texto(Valor("nada")), "");

    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    EXPECT_EQ(mascotas.back(), "mascotas");
    yo["zen"] = 100;
    p.poner_mascotas(Valor::de(
        {{"mia",
          Valor::de({{"name", "Lobo"}, {"nivel", 9}, {"max", 10}, {"zen", 0}, {"pide", Valor::nueva_lista()}})}}));
    std::string t = textos();
    EXPECT_NE(t.find("0 zen"), std::string::npos);  // nothing asked still reads and counts as enough
    ASSERT_TRUE(prueba::pulsar(p, "pet_up"));
    EXPECT_EQ(mascotas.back(), "pet_up");
    p.poner_mascotas(Valor::de({{"mia", Valor::de({{"name", "Lobo"}, {"nivel", 10}, {"max", 10}})}}));
    t = textos();
    EXPECT_NE(t.find("¡Está en el nivel máximo!"), std::string::npos);
    EXPECT_NE(t.find("nivel 10:"), std::string::npos);
}

// A bonus far past any whole count the server means still reads as its number,
// drawn in the pets tab as the answer brings it.
TEST_F(Cambista, UnBonoEnormeSeLeeComoSuNumero) {
    const struct {
        double bono;
        const char* texto;
    } casos[] = {{2e30, "+2e+30 % vida"},
                 {1.8e19, "+1.8e+19 % vida"},
                 {9.5e18, "+9.5e+18 % vida"},
                 {1e15, "+1000000000000000 % vida"}};
    for (const auto& c : casos) EXPECT_EQ(Canje::da_texto(Valor::de({{"hp", c.bono}})), c.texto) << c.bono;

    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    p.poner_mascotas(Valor::desde_json(
        R"({"mia":{"name":"Lobo","nivel":99,"max":10,"da":{"hp":44444444444444444444446,"crit":2.5,"aire":1}}})"));
    EXPECT_NE(textos().find("e+22 % vida, +2.5 crítico, respirar bajo el agua"), std::string::npos) << textos();
}

// The zen checks read the own record as it is now: a snapshot that brings zen enables the level-up.
TEST_F(Cambista, ElZenDelJugadorSeLeeDeSuRegistro) {
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    const Valor mia =
        Valor::de({{"name", "Lobo"}, {"nivel", 3}, {"max", 10}, {"zen", 5000}, {"pide", Valor::nueva_lista()}});
    p.poner_mascotas(Valor::de({{"mia", mia}}));
    yo["zen"] = 4999;
    EXPECT_FALSE(prueba::pulsar(p, "pet_up"));
    EXPECT_NE(textos().find("Te faltan materiales"), std::string::npos);
    yo["zen"] = 5000;
    ASSERT_TRUE(prueba::pulsar(p, "pet_up"));
    EXPECT_EQ(mascotas.back(), "pet_up");
    yo = Valor::de({{"name", "Derivud"}});  // a record without zen: none
    p.poner_mascotas(Valor::de({{"mia", mia}}));
    EXPECT_FALSE(prueba::pulsar(p, "pet_up"));
}

}  // namespace
