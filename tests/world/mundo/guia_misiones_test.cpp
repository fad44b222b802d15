// Taking the player to a quest: each rule of the quest guidance on a town
// map with its NPCs (and on one without), the nearest spot, trips through
// the portal resumed on arrival, the event quest's card and question, and
// the quests window's check of its first list.
#include "world/mundo/guia_misiones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escena_mundo.h"
#include "ui/hud/cartel.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/misiones.h"
#include "world/mundo/armado.h"
#include "world/mundo/canje_mundo.h"
#include "world/mundo/habla.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"
#include "world/mundo/viaje_mundo.h"

namespace {

using motor::Valor;

// Quests refer to an NPC by role and the scene targets it by id: a quest asking for "smith" ends
// with "herrero" as the target.
Valor npc(const char* id, const char* tipo, const char* rol, int x, int y) {
    return Valor::de({{"id", id}, {"type", tipo}, {"role", rol}, {"x", x}, {"y", y}});
}

// Each test starts on the capital's map with five NPCs and the hero's start at 5x5, hands a quest
// to the guidance and reads the outcome. hecho() sums that outcome up in one string, and avisos
// keeps every notice as its kind, a bar and its text.
class GuiaMisionesTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=5x5"});
        // Built before the notices are connected, so anything announced by this first build stays
        // out of avisos.
        armar("derivud", true);
        bus->aviso.conectar(m, [this](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
    }
    // Building a map also acts as an arrival: it drops the current targets and either takes up or
    // forgets a pending trip. Without NPCs there is neither a guardian nor anyone to hand a quest
    // to.
    void armar(const std::string& id, bool con_npcs) {
        Valor mapa = pasto(60, 60, id);
        mapa["npcs"] = con_npcs
                           ? Valor::lista_de(
                                 {npc("capitana", "quests", "quest", 12, 5), npc("guardia", "warp", "warp", 5, 20),
                                  npc("heraldo", "events", "herald", 20, 20),
                                  npc("cambista", "canje", "exchange", 14, 14), npc("herrero", "shop", "smith", 18, 8)})
                           : Valor::nueva_lista();
        m->armado().arrancar(mapa);
    }
    velmora::GuiaMisiones& g() { return m->guia_misiones(); }
    velmora::Confirmar& caja() { return m->paneles().confirmar(); }
    // What the guidance did, in one word: the NPC walked to (and, through the
    // guardian, the map marked), the card shown, the spot hunted, or nothing.
    std::string hecho() {
        const velmora::ViajeMundo& v = m->viaje_mundo();
        // The guardian is tested before the general NPC case because he is a walking target too;
        // here the map marked for the journey matters as well, as in "portal:escarcha@guardia".
        if (m->s.npc_destino == "guardia") return "portal:" + v.marcar_mapa() + "@" + m->s.npc_destino;
        if (!m->s.npc_destino.empty()) return "npc:" + m->s.npc_destino;
        if (caja().visible()) return "cartel:" + caja().titulo;
        // Comes last, so "caza:" also means that no NPC was targeted and no card is up. When a
        // card and a hunt happen together only the card is reported, and such tests read the
        // fields directly.
        if (m->s.guia_auto) {
            const glm::ivec2 t = m->habla().guia_meta();
            return "caza:" + std::to_string(t.x) + "," + std::to_string(t.y);
        }
        return "nada";
    }
    void pasar(double s) {
        // The small margin keeps rounding from adding a step: ten additions of 0.1 give slightly
        // less than 1.0, which would otherwise run an eleventh.
        for (double t = 0.0; t < s - 1e-9; t += 0.1) arbol.paso(0.1);
    }
    std::vector<std::string> avisos;
};

// que labels the row when it fails, mision is the quest as JSON, and hecho is the string expected
// from the method of the same name.
struct Caso {
    const char* que;
    const char* mision;
    const char* hecho;
};

// One row per rule, and the cases where a rule looks like it applies but does not.
const Caso CASOS[] = {
    {"courier hints", R"({"type":"encargo","quien":"Ana","map":"derivud"})", "cartel:Encargo para Ana"},
    {"chain at step 1 of the default 2", R"({"type":"cadena","p":1,"quien":"Ana","map":"derivud"})",
     "cartel:Encargo para Ana"},
    {"chain at its last step is handed in", R"({"type":"cadena","p":2,"state":1})", "npc:capitana"},
    {"relic to be found", R"({"type":"reliquia","p":0,"n":1,"need":{"name":"Cáliz"}})", "cartel:Reliquia: Cáliz"},
    {"relic found is handed in", R"({"type":"reliquia","p":1,"n":1,"state":1})", "npc:capitana"},
    {"talk on another map, even with that role here", R"({"type":"talk","npc":"smith","en_mapa":"escarcha","p":0})",
     "portal:escarcha@guardia"},
    {"finished kill in progress", R"({"type":"kill","p":10,"n":10,"state":1})", "npc:capitana"},
    {"finished kill already done hunts",
     R"({"type":"kill","p":10,"n":10,"state":2,"where":{"map":"derivud","spots":[[30,30]]}})", "caza:30,30"},
    {"tower with the herald here", R"({"type":"torre"})", "npc:heraldo"},
    {"gather at the exchange", R"({"type":"gather","npc":"exchange","p":1,"n":4})", "npc:cambista"},
    {"gather at an NPC not here hunts",
     R"({"type":"gather","npc":"baker","p":1,"n":4,"where":{"map":"derivud","spots":[[9,9]]}})", "caza:9,9"},
    {"escort", R"({"type":"escort"})", "cartel:Entrenar a Reri"},
    {"talk here", R"({"type":"talk","npc":"smith"})", "npc:herrero"},
    {"talk to a role not here", R"({"type":"talk","npc":"baker"})", "portal:derivud@guardia"},
    {"hunt on another map", R"({"type":"kill","where":{"map":"escarcha","spots":[[3,3]]}})", "portal:escarcha@guardia"},
    {"event not running, even on another map",
     R"({"type":"kill","ev":"invasion","eva":0,"evn":90,"where":{"map":"escarcha","spots":[[3,3]]}})",
     "cartel:Misión de evento"},
    {"event running hunts", R"({"type":"kill","ev":"invasion","eva":1,"where":{"map":"derivud","spots":[[7,40]]}})",
     "caza:7,40"},
};

}  // namespace

