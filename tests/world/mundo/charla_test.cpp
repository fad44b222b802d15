// What a talk tells the server and what comes back: "talk" only while a
// talk quest is tracked, the answers of finished talk quests, new quests
// offered as a walk once no other window is up, and the answers to it.
#include "world/mundo/charla.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/hud/cartel.h"
#include "ui/marco/confirmar.h"
#include "ui/marco/vistas.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "world/mundo/armado.h"
#include "world/mundo/consejos.h"
#include "world/mundo/habla.h"
#include "world/mundo/paneles.h"
#include "world/mundo/saludos.h"
#include "world/mundo/superpuesto.h"

namespace {

using motor::Valor;

// Keeps the ids of the tips it is asked for, in order, and speaks none of them. It reports itself
// neither active nor, by default, busy, so nothing is held back on its account.
struct TutorGrabado : velmora::Consejos::Tutor {
    bool activa() const override { return false; }
    bool ocupada() const override { return ocupa; }
    void consejo(const std::string& id) override { dichos.push_back(id); }
    void poner_idioma(const std::string&) override {}
    std::string nombre_de(const std::string&) const override { return {}; }
    bool ocupa = false;
    std::vector<std::string> dichos;
};

// The hero stands at (10, 10) and the smith, id 7, one tile away at (11, 10), so talking to him
// needs no walk. Notices and chat lines are collected in the order they come.
class CharlaTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=10x10"});
        Valor mapa = pasto(40, 40);
        mapa["npcs"] =
            Valor::lista_de({Valor::de({{"id", 7}, {"x", 11}, {"y", 10}, {"type", "npc"}, {"role", "smith"}})});
        m->armado().arrancar(mapa);
        m->saludos().tocar = [](const std::string&, double) { return false; };
        // Kept as kind, bar, text, so one comparison checks both the wording and the kind of
        // notice.
        bus->aviso.conectar(m, [this](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
        m->chat_aviso.conectar(m, [this](const std::string& t) { chat.push_back(t); });
    }
    velmora::Charla& c() { return m->charla(); }
    velmora::Confirmar& caja() { return m->paneles().confirmar(); }
    void pasar(double s) {
        // Advances the scene by game time in steps of 0.1 s, without waiting for real time. The
        // 1e-9 keeps pasar(0.5) at exactly five steps despite rounding.
        for (double t = 0.0; t < s - 1e-9; t += 0.1) arbol.paso(0.1);
    }
    std::vector<std::string> avisos, chat;
};

// The talk quest names its NPC by role, "smith", while the server is told the NPC's id. Only the
// kill quest carries the count and the monster name that the offer's text needs.
const char* ACTIVAS = R"([{"id":"q_lobos","type":"kill","n":10,"mn":"Lobos","state":1},
                         {"id":"t_herrero","type":"talk","npc":"smith"}])";

}  // namespace

TEST_F(CharlaTest, ATalkIsReportedOnlyWhileATalkQuestIsTracked) {
    const Valor np = m->s.mapa.lista("npcs").en(0);
    m->habla().hablar(np);
    // Gives a request sent by mistake the chance to leave before the count is read.
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/quests.php"), 0u);
    // From here on a talk quest for the smith is tracked, so the very same talk is now reported.
    m->superpuesto().cartel()->poner_misiones(Valor::desde_json(ACTIVAS));
    m->habla().hablar(np);
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/quests.php") == 1; }));
    const auto p = srv.recibidas("api/quests.php").at(0);
    EXPECT_EQ(p.campo("action"), "talk");
    EXPECT_EQ(p.campo("npc"), "7");
    // Offline nothing goes.
    m->s.con_servidor = false;
    // The talk quest is still tracked, so the missing server is the only thing that can stop this
    // report.
    c().mision_hablar("7");
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/quests.php"), 1u);
}

TEST_F(CharlaTest, OnlyTheFirstFinishedTalkQuestIsToldAsACard) {
    // Without a guided tour to speak the NPC's line, the line comes as a card.
    m->consejos().crear_tutor = {};
    // Both quests are finished, but only the first produces a notice, a chat line and a card. The
    // text of "t_baul" must appear nowhere.
    c().respuesta_hablar(Valor::desde_json(R"({"ok":true,"active":[],
        "done":[{"id":"t_herrero","d":"Arregla armas."},{"id":"t_baul","d":"Guarda cosas."}]})"),
                         "7");
    EXPECT_EQ(avisos, (std::vector<std::string>{"bueno|✔ Misión cumplida: volvé con la Capitana para cobrar"}));
    EXPECT_EQ(chat, (std::vector<std::string>{"💡 Arregla armas."}));
    EXPECT_TRUE(caja().visible());
    EXPECT_EQ(caja().titulo, "Herrero");
    EXPECT_EQ(caja().intro(), "Arregla armas.");
    EXPECT_EQ(caja().renglones(), (std::vector<std::string>{"Misión cumplida: volvé con la Capitana para cobrar."}));
}

