// The evolution window on the recording canvas: the sample status, the
// class tab's cases, the wings craft chance and the offering limit, one
// action at a time, and the capes tabs' need lists, choices and texts.
#include "ui/pantallas/evolucion.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "world/mundo/evolucion_mundo.h"

using motor::Valor;
using velmora::Evolucion;

namespace {

// The text searched is all the drawn texts joined with "|" between them. A piece can include the
// bar to pin an edge: "|Umbra|" matches only a text that is exactly that word, while "Umbra" also
// matches inside "cae en Umbra".
bool tiene(const std::string& todo, const std::string& pieza) { return todo.find(pieza) != std::string::npos; }

// The "plus" is what an offering adds to the craft chance, three points for each level.
Valor oferta(int id, int plus) { return Valor::de({{"id", id}, {"plus", plus}, {"icon", "sword"}}); }

// The need is met when "tengo" reaches "qty". The code doubles as the name, and the place is the
// same for all, so tests can look at how the place is worded.
Valor necesidad(const char* code, int tengo, int qty) {
    return Valor::de({{"code", code}, {"name", code}, {"tengo", tengo}, {"qty", qty}, {"donde", "Umbra"}});
}

// The panel is driven alone: requests it emits are stored as strings and the tests play the server
// by calling poner, poner_capas and decir.
class EvolucionTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        // Each request becomes action, tab or id, and the JSON of the chosen offerings, as in
        // "craft w [1,5]". When the middle field is empty two spaces remain, as in "capas_status
        // []".
        p.pedido.conectar([this](const std::string& a, const std::string& t, const Valor& o) {
            pedidos.push_back(a + " " + t + " " + o.a_json());
        });
        p.abrir();
    }
    // Draws the panel again on each call. A string kept from an earlier call describes the state
    // before later presses, so tests read it anew after a change.
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    bool pulsar(const std::string& accion, const Valor& dato = {}) { return prueba::pulsar(p, accion, dato); }
    // The wings quest taken with these offers, with zen enough for the craft.
    void alas(Valor offers) {
        // The material list is emptied and the zen raised so that neither holds the craft back.
        // Calling this a second time acts as a fresh answer from the server: offerings already
        // chosen stay chosen if they are still on the list.
        Valor d = velmora::EvolucionMundo::de_prueba();
        d["class"]["zen_have"] = 5200000;
        d["wing"]["active"] = 1;
        d["wing"]["offers"] = offers;
        d["wing"]["mats"] = Valor::nueva_lista();
        p.poner(d);
        p.ir_a_solapa(Evolucion::ALAS);
    }

    // The loader and the sound recorder are declared before the panel, so they are built first and
    // destroyed after it.
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Evolucion p;
    std::vector<std::string> pedidos;
};

}  // namespace

TEST_F(EvolucionTest, ElEstadoDePrueba) {
    // No data has been given yet, so the panel shows that it is still asking.
    EXPECT_TRUE(tiene(textos(), "Preguntando…"));
    p.poner(velmora::EvolucionMundo::de_prueba());
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Evolución actual: ninguna"));
    EXPECT_TRUE(tiene(t, "+50 puntos de atributo  ·  +5% de daño, defensa y vida  ·  un poder nuevo"));
    EXPECT_TRUE(tiene(t, "Polvo de evolución  12 / 25"));
    EXPECT_TRUE(tiene(t, "Cuerno del guardián  5 / 5"));
    // Map ids read as the map table names them, not as raw ids.
    EXPECT_TRUE(tiene(t, "cae en Carmesí|"));
    // The piece above ends in a bar, so nothing may follow that map's name; this one must carry
    // the boss mark after it.
    EXPECT_TRUE(tiene(t, "cae en Aerion (jefe)"));
    EXPECT_TRUE(tiene(t, "Evolucionar"));
    // A disabled button is still painted, as the line above checks, but has no entry among the
    // pressable ones. Here the dust is short, 12 of 25, although the horns are complete.
    EXPECT_FALSE(prueba::entrada(p.botones(), "evolve")) << "materials missing: grey";
    EXPECT_TRUE(tiene(t, "Los materiales sólo caen mientras la misión está activa"));
    ASSERT_TRUE(pulsar("abandon"));
    // "c" is the class tab, and the list is empty because no offerings go with this request.
    EXPECT_EQ(pedidos.back(), "abandon c []");
}

