// The trade window on the recording canvas: what the bag offers, the zen
// steps, the quantity chooser, "ok" with the version shown, and one step at
// a time.
#include "ui/pantallas/comercio.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Comercio;

namespace {

// The name is the same for each item, so tests tell items apart by id. "inv" is the bag, and "eq"
// marks a worn piece.
Valor item(int id, std::string kind, int qty = 1, std::string loc = "inv") {
    return Valor::de({{"id", id}, {"kind", std::move(kind)}, {"qty", qty}, {"loc", std::move(loc)}, {"name", "Gema"}});
}

// `mias` are the own items already on the table. The other side is fixed, with 250000 zen and
// ready, so just the own side and the version vary between tests.
Valor estado(int ver, Valor mias, std::int64_t zen_mesa = 0, int ok = 0) {
    return Valor::de({{"trade", Valor::de({{"id", 5},
                                           {"st", 1},
                                           {"ver", ver},
                                           {"with", Valor::de({{"n", "Lucía"}})},
                                           {"me", Valor::de({{"items", mias}, {"zen", zen_mesa}, {"ok", ok}})},
                                           {"them", Valor::de({{"zen", 250000}, {"ok", 1}})}})}});
}

class Trato : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        // The data is copied, so the recorded request stays as it was at the moment it was sent.
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d.copia()}); });
        p.abrir();
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Comercio p;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

TEST_F(Trato, SoloSeOfreceLoQuePuedeCambiarDeMano) {
    // Of the eight, the three kinds "qmat", "gemmat" and "encargo" drop out by kind, 5 because it
    // is worn, and 6 because the state below already has it on the table.
    Valor bolsa = Valor::lista_de({item(1, "weapon"), item(2, "qmat"), item(3, "gemmat"), item(4, "encargo"),
                                   item(5, "weapon", 1, "eq"), item(6, "ring"), item(7, "misc"), item(8, "potion")});
    // Item 7 has the same kind, "misc", and is offered; this one is held back by its code alone.
    Valor mapa = item(9, "misc");
    mapa.poner("code", "qt_mapa");
    bolsa.agregar(mapa);
    // An ordinary weapon except for `pv`, which marks a piece on trial. Item 1, a weapon without
    // it, is offered.
    Valor prestado = item(10, "weapon");
    prestado.poner("pv", 600);
    bolsa.agregar(prestado);
    Valor e = estado(1, Valor::lista_de({item(6, "ring")}));
    e.poner("items_mios", bolsa);
    p.poner(e);
    std::vector<std::int64_t> ids;
    for (const auto& o : p.ofrecibles()) ids.push_back(o.id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 7, 8}));  // 6 is already on the table
    EXPECT_EQ(p.titulo, "Comercio con Lucía");
}

TEST_F(Trato, ElElegidorDeCantidad) {
    Valor e = estado(1, Valor::nueva_lista());
    e.poner("items_mios", Valor::lista_de({item(3, "jewel", 7), item(4, "jewel", 1)}));
    p.poner(e);
    // A stack of more than one opens the chooser, which starts at the whole stack, 7. Nothing is
    // sent yet.
    ASSERT_TRUE(prueba::pulsar(p, "poner", 3));
    ASSERT_TRUE(p.eligiendo());
    EXPECT_EQ(p.cantidad(), 7);
    // A step of 0 means half the stack, 7 / 2 cut to 3; other steps are added to the present
    // amount and held between 1 and 7. The steps run on from each other: 3 - 10 stops at 1, 1 + 10
    // stops at 7, and the last, 3 + 1, leaves the 4 that is sent below.
    struct Paso {
        int dato;
        int queda;
    } pasos[] = {{0, 3}, {-10, 1}, {-1, 1}, {10, 7}, {1, 7}, {-1, 6}, {1000, 7}, {0, 3}, {1, 4}};
    for (const Paso& s : pasos) {
        ASSERT_TRUE(prueba::pulsar(p, "cuanto", s.dato));
        EXPECT_EQ(p.cantidad(), s.queda) << s.dato;
    }
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(p)).find("¿Cuántos Gema ponés?"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(p, "poner_n"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "put");
    // "row" is the item's id, not its place in the bag.
    EXPECT_EQ(pedidos[0].second, Valor::de({{"row", 3}, {"qty", 4}}));
    EXPECT_FALSE(p.eligiendo());

    // One of a kind goes at once, after the answer to the step before.
    p.poner(e);
    ASSERT_TRUE(prueba::pulsar(p, "poner", 4));
    // A single piece skips the chooser, and its request has no "qty".
    EXPECT_EQ(pedidos.back().second, Valor::de({{"row", 4}}));
}

