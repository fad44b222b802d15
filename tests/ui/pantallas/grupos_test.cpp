// The party finder on the recording canvas: the players' buttons by party
// and map, "Pedir entrar" by the own party, the switches, and the refresh
// that runs only while shown.
#include "ui/pantallas/grupos.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Grupos;

namespace {

Valor jugador(int id, int pt, const char* map, int lfg) {
    return Valor::de({{"id", id}, {"n", "J" + std::to_string(id)}, {"c", 2}, {"lv", 50}, {"map", map}, {"pt", pt},
                      {"lfg", lfg}});
}

class GruposTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor& d) { dicho.push_back(a + " " + d.a_json()); });
        p.abrir_grupos();
    }
    Valor registro(int mi_pt, int lfg) {
        return Valor::de({{"me", Valor::de({{"lfg", lfg}, {"open", 0}, {"map", "derivud"}, {"pt", mi_pt}})},
                          {"people", Valor::lista_de({jugador(1, 0, "derivud", 1), jugador(2, 7, "derivud", 0),
                                                      jugador(3, 0, "umbra", 0)})},
                          {"groups", Valor::lista_de({Valor::de({{"leader", 9}, {"n", "Kaelen"}, {"map", "umbra"},
                                                                 {"size", 3}, {"max", 5}, {"cls", Valor::lista_de({1, 2})}}),
                                                      Valor::de({{"leader", 8}, {"n", "Bran"}})})}});
    }
    bool boton(const std::string& a, const Valor& d) {
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), a, d) != nullptr;
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Grupos p;
    std::vector<std::string> dicho;
};

TEST_F(GruposTest, LosBotonesDeCadaJugador) {
    EXPECT_EQ(dicho, (std::vector<std::string>{"finder {}"}));
    EXPECT_NE(textos().find("Buscando…"), std::string::npos);
    p.poner(registro(0, 0));
    struct Caso {
        int id;
        bool invitar, comerciar;
    };
    for (const Caso& c : {Caso{1, true, true}, Caso{2, false, true}, Caso{3, true, false}}) {
        EXPECT_EQ(boton("invitar", c.id), c.invitar) << c.id;
        EXPECT_EQ(boton("comerciar", c.id), c.comerciar) << c.id;
    }
    const std::string t = textos();
    EXPECT_NE(t.find("busca grupo"), std::string::npos);
    EXPECT_NE(t.find("en un grupo"), std::string::npos);
    // Another map shows its name by the game's one rule, never a text key.
    EXPECT_NE(t.find(" · Umbra"), std::string::npos) << t;
    EXPECT_EQ(t.find("map."), std::string::npos) << t;
    EXPECT_NE(t.find(" · acá cerca"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(p, "comerciar", 2));
    ASSERT_TRUE(prueba::pulsar(p, "lfg", 1));
    EXPECT_EQ(dicho.back(), R"(lfg {"on":1})");
    EXPECT_EQ(dicho[1], R"(comerciar {"target":2})");
}

TEST_F(GruposTest, PedirEntrarSoloSinGrupoPropio) {
    p.solapa = Grupos::ABIERTOS;
    p.poner(registro(0, 1));
    EXPECT_TRUE(boton("pedir", 9));
    const std::string t = textos();
    EXPECT_NE(t.find("Grupo de Kaelen  (3/5)"), std::string::npos);
    EXPECT_NE(t.find("Grupo de Bran  (1/5)"), std::string::npos);
    EXPECT_NE(t.find("✓ Busco grupo"), std::string::npos);
    p.poner(registro(4, 1));
    EXPECT_FALSE(boton("pedir", 9));
    EXPECT_FALSE(boton("pedir", 8));
}

TEST_F(GruposTest, RefrescaCada6sSoloVisible) {
    p.poner(registro(0, 0));
    dicho.clear();
    p.avanzar(5.9);
    EXPECT_TRUE(dicho.empty());
    p.avanzar(0.2);
    EXPECT_EQ(dicho.size(), 1u);
    p.avanzar(3.0);
    p.poner_visible(false);
    p.avanzar(60.0);
    EXPECT_EQ(dicho.size(), 1u) << "never while hidden";
    p.abrir_grupos();
    EXPECT_EQ(dicho.size(), 2u);
    p.avanzar(2.9);
    EXPECT_EQ(dicho.size(), 2u);
    p.avanzar(0.2);
    EXPECT_EQ(dicho.size(), 3u) << "the timer resumes where it stood";
}

}  // namespace