TEST_F(CharlaTest, TheViewQuestOpensTheChooserAndTheCaptainsQuestSpeaksAndOpensTheQuests) {
    TutorGrabado tutor;
    m->consejos().crear_tutor = [&] { return &tutor; };
    c().respuesta_hablar(Valor::desde_json(R"({"ok":true,"done":[{"id":"t_vista","d":"Mirá."}]})"), "7");
    motor::Nodo* vistas = m->paneles().buscar("vistas");
    ASSERT_NE(vistas, nullptr);
    EXPECT_TRUE(vistas->visible());
    EXPECT_FALSE(caja().visible()) << "no card";
    EXPECT_TRUE(tutor.dichos.empty()) << "no tip";
    vistas->poner_visible(false);

    std::vector<std::string> misiones;
    // The opener is replaced by one that notes the NPC it was given, so the delayed opening can be
    // seen without the real quests panel.
    m->paneles().poner_abridor("misiones", [&](const velmora::Paneles::Apertura& a) { misiones.push_back(a.npc); });
    c().respuesta_hablar(Valor::desde_json(R"({"ok":true,"done":[{"id":"t_capitana","d":"Ella da misiones."}]})"), "7");
    // The tip's id is the quest's with its prefix changed: "t_capitana" becomes "n_capitana".
    EXPECT_EQ(tutor.dichos, (std::vector<std::string>{"n_capitana"}));
    EXPECT_FALSE(caja().visible());
    // The two waits bracket the 0.8 s delay: nothing at 0.5 s, opened by 1.0 s.
    pasar(0.5);
    EXPECT_TRUE(misiones.empty());
    pasar(0.5);
    EXPECT_EQ(misiones, (std::vector<std::string>{"7"})) << "the quests panel of this NPC, 0.8 s later";
    // An id that is no plain name makes no clip: the card tells it instead.
    c().respuesta_hablar(Valor::desde_json(R"({"ok":true,"done":[{"id":"t_../x","d":"Otra cosa."}]})"), "7");
    // Still the one tip from before. The quest's id becomes part of a clip name, so one containing
    // "../" must not get through.
    EXPECT_EQ(tutor.dichos.size(), 1u);
    EXPECT_TRUE(caja().visible());
}

TEST_F(CharlaTest, ANewQuestIsOfferedOnceNoOtherWindowIsUpAndNoLeavesItListed) {
    c().abrir_vistas();  // another panel is up
    // "favor" holds only ids; the wording comes from the entry with the same id in "active". For
    // q_lobos, n = 10 and mn = "Lobos" give "cazar 10 Lobos", while q_falta has no entry to read.
    c().respuesta_hablar(
        Valor::desde_json(std::string(R"({"ok":true,"favor":["q_lobos","q_falta"],"active":)") + ACTIVAS + "}"), "7");
    EXPECT_EQ(avisos, (std::vector<std::string>{"bueno|Nueva misión: cazar 10 Lobos"}))
        << "a quest not in active is skipped";
    pasar(2.5);
    EXPECT_TRUE(c().pendiente());
    EXPECT_FALSE(caja().visible()) << "waits behind the panel";
    m->paneles().buscar("vistas")->poner_visible(false);
    // The offer is not dropped while it waits: it tries again by itself, and 0.7 s after the panel
    // closes it is up.
    pasar(0.7);
    ASSERT_TRUE(caja().visible());
    // The name in the title belongs to the NPC whose id came with the answer: 7 is the smith on
    // the map.
    EXPECT_EQ(caja().titulo, "Nueva misión · Herrero");
    EXPECT_EQ(caja().intro(), "Te encargó cazar 10 Lobos.");
    // A panel opened over the offer takes it down; it comes back once that one closes.
    c().abrir_vistas();
    // One short step is enough for the offer to give way to the other panel, while its return
    // takes longer.
    arbol.paso(0.05);
    EXPECT_FALSE(caja().visible());
    m->paneles().buscar("vistas")->poner_visible(false);
    pasar(0.7);
    ASSERT_TRUE(caja().visible());
    caja().poner_visible(false);
    // Answering no ends the offer for good, unlike being covered by a panel, which leaves it
    // pending.
    caja().respuesta.emitir(false);
    EXPECT_FALSE(c().pendiente());
    EXPECT_EQ(avisos.back(), "sys|Cuando quieras ir, tocá la misión en la lista de la izquierda");
    // Both quests reached the list through the answer's "active"; the refusal takes neither away.
    EXPECT_EQ(m->superpuesto().cartel()->misiones_en_curso().tam(), 2u);
}