TEST_F(EvolucionTest, LosCasosDelPersonaje) {
    // "next" at 0 means there is no further evolution, so there is nothing to accept.
    p.poner(Valor::de({{"class", Valor::de({{"evo", 3}, {"next", 0}})}}));
    std::string t = textos();
    EXPECT_TRUE(tiene(t, "Evolución actual: tercera"));
    EXPECT_TRUE(tiene(t, "Llegaste a la última evolución."));
    EXPECT_FALSE(prueba::entrada(p.botones(), "accept"));
    // A next evolution exists but only 2 of the 5 resets are done: its rewards are described while
    // "accept" stays out of reach.
    p.poner(Valor::de({{"class", Valor::de({{"next", 2}, {"need_resets", 5}, {"resets", 2}})}}));
    t = textos();
    EXPECT_TRUE(tiene(t, "La segunda evolución da:"));
    EXPECT_TRUE(tiene(t, "Hacen falta 5 resets para empezarla"));
    EXPECT_FALSE(prueba::entrada(p.botones(), "accept"));
    // An empty status must not break either tab: the class tab reads as finished, and the wings
    // tab below still shows its texts.
    p.poner(Valor::nuevo_dic());
    EXPECT_TRUE(tiene(textos(), "Llegaste a la última evolución.")) << "no class record";
    p.ir_a_solapa(Evolucion::ALAS);
    t = textos();
    EXPECT_TRUE(tiene(t, "Todavía no tenés alas de tu clase"));
    EXPECT_TRUE(tiene(t, "Son las mejores alas de tu clase."));
}

TEST_F(EvolucionTest, LaChanceDeLasAlasYElLimiteDeOfrendas) {
    // The levels are picked so that the chance cap and the limit of four are reached at different
    // presses: the third offering hits the cap, the fifth hits the limit.
    alas(Valor::lista_de({oferta(1, 7), oferta(2, 9), oferta(3, 9), oferta(4, 1), oferta(5, 2)}));
    EXPECT_TRUE(tiene(textos(), "Fabricar (40%)")) << "no offering: the base alone";
    ASSERT_TRUE(pulsar("oferta", 1));
    ASSERT_TRUE(pulsar("oferta", 2));
    EXPECT_EQ(p.chance(), 88) << "40 + 3 × (7 + 9)";
    EXPECT_TRUE(tiene(textos(), "Fabricar (88%)"));
    ASSERT_TRUE(pulsar("oferta", 3));
    // Uncapped it would be 40 + 3 × (7 + 9 + 9) = 115, so the result stops at 90.
    EXPECT_EQ(p.chance(), 90) << "capped";
    ASSERT_TRUE(pulsar("oferta", 4));
    // The press itself succeeds, since the entry is still there, but the choice does not change
    // while four are taken.
    ASSERT_TRUE(pulsar("oferta", 5));
    EXPECT_EQ(p.ofertas(), (std::vector<std::int64_t>{1, 2, 3, 4})) << "a fifth cannot be chosen";
    // Pressing a chosen offering again takes it out, which frees the place that number 5 then
    // fills at the end of the list.
    ASSERT_TRUE(pulsar("oferta", 4));
    ASSERT_TRUE(pulsar("oferta", 5));
    EXPECT_EQ(p.ofertas(), (std::vector<std::int64_t>{1, 2, 3, 5}));

    // An answer that no longer offers a chosen item drops it.
    alas(Valor::lista_de({oferta(1, 7), oferta(5, 2)}));
    // Offering 3 was chosen and 2 as well, but neither is in the new answer. The two that remain
    // give 7 + 2 = 9 levels, so the chance falls from the cap to 67.
    EXPECT_EQ(p.ofertas(), (std::vector<std::int64_t>{1, 5}));
    EXPECT_EQ(p.chance(), 40 + 3 * 9);

    ASSERT_TRUE(pulsar("craft"));
    EXPECT_EQ(pedidos.back(), "craft w [1,5]");
    EXPECT_FALSE(pulsar("craft")) << "inert while the craft is out";
    EXPECT_FALSE(pulsar("abandon"));
    // The "…" message only marks that the request is on its way, so the panel keeps waiting. Any
    // real message, even a refusal, ends the wait and makes the button work again.
    p.decir("…");
    EXPECT_TRUE(p.esperando());
    p.decir("No hay zen");
    EXPECT_TRUE(pulsar("craft"));
    // Two crafts went out in all; the presses made during the wait sent nothing.
    EXPECT_EQ(pedidos.size(), 2u);

    // The quest is active but the record has neither a base chance nor offers. Both the base and
    // the offerings chosen earlier must count as nothing, giving 0%.
    Valor sin_base = velmora::EvolucionMundo::de_prueba();
    sin_base["wing"] = Valor::de({{"next", 1}, {"active", 1}});
    p.poner(sin_base);
    EXPECT_TRUE(tiene(textos(), "Fabricar (0%)"));
    EXPECT_TRUE(tiene(textos(), "No tenés objetos subidos en la bolsa para ofrecer"));
}

