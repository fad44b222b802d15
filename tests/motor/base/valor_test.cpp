#include <gtest/gtest.h>

#include "motor/base/valor.h"

using motor::Valor;

TEST(Valor, JsonKeepsKeyOrderAndNumberKinds) {
    bool ok = false;
    Valor v = Valor::desde_json(R"({"z":1,"a":2.0,"m":{"k":[1,"x",true,null]}})", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v.claves(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(v.obtener("z").es_entero());
    EXPECT_TRUE(v.obtener("a").es_real());
    EXPECT_EQ(v.a_json(), R"({"z":1,"a":2.0,"m":{"k":[1,"x",true,null]}})");
}

TEST(Valor, ReadsNeverFailAndWrongTypeGivesDefault) {
    Valor v = Valor::desde_json(R"({"n":"texto","r":2.75,"b":1,"l":[1]})");
    EXPECT_EQ(v.entero("n", 7), 7);
    EXPECT_EQ(v.entero("r", 0), 2);
    EXPECT_EQ(v.texto("r", "def"), "def");
    EXPECT_EQ(v.texto("falta", "def"), "def");
    EXPECT_TRUE(v.logico("b"));
    EXPECT_TRUE(v.dic("l").es_dic());
    EXPECT_EQ(v.lista("l").tam(), 1u);
    Valor nulo;
    EXPECT_EQ(nulo.entero("x", 3), 3);
    EXPECT_EQ(nulo.en(5).entero("y", 4), 4);
}

TEST(Valor, CopiesShareUnlessDeepCopied) {
    Valor a = Valor::de({{"lista", Valor::lista_de({1, 2})}});
    Valor compartida = a.lista("lista");
    compartida.agregar(3);
    EXPECT_EQ(a.lista("lista").tam(), 3u);
    Valor copia = a.copia();
    copia["lista"].agregar(4);
    EXPECT_EQ(a.lista("lista").tam(), 3u);
    EXPECT_EQ(copia.lista("lista").tam(), 4u);
}

TEST(Valor, BadJsonIsNullNotACrash) {
    for (const char* t : {"", "{", "<html>", "{\"a\":}", "[1,2"}) {
        bool ok = true;
        std::string err;
        Valor v = Valor::desde_json(t, &ok, &err);
        EXPECT_FALSE(ok) << t;
        EXPECT_TRUE(v.es_nulo()) << t;
        EXPECT_FALSE(err.empty()) << t;
    }
}

TEST(Valor, RealsAlwaysCarryADecimalPoint) {
    EXPECT_EQ(motor::real_a_texto(5.0), "5.0");
    EXPECT_EQ(motor::real_a_texto(0.25), "0.25");
    EXPECT_EQ(motor::real_a_texto(-3.0), "-3.0");
    EXPECT_EQ(Valor(1.5).como_texto(), "1.5");
}