// The rows also pin which rule wins. A kill at 10 of 10 with state 1 goes to the Capitana, but
// with state 2 it hunts; an event with eva 0 shows its card even though its spots lie on another
// map; and a talk naming en_mapa goes to the portal although a smith stands right here.
TEST_F(GuiaMisionesTest, EachKindOfQuestIsTakenWhereItsRuleSays) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.que);
        armar("derivud", true);  // a build forgets every target
        velmora::Paneles::esconder(&caja());
        arbol.paso(0.0);  // the dialog hidden from the code frees the next question
        g().guiar_mision(Valor::desde_json(c.mision));
        EXPECT_EQ(hecho(), c.hecho);
    }
}

TEST_F(GuiaMisionesTest, WithoutItsNpcOnTheMapTheQuestGoesToThePortalTowardTheCapital) {
    // With no NPCs at all, neither the Capitana nor the guardian can be walked to.
    armar("escarcha", false);
    g().guiar_mision(Valor::desde_json(R"({"type":"kill","p":3,"n":3,"state":1})"));
    // No guardian here either: the travel panel opens at once (nothing is kept to mark later).
    EXPECT_EQ(m->viaje_mundo().marcar_mapa(), "");
    EXPECT_TRUE(m->s.npc_destino.empty());
    // Puts the travel panel away so the second half starts without it.
    velmora::Paneles::esconder(m->paneles().buscar(velmora::ViajeMundo::NOMBRE));
    armar("escarcha", true);
    // Replaces the list after the build, leaving the guardian alone. The guidance looks at the
    // map's NPCs when it is called, so the Capitana is now absent while the portal can be walked
    // to.
    m->s.mapa["npcs"] = Valor::lista_de({npc("guardia", "warp", "warp", 5, 20)});
    g().guiar_mision(Valor::desde_json(R"({"type":"kill","p":3,"n":3,"state":1})"));
    // The marked map is the capital, where the Capitana is, and not the map the hero stands on.
    EXPECT_EQ(hecho(), "portal:derivud@guardia");
    EXPECT_EQ(avisos.back(), "sys|Está lista: la entregás con la Capitana de Derivud. Te llevo al Portal.");
}

