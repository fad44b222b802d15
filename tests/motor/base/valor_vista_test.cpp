// Lists and records read from JSON text are read in place until something
// builds them: every read must agree with the built record, writes through
// one copy are seen through every other, and a value outlives its text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "motor/base/valor.h"

using motor::Valor;

namespace {

// One walk over the entries of `v` against one over `hecho`.
void comparar_recorridos(const Valor& v, const Valor& hecho) {
    struct Visto {
        std::string clave, texto;
        Valor::Tipo tipo;
        std::int64_t entero;
        double real;
        bool logico;
        Valor valor;
    };
    auto recorrer = [](const Valor& x) {
        std::vector<Visto> r;
        x.recorrer([&r](const motor::Elemento& e) {
            r.push_back({std::string(e.clave()), std::string(e.texto()), e.tipo(), e.a_entero(-7), e.a_real(-7.5),
                         e.a_logico(true), e.valor()});
        });
        return r;
    };
    // The first walk of a record is also its first look; the second walks one already seen.
    const std::vector<Visto> a = recorrer(v), otra_vez = recorrer(v), b = recorrer(hecho);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(otra_vez.size(), b.size());
    ASSERT_EQ(a.size(), v.es_lista() || v.es_dic() ? v.tam() : 0u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].clave, b[i].clave);
        EXPECT_EQ(otra_vez[i].clave, b[i].clave);
        EXPECT_EQ(otra_vez[i].tipo, b[i].tipo);
        EXPECT_TRUE(otra_vez[i].valor == b[i].valor);
        EXPECT_EQ(a[i].texto, b[i].texto);
        EXPECT_EQ(a[i].tipo, b[i].tipo);
        EXPECT_EQ(a[i].entero, b[i].entero);
        EXPECT_EQ(a[i].real, b[i].real);
        EXPECT_EQ(a[i].logico, b[i].logico);
        EXPECT_TRUE(a[i].valor == b[i].valor);
        if (v.es_dic()) {
            EXPECT_TRUE(a[i].valor == v.obtener(a[i].clave));
        } else {
            EXPECT_TRUE(a[i].valor == v.en(i));
        }
    }
}

// Every read of `v` (read in place) against the same reads of `hecho` (built).
void comparar(const Valor& v, const Valor& hecho) {
    ASSERT_EQ(v.tipo(), hecho.tipo());
    ASSERT_EQ(v.tam(), hecho.tam());
    comparar_recorridos(v, hecho);
    if (v.es_dic()) {
        ASSERT_EQ(v.claves(), hecho.claves());
        for (const std::string& k : hecho.claves()) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(v.tiene(k));
            EXPECT_EQ(v.entero(k, -99), hecho.entero(k, -99));
            EXPECT_EQ(v.real(k, -9.5), hecho.real(k, -9.5));
            EXPECT_EQ(v.logico(k, true), hecho.logico(k, true));
            EXPECT_EQ(v.texto(k, "def"), hecho.texto(k, "def"));
            EXPECT_EQ(v.lista(k).tam(), hecho.lista(k).tam());
            EXPECT_EQ(v.dic(k).tam(), hecho.dic(k).tam());
            comparar(v.obtener(k), hecho.obtener(k));
        }
        EXPECT_FALSE(v.tiene("no_esta"));
        EXPECT_TRUE(v.obtener("no_esta", Valor(5)) == Valor(5));
    } else if (v.es_lista()) {
        for (std::size_t i = 0; i <= v.tam(); ++i) comparar(v.en(i), hecho.en(i));
    } else {
        EXPECT_TRUE(v == hecho);
        EXPECT_EQ(v.como_texto(), hecho.como_texto());
    }
}

}  // namespace

TEST(ValorLeido, EveryReadAgreesWithTheBuiltRecord) {
    std::string grande = "{";
    for (int i = 0; i < 40; ++i) grande += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    grande += "}";
    const char* textos[] = {
        R"({"id":7,"x":1.5,"ok":true,"n":null,"s":"texto","l":[1,"a",[2,{"b":false}],{}],"d":{}})",
        R"([1,2.5,"tres",null,true,[],{"a":{"b":{"c":[4]}}}])",
        // A repeated key: the first place, the last value (as a built record keeps them).
        R"({"a":1,"b":2,"a":3,"c":{"x":1,"x":[5]}})",
        // Keys that share their first eight bytes, or differ only in length.
        R"({"posicion_x":1,"posicion_y":2,"abcdefgh":3,"abcdefghi":4,"":5,"a\u0000":6,"a":7})",
        R"({"ñandú":"ü","\"citado\"":"\\","lista vacía":[]})",
        // Numbers of every kind the parser tells apart, and texts as entries of a list.
        R"([9223372036854775807,18446744073709551615,-9223372036854775808,1e300,-0.0,"","x",false,null])",
        R"("solo un texto")",
        R"(12.5)",
        grande.c_str(),
    };
    for (const char* t : textos) {
        SCOPED_TRACE(t);
        bool ok = false;
        const Valor v = Valor::desde_json(t, &ok);
        ASSERT_TRUE(ok);
        const Valor hecho = Valor::desde_json(t).copia();  // built, no longer read in place
        comparar(v, hecho);
        EXPECT_EQ(v.a_json(), hecho.a_json());
        EXPECT_TRUE(v == hecho);
        EXPECT_TRUE(hecho == v);
        EXPECT_TRUE(Valor::desde_json(t) == v);
    }
    const Valor r = Valor::desde_json(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(r.tam(), 2u);
    EXPECT_EQ(r.entero("a"), 3);
}

