// Tower and crypt floors: the status lines, the stairs shown only once a
// tile is known, and the opening that swaps the markers and plays once.
#include "world/entorno/torre.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

using velmora::Torre;

namespace {

// Keys from extra are copied last, so an extra named p, n or falta would replace the base number.
// The default empty record adds nothing.
motor::Valor piso(int p, int n, int falta, motor::Valor extra = motor::Valor::nuevo_dic()) {
    motor::Valor v = motor::Valor::de({{"p", p}, {"n", n}, {"falta", falta}});
    for (const std::string& k : extra.claves()) v[k] = extra.obtener(k);
    return v;
}

}  // namespace

TEST(Torre, StatusLines) {
    struct Caso {
        motor::Valor t;
        const char* linea;
    };
    // Tower lines print n as it comes (piso 3 de 10), while the crypt counts one room fewer: p 2
    // with n 5 reads "sala 2 de 4". A boss record drops both the room number and the count still
    // missing. A p of 0, or an empty record, gives an empty line.
    const std::vector<Caso> casos = {
        {piso(3, 10, 4), "Torre de la Gloria · piso 3 de 10 · matá 4 más para abrir la escalera (al norte)"},
        {piso(3, 10, 0, motor::Valor::de({{"solo", 1}})),
         "Torre del Desafío · piso 3 de 10 · ¡escalera abierta! Subí por el norte"},
        {piso(10, 10, 0), "Torre de la Gloria · piso 10 de 10 · ¡escalera a la cima abierta!"},
        {piso(2, 5, 7, motor::Valor::de({{"cripta", 1}})),
         "Cripta de Ónix · sala 2 de 4 · maten 7 más entre todos para abrir la escalera"},
        {piso(2, 5, 0, motor::Valor::de({{"cripta", 1}})),
         "Cripta de Ónix · sala 2 de 4 · ¡escalera abierta! Bajen por el norte"},
        {piso(4, 5, 3, motor::Valor::de({{"cripta", 1}, {"jefe", 1}})),
         "Cripta de Ónix · sala del jefe · ¡derrótenlo entre todos!"},
        {piso(0, 10, 3), ""},
        {motor::Valor::nuevo_dic(), ""},
    };
    for (const Caso& c : casos) {
        // A new Torre for every record keeps one floor's open state out of the next case. The
        // silent sonar goes in before actualizar, since the records with falta 0 may call it.
        Torre t;
        t.sonar = [](const std::string&, double) {};
        t.actualizar(c.t);
        EXPECT_EQ(t.linea(), c.linea);
    }
}

TEST(Torre, StairsShowOnceKnownAndOpenWithOneSound) {
    Torre t;
    std::vector<std::string> sonidos;
    // std::to_string writes six decimals, so 0.7 becomes "0.700000" and the cut to three
    // characters leaves "0.7" for a stable comparison.
    t.sonar = [&](const std::string& n, double v) { sonidos.push_back(n + ":" + std::to_string(v).substr(0, 3)); };
    t.actualizar(piso(1, 10, 5));
    EXPECT_FALSE(t.visible());  // no stairs tile yet, though the line speaks
    EXPECT_NE(t.linea(), "");
    // Here esc is one text, not a list of two numbers, so the stairs stay hidden.
    t.actualizar(piso(1, 10, 5, motor::Valor::de({{"esc", "12,3"}})));  // not a pair
    EXPECT_FALSE(t.visible());
    t.actualizar(piso(1, 10, 5, motor::Valor::de({{"esc", motor::Valor::lista_de({12, 3})}})));
    EXPECT_TRUE(t.visible());
    EXPECT_FLOAT_EQ(t.posicion().x, 12.0f);
    EXPECT_FLOAT_EQ(t.posicion().z, 3.0f);
    EXPECT_TRUE(t.marca_cerrada()->visible());
    EXPECT_FALSE(t.abierta());
    // An exit with x below 0 leaves the stairs where they were.
    t.actualizar(piso(1, 10, 2, motor::Valor::de({{"esc", motor::Valor::lista_de({-1, -1})}})));
    EXPECT_FLOAT_EQ(t.posicion().x, 12.0f);
    EXPECT_TRUE(sonidos.empty());
    // This record carries no esc: the opening works on the stairs already known from the earlier
    // one.
    t.actualizar(piso(1, 10, 0));
    EXPECT_TRUE(t.abierta());
    EXPECT_FALSE(t.marca_cerrada()->visible());
    // Repeating falta 0, or going below it to -2, still means open but is no new opening, so the
    // list ends with a single sound.
    t.actualizar(piso(1, 10, 0));
    t.actualizar(piso(1, 10, -2));
    EXPECT_EQ(sonidos, std::vector<std::string>{"nivel:0.7"});
}

TEST(Torre, AFirstRecordAlreadyOpenPlaysTheSound) {
    Torre t;
    int n = 0;
    t.sonar = [&](const std::string&, double) { ++n; };
    // No closed record came before this one, yet it must count as an opening: the tile and falta 0
    // arrive together.
    t.actualizar(piso(2, 10, 0, motor::Valor::de({{"esc", motor::Valor::lista_de({5, 5})}})));
    EXPECT_TRUE(t.abierta());
    EXPECT_EQ(n, 1);
}

TEST(Torre, AStairsTileBeyondAnyMapIsKeptInRange) {
    Torre t;
    t.sonar = [](const std::string&, double) {};
    // 2.4e31 does not fit an integer, and converting it directly would be undefined in C++. The
    // expected x of 1.0e7 shows that the value is limited instead of dropped, so the stairs still
    // appear.
    t.actualizar(piso(1, 10, 5, motor::Valor::de({{"esc", motor::Valor::lista_de({2.4e31, 3})}})));
    EXPECT_TRUE(t.visible());
    EXPECT_FLOAT_EQ(t.posicion().x, 1.0e7f);
}