TEST_F(GuiaMisionesTest, AHuntWalksToTheNearestSpotAndTheOverlayPointsThere) {
    // (5,5) is the hero's tile: (9,5) and (5,9) are as near; the first is taken.
    g().guiar_mision(Valor::desde_json(
        R"({"type":"kill","mn":"Lobos","where":{"map":"derivud","spots":[[40,40],"x",[1],[9,5],[5,9],[2,"a"]]}})"));
    // Entries that are not a pair of numbers are passed over without ending the search. Of the
    // valid ones, (40,40) is 35 tiles away on both axes, against 4 on a single axis for (9,5).
    EXPECT_EQ(hecho(), "caza:9,5");
    EXPECT_EQ(avisos.back(), "sys|Te llevo hasta Lobos");
    const velmora::Cartel* c = m->superpuesto().cartel();
    ASSERT_TRUE(c);
    // The overlay's arrow gets the same tile as the walk, labelled with the quest's mn.
    EXPECT_EQ(c->guia_destino, glm::vec2(9, 5));
    EXPECT_EQ(c->guia_texto, "Lobos");
}

TEST_F(GuiaMisionesTest, AHuntWithoutAPlaceSaysSoOnTheQuestsWindowAndKeepsItUp) {
    m->misiones_mundo().abrir("capitana");
    velmora::Misiones* p = m->misiones_mundo().panel();
    ASSERT_TRUE(p && p->visible());
    // Three ways to have no place: no where at all, spots that are not numbers, and a where for
    // this map without spots.
    for (const char* q : {R"({"type":"kill"})", R"({"type":"kill","where":{"map":"derivud","spots":[["a","b"]]}})",
                          R"({"type":"kill","where":{"map":"derivud"}})"}) {
        SCOPED_TRACE(q);
        // Clears the notice so each round has to set it again; otherwise the first one would
        // satisfy all three.
        p->decir("");
        g().guiar_mision(Valor::desde_json(q));
        EXPECT_EQ(p->aviso, velmora::GuiaMisiones::SIN_LUGAR);
        // The message is written on this window, so guidance that hid it would also hide the
        // reason.
        EXPECT_TRUE(p->visible());
        EXPECT_FALSE(m->s.guia_auto);
    }
}

TEST_F(GuiaMisionesTest, ATripIsResumedThreeSecondsAfterArrivingOnTheQuestsMap) {
    const Valor q = Valor::desde_json(R"({"id":"q1","type":"kill","where":{"map":"escarcha","spots":[[30,5]]}})");
    g().guiar_mision(q);
    EXPECT_EQ(hecho(), "portal:escarcha@guardia");
    // The quest is kept while the trip lasts, so the arrival can pick it up.
    EXPECT_FALSE(g().pendiente().es_nulo());
    armar("escarcha", false);
    // Already cleared on arrival, before the delay has run out: the hunt that is still to come
    // does not depend on the pending slot.
    EXPECT_TRUE(g().pendiente().es_nulo());
    // 2.5 s is short of the three-second delay, and the further 0.6 s brings the total to 3.1 s,
    // past it.
    pasar(2.5);
    EXPECT_FALSE(m->s.guia_auto);
    pasar(0.6);
    EXPECT_EQ(hecho(), "caza:30,5");
    // Arriving anywhere else forgets the trip.
    armar("derivud", true);
    g().guiar_mision(q);
    // A map that is neither the start nor the quest's target drops the trip.
    armar("volcan", false);
    // Longer than the delay, so "nada" means the trip was forgotten and not merely that it is
    // still waiting.
    pasar(3.5);
    EXPECT_EQ(hecho(), "nada");
}

