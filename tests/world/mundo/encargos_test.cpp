// The hidden errand NPC in the world scene: which quest of the list places
// it, its key, what the player is told near and far, the compass, and its
// removal when no courier quest waits on this map.
#include "world/mundo/encargos.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "world/actores/figura.h"
#include "world/entorno/ciudad.h"
#include "world/mundo/armado.h"
#include "world/mundo/figura_heroe.h"

namespace {

using velmora::Encargos;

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
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false, {"--pos=10x10"});
        m->armado().arrancar(pasto(80, 80));
        bus->aviso.conectar(m, [this](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
    }
    std::vector<std::string> avisos;
};

}  // namespace

TEST(Encargos, WhichQuestIsTheCurrentCourier) {
    struct Caso {
        motor::Valor q;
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
        const motor::Valor r = Encargos::actual(motor::Valor::lista_de({c.q}), "prueba");
        EXPECT_EQ(!r.es_nulo(), c.es) << c.q.a_json();
    }
    // The first that qualifies wins; entries that are not records are passed over.
    motor::Valor lista =
        motor::Valor::lista_de({7, mision("kill", 0, "prueba", 1, 1), mision("encargo", 0, "prueba", 8, 9),
                                mision("tesoro", 0, "prueba", 2, 2)});
    EXPECT_EQ(Encargos::actual(lista, "prueba").texto("type"), "encargo");
}

TEST(Encargos, TheCompass) {
    struct Caso {
        glm::vec2 d;
        const char* clave;
    } casos[] = {{{0, -1}, "n"},  {{1, -1}, "ne"}, {{1, 0}, "e"},    {{1, 1}, "se"},    {{0, 1}, "s"},
                 {{-1, 1}, "so"}, {{-1, 0}, "o"},  {{-1, -1}, "no"}, {{0.3f, -5}, "n"}, {{-0.3f, -5}, "n"}};
    for (const Caso& c : casos) EXPECT_EQ(Encargos::rumbo(c.d), c.clave) << c.d.x << "," << c.d.y;
    EXPECT_EQ(Encargos::nombre_rumbo("so"), "suroeste");
    EXPECT_EQ(Encargos::nombre_rumbo("x"), "");
}

TEST_F(EncargosTest, PlacedFromTheQuestToldFarAndNearAndRemoved) {
    velmora::Ciudad& c = *m->s.ciudad;
    // 30 tiles east of the hero: placed, shown, called from the east.
    motor::Valor lista = motor::Valor::lista_de({mision("encargo", 0, "prueba", 40, 10)});
    Encargos::revisar(*m, lista);
    if (c.escondido_quest().empty()) GTEST_SKIP() << "sin el modelo del NPC escondido";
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
    velmora::Figura* antes = c.figuras().back().get();

    // Close by: told once that it is here, and only once.
    m->s.heroe->poner_posicion({37.0f, 0.0f, 10.0f});
    Encargos::revisar(*m, lista);
    Encargos::revisar(*m, lista);
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[2], "bueno|¡Ahí está Tobías! Tocalo para darle el encargo");
    EXPECT_EQ(c.figuras().back().get(), antes) << "the same key keeps the same figure";

    // Past 40 tiles: hidden, out of the cards, no calls.
    m->s.heroe->poner_posicion({40.0f, 0.0f, 60.0f});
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
