// The hidden errand NPC in the world scene: which quest of the list places
// it, its key, what the player is told near and far, the compass, and its
// removal when no courier quest waits on this map.
#include "world/mundo/encargos.h"

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "ui/hud/cartel.h"
#include "ui/marco/confirmar.h"
#include "world/actores/figura.h"
#include "world/entorno/ciudad.h"
#include "world/mundo/armado.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace {

using velmora::Encargos;

// Builds a quest record with id 31 and three steps (n), at step p. "map" is fixed to "derivud" and
// the argument goes into "emap", so a test that changes mapa moves the waiting place and leaves
// the quest's origin alone. The spot goes in "esc" as a two-number list. With p = 1 the tests
// expect the key "31:1".
motor::Valor mision(const std::string& tipo, int p, const std::string& mapa, int x, int y) {
    return motor::Valor::de({{"id", 31},
                             {"type", tipo},
                             {"p", p},
                             {"n", 3},
                             {"map", "derivud"},
                             {"emap", mapa},
                             {"esc", motor::Valor::lista_de({x, y})},
                             {"quien", "Tobías"}});
}

class EncargosTest : public prueba::EscenaMundo {
protected:
    // The base SetUp must come first, since it creates the bus and the server that the rest uses.
    // The scene is offline, with the hero on tile 10,10 of an 80 × 80 map, which leaves room to
    // stand 50 tiles from the errand's spot. The listener is connected after the map is built, so
    // notices sent while building are not counted.
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false, {"--pos=10x10"});
        m->armado().arrancar(pasto(80, 80));
        bus->aviso.conectar(m, [this](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
    }
    // Notices in order of arrival, each as "kind|text", so one comparison checks both the kind and
    // the wording.
    std::vector<std::string> avisos;
};

}  // namespace

TEST(Encargos, WhichQuestIsTheCurrentCourier) {
    struct Caso {
        motor::Valor q;
        // True when Encargos::actual must return the quest; a null value means it was turned down.
        bool es;
    } casos[] = {
        {mision("encargo", 0, "prueba", 5, 5), true},
        {mision("tesoro", 1, "prueba", 5, 5), true},
        {mision("cadena", 2, "prueba", 5, 5), true},
        {mision("cadena", 3, "prueba", 5, 5), false},  // the chain is at its last step
        {mision("kill", 0, "prueba", 5, 5), false},
        {mision("encargo", 0, "otro", 5, 5), false},                                     // waits on another map
        {motor::Valor::de({{"id", 2}, {"type", "encargo"}, {"map", "prueba"}}), false},  // no spot
        {motor::Valor::de({{"id", 3}, {"type", "encargo"}, {"map", "prueba"}, {"esc", motor::Valor::lista_de({4, 4})}}),
         true},  // without emap, the map it came from
        {motor::Valor::de({{"id", 4}, {"type", "encargo"}, {"emap", "prueba"}, {"esc", "4,4"}}), false},
    };
    for (const Caso& c : casos) {
        // Each quest goes in a list of its own, so a wrong verdict cannot be hidden by another
        // entry that qualifies.
        const motor::Valor r = Encargos::actual(motor::Valor::lista_de({c.q}), "prueba");
        EXPECT_EQ(!r.es_nulo(), c.es) << c.q.a_json();
    }
    // The first that qualifies wins; entries that are not records are passed over.
    motor::Valor lista =
        motor::Valor::lista_de({7, mision("kill", 0, "prueba", 1, 1), mision("encargo", 0, "prueba", 8, 9),
                                mision("tesoro", 0, "prueba", 2, 2)});
    // Both the encargo and the tesoro wait on "prueba"; the encargo comes earlier in the list, so
    // its type is the one returned. The number 7 and the kill quest before it must not stop the
    // search.
    EXPECT_EQ(Encargos::actual(lista, "prueba").texto("type"), "encargo");
}

// The vector points from the player to the goal with y growing southward, so {0,-1} is north. The
// diagonals are not normalised, so the length must not matter. The last two cases lean about 3
// degrees to either side of north and must still give "n", which checks the sector on both sides
// of its axis.
TEST(Encargos, TheCompass) {
    struct Caso {
        glm::vec2 d;
        const char* clave;
    } casos[] = {{{0, -1}, "n"},  {{1, -1}, "ne"}, {{1, 0}, "e"},    {{1, 1}, "se"},    {{0, 1}, "s"},
                 {{-1, 1}, "so"}, {{-1, 0}, "o"},  {{-1, -1}, "no"}, {{0.3f, -5}, "n"}, {{-0.3f, -5}, "n"}};
    for (const Caso& c : casos) EXPECT_EQ(Encargos::rumbo(c.d), c.clave) << c.d.x << "," << c.d.y;
    EXPECT_EQ(Encargos::nombre_rumbo("so"), "suroeste");
    // An unknown key gives an empty name.
    EXPECT_EQ(Encargos::nombre_rumbo("x"), "");
}

