// The practice line and the level-up against the loopback game server: the
// next quest taken after each hand-in with its tip (at once, or only once
// taken), refusals skipped over or ending the line, the first quest taken
// at the quest giver, the level tips in order with the level cap, and the
// automatic spending of points.
#include "world/mundo/practica_mundo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "escena_mundo.h"
#include "ui/pantallas/misiones.h"
#include "world/mundo/armado.h"
#include "world/mundo/consejos.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/paneles.h"

namespace {

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

// Plays the practice quest line and the level-ups with a tutor that only records and with scripted
// quest and stats answers. The fixture hands the recorder to the scene through the crear_tutor
// hook and keeps, in order, the quests asked for, the tips spoken and the notices raised. Tests
// steer the server through hechas, rechazo and rechazar_puntos, which are read at each request,
// then wait with quieto and compare the records. dichos_al_pedir holds how many tips had been
// spoken when each quest was asked for, which proves the order between the two.
struct TutorGrabado : velmora::Consejos::Tutor {
    bool activa() const override { return false; }
    bool ocupada() const override { return false; }
    void consejo(const std::string& id) override { dichos.push_back(id); }
    void poner_idioma(const std::string&) override {}
    std::string nombre_de(const std::string&) const override { return {}; }
    std::vector<std::string> dichos;
};

class PracticaTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=5x5"});
        Valor mapa = pasto(40, 40, "derivud");
        m->armado().arrancar(mapa);
        m->consejos().crear_tutor = [this] { return &tutor; };
        m->consejos().paso_bienvenida = [] { return std::string("fin"); };
        // The id 42 is also the key under which the tips already seen are stored, so this record
        // and the entry cleared below have to agree.
        ses->yo = Valor::de({{"id", 42}, {"level", 5}, {"resets", 0}, {"points", 0}});
        cfg->escribir("consejos", "42", "");  // no tip seen yet
        bus->aviso.conectar(m, [this](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
        srv.responder("api/quests.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action"), q = p.campo("quest");
            // A list request takes no quest, so it is answered before anything is noted.
            if (a == "list") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"quests", Valor::nueva_lista()}}));
            tomadas.push_back(q + "@" + p.campo("npc"));
            dichos_al_pedir.push_back(tutor.dichos.size());
            // The two codes lead to different ends: after err.quest_done the line can go on to the
            // next quest, after err.quest_max it stops.
            if (hechas.count(q)) return RespuestaPrueba::fallo("err.quest_done");
            if (rechazo.count(q)) return RespuestaPrueba::fallo("err.quest_max");
            const std::string tipo = q.starts_with("t_") ? "talk" : "kill";
            return RespuestaPrueba::json(
                Valor::de({{"ok", true},
                           {"active", Valor::lista_de({Valor::de({{"id", q}, {"type", tipo}, {"npc", "smith"}})})}}));
        });
        srv.responder("api/stats.php", [this](const PeticionRecibida& p) {
            repartos.push_back(p.campo("action"));
            if (rechazar_puntos) return RespuestaPrueba::fallo("err.stats", "No tenés puntos");
            return RespuestaPrueba::json(Valor::desde_json(respuesta_puntos));
        });
    }
    velmora::PracticaMundo& pr() { return m->practica(); }
    // The line takes no quest until this window has been made, so tests that expect a take open it
    // first. The requests of the opening itself are then dropped from the record.
    void abrir_misiones() {
        m->misiones_mundo().abrir("capitana");
        ASSERT_TRUE(quieto());
        srv.limpiar_recibidas();
    }
    // An empty queue is not enough, because a request already on a channel has left it; all the
    // channels must be free too.
    bool quieto() {
        return hasta([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
    }
    TutorGrabado tutor;
    std::vector<std::string> avisos, tomadas, repartos;
    std::vector<std::size_t> dichos_al_pedir;
    std::set<std::string> hechas, rechazo;
    bool rechazar_puntos = false;
    std::string respuesta_puntos = R"({"ok":true,"stats":{"str":30},"points":0.0})";
};

}  // namespace

TEST_F(PracticaTest, TheTipOfAHandInIsSpokenAtOnceOrOnlyOnceTheNextQuestIsTaken) {
    abrir_misiones();
    pr().siguiente_de_practica("p_ratas");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(tomadas, (std::vector<std::string>{"t_capitana@capitana"}));
    EXPECT_EQ(dichos_al_pedir, (std::vector<std::size_t>{1})) << "spoken before the take";
    pr().siguiente_de_practica("f_cambista");
    ASSERT_TRUE(quieto());
    // Still 1, the tip of the first hand-in, so c_plantas was spoken after this take was asked
    // for.
    EXPECT_EQ(dichos_al_pedir.back(), 1u) << "not yet when the take was asked";
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_fin_intro", "c_plantas"}));
    EXPECT_FALSE(m->misiones_mundo().panel()->visible()) << "a take hides the quests window";
}

TEST_F(PracticaTest, AQuestAlreadyDoneIsSkippedAndTheLineGoesOn) {
    abrir_misiones();
    hechas = {"p_gomitas"};
    pr().siguiente_de_practica("p_sapos");
    ASSERT_TRUE(quieto());
    // p_gomitas is asked for and refused as done, so the line moves on to p_ratas, with one tip
    // spoken for each.
    EXPECT_EQ(tomadas, (std::vector<std::string>{"p_gomitas@capitana", "p_ratas@capitana"}));
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_sig_gomitas", "c_sig_ratas"}));
}

