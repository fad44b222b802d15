// The onboarding in the scene, online against the loopback server: a new
// character's story with the HUD hidden, the card after it, declining,
// accepting with and without a guide NPC, the tour's end walking to the
// quest giver, who gives the first quest once, one reading of the script
// for the story and the tour, level 3 and a reset starting nothing, --bienvenida forcing
// the story, a restart at "cartel" showing the card 1.2 s after entry, and
// a late first snapshot deciding when it comes.
#include "world/mundo/bienvenida_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/hud/botonera.h"
#include "ui/pantallas/bienvenida.h"
#include "ui/pantallas/tutorial.h"
#include "world/mundo/habla.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::BienvenidaMundo;

namespace {

// The scene is online, but the tests write the map, the player and the saved step by hand, so they
// choose the start and call the onboarding themselves through empezar().
class BienvenidaMundoTest : public prueba::EscenaMundo {
protected:
    // Puts the guide, id 7, at index 0 of the NPC list and the quest giver, id 8, at index 1;
    // without a guide the quest giver moves to index 0. The step is saved under the character's
    // id, 42, and an empty one means the onboarding has not begun.
    void entrar(int nivel, const char* paso = "", std::vector<std::string> mas = {}, bool con_guia = true) {
        abrir_sin_mapa(true, mas);
        Valor mapa = pasto(40, 40, "derivud");
        Valor npcs = Valor::nueva_lista();
        if (con_guia) npcs.agregar(Valor::de({{"id", 7}, {"type", "guide"}, {"role", "guide"}, {"x", 20}, {"y", 20}}));
        npcs.agregar(Valor::de({{"id", 8}, {"type", "quests"}, {"role", "quest"}, {"x", 30}, {"y", 30}}));
        mapa["npcs"] = npcs;
        m->s.mapa = mapa;
        ses->yo = Valor::de({{"id", 42}, {"level", nivel}, {"resets", 0}, {"name", "Ana"}, {"class", 2}});
        cfg->escribir("bienvenida", "42", std::string(paso));
    }
    BienvenidaMundo& bm() { return m->bienvenida_mundo(); }
    std::string paso() { return cfg->leer("bienvenida", "42", "").a_texto(); }
    // Advances in steps of 0.05 s, as frames would, so that timers started by other timers also
    // run. The sum is in floating point and may take one step more, so the checks keep away from
    // the exact limits.
    void segundos(double s) {
        for (double t = 0; t < s; t += 0.05) arbol.paso(0.05);
    }
};

TEST_F(BienvenidaMundoTest, HistoriaCartelYNo) {
    entrar(1);
    ASSERT_TRUE(bm().empezar());
    velmora::Bienvenida* b = bm().bienvenida();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->fase(), "historia");
    EXPECT_EQ(b->nombre, "Ana");
    EXPECT_EQ(b->clase, 2);
    EXPECT_TRUE(bm().hud_oculto());
    // The button bar is checked only if the scene has one.
    if (m->s.botonera) {
        EXPECT_FALSE(m->s.botonera->visible());
    }
    EXPECT_TRUE(bm().bienvenida_activa());
    b->saltar();
    segundos(0.8);
    // The next step is saved when the story ends, before the card is up, so a restart in that gap
    // goes on at the card.
    EXPECT_EQ(paso(), "cartel");
    EXPECT_FALSE(bm().hud_oculto());
    if (m->s.botonera) {
        EXPECT_TRUE(m->s.botonera->visible());
    }
    EXPECT_FALSE(b->activa());
    segundos(0.45);
    EXPECT_EQ(b->fase(), "cartel") << "0.4 s after the story";
    // The same saltar() that led from the story to the card is a no here, and ends the onboarding
    // for good.
    b->saltar();  // the card's no
    EXPECT_EQ(paso(), "fin");
    EXPECT_FALSE(bm().bienvenida_activa());
}

TEST_F(BienvenidaMundoTest, SiConGuiaCaminaAElaraYLaCharlaEmpiezaElTour) {
    entrar(1, "cartel");
    ASSERT_TRUE(bm().empezar());
    velmora::Bienvenida* b = bm().bienvenida();
    EXPECT_FALSE(b->activa());
    // 1.1 s falls short of the 1.2 s wait, and the 0.2 s after it goes past.
    segundos(1.1);
    EXPECT_FALSE(b->activa());
    segundos(0.2);
    ASSERT_EQ(b->fase(), "cartel") << "1.2 s after entry";
    b->cartel_respuesta.emitir(true);
    EXPECT_EQ(paso(), "guia");
    EXPECT_EQ(m->habla().tut_estado, "ir_elara");
    // Walking targets are NPC ids as text: 7 is the guide, and 8, after the tour, the quest giver.
    EXPECT_EQ(m->s.npc_destino, "7");
    // Talks to the guide directly instead of walking there. The talk starts the tour because the
    // state is "ir_elara".
    m->habla().hablar(m->s.mapa.lista("npcs").en(0));
    velmora::Tutorial* t = bm().tutorial();
    ASSERT_TRUE(t && t->activa());
    EXPECT_TRUE(bm().bienvenida_activa());
    EXPECT_EQ(m->habla().tut_estado, "guia");
    t->termino.emitir(true);
    EXPECT_EQ(paso(), "fin");
    EXPECT_EQ(m->habla().tut_estado, "ir_capitana");
    EXPECT_EQ(m->s.npc_destino, "8");
}

