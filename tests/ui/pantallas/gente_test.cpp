// The people window on the recording canvas: what each role sees on the
// party tab, the clan tab's views, the founding button by resets, and the
// invite field's trimming.
#include "ui/pantallas/gente.h"

#include <gtest/gtest.h>

#include "motor/dibujo2d/campo_texto.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "world/mundo/muestras.h"

using motor::Valor;
using velmora::Gente;

namespace {

class GenteTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.invitar_pedido.conectar([this](const std::string& n) { dicho.push_back("invitar " + n); });
        p.salir_grupo_pedido.conectar([this] { dicho.push_back("salir"); });
        p.echar_pedido.conectar([this](std::int64_t id) { dicho.push_back("echar " + std::to_string(id)); });
        p.mando_pedido.conectar([this](std::int64_t id) { dicho.push_back("mando " + std::to_string(id)); });
        p.responder_grupo.conectar([this](bool si) { dicho.push_back(si ? "si" : "no"); });
        p.clan_pedido.conectar(
            [this](const std::string& a, const Valor& d) { dicho.push_back("clan " + a + " " + d.a_json()); });
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    bool hay(const std::string& t) { return textos().find(t) != std::string::npos; }
    bool boton(const std::string& a, const Valor& d = {}) {
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), a, d) != nullptr;
    }
    static Valor yo_con(std::int64_t id, bool con_grupo) {
        Valor y = velmora::Muestras::yo();
        y["id"] = id;
        if (!con_grupo) y["party"] = Valor();
        return y;
    }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Gente p;
    std::vector<std::string> dicho;
};

TEST_F(GenteTest, ElGrupoSegunQuienMira) {
    struct Caso {
        const char* quien;
        std::int64_t id;
        bool con_grupo;
        bool mandos, campo, salir, buscar;
    };
    const Caso casos[] = {
        {"sin grupo", 2, false, false, true, false, true},
        {"el que manda", 2, true, true, true, true, false},
        {"un miembro", 3, true, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quien);
        p.mostrar(yo_con(c.id, c.con_grupo));
        const std::string t = textos();
        EXPECT_EQ(boton("mando", 3) && boton("echar", 4), c.mandos);
        EXPECT_FALSE(boton("mando", 2)) << "never on the leader's own row";
        EXPECT_EQ(p.campo().visible(), c.campo);
        EXPECT_EQ(boton("salir"), c.salir);
        EXPECT_EQ(boton("buscar"), c.buscar);
        EXPECT_EQ(t.find("No estás en ningún grupo") != std::string::npos, !c.con_grupo);
        if (!c.con_grupo) continue;
        EXPECT_NE(t.find("3 en el grupo"), std::string::npos);
        EXPECT_NE(t.find("manda el grupo"), std::string::npos);
        EXPECT_NE(t.find("Espadachín · nivel 319 · en otro mapa"), std::string::npos);
        EXPECT_NE(t.find("Mago · nivel 346|"), std::string::npos) << "same map: no suffix";
    }
    p.mostrar(yo_con(2, true));
    ASSERT_TRUE(prueba::pulsar(p, "echar", 4));
    ASSERT_TRUE(prueba::pulsar(p, "mando", 3));
    ASSERT_TRUE(prueba::pulsar(p, "salir"));
    EXPECT_EQ(dicho, (std::vector<std::string>{"echar 4", "mando 3", "salir"}));
}

TEST_F(GenteTest, LaInvitacionVaArribaConGrupoOSin) {
    for (bool con_grupo : {false, true}) {
        Valor y = yo_con(3, con_grupo);
        y["pinv"] = Valor::de({{"n", "Kaelen"}});
        p.mostrar(y);
        EXPECT_TRUE(hay("Kaelen te invita a su grupo"));
    }
    Valor y = yo_con(3, false);
    y["pinv"] = Valor::de({{"x", 1}});
    p.refrescar(y);
    EXPECT_TRUE(hay("Alguien te invita a su grupo"));
    ASSERT_TRUE(prueba::pulsar(p, "si"));
    ASSERT_TRUE(prueba::pulsar(p, "no"));
    EXPECT_EQ(dicho, (std::vector<std::string>{"si", "no"}));
}

TEST_F(GenteTest, UnGrupoSinMiembrosYUnoRaro) {
    Valor y = yo_con(2, false);
    y["party"] = Valor::de({{"id", 7}, {"l", 2}});
    p.mostrar(y);
    EXPECT_TRUE(hay("0 en el grupo"));
    EXPECT_TRUE(boton("salir"));
    y["party"] = "no es un registro";
    p.refrescar(y);
    EXPECT_TRUE(hay("No estás en ningún grupo"));
}

