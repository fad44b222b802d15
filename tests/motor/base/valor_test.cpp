#include <gtest/gtest.h>

#include <cmath>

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
    // The first is an empty view with no buffer behind it, as an empty body comes.
    for (std::string_view t : {std::string_view{}, std::string_view{""}, std::string_view{"{"},
                               std::string_view{"<html>"}, std::string_view{"{\"a\":}"}, std::string_view{"[1,2"}}) {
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

// Ids come as numbers or texts; the NPC, quest and route lookups compare them as text.
TEST(Valor, AnIdReadsTheSameAsNumberOrText) {
    const Valor npc = Valor::desde_json(R"({"a": 17, "b": "17", "c": true, "d": [1], "e": null})");
    ASSERT_TRUE(npc.es_dic());
    EXPECT_EQ(npc.obtener("a").como_id(), "17");
    EXPECT_EQ(npc.obtener("b").como_id(), "17");
    EXPECT_EQ(Valor(-3).como_id(), "-3");
    for (const char* k : {"c", "d", "e", "falta"}) EXPECT_EQ(npc.obtener(k).como_id(), "") << k;
}

// A hostile answer of nothing but opening brackets must be refused, not
// recursed into until the stack runs out.
TEST(Valor, NestingPastTheLimitIsBadText) {
    for (const char* abre : {"[", "{\"a\":"}) {
        std::string hondo;
        for (int i = 0; i < 200000; ++i) hondo += abre;
        bool ok = true;
        std::string err;
        Valor v = Valor::desde_json(hondo, &ok, &err);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(v.es_nulo());
        EXPECT_NE(err.find("niveles"), std::string::npos) << err;
    }
    // Up to the limit it still reads, and the depth is right.
    const std::size_t n = Valor::PROFUNDIDAD_MAXIMA;
    std::string justo = std::string(n, '[') + std::string(n, ']');
    bool ok = false;
    Valor v = Valor::desde_json(justo, &ok);
    ASSERT_TRUE(ok);
    std::size_t nivel = 0;
    for (Valor x = v; x.es_lista(); x = x.en(0)) ++nivel;
    EXPECT_EQ(nivel, n);
    EXPECT_FALSE(Valor::desde_json(std::string(n + 1, '[') + std::string(n + 1, ']'), &ok).es_lista());
    EXPECT_FALSE(ok);
}

// Freeing a record built deeper than any reader allows must not recurse either.
TEST(Valor, FreeingAVeryDeepRecordIsSafe) {
    Valor raiz = Valor::nueva_lista();
    Valor* tope = &raiz;
    for (int i = 0; i < 300000; ++i) {
        tope->agregar(i % 2 ? Valor::nuevo_dic() : Valor::nueva_lista());
        tope = &(*tope->como_lista()).back();
        if (tope->es_dic()) {
            (*tope)["x"] = Valor::nueva_lista();
            tope = tope->como_dic()->buscar("x");
        }
    }
    Valor compartido = *tope;  // a shared inner part outlives the rest
    compartido.agregar(7);
    raiz = Valor();
    EXPECT_TRUE(raiz.es_nulo());
    EXPECT_EQ(compartido.tam(), 1u);
}

// Big records keep their order and find every key; duplicate keys keep the
// first place and the last value, as before.
TEST(Valor, BigRecordsReadAndFindEveryKey) {
    const int n = 200000;
    std::string texto = "{";
    for (int i = 0; i < n; ++i) {
        const std::string numero = std::to_string(i);
        texto += i ? ",\"k" : "\"k";
        texto += numero;
        texto += "\":";
        texto += numero;
    }
    texto += ",\"k5\":-1}";
    bool ok = false;
    Valor v = Valor::desde_json(texto, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(v.tam(), static_cast<std::size_t>(n));
    auto clave = [](int i) {
        std::string k = "k";
        k += std::to_string(i);
        return k;
    };
    for (int i = 0; i < n; i += 997) EXPECT_EQ(v.entero(clave(i), -2), i == 5 ? -1 : i);
    EXPECT_EQ(v.claves()[5], "k5");
    EXPECT_EQ(v.claves()[n - 1], clave(n - 1));
    EXPECT_FALSE(v.tiene("k-1"));
    // Erasing moves the later entries; the index follows.
    EXPECT_TRUE(v.borrar("k10"));
    EXPECT_FALSE(v.tiene("k10"));
    EXPECT_EQ(v.entero("k11"), 11);
    EXPECT_EQ(v.claves()[10], "k11");
    v["nueva"] = 3;
    EXPECT_EQ(v.entero("nueva"), 3);
    EXPECT_EQ(v.claves().back(), "nueva");
}

// Well-formed answers of every size go through simdjson, not the careful
// reader (a parser made with no room once sent every answer the slow way).
TEST(Valor, WellFormedAnswersOfAnySizeTakeTheFastReader) {
    const std::uint64_t antes = Valor::lecturas_lentas();
    for (std::size_t n : {0u, 10u, 5000u, 400000u}) {
        std::string texto = "{\"l\":[";
        for (std::size_t i = 0; i < n; ++i) texto += i ? ",{\"id\":1,\"x\":2.5}" : "{\"id\":1,\"x\":2.5}";
        texto += "]}";
        bool ok = false;
        Valor v = Valor::desde_json(texto, &ok);
        ASSERT_TRUE(ok) << n;
        EXPECT_EQ(v.lista("l").tam(), n);
    }
    EXPECT_EQ(Valor::lecturas_lentas(), antes);
    bool ok = true;
    Valor::desde_json("{\"a\":", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Valor::lecturas_lentas(), antes + 1);  // bad text: the careful reader says where
}

// The fast reader and the careful one agree on what they both read.
TEST(Valor, NumbersAndTextsReadAsBefore) {
    struct Caso {
        const char* json;
        const char* escrito;
    };
    for (Caso c : {Caso{R"({"a":-0,"b":9223372036854775807,"c":18446744073709551615})",
                        R"({"a":0,"b":9223372036854775807,"c":18446744073709551616.0})"},
                   Caso{R"([1e400])", ""},  // out of range: refused as before
                   Caso{R"([123456789012345678901234567890])", "[1.2345678901234568e+29]"},
                   Caso{R"(["\u00e9\ud83d\ude00","a\"b"])", "[\"é😀\",\"a\\\"b\"]"},
                   Caso{"\xEF\xBB\xBF{\"bom\":true}", R"({"bom":true})"},
                   Caso{R"({"x":1,"x":2})", R"({"x":2})"},
                   Caso{"[0.5, 2.0, 1E2]", "[0.5,2.0,100.0]"}}) {
        bool ok = false;
        Valor v = Valor::desde_json(c.json, &ok);
        if (*c.escrito == 0) {
            EXPECT_FALSE(ok) << c.json;
            continue;
        }
        EXPECT_TRUE(ok) << c.json;
        EXPECT_EQ(v.a_json(), c.escrito) << c.json;
    }
}

// Every number conversion at its bounds, the same through a Valor and
// through an entry of a walk (built, and read from text where JSON can say it).
TEST(Valor, NumberConversionsAgreeAtTheirBounds) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Caso {
        Valor v;
        bool logico;
        std::int64_t entero;
        double real;
        bool en_json;
    };
    const Caso casos[] = {
        {Valor(true), true, 1, 1.0, true},
        {Valor(false), false, 0, 0.0, true},
        {Valor(-5), true, -5, -5.0, true},
        {Valor(0), false, 0, 0.0, true},
        {Valor(2.75), true, 2, 2.75, true},
        {Valor(-2.75), true, -2, -2.75, true},
        {Valor(0.0), false, 0, 0.0, true},
        {Valor(9.1e18), true, 9100000000000000000LL, 9.1e18, true},
        {Valor(9.2e18), true, -3, 9.2e18, true},     // past the bound: the default
        {Valor(-9.2e18), true, -3, -9.2e18, true},
        {Valor(nan), true, -3, nan, false},
        {Valor(-inf), true, -3, -inf, false},
        {Valor("7"), false, -3, -3.5, true},          // a text is no number
        {Valor(), false, -3, -3.5, true},
        {Valor::nueva_lista(), false, -3, -3.5, true},
    };
    auto igual_real = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (const Caso& c : casos) {
        const std::string nombre = c.en_json ? c.v.a_json() : std::to_string(c.v.a_real());
        EXPECT_EQ(c.v.a_logico(false), c.logico) << nombre;
        EXPECT_EQ(c.v.a_entero(-3), c.entero) << nombre;
        EXPECT_TRUE(igual_real(c.v.a_real(-3.5), c.real)) << nombre;
        std::vector<Valor> listas{Valor::lista_de({c.v})};
        if (c.en_json) listas.push_back(Valor::desde_json("[" + c.v.a_json() + "]"));
        for (const Valor& l : listas) {
            int vistos = 0;
            l.recorrer([&](const motor::Elemento& e) {
                ++vistos;
                EXPECT_EQ(e.a_logico(false), c.logico) << nombre;
                EXPECT_EQ(e.a_entero(-3), c.entero) << nombre;
                EXPECT_TRUE(igual_real(e.a_real(-3.5), c.real)) << nombre;
            });
            EXPECT_EQ(vistos, 1) << nombre;
        }
    }
}

// A server number past an int reads as the nearest int, never wrapped: 2^31
// is no negative count and 2^32 + 90 no 90.
TEST(Valor, UnEnteroGrandeLeidoComoIntSeSatura) {
    const Valor v = Valor::desde_json(
        R"({"a":2147483648,"b":4294967386,"c":-2147483649,"d":-9223372036854775808,"e":9223372036854775807,"f":-12})");
    const std::pair<const char*, int> casos[] = {{"a", 2147483647},      {"b", 2147483647}, {"c", -2147483647 - 1},
                                                 {"d", -2147483647 - 1}, {"e", 2147483647}, {"f", -12}};
    for (const auto& [k, esperado] : casos) {
        EXPECT_EQ(v.ent(k), esperado) << k;
        EXPECT_EQ(v.obtener(k).a_int(), esperado) << k;
    }
}
