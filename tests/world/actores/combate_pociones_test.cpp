// Potions, food and the auto-fight assistant: which potion the automatic
// step drinks for each hero state and how often, drinking and eating by
// hand with their answers, the assistant's hunt and its saved settings.
#include <gtest/gtest.h>

#include <limits>

#include "apoyo/captura_log.h"
#include "combate_prueba.h"

using motor::Valor;
using prueba::foto_de;
using prueba::monstruo;

namespace {

Valor bolsa() {
    return Valor::desde_json(R"([
        {"id":11,"loc":"inv","kind":"potion","code":"pot_hp_1","hhp":50,"qty":2},
        {"id":12,"loc":"inv","kind":"potion","code":"pot_hp_9","hhp":400,"req":500,"name":"Elixir mayor"},
        {"id":13,"loc":"inv","kind":"potion","code":"pot_hp_3","hhp":120,"req":10},
        {"id":21,"loc":"inv","kind":"potion","code":"pot_mp_1","hmp":80,"qty":3},
        {"id":31,"loc":"inv","kind":"potion","code":"pot_cure_1"},
        {"id":41,"loc":"inv","kind":"food","code":"f_pan","qty":4},
        {"id":42,"loc":"inv","kind":"food","code":"f_asado"},
        {"id":51,"loc":"vault","kind":"potion","code":"pot_hp_5","hhp":999}
    ])");
}

class PocionesTest : public prueba::CombatePrueba {
protected:
    void SetUp() override {
        CombatePrueba::SetUp();
        ses->yo["level"] = 400;
        ses->yo["resets"] = 0;
        c->poner_inventario(bolsa());
        srv.responder("api/inventory.php", [](const prueba::PeticionRecibida& p) {
            if (p.campo("action") == "list")
                return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}, {"items", bolsa()}}));
            return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
        });
        srv.responder("api/plantas.php", [](const prueba::PeticionRecibida&) {
            return prueba::RespuestaPrueba::json(
                Valor::desde_json(R"({"ok":true,"comida":{"ms":1800000,"t":3,"regen":5,"min":30}})"));
        });
    }
    // The rows drunk by one decision step.
    std::vector<std::string> decidir() {
        srv.limpiar_recibidas();
        ahora += 5000;
        c->tick(0.13);
        respondido([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
        std::vector<std::string> filas;
        for (const auto& p : srv.recibidas("api/inventory.php"))
            if (p.campo("action") == "use") filas.push_back(p.campo("row"));
        return filas;
    }
};

}  // namespace

TEST_F(PocionesTest, TheAutomaticStepDrinksWhatTheHeroNeeds) {
    struct Caso {
        const char* estado;
        const char* ajustes;
        std::vector<std::string> filas;
    };
    const Caso casos[] = {
        {R"({"hp":40})", "", {"13"}},  // 40 % under the 45 % default: the best allowed life potion
        {R"({"hp":46})", "", {}},
        {R"({"mp":20})", "", {"21"}},
        {R"({"psn_on":1})", "", {"31"}},
        {R"({"psn_on":1,"hp":10,"mp":10})", R"({"ap":0,"ac":1})", {"31"}},  // no life or mana potions, a cure still
        {R"({"hp":10})", R"({"hp":5})", {}},
        {R"({"hp":10,"level":3})", "", {}},  // below the assistant's level: nothing at all
        {R"({"hp":10,"level":3,"resets":1})", "", {"12"}},
    };
    for (const Caso& k : casos) {
        Valor yo = Valor::desde_json(R"({"id":5,"hp":100,"mp":100,"level":400,"resets":0,
            "stats":{"max_hp":100,"max_mp":100}})");
        const Valor estado = Valor::desde_json(k.estado);
        for (const auto& [clave, v] : *estado.como_dic()) yo.poner(clave, v);
        if (*k.ajustes) yo["opt"] = Valor::desde_json(k.ajustes);
        ses->yo = yo;
        c->poner_inventario(bolsa());
        EXPECT_EQ(decidir(), k.filas) << k.estado << " " << k.ajustes;
    }
}

// Stacks as large as the server may send add up to the nearest count an int holds.
TEST_F(PocionesTest, HugeStacksCountAsTheLargestCount) {
    c->poner_inventario(Valor::desde_json(R"([
        {"id":11,"loc":"inv","kind":"potion","code":"pot_hp_1","hhp":50,"qty":2147483647},
        {"id":13,"loc":"inv","kind":"potion","code":"pot_hp_3","hhp":120,"qty":9223372036854775807},
        {"id":21,"loc":"inv","kind":"potion","code":"pot_mp_1","hmp":80,"qty":-2147483648},
        {"id":22,"loc":"inv","kind":"potion","code":"pot_mp_1","hmp":80,"qty":-6},
        {"id":41,"loc":"inv","kind":"food","code":"f_pan","qty":2147483647},
        {"id":42,"loc":"inv","kind":"food","code":"f_asado","qty":6}
    ])"));
    EXPECT_EQ(c->cuenta_pociones("hp"), std::numeric_limits<int>::max());
    EXPECT_EQ(c->cuenta_pociones("mp"), std::numeric_limits<int>::min());
    EXPECT_EQ(c->cuenta_comida(), std::numeric_limits<int>::max());
}