TEST(ValorLeido, AWriteThroughOneCopyIsSeenThroughEveryOther) {
    Valor v = Valor::desde_json(R"({"m":{"k":1},"n":{"z":0},"l":[{"a":1}]})");
    Valor a = v.obtener("m"), b = v.dic("m");
    EXPECT_TRUE(a.mismo(b));
    a["k"] = 5;
    EXPECT_EQ(b.entero("k"), 5);
    EXPECT_EQ(v.dic("m").entero("k"), 5);
    // The record above built later shares what was built below it, and the other way round.
    Valor n = v.obtener("n");
    Valor primero = v.lista("l").en(0);
    v["n"]["z"] = 9;
    EXPECT_EQ(n.entero("z"), 9);
    EXPECT_EQ(v.como_dic()->buscar("m")->entero("k"), 5);
    primero["a"] = 2;
    EXPECT_EQ(v.lista("l").en(0).entero("a"), 2);
    EXPECT_TRUE(v.lista("l").en(0).mismo(primero));
    // A deep copy is its own.
    Valor c = v.copia();
    c["m"]["k"] = 6;
    EXPECT_EQ(v.dic("m").entero("k"), 5);
    EXPECT_FALSE(c == v);
    EXPECT_TRUE(v.copia() == v);
}

TEST(ValorLeido, AValueOutlivesTheTextAndTheRecordItCameFrom) {
    std::vector<Valor> guardados;
    for (int i = 0; i < 12; ++i) {  // more documents than are kept for reuse
        std::string t = R"({"l":[{"id":)" + std::to_string(i) + R"(,"n":"nombre )" + std::to_string(i) + R"("}]})";
        Valor v = Valor::desde_json(t);
        guardados.push_back(v.lista("l").en(0));
        if (i % 3 == 0) Valor::desde_json(R"({"otro":[1,2,3]})");  // a document freed at once
    }
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(guardados[static_cast<std::size_t>(i)].entero("id"), i);
        EXPECT_EQ(guardados[static_cast<std::size_t>(i)].texto("n"), "nombre " + std::to_string(i));
    }
    // Built before its document goes, it stays built.
    Valor construido;
    {
        Valor v = Valor::desde_json(R"({"d":{"a":[1,2]}})");
        construido = v.dic("d");
        construido["b"] = 3;
    }
    EXPECT_EQ(construido.lista("a").tam(), 2u);
    EXPECT_EQ(construido.entero("b"), 3);
}

// The walk for a reader that keeps each key's last value: the text as
// written, repeats included, unless the record was built (and maybe written
// to) since; the last value of each key is always the built record's.
TEST(ValorLeido, AWalkWithRepeatsEndsOnWhatTheBuiltRecordHolds) {
    auto pares = [](const Valor& v) {
        std::vector<std::pair<std::string, std::string>> r;
        v.recorrer_con_repetidas(
            [&r](const motor::Elemento& e) { r.emplace_back(std::string(e.clave()), e.valor().a_json()); });
        return r;
    };
    using Pares = std::vector<std::pair<std::string, std::string>>;
    std::string muchas = "{";
    Pares de_muchas;
    for (int i = 0; i < 40; ++i) {
        muchas += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
        de_muchas.emplace_back("k" + std::to_string(i), std::to_string(i));
    }
    muchas += "}";
    struct Caso {
        std::string texto;
        Pares esperado;
    };
    const Caso casos[] = {
        {R"({"a":1,"b":{"x":2},"a":3})", {{"a", "1"}, {"b", "{\"x\":2}"}, {"a", "3"}}},
        {R"({"a":1,"b":"t"})", {{"a", "1"}, {"b", "\"t\""}}},
        {R"([1,{"a":2}])", {{"", "1"}, {"", "{\"a\":2}"}}},
        {muchas, de_muchas},  // more keys than a record read in place may have: walked from the text all the same
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Valor v = Valor::desde_json(c.texto);
        const Pares a = pares(v), otra_vez = pares(v);
        EXPECT_EQ(a, c.esperado);
        EXPECT_EQ(otra_vez, a);
        // Keeping each key's last value gives the built record, in its order.
        const Valor hecho = v.copia();
        if (!v.es_dic()) continue;
        Valor ultimo = Valor::nuevo_dic();
        for (const auto& [k, j] : a) ultimo[k] = Valor::desde_json(j);
        EXPECT_EQ(ultimo.a_json(), hecho.a_json());
    }
    // Built and written to since: the walk sees the write, not the text.
    Valor v = Valor::desde_json(R"({"a":1,"a":2})");
    v["b"] = 5;
    EXPECT_EQ(pares(v), (Pares{{"a", "2"}, {"b", "5"}}));
    Valor w = Valor::desde_json(R"({"a":1,"c":2})");
    Valor copia = w;
    copia["a"] = 7;
    EXPECT_EQ(pares(w), (Pares{{"a", "7"}, {"c", "2"}}));
}