TEST_F(GenteTest, LasVistasDelClan) {
    p.mostrar(yo_con(2, true), Gente::Solapa::CLAN);
    EXPECT_TRUE(hay("Buscando…"));
    EXPECT_FALSE(p.campo().visible());
    p.poner_clan(velmora::Muestras::clan());
    const std::string t = textos();
    EXPECT_NE(t.find("[GDA] Guardia del Alba"), std::string::npos);
    EXPECT_NE(t.find("puesto 3 · 1820 puntos · 4 miembros · manda Kaelen"), std::string::npos);
    EXPECT_NE(t.find("Seren (nivel 292) quiere entrar"), std::string::npos);
    EXPECT_NE(t.find("Líder"), std::string::npos);
    EXPECT_NE(t.find("Oficial"), std::string::npos);
    EXPECT_TRUE(p.campo().visible()) << "every rank sees the invite field";
    ASSERT_TRUE(prueba::pulsar(p, "clan_si", 9));
    ASSERT_TRUE(prueba::pulsar(p, "clan_guerras", 1));
    ASSERT_TRUE(prueba::pulsar(p, "clan_panel", 0));
    ASSERT_TRUE(prueba::pulsar(p, "clan_salir"));
    EXPECT_EQ(dicho, (std::vector<std::string>{"clan apply_yes 9", "clan abrir_guerras 1", "clan abrir_panel 0",
                                               "clan leave null"}));

    // A request of another kind is not shown; the tab asks a fresh status when tapped.
    Valor c = velmora::Muestras::clan();
    c["requests"] = Valor::lista_de({Valor::de({{"id", 5}, {"kind", "invite"}, {"n", "Bran"}, {"lv", 9}})});
    p.poner_clan(c);
    EXPECT_FALSE(hay("Bran"));
    dicho.clear();
    ASSERT_TRUE(prueba::pulsar(p, "solapa1"));
    EXPECT_EQ(dicho, (std::vector<std::string>{"clan status null"}));
}

TEST_F(GenteTest, SinClanConInvitacionesOFundar) {
    Valor c = Valor::de({{"clan", Valor::de({{"id", 0}})},
                         {"invites", Valor::lista_de({Valor::de({{"id", 4}, {"t", "LOB"}, {"n", "Lobos"}, {"m", 7}})})}});
    p.mostrar(yo_con(2, true), Gente::Solapa::CLAN);
    p.poner_clan(c);
    EXPECT_TRUE(hay("[LOB] Lobos · 7 miembros"));
    EXPECT_FALSE(boton("clan_fundar"));
    EXPECT_FALSE(boton("clan_panel", 3));
    EXPECT_FALSE(p.campo().visible());
    ASSERT_TRUE(prueba::pulsar(p, "clan_inv_no", 4));
    EXPECT_EQ(dicho.back(), "clan invite_no 4");

    struct Caso {
        int resets, pide;
        const char* texto;
        bool puede;
    };
    const Caso casos[] = {{0, 1, "Fundar: pide 1 reset|", false},
                          {1, 2, "Fundar: pide 2 resets|", false},
                          {2, 2, "Fundar un clan", true}};
    for (const Caso& k : casos) {
        Valor y = yo_con(2, true);
        y["resets"] = k.resets;
        p.refrescar(y);
        p.poner_clan(Valor::de(
            {{"clan", Valor()}, {"req", Valor::de({{"create_resets", k.pide}, {"create_zen", 500000}})}}));
        const std::string t = textos();
        EXPECT_NE(t.find(k.texto), std::string::npos) << k.texto;
        EXPECT_NE(t.find("resets y 500.000 zen."), std::string::npos);
        EXPECT_EQ(boton("clan_fundar"), k.puede);
        EXPECT_TRUE(boton("clan_panel", 3));
    }
    ASSERT_TRUE(prueba::pulsar(p, "clan_fundar"));
    EXPECT_EQ(dicho.back(), R"(clan abrir_fundar {"create_resets":2,"create_zen":500000})");
}

TEST_F(GenteTest, ElCampoDeInvitarRecortaYNoMandaVacio) {
    p.mostrar(yo_con(2, false));
    textos();
    p.campo().poner_texto("   ");
    ASSERT_TRUE(prueba::pulsar(p, "invitar"));
    EXPECT_TRUE(dicho.empty());
    EXPECT_EQ(p.campo().texto(), "   ") << "a blank name leaves the field as it was";
    p.campo().poner_texto("  Seren ");
    ASSERT_TRUE(prueba::pulsar(p, "invitar"));
    EXPECT_EQ(dicho, (std::vector<std::string>{"invitar Seren"}));
    EXPECT_EQ(p.campo().texto(), "");

    p.solapa = Gente::Solapa::CLAN;
    p.poner_clan(velmora::Muestras::clan());
    p.campo().poner_texto("Bran");
    ASSERT_TRUE(prueba::pulsar(p, "invitar"));
    EXPECT_EQ(dicho.back(), R"(clan invite "Bran")");
}

TEST_F(GenteTest, ElAvisoAbajoYElCierre) {
    p.mostrar(yo_con(2, true));
    p.decir("Ahora manda él");
    ASSERT_TRUE(hay("Ahora manda él"));
    ASSERT_TRUE(prueba::pulsar(p, "solapa1"));
    EXPECT_TRUE(hay("Ahora manda él")) << "changing tabs keeps the notice";
    int cerrado = 0;
    p.cerrar_pedido.conectar([&] { ++cerrado; });
    ASSERT_TRUE(prueba::pulsar(p, "cerrar"));
    EXPECT_EQ(cerrado, 1);
    p.mostrar(yo_con(2, true));
    EXPECT_TRUE(p.aviso.empty());
    EXPECT_EQ(p.solapa, Gente::Solapa::GRUPO);
}

}  // namespace