// A bag answer of 100,000 rows: the cache the buttons count four times a
// second keeps its bound, the rows it keeps still count, and one line says so.
TEST_F(PocionesTest, AHundredThousandRowBagIsHeldToTheCachesBound) {
    Valor filas = Valor::nueva_lista();
    filas.agregar(Valor::desde_json(R"({"id":1,"loc":"inv","kind":"potion","code":"pot_hp_1","hhp":50,"qty":3})"));
    for (int i = 0; i < 100000; ++i)
        filas.agregar(Valor::de({{"id", 2 + i}, {"loc", "inv"}, {"kind", "food"}, {"code", "f_pan"}, {"qty", 1}}));
    prueba::CapturaLog log;
    c->poner_inventario(filas);
    EXPECT_EQ(c->inventario.tam(), velmora::Combate::MAX_INVENTARIO);
    EXPECT_EQ(c->cuenta_pociones("hp"), 3);
    EXPECT_EQ(c->cuenta_comida(), static_cast<int>(velmora::Combate::MAX_INVENTARIO) - 1);
    EXPECT_EQ(log.contar_prefijo("[combate] la bolsa trae 100001 filas"), 1);
    // A bag within the bound is kept whole.
    c->poner_inventario(bolsa());
    EXPECT_EQ(c->inventario.tam(), bolsa().tam());
}

TEST_F(PocionesTest, ALifePotionIsTriedAgainNoSoonerThanOneAndAHalfSeconds) {
    ses->yo["hp"] = 40;
    EXPECT_EQ(decidir(), (std::vector<std::string>{"13"}));
    srv.limpiar_recibidas();
    for (int i = 0; i < 11; ++i) {  // 1.43 s
        ahora += 130;
        c->tick(0.13);
    }
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/inventory.php"), 0u);
    ahora += 130;
    c->tick(0.13);
    EXPECT_TRUE(srv.esperar(1));
}

TEST_F(PocionesTest, DrinkingByHandTakesTheCooldownAndTheAnswer) {
    srv.responder("api/inventory.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::desde_json(R"({"ok":true,"hp":88,"mp":61,"cd":3000,"cdt":"hp"})"));
    });
    ASSERT_TRUE(c->tomar("hp"));
    EXPECT_EQ(c->cuenta_pociones("hp"), 2);  // taken off the cache at once (of 2 + 1)
    ASSERT_TRUE(respondido([&] { return ses->yo.ent("hp") == 88; }));
    EXPECT_EQ(ses->yo.ent("mp"), 61);
    EXPECT_EQ(escena.bar.enfriados.back(), (std::pair<std::string, double>{"vida", 3.0}));
    EXPECT_EQ(escena.efectos.back(), "0:curar");
    ahora += 1000;
    EXPECT_FALSE(c->tomar("hp"));
    EXPECT_EQ(escena.avisos.back(), "La poción se está cargando (2.0 s)");
    // A potion the level does not allow yet is named.
    c->poner_inventario(
        Valor::desde_json(R"([{"id":12,"loc":"inv","kind":"potion","hmp":40,"req":900,"name":"Elixir"}])"));
    EXPECT_FALSE(c->tomar("mp"));
    EXPECT_EQ(escena.avisos.back(), "Tenés Elixir, pero pide nivel 900: todavía no la podés usar");
    // A failed drink fetches the bag again and says why.
    srv.responder("api/inventory.php", [](const prueba::PeticionRecibida& p) {
        if (p.campo("action") == "list")
            return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}, {"items", bolsa()}}));
        return prueba::RespuestaPrueba::fallo("err.raro", "No hay lugar");
    });
    c->poner_inventario(bolsa());
    srv.limpiar_recibidas();
    ASSERT_TRUE(c->tomar("mp"));
    ASSERT_TRUE(respondido([&] { return escena.avisos.back() == "No hay lugar"; }));
    ASSERT_TRUE(srv.esperar(2));
    EXPECT_EQ(srv.recibidas("api/inventory.php").at(1).campo("action"), "list");
}

// A mana potion's answer may carry the mana alone: it is taken all the same,
// and the life is left as it was.
TEST_F(PocionesTest, AManaAnswerWithoutLifeSetsTheMana) {
    srv.responder("api/inventory.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::desde_json(R"({"ok":true,"mp":77})"));
    });
    ses->yo["hp"] = 30;
    ses->yo["mp"] = 5;
    ASSERT_TRUE(c->tomar("mp"));
    ASSERT_TRUE(respondido([&] { return ses->yo.ent("mp") == 77; }));
    EXPECT_EQ(ses->yo.ent("hp"), 30);
}

