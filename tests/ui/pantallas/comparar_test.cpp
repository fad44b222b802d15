// The stat lines of an item and its comparison with the worn piece: the
// upgrade factor's rounding, attack and defence pieces, the rows a worn piece
// adds, the drawn arrows and verdict, class and requirement lines, and the
// trial countdown on a set clock.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/comparar.h"

using motor::Valor;
using velmora::Comparar;
using velmora::ItemRecord;

namespace {

// Fields left out of the JSON keep their defaults, so each case names just what matters to it.
ItemRecord item(const char* json) { return ItemRecord::leer(Valor::desde_json(json)); }

// Key and number alone, to keep the tables short; labels and units have a test of their own
// further down.
struct Fila {
    std::string clave;
    int valor;
};
std::vector<Fila> filas(const ItemRecord& o) {
    std::vector<Fila> r;
    for (const auto& f : Comparar::numeros(o)) r.push_back({f.clave, f.valor});
    return r;
}
// It lives in the namespace of Fila, where the comparison of two vectors finds it by
// argument-dependent lookup.
bool operator==(const Fila& a, const Fila& b) { return a.clave == b.clave && a.valor == b.valor; }
// GoogleTest looks for this function by name and uses it to print the rows when a case fails.
void PrintTo(const Fila& f, std::ostream* os) { *os << f.clave << "=" << f.valor; }

}  // namespace

TEST(CompararNumeros, FactorDeMejoraPiezasDeAtaqueYDeDefensa) {
    // `exc` is a set of bits whose meaning depends on the slot. On the weapon, slot 1, the bit 4
    // gives x_flat and 2 gives x_crit, so 6 gives both. On slot 2 the value 7 gives the three
    // defensive rows instead. Slot 9 counts as attacking: its bit 1 gives x_dpct.
    struct Caso {
        const char* item;
        // Vectors compare in order and in length, so a case also checks the sequence of the rows
        // and that values of 0 add none.
        std::vector<Fila> esperado;
    } casos[] = {
        {"{}", {}},
        // 1 + 0.08 × 2 is not exact in double precision: 50 × k stays under 58.
        {R"({"islot":1,"dmin":50,"dmax":50,"plus":2})", {{"dmin", 57}, {"dmax", 57}}},
        {R"({"islot":1,"dmin":72,"dmax":25,"plus":9})", {{"dmin", 123}, {"dmax", 43}}},
        {R"({"islot":1,"dmin":25,"dmax":25,"plus":1})", {{"dmin", 27}, {"dmax", 27}}},
        // The ring defends: its additional option becomes defence even without base defence.
        {R"({"islot":10,"add":2})", {{"def", 8}}},
        {R"({"islot":0,"add":2})", {}},
        // The weapon attacks: the option goes to both damage rows, not to its defence.
        {R"({"islot":1,"dmin":10,"dmax":20,"def":5,"add":2})", {{"dmin", 18}, {"dmax", 28}, {"def", 5}}},
        // No damage rows when the upgraded maximum is 0, whatever the minimum.
        {R"({"islot":1,"dmin":10,"add":3})", {}},
        {R"({"islot":9,"exc":1})", {{"x_dpct", 10}}},
        {R"({"islot":2,"exc":7,"dpct":3,"abs":6})",
         {{"dpct", 3}, {"abs", 6}, {"x_def", 10}, {"x_hp", 4}, {"x_abs", 4}}},
        {R"({"islot":1,"exc":6})", {{"x_crit", 5}, {"x_flat", 1}}},
        // Server numbers past int stay at its ends instead of wrapping.
        {R"({"islot":1,"dmin":2000000000,"dmax":2000000000,"plus":15,"add":500000000})",
         {{"dmin", std::numeric_limits<int>::max()}, {"dmax", std::numeric_limits<int>::max()}}},
    };
    for (const auto& c : casos) EXPECT_EQ(filas(item(c.item)), c.esperado) << c.item;
}

