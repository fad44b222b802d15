// The one-time tips and the heard events: the gate's tests in their order
// (server, level cap, resets, onboarding, seen list, tour running), marking
// before showing, the 1 s and 2 s watchers, and one event tip per check.
#include "world/mundo/consejos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escena_mundo.h"
#include "ui/hud/cartel.h"
#include "world/mundo/armado.h"
#include "world/mundo/correccion.h"
#include "world/mundo/ficha_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace {

using motor::Valor;

// The guided tour as the gate sees it, recording every tip.
struct TutorGrabado : velmora::Consejos::Tutor {
    bool activa() const override { return corre; }
    // A running tour counts as busy, but `ocupa` alone gives a busy tour that is not running. The
    // two are separate because the gate refuses while it runs, and the event watcher waits while
    // it is busy.
    bool ocupada() const override { return corre || ocupa; }
    void consejo(const std::string& id) override { dichos.push_back(id); }
    void poner_idioma(const std::string& i) override { idioma = i; }
    std::string nombre_de(const std::string&) const override { return {}; }
    bool corre = false, ocupa = false;
    std::vector<std::string> dichos;
    std::string idioma;
};

class ConsejosTest : public prueba::EscenaMundo {
protected:
    // Leaves the gate open: level 5, no resets and the onboarding at "fin". Each test then closes
    // just the condition it is about. The tour handed over belongs to the fixture, so the tips end
    // up in `tutor.dichos`.
    void armar(bool online) {
        abrir_sin_mapa(online);
        c().crear_tutor = [this] { return &tutor; };
        c().paso_bienvenida = [this] { return paso; };
        ses->yo = Valor::de({{"id", 42}, {"level", 5}, {"resets", 0}});
    }
    velmora::Consejos& c() { return m->consejos(); }
    // The stored list is a comma-separated text under the character's id. This reads 42's, so tips
    // given to another id do not appear here.
    std::string vistos(const char* seccion = "consejos") { return cfg->leer(seccion, "42", "").a_texto(); }
    TutorGrabado tutor;
    std::string paso = "fin";
};

}  // namespace

TEST_F(ConsejosTest, OfflineNothingIsEverShown) {
    armar(false);
    EXPECT_FALSE(c().consejo_una_vez("c_nivel", true));
    // Poisoned, which online would give a tip at this level, as a later test shows; the watcher
    // must stay silent without a server.
    ses->yo["psn_on"] = 1;
    c().cuadro_consejos(1.0);
    EXPECT_TRUE(tutor.dichos.empty());
}

TEST_F(ConsejosTest, TheGateShowsEachTipOncePerCharacterAndMarksItFirst) {
    armar(true);
    cfg->idioma = "pt";
    EXPECT_TRUE(c().consejo_una_vez("c_asedio", true));
    EXPECT_EQ(vistos(), "c_asedio");
    EXPECT_FALSE(c().consejo_una_vez("c_asedio", true));
    // "c_asedio" is the beginning of "c_asedio_dentro", so the seen list has to be compared by
    // whole entries and not by searching the text.
    EXPECT_TRUE(c().consejo_una_vez("c_asedio_dentro", true)) << "a shared prefix does not block";
    EXPECT_EQ(vistos(), "c_asedio,c_asedio_dentro");
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_asedio", "c_asedio_dentro"}));
    EXPECT_EQ(tutor.idioma, "pt") << "in the game's language";
    // Another character on this device has its own list.
    ses->yo["id"] = 43;
    EXPECT_TRUE(c().consejo_una_vez("c_asedio", true));
}