TEST_F(EvolucionTest, LasCapas) {
    p.poner(velmora::EvolucionMundo::de_prueba());
    p.ir_a_solapa(Evolucion::CAPAS);
    // Entering the tab is what asks for the capes record; the panel shows the asking text until
    // poner_capas answers.
    EXPECT_EQ(pedidos, std::vector<std::string>{"capas_status  []"});
    EXPECT_TRUE(tiene(textos(), "Preguntando…"));
    // An answer with empty lists is still an answer: the asking text gives way to the tab's own.
    // No "alas" is given, hence the line telling the player to wear some.
    p.poner_capas(Valor::de({{"capas", Valor::nueva_lista()}, {"unir", Valor::nueva_lista()}}));
    std::string t = textos();
    EXPECT_TRUE(tiene(t, "Armar una capa"));
    EXPECT_TRUE(tiene(t, "Ponete unas alas"));
    p.ir_a_solapa(Evolucion::DEMONIO);
    EXPECT_TRUE(tiene(textos(), "Todavía no las puedo hacer."));
    EXPECT_EQ(pedidos.size(), 1u) << "the capes record is asked once";

    // Both materials are complete (1 of 1 and 3 of 3), so the 5000 zen against the 4000 held is
    // the only thing that blocks the build.
    const Valor capa = Valor::de({{"code", "cp_1"}, {"name", "Capa del alba"}, {"zen", 5000},
                                  {"pide", Valor::lista_de({necesidad("alas_evo_2", 1, 1), necesidad("pl_alba", 3, 3)})}});
    Valor unir = Valor::nueva_lista();
    // The ids 40 to 42 differ from the positions 0 to 2, so a mix-up of the two would show in the
    // request.
    for (int i = 0; i < 3; i++)
        unir.agregar(Valor::de({{"id", 40 + i}, {"name", "Capa " + std::to_string(i)}, {"chance", 35},
                                {"pide", Valor::nueva_lista()}}));
    p.poner_capas(Valor::de({{"capas", Valor::lista_de({capa})}, {"unir", unir},
                             {"alas", Valor::de({{"name", "Alas del viento"}, {"capa", 2}})}, {"zen_tengo", 4000}}));
    p.ir_a_solapa(Evolucion::CAPAS);
    t = textos();
    EXPECT_TRUE(tiene(t, "|Umbra|")) << "worn wings' text without \"cae en \"";
    EXPECT_TRUE(tiene(t, "cae en Umbra"));
    EXPECT_TRUE(tiene(t, "5.000 zen  (tenés 4.000)"));
    EXPECT_TRUE(tiene(t, "Te faltan materiales")) << "zen short: the build is off";
    EXPECT_FALSE(prueba::entrada(p.botones(), "capas_armar"));
    EXPECT_TRUE(tiene(t, "ya tienen una capa (nivel 2)"));
    // The view is chosen by position but the join is asked by id: position 2 is the third cape, so
    // the request carries 42.
    ASSERT_TRUE(pulsar("unir_ver", 2));
    ASSERT_TRUE(pulsar("capas_unir"));
    EXPECT_EQ(pedidos.back(), "capas_unir 42 []");

    // A shorter list after a lost join: the last entry stays chosen.
    unir.quitar_en(2);
    // Position 2 no longer exists once the list has two entries, so the choice falls back to
    // position 1, "Capa 1".
    p.poner_capas(Valor::de({{"unir", unir}, {"alas", Valor::de({{"name", "Alas"}})}}));
    EXPECT_TRUE(tiene(textos(), "|Capa 1|"));
    EXPECT_TRUE(tiene(textos(), "Unir (35 % de éxito)"));
}

TEST_F(EvolucionTest, ElDemonio) {
    p.poner(Valor::nuevo_dic());
    // The zen held equals the 100 asked and the material is at 2 of 2, so exact amounts must be
    // enough to build.
    const Valor d = Valor::de({{"def", 90}, {"dpct", 12}, {"abs", 8}, {"zen", 100}, {"gemas", 300},
                               {"pide", Valor::lista_de({necesidad("dm_sangre", 2, 2)})}});
    // The record arrives before the tab is opened, so the demon tab has its data at the first
    // draw.
    p.poner_capas(Valor::de({{"demonio", d}, {"zen_tengo", 100}}));
    p.ir_a_solapa(Evolucion::DEMONIO);
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Alas del demonio"));
    EXPECT_TRUE(tiene(t, "Defensa 90  ·  +12% de daño  ·  absorbe 8%"));
    EXPECT_TRUE(tiene(t, "300 gemas en total"));
    ASSERT_TRUE(pulsar("demonio_armar"));
    EXPECT_EQ(pedidos.back(), "capas_demonio  []");
    // The first press is still unanswered, so the button is inert, as the craft is in the wings
    // tab.
    EXPECT_FALSE(pulsar("demonio_armar"));
}
