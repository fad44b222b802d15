// Snapshot events: numbers and shake for blows, misses, the own death, the
// level-up, chat lines and system lines for someone else.
#include "world/mundo/eventos.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/hud/hud.h"
#include "world/mundo/armado.h"
#include "world/entorno/camara_juego.h"

using motor::Valor;

namespace {

class EventosTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=10x10"});
        m->armado().arrancar(pasto(30, 30));
        ses->yo = Valor::de({{"id", 7}, {"level", 4}});
        m->numero.conectar([this](glm::vec3 p, const std::string& t, bool crit, const std::string& k) {
            numeros.push_back(t + (crit ? "!" : "") + ":" + k);
            donde = p;
        });
        m->chat_aviso.conectar([this](const std::string& t) { chat.push_back(t); });
        m->chat_linea.conectar([this](const Valor& d) { chat.push_back("linea:" + d.texto("m")); });
        bus->aviso.conectar([this](const std::string& t, const std::string& k) { avisos.push_back(k + ":" + t); });
    }
    void procesar(std::initializer_list<Valor> evs) { m->eventos().procesar(Valor::lista_de(evs)); }
    static Valor ev(const char* t, Valor d) { return Valor::de({{"t", t}, {"d", d}}); }

    std::vector<std::string> numeros, chat, avisos;
    glm::vec3 donde{0.0f};
};

TEST_F(EventosTest, GolpesNumerosYSacudida) {
    procesar({ev("hit", Valor::de({{"to", "mob"}, {"id", 55}, {"dmg", 120.4}, {"crit", true}}))});
    ASSERT_EQ(numeros.size(), 1u);
    EXPECT_EQ(numeros[0], "120!:normal");
    // A monster not on screen: over the hero's head.
    EXPECT_NEAR(donde.y, m->pos_heroe().y + 1.85f, 1e-4f);
    EXPECT_FLOAT_EQ(m->s.camara->sacudida(), 0.0f);
    procesar({ev("hit", Valor::de({{"to", "char"}, {"id", 7}, {"miss", true}}))});
    EXPECT_EQ(numeros.back(), "falló:recibido");
    EXPECT_FLOAT_EQ(m->s.camara->sacudida(), 0.0f);  // a miss does not shake
    procesar({ev("hit", Valor::de({{"to", "char"}, {"id", 7}, {"dmg", 30}}))});
    EXPECT_EQ(numeros.back(), "30:recibido");
    EXPECT_FLOAT_EQ(m->s.camara->sacudida(), 0.55f);
}

TEST_F(EventosTest, LaMuertePropiaAvisaYFuerzaElSalto) {
    procesar({ev("die", Valor::de({{"id", 7}}))});  // not a character
    EXPECT_FALSE(m->s.forzar_salto);
    procesar({ev("die", Valor::de({{"id", 7}, {"char", 1}}))});
    EXPECT_TRUE(m->s.forzar_salto);
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "malo:Te mataron");
}

TEST_F(EventosTest, ElNivelPropioSiempreCelebra) {
    ses->yo["evo"] = 2;
    procesar({ev("level", Valor::de({{"id", 7}, {"level", 5}})), ev("level", Valor::de({{"id", 9}, {"level", 3}}))});
    // The own one raises the HUD's banner in the colours of its stage; another
    // player without a figure shows nothing.
    ASSERT_TRUE(m->s.hud);
    EXPECT_EQ(m->s.hud->nivel_banner(), 5);
    EXPECT_EQ(m->s.hud->etapa_banner(), 2);
    EXPECT_EQ(m->s.hud->reloj_nivel(), 0.0);
    EXPECT_TRUE(numeros.empty());
}

TEST_F(EventosTest, ChatYLineasDelSistema) {
    int del_bus = 0;
    bus->chat.conectar([&](const Valor&) { ++del_bus; });
    procesar({ev("chat", Valor::de({{"m", "hola"}})),
              ev("sys", Valor::de({{"text", "para otro"}, {"pto", 9}})),
              ev("sys", Valor::de({{"text", "anuncio"}, {"pto", 7}})),
              ev("sys", Valor::de({{"key", "ev.festejo"}})),
              ev("raro", Valor::nuevo_dic())});
    EXPECT_EQ(del_bus, 1);
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0], "linea:hola");
    EXPECT_NE(chat[1].find("anuncio"), std::string::npos);
    ASSERT_EQ(avisos.size(), 1u);  // a line with text is a big one
    EXPECT_EQ(avisos[0].substr(0, 4), "sys:");
}

}  // namespace