TEST_F(ConsejosTest, LevelResetsOnboardingAndTheRunningTourStopTheGate) {
    armar(true);
    // Level 20 is the last that passes, and 21 needs `siempre`. A reset or an empty onboarding
    // step stops the tip even with `siempre`, so that flag lifts the level cap and no more.
    struct Caso {
        int nivel, resets;
        const char* paso;
        bool siempre, muestra;
    } casos[] = {
        {20, 0, "fin", false, true}, {21, 0, "fin", false, false}, {21, 0, "fin", true, true},
        {5, 1, "fin", true, false},  {5, 0, "guia", false, false}, {5, 0, "", true, false},
    };
    int n = 0;
    for (const Caso& k : casos) {
        ses->yo["level"] = k.nivel;
        ses->yo["resets"] = k.resets;
        paso = k.paso;
        // A new id for each row, or a tip marked by one row would make a later one fail for having
        // been seen.
        const std::string id = "c_" + std::to_string(n++);
        EXPECT_EQ(c().consejo_una_vez(id, k.siempre), k.muestra) << id;
        EXPECT_EQ(velmora::Consejos::en_lista(vistos(), id), k.muestra) << id << ": marked only when shown";
    }
    // While the guided tour runs nothing is marked; the next ask after it shows the tip.
    ses->yo["level"] = 5;
    ses->yo["resets"] = 0;
    paso = "fin";
    // A refusal here must leave no mark: a tip marked without being shown would be lost to this
    // character for good.
    tutor.corre = true;
    EXPECT_FALSE(c().consejo_una_vez("c_mision"));
    EXPECT_FALSE(velmora::Consejos::en_lista(vistos(), "c_mision"));
    tutor.corre = false;
    EXPECT_TRUE(c().consejo_una_vez("c_mision"));
    // Without a snapshot yet, only `siempre` passes (the level reads as 99).
    ses->yo = Valor::de({{"id", 42}});
    EXPECT_FALSE(c().consejo_una_vez("c_tienda"));
    EXPECT_TRUE(c().consejo_una_vez("c_avisos", true));
}

TEST_F(ConsejosTest, TheOneSecondWatcherGivesPoisonAndFulfilledQuestTips) {
    armar(true);
    ses->yo["psn_on"] = 1;
    // The first check comes at once, with half a second given; the wait of one second counts from
    // there, so the next half second brings none.
    c().cuadro_consejos(0.5);
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_veneno"}));
    c().cuadro_consejos(0.5);
    EXPECT_EQ(tutor.dichos.size(), 1u) << "not before a second";
    // Quest 1 stands at 2 of 5 and quest 2 at 5 of 5, so it is the second that gives the tip.
    m->superpuesto().cartel()->poner_misiones(
        Valor::desde_json(R"([{"id":1,"type":"kill","p":2,"n":5},{"id":2,"type":"kill","p":5,"n":5}])"));
    c().cuadro_consejos(1.0);
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_veneno", "c_cumplida"}));
    // Past level 20 the watcher stops.
    ses->yo["level"] = 21;
    // The new id has an empty seen list and is still poisoned, so the silence that follows is due
    // to level 21 and not to a tip already given.
    ses->yo["id"] = 50;
    c().cuadro_consejos(1.0);
    EXPECT_EQ(tutor.dichos.size(), 2u);
}

TEST_F(ConsejosTest, TheTwoSecondWatcherSpeaksOneEventAtATimeAndThePkTips) {
    armar(true);
    // Level 21 is over the cap of ordinary tips, to show that the player-killing tip and the
    // events are still given there.
    ses->yo["level"] = 21;
    ses->yo["pk"] = 2;
    ses->yo["psn_on"] = 1;
    // Four events, of which two have a code that cannot be used: "../x" and the empty one. They
    // are passed over without being spoken or added to the heard list, so "dragon" follows "caza".
    m->superpuesto().cartel()->leer_foto(
        Valor::desde_json(R"({"active":[{"code":"caza"},{"code":"../x"},{"code":""},{"code":"dragon"}]})"));
    c().cuadro_consejos(1.0);
    // One check can give the player-killing tip and an event, but not two events: "dragon" waits
    // for a later check.
    c().cuadro_eventos(2.0);
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_pk_asesino", "ev_caza"})) << "no poison tip at level 21";
    EXPECT_EQ(vistos("eventos_oidos"), "caza");
    tutor.ocupa = true;
    c().cuadro_eventos(2.0);
    EXPECT_EQ(tutor.dichos.size(), 2u) << "waits while the tour is busy";
    tutor.ocupa = false;
    c().cuadro_eventos(2.0);
    EXPECT_EQ(tutor.dichos.back(), "ev_dragon");
    c().cuadro_eventos(2.0);
    EXPECT_EQ(tutor.dichos.size(), 3u) << "heard events are not spoken again";
    // The herald's speaker button speaks it every time.
    c().decir_evento("caza");
    EXPECT_EQ(tutor.dichos.back(), "ev_caza");
    // Below level 6, or before a snapshot, the watcher does nothing.
    ses->yo = Valor::de({{"id", 42}});
    // This `pk` could earn a tip of its own, but the record has no level, so the count stays at
    // four: the killer tip, caza, dragon and caza again.
    ses->yo["pk"] = 1;
    c().cuadro_eventos(2.0);
    EXPECT_EQ(tutor.dichos.size(), 4u);
}