TEST_F(PracticaTest, TheLineEndsOnARefusalItCannotSkip) {
    abrir_misiones();
    hechas = {"t_herrero"};  // not a handed-in quest of the table: the line stops
    pr().siguiente_de_practica("f_alquimista");
    ASSERT_TRUE(quieto());
    // This refusal is err.quest_max, so p_sapos is asked for once and no other quest after it.
    rechazo = {"p_sapos"};
    pr().siguiente_de_practica("p_aranitas");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(tomadas, (std::vector<std::string>{"t_herrero@capitana", "p_sapos@capitana"}));
    // Not in the table, or the quests window never made: nothing.
    tomadas.clear();
    pr().siguiente_de_practica("q_otra");
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(tomadas.empty());
}

TEST_F(PracticaTest, WithoutTheQuestsWindowAHandInDoesNotAdvanceTheLine) {
    pr().siguiente_de_practica("p_aranitas");
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(tomadas.empty());
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_sig_sapos"})) << "its tip is still spoken";
}

TEST_F(PracticaTest, TheFirstQuestIsTakenAtTheQuestGiverAndARefusalOpensItsWindow) {
    pr().primera_mision("capitana");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(tomadas, (std::vector<std::string>{"p_aranitas@capitana"}));
    EXPECT_EQ(avisos.back(), "bueno|Misión aceptada: Arañitas del prado");
    // One second of scene time goes by before the tips are read, so one that comes a little after
    // the acceptance is counted too.
    for (int i = 0; i < 10; ++i) arbol.paso(0.1);
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"c_mision"}));
    rechazo = {"p_aranitas"};
    pr().primera_mision("capitana");
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(m->misiones_mundo().panel());
    // The test never opens the quests window itself, so finding it visible shows that the refusal
    // brought it up.
    EXPECT_TRUE(m->misiones_mundo().panel()->visible());
    EXPECT_EQ(m->misiones_mundo().panel()->npc, "capitana");
}

TEST_F(PracticaTest, LevelTipsComeInOrderWithTheLevelCap) {
    struct Caso {
        int nivel;
        std::vector<std::string> dichos;
    };
    // A jump to 20 with no tip seen speaks all eight in order, not just the one for that level. At
    // 400 only nv_400 is left, without the earlier ones, and at 1 only the first.
    const Caso casos[] = {
        {20, {"c_nivel", "c_tienda", "c_bendicion", "c_portal", "nv_15", "nv_20", "c_asedio", "c_medallas"}},
        {400, {"nv_400"}},
        {1, {"c_nivel"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        // Without this wipe c_nivel, spoken in the row for level 20, would count as seen and be
        // missing in the row for level 1.
        cfg->escribir("consejos", "42", "");
        tutor.dichos.clear();
        ses->yo["level"] = c.nivel;
        pr().subi_de_nivel(c.nivel);
        EXPECT_EQ(tutor.dichos, c.dichos);
    }
}

TEST_F(PracticaTest, SpendingPointsReplacesTheRecordOrSaysWhyNot) {
    ses->yo["points"] = 5;
    pr().repartir_solo();
    ASSERT_TRUE(quieto());
    EXPECT_EQ(repartos, (std::vector<std::string>{"auto"}));
    // The answer carries 0.0 and must read as a whole 0; the default of -1 tells a missing field
    // from a real zero.
    EXPECT_EQ(ses->yo.entero("points", -1), 0);
    EXPECT_EQ(ses->yo.dic("stats").ent("str"), 30);
    EXPECT_EQ(avisos.back(), "bueno|¡Puntos repartidos!");
    rechazar_puntos = true;
    pr().repartir_solo();
    ASSERT_TRUE(quieto());
    // The refusal's text reaches the bus a little after the network is quiet, so the wait is for
    // the last notice to change.
    ASSERT_TRUE(hasta([&] { return !avisos.empty() && avisos.back() != "bueno|¡Puntos repartidos!"; }));
    EXPECT_EQ(avisos.back(), "sys|No tenés puntos");  // the status line, raised by the overlay
}

// The points left are whatever count the answer gives, a whole one; one past any count reads as none.
TEST_F(PracticaTest, ThePointsLeftAreTheAnswersWholeCount) {
    // A fraction is cut and not rounded, so 7.9 leaves 7. 1e30 and -1e300 fit no count and a
    // quoted 3 is text, so all three leave 0.
    const struct {
        const char* puntos;
        std::int64_t quedan;
    } casos[] = {{"7.9", 7}, {"12", 12}, {"1e30", 0}, {"-1e300", 0}, {"\"3\"", 0}};
    for (const auto& c : casos) {
        // Starting from 5 makes an answer that was never applied show up as 5 instead of passing
        // for a 0.
        ses->yo["points"] = 5;
        respuesta_puntos = std::string(R"({"ok":true,"stats":{"str":30},"points":)") + c.puntos + "}";
        avisos.clear();
        pr().repartir_solo();
        ASSERT_TRUE(hasta([&] { return !avisos.empty(); })) << c.puntos;
        EXPECT_EQ(ses->yo.entero("points", -1), c.quedan) << c.puntos;
    }
}

TEST_F(PracticaTest, WithoutActionButtonsAHudRectangleIsEmpty) {
    // With no button to point at the answer is an empty rectangle, so a caller has to ask vacio
    // before using it.
    EXPECT_TRUE(pr().rect_hud("pociones").vacio());
    EXPECT_TRUE(pr().rect_hud("atacar").vacio());
}
