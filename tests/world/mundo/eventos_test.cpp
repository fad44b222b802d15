// Snapshot events: numbers and shake for blows, misses, the own death, the
// level-up, chat lines and system lines for someone else.
#include "world/mundo/eventos.h"

#include <gtest/gtest.h>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "ui/hud/hud.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/plantas.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"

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

TEST_F(EventosTest, UnGolpeSeLeeComoLoTraeElTexto) {
    // Blows as the server's text gives them: a repeated key counts as its last,
    // a field of the wrong type as missing.
    const struct {
        const char* texto;
        const char* numero;
    } casos[] = {
        {R"({"to":"char","id":7,"dmg":3,"dmg":8})", "8:recibido"},
        {R"({"to":5,"id":7,"dmg":3})", "3:normal"},
        {R"({"to":"char","id":7,"dmg":"9"})", "0:recibido"},
        {R"({"to":"char","id":7,"miss":1,"crit":true})", "falló:recibido"},
        {R"({"to":"char","id":7,"dmg":4.6,"crit":1})", "5!:recibido"},
        {R"({"to":"char","to":"mob","id":7,"dmg":2})", "2:normal"},
        {R"({"to":"char","id":7,"dmg":-2.5})", "-3:recibido"},
        {R"({"to":"char","id":7,"dmg":1e300})", "1e+300:recibido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        numeros.clear();
        procesar({ev("hit", Valor::desde_json(c.texto))});
        EXPECT_EQ(numeros, std::vector<std::string>{c.numero});
    }
}

TEST_F(EventosTest, LosNumerosSubenSobreLaFiguraGolpeada) {
    arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    velmora::Entidades* ent = m->actores().actores();
    ASSERT_TRUE(ent);
    ent->aplicar_foto(Valor::desde_json(R"({"monsters":[{"id":55,"s":"zombie","x":14,"y":10,"sz":15}]})"));
    const velmora::Figura* f = ent->figura(55);
    ASSERT_TRUE(f);
    procesar({ev("hit", Valor::de({{"to", "mob"}, {"id", 55}, {"dmg", 9}}))});
    const glm::vec3 p = f->posicion_global();
    EXPECT_NEAR(donde.x, p.x, 1e-4f);
    EXPECT_NEAR(donde.z, p.z, 1e-4f);
    EXPECT_NEAR(donde.y, p.y + 1.5f * f->escala().y, 1e-4f) << "1.5 times the monster's height scale";
    // The own character's blows taken rise over the hero, even with an actor of that id.
    procesar({ev("hit", Valor::de({{"to", "char"}, {"id", 7}, {"dmg", 3}}))});
    EXPECT_NEAR(donde.x, m->pos_heroe().x, 1e-4f);
    EXPECT_NEAR(donde.y, m->pos_heroe().y + 1.85f, 1e-4f);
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

TEST_F(EventosTest, ElMonstruoQueGolpeaSeVuelveYElGolpeadoAcusa) {
    arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    velmora::Entidades* ent = m->actores().actores();
    ASSERT_TRUE(ent);
    ent->aplicar_foto(Valor::desde_json(
        R"({"monsters":[{"id":55,"s":"zombie","x":14,"y":10},{"id":56,"s":"zombie","x":12,"y":14}]})"));
    velmora::Figura* f = ent->figura(55);
    ASSERT_TRUE(f);
    // Monster 55 strikes the hero: it swings, forced and held.
    procesar({ev("hit", Valor::de({{"to", "char"}, {"id", 7}, {"dmg", 12}, {"bm", 55}}))});
    // golpe_monstruo picks one of the model's swings at random: any of them.
    EXPECT_EQ(f->anim_actual.rfind("golpe", 0), 0u) << f->anim_actual;
    // A blow that lands on monster 56 flashes it; a miss does not.
    velmora::Figura* g = ent->figura(56);
    ASSERT_TRUE(g);
    procesar({ev("hit", Valor::de({{"to", "mob"}, {"id", 56}, {"miss", true}}))});
    EXPECT_EQ(g->destello_golpe(), 0.0);
    procesar({ev("hit", Valor::de({{"to", "mob"}, {"id", 56}, {"dmg", 40}}))});
    EXPECT_GT(g->destello_golpe(), 0.0);
}

TEST_F(EventosTest, LaVidaQueBajaYElGolpeDeUnaFotoSonUnDestelloYElQueMataDejaCaer) {
    arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    velmora::Entidades* ent = m->actores().actores();
    ASSERT_TRUE(ent);
    // Snapshots as the server sends them, through the polling service.
    auto foto = [&](double hp, bool golpe) {
        const std::string golpes = golpe ? R"({"t":"hit","d":{"to":"mob","id":55,"dmg":9}})" : "";
        ses->aplicar(Valor::desde_json(
            R"({"now":1700000000000,"me":{"id":7,"level":4,"x":10,"y":10},"monsters":[{"id":55,"s":"zombie","x":14,"y":10,"hp":)" +
            std::to_string(hp) + R"(}],"events":[)" + golpes + "]}"));
    };
    foto(1.0, false);
    velmora::Figura* f = ent->figura(55);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->animador);
    ASSERT_TRUE(f->animador->tiene_animacion("dolor"));
    arbol.paso(0.3);
    numeros.clear();
    // Life lost and the blow that took it: one number, one flash, one pain clip from its start.
    foto(0.6, true);
    EXPECT_EQ(numeros, std::vector<std::string>{"9:normal"});
    EXPECT_EQ(f->destello_golpe(), 1.0);
    EXPECT_EQ(f->anim_actual, "dolor");
    EXPECT_EQ(f->animador->posicion(), 0.0);
    arbol.paso(0.05);
    EXPECT_NEAR(f->animador->posicion(), 0.05, 1e-6);
    EXPECT_LT(f->destello_golpe(), 1.0);
    // Past the flinch, the killing blow: it falls.
    for (int i = 0; i < 10; ++i) arbol.paso(0.06);
    foto(0.0, true);
    EXPECT_EQ(f->anim_actual, "morir");
    arbol.paso(0.3);
    // A late blow on the fallen monster flashes it and shows its number; it stays down.
    numeros.clear();
    foto(0.0, true);
    EXPECT_EQ(numeros.size(), 1u);
    EXPECT_EQ(f->destello_golpe(), 1.0);
    EXPECT_EQ(f->anim_actual, "morir");
}

TEST_F(EventosTest, ElNivelDeOtroCercaMuestraSuNumero) {
    arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    velmora::Entidades* ent = m->actores().actores();
    ent->aplicar_foto(Valor::desde_json(R"({"players":[{"id":9,"n":"Otra","c":2,"x":14,"y":10,"hp":1}]})"));
    ASSERT_TRUE(ent->figura(9));
    procesar({ev("level", Valor::de({{"id", 9}, {"level", 31}}))});
    ASSERT_EQ(numeros.size(), 1u);
    EXPECT_EQ(numeros[0], "¡Nivel 31!:nivel");
    EXPECT_NEAR(donde.y, ent->figura(9)->posicion().y + 2.3f, 1e-4f);
}

TEST_F(EventosTest, UnaPlantaCosechadaVuelveALaHoraDelServidor) {
    velmora::Plantas* p = m->s.plantas;
    ASSERT_TRUE(p);
    std::int64_t local = 50'000;
    p->poner_reloj([&local] { return local; });
    ses->poner_reloj([] { return std::int64_t{0}; });
    ses->aplicar(Valor::de({{"now", 1'000'000}}));
    ASSERT_EQ(ses->ahora_srv(), 1'000'000);
    p->poner(Valor::de({{"code", "hierba"}, {"pl", Valor::lista_de({Valor::lista_de({4, 12, 12, 0})})}}), 1'000'000);
    ASSERT_TRUE(p->disponible(4));
    // Harvested until 3 s from now on the server: 3 s on the local tick.
    procesar({ev("pl", Valor::de({{"i", 4}, {"h", 1'003'000}}))});
    EXPECT_FALSE(p->disponible(4));
    local += 2'900;
    EXPECT_FALSE(p->disponible(4));
    local += 200;
    EXPECT_TRUE(p->disponible(4));
}

TEST_F(EventosTest, LosGestosDeOtrosVanAlHud) {
    ASSERT_TRUE(m->s.hud);
    procesar({ev("emo", Valor::de({{"id", 9}, {"g", "saludar"}})), ev("emo", Valor::de({{"id", 7}, {"g", "bailar"}}))});
    EXPECT_EQ(m->s.hud->gestos(), 1u) << "another player's gesture; the own one shows when it is made";
}

TEST_F(EventosTest, ChatYLineasDelSistema) {
    int del_bus = 0;
    bus->chat.conectar([&](const Valor&) { ++del_bus; });
    procesar({ev("chat", Valor::de({{"m", "hola"}})), ev("sys", Valor::de({{"text", "para otro"}, {"pto", 9}})),
              ev("sys", Valor::de({{"text", "anuncio"}, {"pto", 7}})), ev("sys", Valor::de({{"key", "ev.festejo"}})),
              ev("raro", Valor::nuevo_dic())});
    EXPECT_EQ(del_bus, 1);
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0], "linea:hola");
    EXPECT_NE(chat[1].find("anuncio"), std::string::npos);
    ASSERT_EQ(avisos.size(), 1u);  // a line with text is a big one
    EXPECT_EQ(avisos[0].substr(0, 4), "sys:");
}

}  // namespace