TEST(CompararNumeros, EtiquetasYUnidades) {
    // The damage stays at 1 and 2 without an upgrade, and the four rows cover three kinds of unit:
    // none, a percent sign and a phrase.
    const auto f = Comparar::numeros(item(R"({"islot":1,"dmin":1,"dmax":2,"exc":4,"abs":1})"));
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], (Comparar::Fila{"dmin", "Daño mínimo", 1, ""}));
    EXPECT_EQ(f[2], (Comparar::Fila{"abs", "Absorbe", 1, "%"}));
    // The unit starts with a blank because it is set straight after the number, as "1 cada 20
    // niveles"; the percent sign has none.
    EXPECT_EQ(f[3], (Comparar::Fila{"x_flat", "Excelente: daño por nivel", 1, " cada 20 niveles"}));
}

TEST(CompararRenglones, DiferenciasContraLoPuesto) {
    const auto arco = item(R"({"islot":1,"dmin":30,"dmax":40,"exc":1})");
    const auto espada = item(R"({"islot":1,"dmin":20,"dmax":50,"abs":6})");
    // The new piece's rows come first, each with new minus worn: 30 - 20 = 10 and 40 - 50 = -10. A
    // row the worn piece lacks counts from 0, as the excellent 10%. Rows that just the worn piece
    // has follow at the end with value 0 and what would be lost, here -6.
    const auto r = Comparar::renglones(arco, espada);
    const std::vector<Comparar::Renglon> esperado = {
        {"Daño mínimo  30", 10}, {"Daño máximo  40", -10}, {"Excelente: daño  10%", 10}, {"Absorbe  0%", -6}};
    EXPECT_EQ(r, esperado);
    // Without a worn piece every difference is 0 and the worn rows do not appear.
    for (const auto& [t, d] : Comparar::renglones(arco, ItemRecord{})) EXPECT_EQ(d, 0) << t;
    EXPECT_EQ(Comparar::renglones(arco, ItemRecord{}).size(), 3u);
}

namespace {

struct Dibujo {
    motor::LienzoGrabador l{{1920, 1080}};
    motor::FuenteFija f;
    float alto = 0;
    // Draws at once, at (100, 200) with a width of 300 and scale 1. The canvas and the font are
    // members with a fixed size, so the positions checked below can be worked out by hand.
    Dibujo(const ItemRecord& a, const ItemRecord& b) { alto = Comparar::dibujar(l, f, 100, 200, 300, 1.0f, a, b); }
    const motor::LlamadaLienzo* texto(const std::string& t) const { return l.buscar_texto(t); }
};

}  // namespace

TEST(CompararDibujar, FlechasColoresYVeredicto) {
    const auto nuevo = item(R"({"islot":1,"dmin":30,"dmax":40,"exc":1,"pw":120})");
    const auto puesto = item(R"({"islot":1,"dmin":20,"dmax":50,"abs":6,"pw":100})");
    Dibujo d(nuevo, puesto);
    // Four rows of 18, counting the one added by the worn piece, and 24 for the verdict: 96.
    EXPECT_FLOAT_EQ(d.alto, 4 * 18 + 24);
    const auto* gana = d.texto("▲ +10");
    const auto* pierde = d.texto("▼ -6");
    ASSERT_TRUE(gana && pierde);
    EXPECT_FLOAT_EQ(gana->color.g, Comparar::VERDE.g);
    EXPECT_FLOAT_EQ(pierde->color.r, Comparar::ROJO.r);
    EXPECT_NEAR(pierde->rect.derecha(), 400, 0.5f);                     // right-aligned at the end of the width
    // The fourth line begins at 254 and its text sits 14 lower, at 268; taking off 0.8 × 14 = 11.2
    // gives a top edge of 256.8.
    EXPECT_NEAR(pierde->rect.y, 200 + 3 * 18 + 14 - 0.8f * 14, 0.01f);  // the fourth row's line
    const auto* exc = d.texto("Excelente: daño  10%");
    ASSERT_TRUE(exc);
    // Excellent rows are green in their own text, apart from the arrow, while ordinary rows keep
    // the soft colour.
    EXPECT_FLOAT_EQ(exc->color.g, Comparar::VERDE.g);
    EXPECT_FLOAT_EQ(d.texto("Daño mínimo  30")->color.r, velmora::Estilo::TEXTO_SUAVE.r);
    ASSERT_TRUE(d.texto("En total: "));
    EXPECT_TRUE(d.texto("mejor (+20)"));
}

