// Gathering plants: a near plant starts at once, the harvest lasts at least
// half a second, walking cuts it without an end request, offline it greys
// the plant for two minutes, the requests and their answers online, stale
// answers after a map change, and the sample ring of --plantas=.
#include "world/mundo/recoleccion.h"

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/hud/hud.h"
#include "world/entorno/plantas.h"
#include "world/mundo/armado.h"
#include "world/mundo/figura_heroe.h"

namespace {

using motor::Valor;

class RecoleccionTest : public prueba::EscenaMundo {
protected:
    // The hero is placed on tile (10, 10) of a 40 by 40 map, and the distances in the tests count
    // from there. The extra switches are taken by value because the position is added to them. A
    // failed ASSERT leaves only this helper, not the calling test.
    void armar(bool online, std::vector<std::string> mas = {}) {
        mas.push_back("--pos=10x10");
        abrir_sin_mapa(online, mas);
        m->armado().arrancar(pasto(40, 40));
        ASSERT_NE(m->s.plantas, nullptr);
    }
    // Plants 0 at (11, 10), 1 at (16, 10), 2 at (20, 20), all ready, harvested in `seg` s.
    void plantas(double seg = 2.5) {
        // Each row of pl is index, x, y and a fourth value that is 0 for a plant that is ready;
        // the sample ring uses 1 there for the taken one.
        m->s.plantas->poner(
            Valor::desde_json(R"({"code":"flor","name":"Flor de luna","tier":2,"seg":)" + motor::real_a_texto(seg) +
                              R"(,"pl":[[0,11,10,0],[1,16,10,0],[2,20,20,0]]})"),
            0);
    }
    velmora::Recoleccion& r() { return m->recoleccion(); }
    // The last request of this action.
    prueba::PeticionRecibida ultima(const std::string& accion) {
        prueba::PeticionRecibida r;
        // Later matches overwrite earlier ones, so the last request with this action remains. With
        // no match the default request is returned.
        for (const auto& p : srv.recibidas("api/plantas.php"))
            if (p.campo("action") == accion) r = p;
        return r;
    }
    // Frames of the harvest clock only.
    void correr(double segundos, double dt = 0.05) {
        // The small tolerance keeps a rounded sum just short of the target from adding a frame. At
        // the default step, 0.55 s makes 11 frames.
        for (double t = 0.0; t < segundos - 1e-9; t += dt) r().cuadro(dt);
    }
};

}  // namespace

TEST_F(RecoleccionTest, ANearPlantStartsAtOnceAndEvenAShortHarvestLastsHalfASecond) {
    armar(false);
    plantas(0.2);
    r().ir_a_planta(0);
    EXPECT_TRUE(m->s.camino.empty()) << "no walk within 1.8 tiles";
    EXPECT_EQ(r().actual(), 0);
    EXPECT_TRUE(r().recolectando());
    // The plant asks for 0.2 s, which is raised to 0.5 s, and 0.1 s more passes before the end. At
    // 0.55 s the bar is therefore full while the harvest is still the current one.
    correr(0.55);
    EXPECT_EQ(r().actual(), 0) << "0.5 s plus 0.1 s";
    ASSERT_NE(m->s.hud, nullptr);
    EXPECT_FLOAT_EQ(m->s.hud->recoleccion, 1.0f);
    EXPECT_EQ(m->s.hud->recoleccion_txt, "Recolectando Flor de luna…");
    // Another tap meanwhile does nothing.
    r().ir_a_planta(1);
    EXPECT_EQ(m->s.planta_destino, -1);
    // Two more frames bring the clock to 0.65 s, past the 0.6 s at which the harvest closes.
    correr(0.1);
    EXPECT_EQ(r().actual(), -1);
    EXPECT_FALSE(r().recolectando());
    EXPECT_FLOAT_EQ(m->s.hud->recoleccion, -1.0f);
    // Offline the plant greys for two minutes.
    EXPECT_FALSE(m->s.plantas->disponible(0));
    // Two minutes are 120000 ms. One second of slack covers the time that passes between the end
    // of the harvest and this check.
    EXPECT_GE(m->s.plantas->plantas().at(0).listo, m->s.plantas->ahora() + 119000);
}

TEST_F(RecoleccionTest, AFarPlantIsWalkedToAndHarvestedOnArrival) {
    armar(false);
    plantas();
    r().ir_a_planta(1);
    // Plant 1 is 6 tiles from the hero, beyond the 1.8 that start at once, so it is kept as the
    // destination. recolectando() is already true during the walk, while actual() changes on
    // arrival.
    EXPECT_EQ(m->s.planta_destino, 1);
    EXPECT_TRUE(r().recolectando());
    ASSERT_TRUE(hasta([&] { return r().actual() == 1; }, 0.05));
    EXPECT_EQ(m->s.planta_destino, -1);
}

