// Walking up to an NPC and talking to it: the reach, the talk mid-path, the
// guided legs of a far walk, the talk without a path, the service of each
// NPC type, and a world build dropping the target.
#include "world/mundo/habla.h"

#include <gtest/gtest.h>

#include <vector>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/paneles.h"
#include "world/mundo/saludos.h"

namespace {

using motor::Valor;

// Builds one entry of a map's `npcs` list. The type decides which service answers, and the role
// gives the name in the walking line: "smith" reads as Herrero, "guide" as Guía. Types with no
// service, such as "nada", end in a log line that the tests can count.
Valor npc(int id, int x, int y, const std::string& tipo, const std::string& rol = "smith") {
    return Valor::de({{"id", id}, {"x", x}, {"y", y}, {"type", tipo}, {"role", rol}});
}

// The tests share one pattern: `armar` builds the scene, `h()` gives the orders, and
// `hasta_hablar` steps frames until `npc_destino` is empty. An empty target also means that no
// order was given yet, so check that a walk has begun before waiting on it.
class HablaTest : public prueba::EscenaMundo {
protected:
    // Offline, the hero on tile (10, 10) of an open field with these NPCs.
    void armar(const std::vector<Valor>& npcs, int w = 90, int h = 40, const std::string& pos = "10x10") {
        abrir_sin_mapa(false, {"--pos=" + pos});
        Valor mapa = pasto(w, h);
        Valor l = Valor::nueva_lista();
        for (const Valor& n : npcs) l.agregar(n);
        mapa["npcs"] = l;
        // The NPC list has to be in the record before this call, because the tests then look NPCs
        // up in `m->s.mapa`.
        m->armado().arrancar(mapa);
        m->saludos().tocar = [](const std::string&, double) { return false; };
    }
    velmora::Habla& h() { return m->habla(); }
    // Walks frames until the talk (the target is cleared) or the time runs out.
    bool hasta_hablar(double segundos = 20.0) {
        // Steps of 0.05 s turn the default 20 seconds into at most 400 frames.
        for (int i = 0; i < static_cast<int>(segundos / 0.05); ++i) {
            if (m->s.npc_destino.empty()) return true;
            arbol.paso(0.05);
        }
        // The loop looks before each step, so the effect of the last step still has to be checked
        // here.
        return m->s.npc_destino.empty();
    }
};

}  // namespace

TEST(HablaMeta, TheGoalIsTheTileCentreRoundedAwayFromZero) {
    EXPECT_EQ(velmora::Habla::meta_de(npc(1, 10, 7, "shop")), glm::ivec2(11, 8));
    EXPECT_EQ(velmora::Habla::meta_de(Valor::de({{"x", 10.2}, {"y", 7.6}})), glm::ivec2(11, 8));
    EXPECT_EQ(velmora::Habla::meta_de(Valor::de({{"x", -2}, {"y", 0}})), glm::ivec2(-2, 1));
    EXPECT_EQ(velmora::Habla::meta_de(Valor::de({{"x", "x"}})), glm::ivec2(1, 1)) << "a broken coordinate reads as 0";
}

TEST_F(HablaTest, AnNpcWithinReachIsTalkedToWithoutAWalk) {
    armar({npc(7, 12, 10, "nada")});
    prueba::CapturaLog log;
    h().ir_al_npc(m->s.mapa.lista("npcs").en(0));
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_EQ(m->s.npc_destino, "");
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1);
    EXPECT_EQ(log.contar_prefijo("[mundo] Yendo a"), 0);
}