TEST_F(EncargosTest, PlacedFromTheQuestToldFarAndNearAndRemoved) {
    velmora::Ciudad& c = *m->s.ciudad;
    // 30 tiles east of the hero: placed, shown, called from the east.
    motor::Valor lista = motor::Valor::lista_de({mision("encargo", 0, "prueba", 40, 10)});
    // This first check does three things at once: it places the figure, adds its card and sends
    // the first call.
    Encargos::revisar(*m, lista);
    // Placing the figure depends on its model being available. Without it the key stays empty and
    // the rest of the test has nothing to look at, so it is skipped.
    if (c.escondido_quest().empty()) GTEST_SKIP() << "sin el modelo del NPC escondido";
    // The key is the quest id and its step, "id:p"; a change in either one makes it a different
    // errand.
    EXPECT_EQ(c.escondido_quest(), "31:0");
    ASSERT_EQ(c.fichas().size(), 1u);
    EXPECT_EQ(c.fichas()[0].npc.texto("type"), "encargo");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "sys|Tobías te llama desde el este (mirá la brújula del minimapa)");
    // Without a clip the call comes back every 5 s (ten checks), not before.
    for (int i = 0; i < 9; ++i) Encargos::revisar(*m, lista);
    EXPECT_EQ(avisos.size(), 1u);
    Encargos::revisar(*m, lista);
    EXPECT_EQ(avisos.size(), 2u);
    // Kept only to compare addresses later; it is never dereferenced, so it does no harm if the
    // figure is replaced.
    velmora::Figura* antes = c.figuras().back().get();

    // Close by: told once that it is here, and only once.
    m->s.heroe->poner_posicion({37.0f, 0.0f, 10.0f});
    Encargos::revisar(*m, lista);
    // The second check at the same distance must add nothing, which is why the count below is 3
    // and not 4.
    Encargos::revisar(*m, lista);
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[2], "bueno|¡Ahí está Tobías! Tocalo para darle el encargo");
    EXPECT_EQ(c.figuras().back().get(), antes) << "the same key keeps the same figure";

    // Past 40 tiles: hidden, out of the cards, no calls.
    m->s.heroe->poner_posicion({40.0f, 0.0f, 60.0f});
    // Twelve checks are more than the ten between two calls, so a call that was still running
    // would show up in the count.
    for (int i = 0; i < 12; ++i) Encargos::revisar(*m, lista);
    EXPECT_TRUE(c.fichas().empty());
    EXPECT_EQ(avisos.size(), 3u);

    // The next step is a new person: told again when near.
    m->s.heroe->poner_posicion({40.0f, 0.0f, 12.0f});
    lista = motor::Valor::lista_de({mision("encargo", 1, "prueba", 40, 10)});
    Encargos::revisar(*m, lista);
    EXPECT_EQ(c.escondido_quest(), "31:1");
    ASSERT_EQ(avisos.size(), 4u);
    EXPECT_EQ(avisos[3], "bueno|¡Ahí está Tobías! Tocalo para darle el encargo");

    // No courier quest on this map: removed.
    Encargos::revisar(*m, motor::Valor::lista_de({mision("encargo", 1, "otro", 40, 10)}));
    EXPECT_EQ(c.escondido_quest(), "");
    EXPECT_TRUE(c.fichas().empty());
}

namespace {

class EntregaTest : public prueba::EscenaMundo {
protected:
    // Opened online so that deliveries reach the loopback server. The hero is on tile 10,10, two
    // tiles from the card that escondido() builds.
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=10x10"});
        m->armado().arrancar(pasto(40, 40));
    }
    velmora::Confirmar& caja() { return m->paneles().confirmar(); }
    // The card of the hidden person as entregar receives it. "quest" holds the "id:step" key, not
    // the bare id.
    motor::Valor escondido(const std::string& quest = "31:1") {
        return motor::Valor::de({{"id", "escondido"},
                                 {"role", "escondido"},
                                 {"type", "encargo"},
                                 {"x", 12},
                                 {"y", 10},
                                 {"quest", quest},
                                 {"n", "Tobías"}});
    }
};

}  // namespace