// The verdict compares `pw` and needs a worn piece and a power other than 0 on both sides; a 0
// means no verdict, not a loss of 100.
TEST(CompararDibujar, VeredictoSoloConAmbosPoderes) {
    struct Caso {
        int pw_nuevo, pw_puesto;
        bool con_puesto;
        const char* juicio;  // nullptr: no verdict line
    } casos[] = {
        {120, 100, true, "mejor (+20)"}, {90, 100, true, "peor (-10)"}, {100, 100, true, "igual"},
        {0, 100, true, nullptr},         {100, 0, true, nullptr},       {100, 100, false, nullptr},
    };
    for (const auto& c : casos) {
        // Both pieces have the same damage, so the power alone decides the verdict.
        ItemRecord a = item(R"({"islot":1,"dmin":5,"dmax":9})");
        ItemRecord b = item(R"({"islot":1,"dmin":5,"dmax":9})");
        a.pw = c.pw_nuevo, b.pw = c.pw_puesto;
        // An empty record stands for an empty slot.
        Dibujo d(a, c.con_puesto ? b : ItemRecord{});
        EXPECT_EQ(d.texto("En total: ") != nullptr, c.juicio != nullptr) << c.pw_nuevo << " " << c.pw_puesto;
        if (c.juicio) {
            EXPECT_TRUE(d.texto(c.juicio)) << c.juicio;
        }
        EXPECT_FLOAT_EQ(d.alto, 2 * 18 + (c.juicio ? 24 : 0));
        // The height can be asked for without drawing, and must agree with what drawing takes up:
        // 36 here, or 60 with a verdict.
        EXPECT_FLOAT_EQ(d.alto, Comparar::alto(a, c.con_puesto ? b : ItemRecord{}));
    }
    Dibujo nada(ItemRecord{}, ItemRecord{});
    EXPECT_FLOAT_EQ(nada.alto, 0);
    EXPECT_TRUE(nada.l.llamadas().empty());
}

// Class n is bit n - 1 of the mask: 5 is 1 + 4, classes 1 and 3, so class 2 gets the red line and
// class 3 the green one. With class 0 the line names the classes without judging, in the soft
// colour. Class 40 has no bit in the mask and counts as not allowed. A skill has the line without
// a slot, a potion has none, and neither has a mask of 0.
TEST(CompararClase, LineaDeClase) {
    struct Caso {
        const char* item;
        int clase;
        const char* texto;  // nullptr: no line
        motor::Color color;
    } casos[] = {
        {R"({"islot":1,"mask":127})", 3, "Para todas las clases", velmora::Estilo::TEXTO_SUAVE},
        {R"({"islot":1,"mask":5})", 2, "No es para tu clase · Para: Caballero, Arquero", Comparar::ROJO},
        {R"({"islot":1,"mask":5})", 3, "Para: Caballero, Arquero", Comparar::VERDE},
        {R"({"islot":1,"mask":96})", 0, "Para: Invocador, Monje", velmora::Estilo::TEXTO_SUAVE},
        {R"({"kind":"skill","mask":2})", 2, "Para: Mago", Comparar::VERDE},
        {R"({"kind":"potion","mask":2})", 2, nullptr, {}},
        {R"({"islot":1,"mask":0})", 2, nullptr, {}},
        {R"({"islot":1,"mask":4})", 40, "No es para tu clase · Para: Arquero", Comparar::ROJO},
    };
    for (const auto& c : casos) {
        const auto l = Comparar::para_quien(item(c.item), c.clase);
        // This stops the test on a mismatch, so the line below skips just the cases that expect no
        // text, before the optional is read.
        ASSERT_EQ(l.has_value(), c.texto != nullptr) << c.item;
        if (!l) continue;
        EXPECT_EQ(l->first, c.texto);
        EXPECT_FLOAT_EQ(l->second.r, c.color.r) << c.item;
    }
}