TEST_F(BienvenidaMundoTest, TrasElTourLaCapitanaDaLaPrimeraMisionUnaVez) {
    std::vector<std::string> tomadas;
    srv.responder("api/quests.php", [&tomadas](const PeticionRecibida& p) {
        // Quest and giver are joined in one text, so a single comparison checks both.
        if (p.campo("action") == "accept") tomadas.push_back(p.campo("quest") + "@" + p.campo("npc"));
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"active", Valor::nueva_lista()}}));
    });
    // Starting from "guia" goes through the card's answer again, as from "cartel", and does not
    // jump into the tour.
    entrar(1, "guia");
    ASSERT_TRUE(bm().empezar());
    segundos(1.3);
    bm().bienvenida()->cartel_respuesta.emitir(true);
    const Valor npcs = m->s.mapa.lista("npcs");
    m->habla().hablar(npcs.en(0));
    ASSERT_TRUE(bm().tutorial() && bm().tutorial()->activa());
    bm().tutorial()->termino.emitir(false);  // skipped: the quest giver still waits
    ASSERT_EQ(m->habla().tut_estado, "ir_capitana");
    m->habla().hablar(npcs.en(1));
    ASSERT_TRUE(hasta([&] { return !tomadas.empty(); }));
    EXPECT_EQ(tomadas, (std::vector<std::string>{"p_aranitas@8"}));
    // The state is emptied once the quest is asked for, and that is what makes the next talk an
    // ordinary one.
    EXPECT_EQ(m->habla().tut_estado, "");
    m->habla().hablar(npcs.en(1));
    // Gives a second "accept" time to reach the server before they are counted.
    segundos(0.5);
    EXPECT_EQ(tomadas.size(), 1u) << "a second talk is an ordinary one";
}

TEST_F(BienvenidaMundoTest, SinGuiaElTourEmpiezaEnseguida) {
    entrar(2, "guia", {}, false);
    ASSERT_TRUE(bm().empezar());
    segundos(1.3);
    // With nobody to walk to, the yes itself opens the tour, in the same call.
    bm().bienvenida()->cartel_respuesta.emitir(true);
    ASSERT_TRUE(bm().tutorial());
    EXPECT_TRUE(bm().tutorial()->activa());
}

// The story and the tour hold one script, the game's file read once.
TEST_F(BienvenidaMundoTest, LaHistoriaYElTourLeenElGuionUnaVez) {
    entrar(1, "guia");
    ASSERT_TRUE(bm().empezar());
    segundos(1.3);
    bm().bienvenida()->cartel_respuesta.emitir(true);
    m->habla().hablar(m->s.mapa.lista("npcs").en(0));
    velmora::Bienvenida* b = bm().bienvenida();
    velmora::Tutorial* t = bm().tutorial();
    ASSERT_TRUE(b && t && t->activa());
    // Checked first, because two empty scripts would say nothing about a shared reading.
    EXPECT_GT(b->datos().lista("historia").tam(), 0u) << "the game's own script";
    EXPECT_NE(velmora::Tutorial::texto_de(t->datos(), "e_hola", "es"), "");
    EXPECT_TRUE(b->datos().mismo(t->datos())) << "one reading for both layers";
}

// The conditions are tried one by one: level 3, then a reset at level 1, then a saved "fin" with
// level and resets back in range.
TEST_F(BienvenidaMundoTest, NivelTresUnResetOFinNoEmpiezanNada) {
    entrar(3);
    EXPECT_FALSE(bm().empezar());
    ses->yo["level"] = 1;
    ses->yo["resets"] = 1;
    EXPECT_FALSE(bm().empezar());
    ses->yo["resets"] = 0;
    cfg->escribir("bienvenida", "42", std::string("fin"));
    EXPECT_FALSE(bm().empezar());
    EXPECT_FALSE(bm().bienvenida());
}

TEST_F(BienvenidaMundoTest, ElInterruptorFuerzaLaHistoria) {
    // Level 50 and a saved "fin" would each be enough to start nothing; the switch overrides both.
    entrar(50, "fin", {"--bienvenida"});
    ASSERT_TRUE(bm().empezar());
    EXPECT_EQ(bm().bienvenida()->fase(), "historia");
}

TEST_F(BienvenidaMundoTest, LaPrimeraFotoTardiaDecide) {
    entrar(1);
    ses->yo = Valor::nuevo_dic();
    // With no player data yet, empezar() returns true without building the layer, and the decision
    // is left to the first snapshot.
    ASSERT_TRUE(bm().empezar()) << "the entry waits";
    EXPECT_TRUE(bm().esperando_primera_foto());
    EXPECT_FALSE(bm().bienvenida());
    ses->yo = Valor::de({{"id", 42}, {"level", 1}, {"resets", 0}});
    // The player's data is in the session before the signal goes out, and the decision is taken
    // inside it, so the checks need no step of time.
    bus->foto_nueva.emitir(Valor::de({{"me", ses->yo}}));
    EXPECT_FALSE(bm().esperando_primera_foto());
    ASSERT_TRUE(bm().bienvenida());
    EXPECT_EQ(bm().bienvenida()->fase(), "historia");
}

}  // namespace