TEST_F(EntregaTest, ADeliveryRefusedAsTooFarIsTriedOnceMoreAfterAMoment) {
    int entregas = 0;
    // Every delivery is refused with the "too far" code and counted; other actions get a plain ok,
    // so they do not disturb the count.
    srv.responder("api/quests.php", [&](const prueba::PeticionRecibida& p) {
        if (p.campo("action") != "entregar") return prueba::RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
        ++entregas;
        return prueba::RespuestaPrueba::fallo("err.encargo_lejos", "Estás lejos");
    });
    prueba::CapturaLog log;
    Encargos::entregar(*m, escondido());
    // respuestas() pumps the network without running frames and the clock stands still, so the
    // first refusal can be looked at before the retry is due.
    ASSERT_TRUE(respuestas([&] { return entregas == 1; }));
    const auto p = srv.recibidas("api/quests.php").back();
    EXPECT_EQ(p.campo("action"), "entregar");
    // The card carries "31:1" and the server gets the part before the colon.
    EXPECT_EQ(p.campo("quest"), "31");
    net->bombear();
    EXPECT_EQ(log.contar("[mundo] Estás lejos"), 0) << "not told while a retry is due";
    // The scene reads its time from this variable, in milliseconds; moving it on a second,
    // together with the frames below, makes the retry fall due.
    ahora += 1000;
    ASSERT_TRUE(hasta([&] { return entregas == 2; }, 0.3));
    // The second refusal is final, and now its text is told, once.
    ASSERT_TRUE(hasta([&] { return log.contar("[mundo] Estás lejos") == 1; }));
    // Twenty frames of 0.1 s give a third attempt the chance to go out, so the count of 2 means
    // something.
    for (int i = 0; i < 20; ++i) arbol.paso(0.1);
    EXPECT_EQ(entregas, 2) << "one retry only";
}

TEST_F(EntregaTest, OfflineNothingIsDelivered) {
    // The scene was opened online, so this switch alone has to hold the delivery back.
    m->s.con_servidor = false;
    Encargos::entregar(*m, escondido());
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/quests.php"), 0u);
}

TEST_F(EntregaTest, TheBoxesOfAChainAPackageAndATreasure) {
    // The quest board knows quest 31 as a chain. The ids "8" and "tes_2" used further down are not
    // on it.
    m->superpuesto().cartel()->poner_misiones(motor::Valor::desde_json(
        R"([{"id":31,"type":"cadena","p":1,"n":3,"map":"derivud","emap":"prueba","esc":[12,10],"quien":"Tobías"}])"));
    struct Caso {
        const char* respuesta;
        const char* quest;
        const char* titulo;
        const char* intro;
        // The expected lines, in order. The third case covers the formatting: 12500 becomes
        // "12.500", zen of 0 gives no line, and an item without "qty" counts as x1.
        std::vector<std::string> renglones;
        const char* boton;
    } casos[] = {
        {R"({"ok":true,"paso":1,"n":3,"quien":"Tobías, el cartero","otro":"Mara",
             "active":[{"id":31,"type":"cadena","p":1,"n":3,"map":"derivud","emap":"torre_9","pistas":["Junto al pozo"]}]})",
         "31",
         "Tobías, el cartero, te da una carta",
         "«Gracias. Ahora necesito que le lleves esta carta lacrada a Mara. Se esconde en Torre de la Gloria · piso 9.»",
         {"Junto al pozo"},
         "A buscarlo"},
        {R"({"ok":true,"paso":3,"n":3,"quien":"Mara","active":[]})",
         "31",
         "Mara recibe la carta",
         "«Por fin. Andá a ver a la Capitana de Derivud: ella te va a pagar lo que te debo.»",
         {"Volvé con la Capitana de Derivud y entregale la misión para cobrar."},
         "Volver"},
        {R"({"ok":true,"paso":1,"n":1,"quien":"Ana","reward":{"exp":12500,"zen":0,"gems":3,
             "items":[{"name":"Poción","qty":5},{"name":"Anillo"}]}})",
         "8",
         "¡Encargo entregado!",
         "Ana recibe el paquete: «¡Por fin! Sabía que alguien me iba a encontrar». Te da:",
         {"12.500 de experiencia", "3 gemas", "Poción x5", "Anillo x1"},
         "¡Bien!"},
        {R"({"ok":true,"quien":"Ana","reward":{"zen":1000}})",
         "tes_2",
         "¡Tesoro encontrado!",
         "Ana recibe el mapa: «¡Lo encontraste! Esto es tuyo». Te da:",
         {"1.000 zen"},
         "¡Bien!"},
    };
    for (const Caso& c : casos) {
        // The answer is handed over directly, with no request, so only the making of the box is
        // tested. With "paso" 1 of 3 the letter goes on to "otro"; with 3 of 3 the chain sends the
        // player back.
        Encargos::entregado(*m, motor::Valor::desde_json(c.respuesta), c.quest);
        EXPECT_EQ(caja().titulo, c.titulo);
        EXPECT_EQ(caja().intro(), c.intro);
        EXPECT_EQ(caja().renglones(), c.renglones) << c.titulo;
        // The same box serves the whole table, so it is closed before the next answer fills it.
        caja().cerrar_pedido.emitir();
    }
}

// A name with an aside needs a closing comma before the verb, as in "Tobías, el cartero, te da una
// carta". A plain or empty name comes back unchanged.
TEST(EncargosTextos, ANameWithACommaGetsASecondOne) {
    EXPECT_EQ(Encargos::con_coma("Tobías, el cartero"), "Tobías, el cartero,");
    EXPECT_EQ(Encargos::con_coma("Tobías"), "Tobías");
    EXPECT_EQ(Encargos::con_coma(""), "");
}
