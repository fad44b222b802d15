#include <gtest/gtest.h>

#include <string>

#include "world/entorno/temas.h"

using motor::Color;
using motor::Valor;
using velmora::Temas;
using velmora::ThemeColours;

namespace {

Color lineal(const char* hex) { return Color::desde_hex(hex)->a_lineal(); }

}  // namespace

TEST(Temas, EveryThemeHasItsRowInOrder) {
    const char* nombres[] = {"meadow", "snow", "dungeon", "sea", "tower", "desert",
                             "sky", "volcano", "frozen", "void", "arena"};
    ASSERT_EQ(Temas::TEMAS.size(), std::size(nombres));
    for (std::size_t k = 0; k < std::size(nombres); ++k) {
        EXPECT_STREQ(Temas::TEMAS[k].nombre, nombres[k]);
        EXPECT_TRUE(Temas::existe(nombres[k]));
        const Valor t = Temas::tema(nombres[k]);
        // Fog is the horizon colour in every theme; only the sea lies under water.
        EXPECT_EQ(t.texto("niebla"), t.texto("cielo_bajo")) << nombres[k];
        EXPECT_EQ(t.tiene("bajo_agua"), std::string(nombres[k]) == "sea") << nombres[k];
        EXPECT_EQ(Temas::colores(t).bajo_agua, std::string(nombres[k]) == "sea") << nombres[k];
    }
    const Valor pradera = Temas::tema("meadow");
    EXPECT_EQ(pradera.claves(), (std::vector<std::string>{"pasto_a", "pasto_b", "seco", "camino", "piso", "roca", "agua",
                                                          "cielo_alto", "cielo_bajo", "niebla", "sol", "sol_angulo",
                                                          "ambiente"}));
    EXPECT_EQ(pradera.texto("pasto_a"), "#55763f");
    EXPECT_EQ(pradera.texto("agua"), "#2c6d8f");
    EXPECT_EQ(pradera.obtener("sol_angulo"), Valor::lista_de({48.0, -130.0}));
    const Valor volcan = Temas::tema("volcano");
    EXPECT_EQ(volcan.texto("agua"), "#d4541f");
    EXPECT_EQ(volcan.texto("ambiente"), "#8a4438");
    EXPECT_EQ(volcan.obtener("sol_angulo"), Valor::lista_de({36.0, -145.0}));
    EXPECT_EQ(Temas::tema("sea").texto("roca"), "#4f6b74");
    EXPECT_EQ(Temas::tema("arena").texto("piso"), "#cfc4ac");
}

TEST(Temas, AnUnknownThemeIsMeadow) {
    for (const char* n : {"", "Meadow", "marte", "sea "}) {
        EXPECT_EQ(Temas::tema(n), Temas::tema("meadow")) << n;
        EXPECT_FALSE(Temas::existe(n)) << n;
    }
}

TEST(Temas, LooksReplaceOnlyTheirKeys) {
    const Valor pradera = Temas::tema("meadow");
    const Valor alba = Temas::tema("meadow", "dawn");
    EXPECT_EQ(alba.texto("cielo_alto"), "#d4763f");
    EXPECT_EQ(alba.texto("cielo_bajo"), "#ffd9a8");
    EXPECT_EQ(alba.texto("niebla"), "#ffd9a8");
    EXPECT_EQ(alba.texto("sol"), "#ffcf94");
    EXPECT_EQ(alba.texto("ambiente"), "#c08a70");
    EXPECT_EQ(alba.texto("pasto_a"), "#8fa86a");
    EXPECT_EQ(alba.texto("pasto_b"), "#b3c486");
    for (const char* k : {"seco", "camino", "piso", "roca", "agua"}) EXPECT_EQ(alba.texto(k), pradera.texto(k)) << k;
    EXPECT_EQ(alba.claves(), pradera.claves());  // keys keep the row's order
    // Astral leaves the grass of the theme.
    const Valor astral = Temas::tema("snow", "astral");
    EXPECT_EQ(astral.texto("cielo_alto"), "#1a1040");
    EXPECT_EQ(astral.texto("pasto_a"), "#dfe9f2");
    EXPECT_EQ(Temas::tema("desert", "eternal").texto("sol"), "#ffe6a8");
    // The look keeps the underwater flag of the sea.
    EXPECT_TRUE(Temas::tema("sea", "dawn").logico("bajo_agua"));
    // An unknown or empty look is the plain theme.
    EXPECT_EQ(Temas::tema("meadow", "noche"), pradera);
    EXPECT_EQ(Temas::tema("meadow", ""), pradera);
}

TEST(Temas, ARowIsACopy) {
    Valor t = Temas::tema("meadow", "dawn");
    t.poner("pasto_a", "#000000");
    t.borrar("agua");
    EXPECT_EQ(Temas::tema("meadow", "dawn").texto("pasto_a"), "#8fa86a");
    EXPECT_EQ(Temas::tema("meadow").texto("agua"), "#2c6d8f");
    EXPECT_STREQ(Temas::TEMAS[0].pasto_a, "#55763f");
}

TEST(Temas, ColoursAreLinear) {
    const ThemeColours c = Temas::colores(Temas::tema("dungeon", "astral"));
    EXPECT_EQ(c.pasto_a, lineal("#3c3a46"));
    EXPECT_EQ(c.agua, lineal("#2c4a5e"));
    EXPECT_EQ(c.cielo_alto, lineal("#1a1040"));
    EXPECT_EQ(c.niebla, lineal("#4a2f86"));
    EXPECT_FLOAT_EQ(c.sol_angulo.x, 58.0f);
    EXPECT_FLOAT_EQ(c.sol_angulo.y, -150.0f);
    EXPECT_FALSE(c.bajo_agua);
    ASSERT_NE(c.color("roca"), nullptr);
    EXPECT_EQ(*c.color("roca"), lineal("#2f2d38"));
    EXPECT_EQ(c.color("sol_angulo"), nullptr);

    // White, black and a middle grey through the transfer function.
    Valor fila = Valor::de({{"pasto_a", "#ffffff"}, {"pasto_b", "#000000"}, {"seco", "#808080"}, {"borde", "#102030"},
                            {"nivel", 3}, {"camino", "rojo"}, {"piso", "#12"}});
    const ThemeColours d = Temas::colores(fila);
    EXPECT_EQ(d.pasto_a, Color(1, 1, 1, 1));
    EXPECT_EQ(d.pasto_b, Color(0, 0, 0, 1));
    EXPECT_NEAR(d.seco.r, 0.2158605f, 1e-6);
    EXPECT_NEAR(d.seco.g, 0.2158605f, 1e-6);
    EXPECT_NEAR(d.seco.b, 0.2158605f, 1e-6);
    EXPECT_FLOAT_EQ(d.seco.a, 1.0f);
    // A key beyond the known ones: colour texts become colours, the rest is copied.
    ASSERT_NE(d.color("borde"), nullptr);
    EXPECT_EQ(*d.color("borde"), lineal("#102030"));
    EXPECT_EQ(d.otros.entero("nivel"), 3);
    // A known key whose value is no "#" text is copied unchanged; a colour
    // text that does not parse keeps the default colour.
    EXPECT_EQ(d.otros.texto("camino"), "rojo");
    EXPECT_EQ(d.piso, lineal("#aaa496"));
    // Keys a row lacks keep the meadow colours.
    EXPECT_EQ(d.agua, lineal("#2c6d8f"));
    EXPECT_EQ(Temas::colores(Valor()).agua, lineal("#2c6d8f"));
}