TEST(CompararPide, PartesEnOrden) {
    EXPECT_EQ(Comparar::pide(item("{}")), "");
    // The negative requirement is left out like a missing one.
    EXPECT_EQ(Comparar::pide(item(R"({"req":50,"ereq":120,"evo":1,"sreq":-3})")),
              "Pide nivel 50, energía 120, evolución 1");
    EXPECT_EQ(Comparar::pide(item(R"({"areq":40})")), "Pide agilidad 40");
}

// From 3600 s on it shows hours and minutes, below that minutes and seconds, with two digits in
// the second place. 7325 s is 2 h, 2 min and 5 s, and the 5 s are dropped. A negative time counts
// as 0.
TEST(CompararPrueba, DuracionEnSusDosFormas) {
    struct Caso {
        long long s;
        const char* texto;
    } casos[] = {
        {3600, "1 h 00 min"}, {59, "0 min 59 s"}, {-5, "0 min 00 s"}, {7325, "2 h 02 min"}, {61, "1 min 01 s"}};
    for (const auto& c : casos) EXPECT_EQ(Comparar::duracion(c.s), c.texto) << c.s;
}

class CompararReloj : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the member `t`, so a test moves time on by adding to it. Unlike the clan
        // window's clock, it counts seconds.
        Comparar::poner_reloj([this] { return t; });
    }
    // The clock belongs to the class Comparar and not to an object. Left in place, it would still
    // point at this fixture after its end.
    void TearDown() override { Comparar::poner_reloj(nullptr); }
    double t = 1'800'000'000;
};

// The countdown is remembered between calls, so each trial here has an id of its own and does not
// inherit another one's deadline.
TEST_F(CompararReloj, LineasDePrueba) {
    EXPECT_TRUE(Comparar::renglones_prueba(item(R"({"id":501})")).empty());
    const auto corta = Comparar::renglones_prueba(item(R"({"id":502,"pv":600,"pu":400})"));
    ASSERT_EQ(corta.size(), 3u);
    // 600 s left plus 400 s used make a trial of 1000 s, about 0.28 hours. Rounding would give 0,
    // so the line shows at least 1.
    EXPECT_EQ(corta[0], "A MODO DE PRUEBA · 1 horas");
    EXPECT_EQ(corta[1], "Te quedan 10 min 00 s · lo usás hace 6 min 40 s");
    EXPECT_EQ(corta[2], "No se comercia, vende, guarda ni mejora");
    // 5,400 s is an hour and a half: the half goes away from zero.
    EXPECT_EQ(Comparar::renglones_prueba(item(R"({"id":503,"pv":5000,"pu":400})"))[0], "A MODO DE PRUEBA · 2 horas");
}

TEST_F(CompararReloj, LaCuentaSigueConElMismoPvYVuelveAEmpezarConOtro) {
    const auto o = item(R"({"id":601,"pv":1000,"pu":200})");
    // This first call fixes the deadline at the present time plus 1000 s, so it has to come before
    // the clock moves.
    EXPECT_EQ(Comparar::prueba_quedan(o), 1000);
    t += 250.5;
    // 1000 - 250.5 leaves 749.5, which is cut down.
    EXPECT_EQ(Comparar::prueba_quedan(o), 749);  // the same pv again: the first deadline holds
    // The time used is what had been used at the start plus what has run off since: 200 + 251 =
    // 451.
    EXPECT_EQ(Comparar::prueba_lleva(o), 200 + 1000 - 749);
    const auto nueva = item(R"({"id":601,"pv":900,"pu":300})");
    EXPECT_EQ(Comparar::prueba_quedan(nueva), 900);  // another pv: it starts over
    t += 5000;
    EXPECT_EQ(Comparar::prueba_quedan(nueva), 0);
    // The used time stops at the whole trial, 300 + 900, although 5000 s went by.
    EXPECT_EQ(Comparar::prueba_lleva(nueva), 1200);
    EXPECT_EQ(Comparar::prueba_quedan(item(R"({"id":602,"pv":0})")), 0);
    // Negative numbers from the server count as 0 on both sides.
    EXPECT_EQ(Comparar::prueba_lleva(item(R"({"id":603,"pv":-5,"pu":-50})")), 0);
}
