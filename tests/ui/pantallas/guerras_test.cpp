// The clan wars panel on the recording canvas: the question before a
// declaration, controls by rank, the time left on the server clock, and the
// result of a war that was never fought.
#include "ui/pantallas/guerras.h"

#include <gtest/gtest.h>

#include "core/textos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Guerras;

namespace {

Valor clan(int id, const char* t) { return Valor::de({{"id", id}, {"t", t}, {"n", "Clan " + std::string(t)}, {"pos", id}}); }

class GuerrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.reloj_s = [this] { return reloj; };
        p.pedido.conectar([this](const std::string& a, const Valor& d) { dicho.push_back(a + " " + d.a_json()); });
        p.abrir_guerras(1);
    }
    Valor estado(int rango) {
        return Valor::de({{"now", 5'000'000'000}, {"rank", rango},
                          {"clans", Valor::lista_de({clan(1, "GDA"), clan(2, "LOB"), clan(3, "CIE")})},
                          {"pending", Valor::lista_de({Valor::de({{"id", 8}, {"foe", clan(3, "CIE")}, {"mine", "b"},
                                                                 {"ask_until", 5'000'000'000 + 90'000}})})}});
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    bool boton(const std::string& a) {
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), a) != nullptr;
    }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Guerras p;
    std::int64_t reloj = 1000;
    std::vector<std::string> dicho;
};

TEST_F(GuerrasTest, DeclararPreguntaAntes) {
    EXPECT_NE(textos().find("Preguntando…"), std::string::npos);
    p.poner(estado(2));
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    EXPECT_EQ(textos().find("Clan GDA"), std::string::npos) << "the own clan is left out";
    ASSERT_TRUE(prueba::pulsar(p, "declarar", clan(2, "LOB")));
    EXPECT_FALSE(p.pregunta().empty());
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 2));
    EXPECT_FALSE(p.pregunta().empty()) << "the question stays through tab changes";
    ASSERT_TRUE(prueba::pulsar(p, "no"));
    EXPECT_TRUE(dicho.empty());
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    ASSERT_TRUE(prueba::pulsar(p, "declarar", clan(2, "LOB")));
    ASSERT_TRUE(prueba::pulsar(p, "si"));
    EXPECT_EQ(dicho, (std::vector<std::string>{"war_declare 2"}));
}

TEST_F(GuerrasTest, LosControlesSegunElRango) {
    struct Caso {
        int rango;
        bool manda;
    };
    for (const Caso& c : {Caso{1, false}, Caso{2, true}, Caso{3, true}}) {
        p.poner(estado(c.rango));
        p.solapa = Guerras::AHORA;
        EXPECT_EQ(boton("accept") && boton("decline"), c.manda) << c.rango;
        EXPECT_EQ(textos().find("clan.war_officer") != std::string::npos, !c.manda);
        p.solapa = Guerras::DECLARAR;
        EXPECT_EQ(boton("declarar"), c.manda);
        p.solapa = Guerras::ANTERIORES;
        EXPECT_EQ(textos().find("clan.war_officer"), std::string::npos) << "not on the past wars";
    }
    // Decline acts at once; accept asks.
    p.poner(estado(2));
    p.solapa = Guerras::AHORA;
    ASSERT_TRUE(prueba::pulsar(p, "decline"));
    EXPECT_EQ(dicho.back(), "decline 8");
    ASSERT_TRUE(prueba::pulsar(p, "accept"));
    EXPECT_EQ(dicho.size(), 1u);
    ASSERT_TRUE(prueba::pulsar(p, "si"));
    EXPECT_EQ(dicho.back(), "accept 8");
}

TEST_F(GuerrasTest, ElRelojDelServidor) {
    p.poner(estado(2));
    EXPECT_EQ(p.ahora_srv(), 5'000'000);
    EXPECT_EQ(p.falta(5'000'000'000 + 90'000), velmora::Textos::duracion(90));
    reloj += 30;
    EXPECT_EQ(p.falta(5'000'000'000 + 90'000), velmora::Textos::duracion(60)) << "counts on with the device";
    reloj += 1000;
    EXPECT_EQ(p.falta(5'000'000'000 + 90'000), velmora::Textos::duracion(0)) << "a passed deadline is 0";
}

TEST_F(GuerrasTest, LaGuerraQueNoSePeleo) {
    Valor d = estado(2);
    d["history"] = Valor::lista_de({Valor::de({{"foe", clan(2, "LOB")}, {"win", 0}, {"k", 0}, {"fk", 0}, {"state", 3}}),
                                    Valor::de({{"foe", clan(3, "CIE")}, {"win", 0}, {"k", 4}, {"fk", 4}, {"state", 3}}),
                                    Valor::de({{"foe", "raro"}, {"win", -1}, {"k", 1}, {"fk", 9}})});
    p.poner(d);
    p.solapa = Guerras::ANTERIORES;
    const std::string t = textos();
    EXPECT_NE(t.find("clan.war_res.no|contra [LOB] Clan LOB  ·  0 – 0"), std::string::npos);
    EXPECT_NE(t.find("clan.war_res.draw|contra [CIE] Clan CIE  ·  4 – 4"), std::string::npos);
    EXPECT_NE(t.find("clan.war_res.lose|contra ?  ·  1 – 9"), std::string::npos);
}

}  // namespace