TEST_F(GuiaMisionesTest, OfflineAHuntOnAnotherMapUsesThisMapsSpots) {
    // Cleared after the map is built. With it set, the same quest would go to the portal, since
    // its spots belong to escarcha.
    m->s.con_servidor = false;
    g().guiar_mision(Valor::desde_json(R"({"type":"kill","where":{"map":"escarcha","spots":[[30,5]]}})"));
    EXPECT_EQ(hecho(), "caza:30,5");
}

TEST_F(GuiaMisionesTest, TheRelicCardNamesEachMapAndItsChanceWithAComma) {
    g().guiar_mision(Valor::desde_json(R"({"type":"reliquia","need":{"name":"Cáliz"},
        "caen":[{"map":"xq_1","n":"Pantano","pct":0.5},{"map":"derivud","pct":2}]})"));
    ASSERT_TRUE(caja().visible());
    EXPECT_EQ(caja().intro(), "Cae de cualquier monstruo de estos mapas mientras tengas la misión:");
    // One line per map, an empty separator, and a closing line whose text is not checked here.
    ASSERT_EQ(caja().renglones().size(), 4u);
    // The chance 0.5 is written "0,5", while a whole 2 gets no decimals.
    EXPECT_EQ(caja().renglones()[0], "Pantano: 0,5 % por monstruo");
    // This entry carries no n, so the map's name is found from its id, derivud.
    EXPECT_EQ(caja().renglones()[1], "Derivud: 2 % por monstruo");
    EXPECT_EQ(caja().renglones()[2], "");
}

TEST_F(GuiaMisionesTest, TheTowerAsksForTheChallengeAndTheGatheringForTheFoodBarters) {
    g().guiar_mision(Valor::desde_json(R"({"type":"torre"})"));
    // Noted on the talk as soon as the walk is ordered, so it is already set when the hero reaches
    // the herald.
    EXPECT_TRUE(m->habla().entrar_desafio);
    // Rebuilding drops the herald as target before the second quest is guided.
    armar("derivud", true);
    g().guiar_mision(Valor::desde_json(R"({"type":"gather","npc":"exchange","n":4})"));
    EXPECT_TRUE(m->canje_mundo().en_comida);
    // The 4 in the notice comes from the quest's n.
    EXPECT_EQ(avisos.back(), "sys|Te llevo al Cambista: cambiá 4 trigos por pan");
}

TEST_F(GuiaMisionesTest, ARunningEventAsksAndYesGuides) {
    const Valor q = Valor::desde_json(
        R"({"type":"kill","mn":"Espectros","ev":"invasion","eva":1,"where":{"map":"derivud","spots":[[7,40]]}})");
    g().cartel_evento_mision(q);
    ASSERT_TRUE(caja().visible());
    EXPECT_EQ(caja().titulo, "¡Está pasando ahora!");
    // Finding the text at position 0 is a starts-with check; the event's name that follows is left
    // open.
    EXPECT_EQ(caja().intro().rfind("Espectros sólo aparece durante ", 0), 0u);
    // Stands in for pressing yes: the hunt starts only from the answer, toward the quest's spot on
    // this map.
    caja().respuesta.emitir(true);
    EXPECT_TRUE(m->s.guia_auto);
    EXPECT_EQ(m->habla().guia_meta(), glm::ivec2(7, 40));
}