TEST_F(PocionesTest, EatingTakesTheBestFoodAndTheAssistantEatsWhenHungry) {
    ASSERT_TRUE(c->comer());
    ASSERT_TRUE(srv.esperar(1));
    EXPECT_EQ(srv.recibidas("api/plantas.php").at(0).campo("row"), "42");
    ASSERT_TRUE(respondido([&] { return ses->yo.dic("com").entero("ms") == 1800000; }));
    EXPECT_EQ(ses->yo.dic("com").ent("regen"), 5);
    EXPECT_EQ(escena.avisos.back(), "¡Rico! Alimentado 30 minutos más peleando");

    ses->yo["safe"] = 1;  // the assistant does nothing else here
    c->prender_ayudante(true);
    struct Caso {
        std::int64_t ms;
        bool come;
    };
    for (const Caso k : {Caso{60001, false}, Caso{60000, true}, Caso{-1, false}, Caso{0, true}}) {
        c->poner_inventario(bolsa());
        ses->yo["com"] = Valor::de({{"ms", k.ms}});
        srv.limpiar_recibidas();
        ahora += 7000;
        c->tick(0.13);
        net->bombear();
        EXPECT_EQ(srv.esperar(1, 0.3), k.come) << k.ms;
        respondido([&] { return net->canales_libres() == velmora::Net::MAX_CANALES; });
    }
}

TEST_F(PocionesTest, TheAssistantHuntsAroundItsAnchorThenGathersAndWalksBack) {
    respuesta = Valor::de({{"ok", true}});
    ses->yo["stats"] = Valor::desde_json(R"({"max_hp":100,"max_mp":100,"range":2})");
    ses->yo["opt"] = Valor::desde_json(R"({"r":6,"sk":[3,2],"bf":0})");
    foto(foto_de({monstruo(1, 18, 10), monstruo(2, 14, 10)}));
    c->prender_ayudante(true);
    ASSERT_TRUE(c->ayudante);
    EXPECT_EQ(escena.avisos.back(), velmora::Textos::uno()->t("helper.on"));
    ahora += 1000;
    c->tick(0.13);
    EXPECT_EQ(c->blanco, 2);  // within 6 of the anchor; the other is 8 off
    // Slot 3 is a buff (skipped), slot 2 an area power on the hero out of its reach: basic hits go on.
    EXPECT_TRUE(c->en_cola.empty());
    // Within reach of the area power: it is used.
    escena.heroe = glm::vec3(12.0f, 0.0f, 10.0f);
    c->soltar();
    ahora += 1000;
    c->tick(0.13);
    EXPECT_EQ(c->blanco, 2);
    ASSERT_TRUE(llegaron("api/attack.php", 1));
    EXPECT_EQ(srv.recibidas("api/attack.php").at(0).campo("skill"), "k_whirl");

    // No monster left: the plant, else back to the anchor.
    foto(foto_de({}));
    escena.planta = 4;
    ahora += 1000;
    c->tick(0.13);
    EXPECT_EQ(escena.plantas_ido, (std::vector<int>{4}));
    escena.planta = -1;
    escena.heroe = glm::vec3(14.0f, 0.0f, 10.0f);
    ahora += 1000;
    c->tick(0.13);
    ASSERT_FALSE(escena.caminos.empty());
    EXPECT_EQ(escena.caminos.back(), glm::ivec2(10, 10));
    c->prender_ayudante(false);
    EXPECT_FALSE(c->ayudante);
}

TEST_F(PocionesTest, BelowItsLevelTheAssistantStaysOff) {
    ses->yo["level"] = 2;
    c->prender_ayudante(true);
    EXPECT_FALSE(c->ayudante);
    EXPECT_EQ(escena.avisos.back(), velmora::Textos::uno()->t("helper.need_level", Valor::de({{"n", 5}})));
}

TEST_F(PocionesTest, SavedSettingsSendOneFieldPerKeyAndPerSlot) {
    bool llamado = false;
    srv.responder("api/options.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    c->guardar_ajustes(Valor::desde_json(R"({"r":8,"sk":[2,5],"hp":50})"),
                       [&](bool ok, const velmora::ApiReply&) { llamado = ok; });
    EXPECT_EQ(c->ajustes_en_vigor().ent("r"), 8);
    ASSERT_TRUE(respondido([&] { return llamado; }));
    const auto p = srv.recibidas("api/options.php").at(0);
    EXPECT_EQ(p.campo("helper[r]"), "8");
    EXPECT_EQ(p.campo("helper[sk][0]"), "2");
    EXPECT_EQ(p.campo("helper[sk][1]"), "5");
    EXPECT_EQ(p.campo("helper[hp]"), "50");
    EXPECT_FALSE(p.tiene_campo("action"));
}