TEST_F(ConsejosTest, TheSnapshotTheDeathAndThePkSwitchOfferTheirTips) {
    armar(true);
    m->armado().arrancar(pasto(40, 40));
    ASSERT_TRUE(m->s.heroe);
    // A map, the player's record and the tips expected from it. The market tip starts at level 30
    // and the siege one at 15, on "derivud" and not on "prueba". For food, `ms` -1 or absent gives
    // nothing, 90000 gives "c_comida", and 0 adds "c_hambre" when `safe` is 0.
    struct Caso {
        const char* mapa;
        const char* me;
        std::vector<std::string> tips;
    } casos[] = {
        {"prueba", R"({"level":29})", {}},
        {"prueba", R"({"level":30})", {"c_mercado"}},
        // A reset opens the market, but no tip ever reaches a character that has reset.
        {"prueba", R"({"level":12,"resets":1})", {}},
        {"prueba", R"({"level":15})", {}},
        {"derivud", R"({"level":14})", {}},
        {"derivud", R"({"level":15})", {"c_asedio"}},
        {"prueba", R"({"level":5,"com":{"ms":-1}})", {}},
        {"prueba", R"({"level":5,"com":{}})", {}},
        {"prueba", R"({"level":5,"com":{"ms":90000}})", {"c_comida"}},
        {"prueba", R"({"level":5,"com":{"ms":0},"safe":1})", {"c_comida"}},
        {"prueba", R"({"level":5,"com":{"ms":0},"safe":0})", {"c_comida", "c_hambre"}},
    };
    int id = 100;
    for (const Caso& k : casos) {
        tutor.dichos.clear();
        Valor me = Valor::desde_json(k.me);
        // Each row is a new character, so its seen list starts empty and the rows do not affect
        // each other.
        me["id"] = ++id;
        me["x"] = 5;
        me["y"] = 5;
        ses->yo = me;
        m->s.mapa["id"] = k.mapa;
        // The same snapshot twice: the second must add nothing, which is how each row also checks
        // that its tips come once.
        for (int i = 0; i < 2; i++) m->correccion().llego_foto(Valor::de({{"me", me}, {"now", 1000}}));
        EXPECT_EQ(tutor.dichos, k.tips) << k.mapa << " " << k.me << " (each once)";
    }
    // The death's tip keeps the level limit.
    tutor.dichos.clear();
    // Level 21 dies first and gets nothing; then level 20 dies twice and gets the tip once.
    ses->yo = Valor::de({{"id", 200}, {"level", 21}});
    m->correccion().murio();
    ses->yo = Valor::de({{"id", 201}, {"level", 20}});
    m->correccion().murio();
    m->correccion().murio();
    EXPECT_EQ(tutor.dichos, std::vector<std::string>{"c_muerte"});
    // Switching the player-killing mode on offers its tip; switching it off does not.
    tutor.dichos.clear();
    // Mode 1 means it is already on, so this action turns it off and gives no tip. With mode 0 the
    // same action turns it on and the tip comes, even at level 60: this one is not held by the
    // level cap.
    ses->yo = Valor::de({{"id", 202}, {"level", 60}, {"pkx", Valor::de({{"mode", 1}})}});
    m->paneles().abrir(velmora::FichaMundo::PK, "prueba");
    EXPECT_TRUE(tutor.dichos.empty());
    ses->yo["pkx"] = Valor::de({{"mode", 0}});
    m->paneles().abrir(velmora::FichaMundo::PK, "prueba");
    EXPECT_EQ(tutor.dichos, std::vector<std::string>{"c_pk_modo"});
}
