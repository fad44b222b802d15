// The item reader: every key's default, a wrong type reading as the default,
// numbers kept inside int, the colour taken only in its "#" form, and the one
// rule for the piece worn in a slot.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "motor/base/valor.h"
#include "ui/pantallas/objeto.h"

using motor::Valor;
using velmora::ItemRecord;

TEST(ItemRecordLeer, UnRegistroVacioTomaLosValoresPorDefecto) {
    const ItemRecord o = ItemRecord::leer(Valor::nuevo_dic());
    EXPECT_FALSE(o.vacio());
    EXPECT_EQ(o.id, -1);
    EXPECT_EQ(o.icon, "misc");
    EXPECT_EQ(o.qty, 1);
    EXPECT_EQ(o.pet_vida, 100);
    EXPECT_FALSE(o.es_mascota);
    EXPECT_FALSE(o.con_color);
    EXPECT_EQ(o.set, "");
    EXPECT_TRUE(ItemRecord::leer(Valor()).vacio());
    EXPECT_TRUE(ItemRecord::leer(Valor("espada")).vacio());
}

TEST(ItemRecordLeer, TiposEquivocadosYNumerosFueraDeRango) {
    const ItemRecord o = ItemRecord::leer(
        Valor::desde_json(R"({"id":"7","qty":"muchos","icon":3,"plus":1e300,"dmin":-99999999999,"pw":true,)"
                          R"("pet":{"da":{"hp":5}},"set":null,"tier":2.9,"loc":"eq","islot":1})"));
    EXPECT_EQ(o.id, -1);
    EXPECT_EQ(o.qty, 1);
    EXPECT_EQ(o.icon, "misc");
    EXPECT_EQ(o.plus, 0);  // a real too large for a whole number reads as the default
    EXPECT_EQ(o.dmin, std::numeric_limits<int>::min());
    EXPECT_EQ(o.pw, 1);
    EXPECT_TRUE(o.es_mascota);
    EXPECT_EQ(o.pet_nivel, 0);
    EXPECT_EQ(o.pet_vida, 100);
    EXPECT_EQ(o.pet_da.entero("hp"), 5);
    EXPECT_EQ(o.set, "");
    EXPECT_EQ(o.tier, 2);
    EXPECT_TRUE(o.puesto());
    EXPECT_TRUE(o.de_ataque());
}

TEST(ItemRecordLeer, ElColorSoloCuentaConAlmohadilla) {
    struct Caso {
        const char* color;
        bool usado;
    } casos[] = {{"#ff8000", true}, {"ff8000", false}, {"#zzzzzz", false}, {"rojo", false}, {"", false}};
    for (const auto& c : casos) {
        Valor v = Valor::de({{"color", c.color}});
        const ItemRecord o = ItemRecord::leer(v);
        EXPECT_EQ(o.con_color, c.usado) << c.color;
        if (c.usado)
            EXPECT_FLOAT_EQ(o.color.g, 128.0f / 255.0f);
        else
            EXPECT_FLOAT_EQ(o.color.r, ItemRecord::GRIS.r);
    }
}

TEST(ItemRecordPuesto, ElPrimerPuestoDelHuecoYNadaConIdMenosUno) {
    const auto items = ItemRecord::leer_lista(Valor::desde_json(
        R"([{"id":1,"loc":"inv","islot":1},{"id":2,"loc":"equip","islot":1},{"id":3,"loc":"eq","islot":1},)"
        R"(7,{"loc":"eq","islot":2}])"));
    ASSERT_EQ(items.size(), 4u);
    ASSERT_NE(velmora::puesto_en(items, 1), nullptr);
    EXPECT_EQ(velmora::puesto_en(items, 1)->id, 2);
    EXPECT_EQ(velmora::puesto_en(items, 3), nullptr);
    EXPECT_EQ(velmora::puesto_en(items, 0), nullptr);
    EXPECT_EQ(velmora::por_id(items, 3)->id, 3);
    EXPECT_EQ(velmora::por_id(items, -1), nullptr);  // the worn record without id is not found by -1
}