TEST_F(GuiaMisionesTest, OpeningTheQuestsWindowAnnouncesOnlyTheFirstEventQuestInProgress) {
    m->misiones_mundo().abrir("capitana");
    velmora::Misiones* p = m->misiones_mundo().panel();
    const Valor lista = Valor::desde_json(R"([
        {"id":"a","type":"kill","ev":"invasion","state":0,"evn":60},
        {"id":"b","type":"kill","ev":"invasion","state":1,"p":5,"n":5},
        {"id":"c","type":"kill","mn":"Espectros","ev":"invasion","state":1,"evn":3700},
        {"id":"d","type":"kill","mn":"Otros","ev":"jefe","state":1,"evn":60}])");
    // Quest a is not under way, and b is complete at 5 of 5, so c is the first to qualify. d would
    // qualify too, but one card at a time is shown and c comes earlier in the list.
    g().avisar_misiones_de_evento(lista);
    ASSERT_TRUE(caja().visible());
    EXPECT_EQ(caja().titulo, "Misión de evento");
    ASSERT_FALSE(caja().renglones().empty());
    // evn counts seconds: 3700 is 1 hour, 1 minute and 40 seconds; the seconds are dropped and the
    // minutes padded to two digits.
    EXPECT_EQ(caja().renglones()[0], "Empieza en 1 h 01 min.");
    EXPECT_TRUE(p->visible()) << "the card is read over the list";
    velmora::Paneles::esconder(&caja());
    // Without this step the hidden dialog would still be taken, and the last check would pass for
    // the wrong reason.
    arbol.paso(0.0);
    // A list holding only the completed quest must not raise a card.
    g().avisar_misiones_de_evento(Valor::desde_json(R"([{"id":"b","ev":"invasion","state":1,"p":5,"n":5}])"));
    EXPECT_FALSE(caja().visible());
}

TEST_F(GuiaMisionesTest, ATreasureMapOnAnotherMapGoesToThePortalAndAMissingPieceIsHunted) {
    // With armado set the map is already put together, so the destination is the dig at emap; that
    // is another map, hence the portal.
    g().guiar_mision(
        Valor::desde_json(R"({"id":"tes_1","type":"tesoro","emap":"escarcha","esc":[4,4],"tesoro":{"armado":1}})"));
    EXPECT_EQ(hecho(), "portal:escarcha@guardia");
    EXPECT_EQ(avisos.back(), "sys|El tesoro está en otro mapa: te llevo al Portal.");
    armar("derivud", true);
    // Three pieces for three cases: 1 is already held, 2 is lacking and has no place, 3 is lacking
    // and can be hunted here.
    g().guiar_mision(Valor::desde_json(R"({"id":"tes_1","type":"tesoro","tesoro":{"juntos":2,"piezas":[
        {"n":1,"ok":1,"mn":"Lobos","where":{"map":"derivud","spots":[[9,9]]}},
        {"n":2,"ok":0,"mn":"Arañas"},
        {"n":3,"ok":0,"mn":"Sapos","where":{"map":"derivud","spots":[[30,12]]}}]}})"));
    ASSERT_TRUE(caja().visible());
    // The 2 is taken from juntos and not from counting the pieces marked ok, of which this list
    // has only one.
    EXPECT_EQ(caja().titulo, "Mapa del tesoro: 2 de 4 trozos");
    // Each piece's place as the quests window tells it; none without a place.
    EXPECT_EQ(caja().renglones(),
              (std::vector<std::string>{"✔ Trozo 1: Lobos (nivel 0) · 0,0 % · Cerca de la ciudad de Derivud",
                                        "✘ Trozo 2: Arañas (nivel 0) · 0,0 % · ",
                                        "✘ Trozo 3: Sapos (nivel 0) · 0,0 % · Cerca de la ciudad de Derivud"}));
    // The hunt starts with the card still up, so hecho() would report only the card; the target is
    // read directly instead.
    EXPECT_TRUE(m->s.guia_auto) << "the first missing piece with a place is hunted";
    // Piece 1's spot at (9,9) is nearer but already held, and piece 2 has nowhere to go, so the
    // walk leads to piece 3.
    EXPECT_EQ(m->habla().guia_meta(), glm::ivec2(30, 12));
    EXPECT_EQ(avisos.back(), "sys|Te llevo hasta Sapos");
}