TEST_F(HablaTest, TheTalkStartsTheMomentTheHeroComesInReachAndTheRestOfThePathGoes) {
    armar({npc(7, 20, 10, "nada")});
    prueba::CapturaLog log;
    h().ir_al_npc(m->s.mapa.lista("npcs").en(0));
    EXPECT_EQ(log.contar("[mundo] Yendo a Herrero…"), 1);
    ASSERT_FALSE(m->s.camino.empty());
    // The path ends at the goal tile, (20.5, 10.5) rounded to (21, 11), although the talk cuts the
    // walk before that.
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(21, 11));
    ASSERT_TRUE(hasta_hablar());
    const glm::vec3 p = m->pos_heroe();
    const float dx = p.x - 20.5f, dz = p.z - 10.5f;
    EXPECT_LE(dx * dx + dz * dz, 3.6f * 3.6f) << "talked one step into reach at most";
    EXPECT_LE(m->s.camino.size(), 1u) << "only the step under way is left";
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1);
    // One more second of frames lets the remaining step finish, which is when a second talk could
    // appear.
    for (int i = 0; i < 20; ++i) arbol.paso(0.05);
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1) << "the arrival does not talk again";
}

TEST_F(HablaTest, AFarGoalIsWalkedInLegsOfTwentyEightTiles) {
    armar({}, 90, 40, "10x20");
    h().guiar_a({70, 20});
    std::vector<int> legs;
    glm::ivec2 fin{-1, -1};
    // Between two legs the path may be empty while the guide is still on, so both are tested. The
    // cap of 600 frames, 30 seconds, ends the loop if the hero gets stuck.
    for (int i = 0; i < 600 && (m->s.guia_auto || !m->s.camino.empty()); ++i) {
        // A new leg is recognised by its last tile. The start value (-1, -1) makes the first path
        // count as one.
        if (!m->s.camino.empty() && m->s.camino.back() != fin) {
            const glm::vec3 p = m->pos_heroe();
            fin = m->s.camino.back();
            legs.push_back(static_cast<int>(std::lround(std::abs(fin.x - p.x))));
        }
        arbol.paso(0.05);
    }
    // From x = 10 to x = 70 there are 60 tiles: two full legs of 28 and the 4 left over.
    EXPECT_EQ(legs, (std::vector<int>{28, 28, 4}));
    EXPECT_FALSE(m->s.guia_auto);
    EXPECT_NEAR(m->pos_heroe().x, 70.0f, 0.01f);
}

TEST_F(HablaTest, AnNpcBeyondThirtyTilesIsReachedByGuidedLegsAndTalkedTo) {
    armar({npc(7, 69, 19, "nada")}, 90, 40, "10x20");
    prueba::CapturaLog log;
    h().ir_al_npc(m->s.mapa.lista("npcs").en(0));
    EXPECT_TRUE(m->s.guia_auto);
    EXPECT_EQ(h().guia_meta(), glm::ivec2(70, 20));
    // The goal is 60 tiles away, so a path this short can only be the first leg.
    ASSERT_LE(m->s.camino.size(), 40u);
    ASSERT_TRUE(hasta_hablar(30.0));
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1);
    EXPECT_GT(m->pos_heroe().x, 65.0f);
}

TEST_F(HablaTest, WithoutAPathTheNpcIsTalkedToOnlyWithinFourAndAHalfTiles) {
    // Each NPC stands inside a closed ring of wall.
    std::vector<std::string> filas(40, std::string(40, '0'));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x == 0 || y == 0 || x == 39 || y == 39) filas[y][x] = '8';
    // The ring runs from two tiles before the NPC to three after it, because the goal tile lies
    // one further on and must be enclosed too. For (13, 12) the walls stand on columns 11 and 16
    // and rows 10 and 15, just clear of the hero at (10, 12).
    auto muro = [&](int cx, int cy) {
        for (int y = cy - 2; y <= cy + 3; ++y)
            for (int x = cx - 2; x <= cx + 3; ++x)
                if (x == cx - 2 || y == cy - 2 || x == cx + 3 || y == cy + 3) filas[y][x] = '8';
    };
    muro(13, 12);
    muro(30, 30);
    abrir_sin_mapa(false, {"--pos=10x12"});
    Valor mapa = apoyo::registro_mapa(filas, 40, 40);
    mapa["npcs"] = Valor::lista_de({npc(1, 13, 12, "nada"), npc(2, 30, 30, "nada")});
    m->armado().arrancar(mapa);
    prueba::CapturaLog log;
    // Far and walled in: no walk, no talk, the target stays for later.
    h().ir_al_npc(m->s.mapa.lista("npcs").en(1));
    EXPECT_EQ(m->s.npc_destino, "2");
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 0);
    // Walled in, but its goal tile (14, 13) lies 4.1 tiles away: the talk starts.
    h().ir_al_npc(m->s.mapa.lista("npcs").en(0));
    EXPECT_EQ(m->s.npc_destino, "");
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1);
}