TEST_F(RecoleccionTest, OnlineTheHarvestAsksToStartAndToEndAndAppliesTheResult) {
    armar(true);
    plantas(0.5);
    // One handler serves both requests and tells them apart by action. The chat line takes its 3
    // from q in planta, not from the qty of 2 in the item list.
    srv.responder("api/plantas.php", [](const prueba::PeticionRecibida& p) {
        if (p.campo("action") == "terminar")
            return prueba::RespuestaPrueba::json(Valor::desde_json(
                R"({"ok":true,"planta":{"h":0,"q":3,"name":"Flor de luna"},
                    "items":[{"id":1,"loc":"inv","kind":"potion","code":"pot_hp_1","qty":2}]})"));
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    std::vector<std::string> chat;
    m->chat_aviso.conectar(m, [&](const std::string& t) { chat.push_back(t); });
    r().ir_a_planta(0);
    // Online the tap only sends the request: pedido() is true while it is out, and the harvest has
    // no current plant until the server agrees.
    EXPECT_TRUE(r().pedido());
    EXPECT_EQ(r().actual(), -1) << "starts with the answer";
    ASSERT_TRUE(respuestas([&] { return r().actual() == 0; }));
    EXPECT_EQ(ultima("empezar").campo("i"), "0");
    correr(0.65);
    ASSERT_TRUE(respuestas([&] { return !r().recolectando(); }));
    EXPECT_EQ(ultima("terminar").campo("i"), "0");
    ASSERT_FALSE(chat.empty());
    EXPECT_EQ(chat.back(), "Recolectaste 3 Flor de luna");
}

TEST_F(RecoleccionTest, WalkingCutsTheHarvestAndNoEndIsAsked) {
    armar(true);
    plantas(0.5);
    srv.responder("api/plantas.php", 200, R"({"ok":true})");
    r().ir_a_planta(0);
    ASSERT_TRUE(respuestas([&] { return r().actual() == 0; }));
    // Capturing begins after the start was accepted, so the count covers what the walk causes and
    // nothing from the opening.
    prueba::CapturaLog log;
    m->caminar_a({14, 14});
    r().cuadro(0.05);
    EXPECT_EQ(r().actual(), -1);
    EXPECT_EQ(log.contar("[mundo] Se cortó la recolección"), 1);
    // A full second is well past the 0.6 s this harvest would have needed, so a clock that had
    // kept running would have asked for the end by now. The network then gets a turn before the
    // requests are read.
    correr(1.0);
    net->bombear();
    for (const auto& q : srv.recibidas("api/plantas.php")) EXPECT_NE(q.campo("action"), "terminar");
}

TEST_F(RecoleccionTest, ARefusedStartIsToldAndATakenPlantGreysForAMinute) {
    armar(true);
    plantas();
    srv.responder("api/plantas.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::fallo("err.planta_cosechada", "Ya la cosecharon");
    });
    prueba::CapturaLog log;
    r().ir_a_planta(0);
    ASSERT_TRUE(respuestas([&] { return !r().pedido(); }));
    EXPECT_EQ(log.contar("[mundo] Ya la cosecharon"), 1);
    EXPECT_FALSE(m->s.plantas->disponible(0));
    // The assistant's refusals are silent.
    m->s.heroe->poner_posicion({20.0f, 0.0f, 20.0f});
    r().ir_a_planta(2, true);
    ASSERT_TRUE(respuestas([&] { return !r().pedido(); }));
    // The count stays at 1, the line from the player's refused tap: the same refusal added none
    // for the assistant.
    EXPECT_EQ(log.contar("[mundo] Ya la cosecharon"), 1);
}

TEST_F(RecoleccionTest, AnAnswerAfterAMapChangeChangesNothing) {
    armar(true);
    plantas();
    // Answers are held back so that the one to this start arrives after the new map is built,
    // which is the order under test.
    srv.retener(true);
    r().ir_a_planta(0);
    ASSERT_TRUE(r().pedido());
    m->armado().arrancar(pasto(40, 40, "otro"));
    plantas();  // the new map's plants, same indices
    srv.retener(false);
    // Waits for an empty queue and all channels free. That way the late answer has been handled
    // before the checks, and actual() at -1 means it was ignored rather than not yet seen.
    ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
    EXPECT_EQ(r().actual(), -1) << "the old map's start does not start a plant of the new one";
    EXPECT_FALSE(r().pedido());
}

TEST_F(RecoleccionTest, TheSampleSwitchLaysARingOfEightPlantsWithTheLastOneTaken) {
    armar(false, {"--plantas=2"});
    // The sample is not there straight after the build; it appears some frames later, hence the
    // wait on the next line.
    EXPECT_FALSE(m->s.plantas->lista());
    ASSERT_TRUE(hasta([&] { return m->s.plantas->lista(); }, 0.1));
    const auto& pl = m->s.plantas->plantas();
    ASSERT_EQ(pl.size(), 8u);
    EXPECT_EQ(m->s.plantas->tier, 2);
    // The ring is centred on the hero at (10, 10) with a radius of 4, in steps of 45 degrees:
    // plant 0 is at (14, 10) and plant 2, a quarter turn on, at (10, 14).
    EXPECT_EQ(m->s.plantas->casilla_de(0), glm::ivec2(14, 10));
    EXPECT_EQ(m->s.plantas->casilla_de(2), glm::ivec2(10, 14));
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(m->s.plantas->disponible(i)) << i;
    EXPECT_FALSE(m->s.plantas->disponible(7));
}

TEST(RecoleccionMuestra, TheRingStandsFourTilesAround) {
    const Valor d = velmora::Recoleccion::muestra(0, 0, 3);
    const Valor pl = d.lista("pl");
    ASSERT_EQ(pl.tam(), 8u);
    // At 45 degrees each coordinate is 4 times 0.707, about 2.83, which rounds to 3. Plant 6, at
    // 270 degrees, falls on (0, -4).
    EXPECT_EQ(pl.en(1).a_json(), "[1,3,3,0]");
    EXPECT_EQ(pl.en(6).a_json(), "[6,0,-4,0]");
    EXPECT_EQ(pl.en(7).en(3).a_entero(), 1);
    EXPECT_EQ(d.texto("code"), "pl_prueba");
    EXPECT_DOUBLE_EQ(d.real("seg"), 2.5);
}