TEST_F(CharlaTest, TheTownDirectoryListsTheMapsNpcsAndWalksToTheOneChosen) {
    ASSERT_TRUE(m->paneles().abrir("lugares", "m"));
    auto* l = dynamic_cast<velmora::LugaresCiudad*>(m->paneles().buscar("lugares"));
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->visible());
    ASSERT_FALSE(l->filas().empty());
    EXPECT_EQ(l->filas()[0].npc.entero("id", 0), 7);
    // The capture has to exist before the signal, because the talk happens during the emission.
    prueba::CapturaLog log;
    l->ir_pedido.emitir(m->s.mapa.lista("npcs").en(0));
    EXPECT_FALSE(l->visible());
    EXPECT_EQ(log.contar("[mundo] Este todavía no atiende"), 1) << "the NPC stands within reach";
}

TEST_F(CharlaTest, TheOfferIsAskedInTheNameTheTourGivesTheQuestGiver) {
    // As the server sends it: who the NPC is (`role`) and what talking to it opens (`type`).
    Valor mapa = pasto(40, 40);
    mapa["npcs"] =
        Valor::lista_de({Valor::de({{"id", 12}, {"x", 11}, {"y", 10}, {"role", "quest"}, {"type", "quests"}})});
    m->armado().arrancar(mapa);
    c().respuesta_hablar(Valor::desde_json(std::string(R"({"ok":true,"favor":["q_lobos"],"active":)") + ACTIVAS + "}"),
                         "12");
    pasar(2.5);
    ASSERT_TRUE(caja().visible());
    EXPECT_EQ(caja().titulo, "Nueva misión · Capitana");
    // An NPC that is not on the map is asked for by the town's name.
    caja().poner_visible(false);
    // The first offer has to be answered before the second talk, so that the next title read
    // belongs to the new offer.
    caja().respuesta.emitir(false);
    c().respuesta_hablar(Valor::desde_json(std::string(R"({"ok":true,"favor":["q_lobos"],"active":)") + ACTIVAS + "}"),
                         "99");
    pasar(2.5);
    ASSERT_TRUE(caja().visible());
    EXPECT_EQ(caja().titulo, "Nueva misión · Derivud");
}

TEST_F(CharlaTest, TheViewChooserSwitchesTheViewTheWayTheSettingsDo) {
    // The character to come back with is taken from the settings, and the rebuild hands this
    // number on to the session below.
    cfg->personaje = 7;
    c().abrir_vistas();
    auto* v = dynamic_cast<velmora::Vistas*>(m->paneles().buscar("vistas"));
    ASSERT_NE(v, nullptr);
    // Started before the switch, so the check at the end covers whatever the switch itself logs.
    prueba::CapturaLog log;
    v->vista_pedida.emitir(true);
    EXPECT_TRUE(m->s.rearmando) << "the world is built again in the other view";
    EXPECT_EQ(ses->reentrar, 7) << "with the same character";
    EXPECT_EQ(ses->aviso_vista, "Ahora ves el juego en la vista anime ✦. Se cambia cuando quieras en Ajustes.");
    EXPECT_FALSE(log.contiene("no está disponible"));
}

TEST_F(CharlaTest, AnInformationCardTakesTheOffersPlaceAndTheOfferComesBackAfterIt) {
    c().respuesta_hablar(Valor::desde_json(std::string(R"({"ok":true,"favor":["q_lobos"],"active":)") + ACTIVAS + "}"),
                         "7");
    pasar(2.5);
    ASSERT_TRUE(caja().visible());
    ASSERT_EQ(caja().titulo, "Nueva misión · Herrero");
    // The card uses the same box as the offer. The offer must notice it has lost the box and stop
    // counting as asked, or the answer to the card would be taken as the answer to the offer.
    m->paneles().cartel_aviso("Encargo entregado", "Gracias.");
    EXPECT_EQ(caja().titulo, "Encargo entregado");
    EXPECT_FALSE(c().preguntando());
    EXPECT_TRUE(c().pendiente());
    // Longer than the 0.7 s in which a waiting offer returns, so it is the open card that holds it
    // back and not the clock.
    pasar(1.5);
    EXPECT_EQ(caja().titulo, "Encargo entregado") << "the offer waits for the card to close";
    caja().poner_visible(false);
    // This yes closes the card only; the offer is still pending and comes back afterwards.
    caja().respuesta.emitir(true);
    pasar(0.7);
    ASSERT_TRUE(caja().visible());
    EXPECT_EQ(caja().titulo, "Nueva misión · Herrero");
    caja().poner_visible(false);
    // The same signal now answers the offer, and only this one ends it.
    caja().respuesta.emitir(true);
    EXPECT_FALSE(c().pendiente());
}