TEST_F(HablaTest, EachNpcTypeOpensItsServicesPanelForThatNpc) {
    struct Caso {
        const char* tipo;
        const char* abierto;  // panel|npc|tab
    } casos[] = {
        {"shop", "mercado|5|0"},       {"vault", "mercado|5|1"},       {"warp", "portal|5|"},
        {"clan", "gente|5|clan"},      {"quests", "misiones|5|"},      {"evolve", "evolucion|5|"},
        {"guide", "guia|5|"},          {"bless", "santuario|5|"},      {"events", "heraldo|5|"},
        {"pvp", "duelos|5|"},          {"gems", "gemas|5|"},           {"pets", "domadora|5|"},
        {"mounts", "maestro|5|"},      {"canje", "canje|5|"},          {"mercado", "mercado_j|5|"},
        {"cripta", "cripta|5|"},       {"asedio", "asedio_panel|5|"},
    };
    armar({});
    std::vector<std::string> abiertos;
    for (const Caso& c : casos) {
        // The panel's name is the text before the first bar. "shop" and "vault" both give
        // "mercado" and differ only in the tab, so that opener is set twice and must still fire
        // once per talk.
        const std::string panel = std::string(c.abierto).substr(0, std::string(c.abierto).find('|'));
        // The name is captured by copy because the callback outlives this turn of the loop; the
        // list is shared by reference.
        m->paneles().poner_abridor(panel, [&abiertos, panel](const velmora::Paneles::Apertura& a) {
            abiertos.push_back(panel + "|" + a.npc + "|" + a.solapa);
        });
    }
    for (const Caso& c : casos) {
        abiertos.clear();
        // `hablar` is called directly, with no walk and with an NPC that is not in the map's list.
        h().hablar(npc(5, 12, 10, c.tipo));
        EXPECT_EQ(abiertos, (std::vector<std::string>{c.abierto})) << c.tipo;
        EXPECT_EQ(h().atendido().entero("id", 0), 5);
    }
    abiertos.clear();
    prueba::CapturaLog log;
    h().hablar(npc(6, 12, 10, "npc"));
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1);
    EXPECT_TRUE(abiertos.empty());
}

TEST_F(HablaTest, AWorldBuildDropsTheNpcTarget) {
    armar({npc(7, 20, 10, "nada")});
    prueba::CapturaLog log;
    h().ir_al_npc(m->s.mapa.lista("npcs").en(0));
    ASSERT_EQ(m->s.npc_destino, "7");
    // Another map, with no NPC 7: the old tile reached there opens nothing.
    m->armado().arrancar(pasto(90, 40, "otro"));
    EXPECT_EQ(m->s.npc_destino, "");
    EXPECT_FALSE(m->s.guia_auto);
    // The hero is sent to the tile where NPC 7 would have been in reach, so a target left over
    // from the old map would show up as a talk.
    m->caminar_a({20, 11});
    for (int i = 0; i < 400 && !m->s.camino.empty(); ++i) arbol.paso(0.05);
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 0);
}

TEST_F(HablaTest, AScriptedPressWalksToTheNpcByItsId) {
    armar({npc(9, 18, 10, "npc", "guide")});
    prueba::CapturaLog log;
    m->s.op.apretar.push_back({m->s.cuadros_listo + 1, "npc:9"});
    // Waiting for this line first matters: until the scripted press runs the target is empty, and
    // `hasta_hablar` would return true at once.
    ASSERT_TRUE(hasta([&] { return log.contar("[mundo] Yendo a Guía…") == 1; }, 0.05));
    ASSERT_TRUE(hasta_hablar());
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1);
}