TEST_F(Trato, LosPasosDeZenNoPasanDeLoQueTenes) {
    struct Caso {
        std::int64_t tengo, en_mesa;
        const char* paso;
        std::int64_t queda;
    } casos[] = {
        {300000, 100000, "1000000", 300000},
        {300000, 100000, "10000", 110000},
        {300000, 0, "100000", 100000},
        {300000, 100000, "todo", 300000},
        {300000, 100000, "nada", 0},
        {5000000000, 4000000000, "1000000", 4001000000},
        {INT64_MAX, INT64_MAX - 5, "1000000", INT64_MAX},
        {300000, INT64_MIN, "-10", 0},  // a broken table amount never turns a step down into "all"
    };
    for (const Caso& c : casos) {
        p.poner(estado(2, Valor::nueva_lista(), c.en_mesa));
        // The own zen is set after the state, apart from it, and before the step is computed from
        // both.
        p.zen_mio = c.tengo;
        EXPECT_EQ(p.zen_paso(c.paso), c.queda) << c.paso << " " << c.tengo;
    }
    p.poner(estado(2, Valor::nueva_lista(), 100000));
    p.zen_mio = 300000;
    ASSERT_TRUE(prueba::pulsar(p, "zen", "1000000"));
    // The request carries the new total on the table, already capped, rather than the step that
    // was pressed.
    EXPECT_EQ(pedidos.back().second, Valor::de({{"amount", 300000}}));
}

TEST_F(Trato, ListoLlevaLaVersionYUnPasoALaVez) {
    // The version shown is 9 and goes out with "ok" below, tying the agreement to the table as the
    // player saw it.
    p.poner(estado(9, Valor::nueva_lista()));
    ASSERT_TRUE(prueba::pulsar(p, "listo"));
    EXPECT_FALSE(prueba::pulsar(p, "listo"));  // out: greyed, nothing goes twice
    // The wait covers the other steps too, not just the button that was pressed; the count below
    // stays at one.
    EXPECT_FALSE(prueba::pulsar(p, "zen", "todo"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], (std::pair<std::string, Valor>{"ok", Valor::de({{"ver", 9}})}));
    EXPECT_EQ(p.aviso, "…");
    // Leaving is always possible.
    ASSERT_TRUE(prueba::pulsar(p, "cancelar"));
    EXPECT_EQ(pedidos.back().first, "cancel");

    // Once the own side is ready the button waits and cannot be pressed; zen can still change.
    p.poner(estado(10, Valor::nueva_lista(), 0, 1));
    // The new state ended the wait, and its own `ok` of 1 is what now changes the texts and closes
    // the ready button.
    const auto& l = prueba::dibujar_en(p);
    EXPECT_NE(l.buscar_texto("Esperando al otro…"), nullptr);
    EXPECT_NE(l.buscar_texto("LISTO ✓"), nullptr);
    EXPECT_FALSE(prueba::pulsar(p, "listo"));
    // This press also puts a step out again, so the failure below has a wait to end.
    EXPECT_TRUE(prueba::pulsar(p, "zen", "nada"));

    // A failure ends the wait and says why.
    p.fallo("El otro cambió algo");
    EXPECT_FALSE(p.esperando());
    EXPECT_EQ(p.aviso, "El otro cambió algo");
}

}  // namespace
