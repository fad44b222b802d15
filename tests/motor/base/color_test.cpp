/*
 * Checks hex parsing and printing, the sRGB curve in both directions, and the shading helpers.
 * Parsing returns an optional, so malformed text gives an empty result instead of a fallback
 * colour.
 */
#include <gtest/gtest.h>

#include "motor/base/color.h"

using motor::Color;

TEST(Color, ParsesHexWithAndWithoutHashAndAlpha) {
    EXPECT_EQ(Color::desde_hex("#ffffff"), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::desde_hex("000000"), Color(0, 0, 0, 1));
    const auto c = Color::desde_hex("#FF800040");
    // A fatal check, because the lines below dereference the result.
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_FLOAT_EQ(c->g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c->b, 0.0f);
    EXPECT_FLOAT_EQ(c->a, 64.0f / 255.0f);
    // Only six or eight hex digits after at most one # are accepted. "-12345" has the right
    // length, so a length check followed by a sign-accepting number parser would let it through.
    for (const char* malo : {"", "#", "#fff", "#12345", "#1234567", "#gg0000", "##ffffff", "#ffffff ", "-12345"}) {
        EXPECT_FALSE(Color::desde_hex(malo)) << malo;
    }
}

TEST(Color, SrgbToLinearAndBack) {
    const Color gris = Color::desde_hex("#808080")->a_lineal();
    EXPECT_NEAR(gris.r, 0.2158605f, 1e-6);
    EXPECT_FLOAT_EQ(gris.a, 1.0f);
    EXPECT_FLOAT_EQ(Color::srgb_a_lineal(0.02f), 0.02f / 12.92f);  // the linear toe
    for (int b = 0; b <= 255; b += 15) {
        const float c = b / 255.0f;
        EXPECT_NEAR(Color::lineal_a_srgb(Color::srgb_a_lineal(c)), c, 1e-5) << b;
    }
    EXPECT_EQ(Color::desde_hex("#4a7cae")->a_hex(), "#4a7cae");
    // Alpha is written only when the colour is not opaque: 0.5 * 255 = 127.5 rounds to 128, hex
    // 80.
    EXPECT_EQ(Color(1, 0, 0, 0.5f).a_hex(), "#ff000080");
}

TEST(Color, DarkenLightenAndBlend) {
    const Color c(0.5f, 0.2f, 1.0f, 0.7f);
    // Darkening scales the channels by 1 - 0.25, so 0.5 becomes 0.375, and leaves alpha alone;
    // mezcla below interpolates alpha too.
    EXPECT_EQ(c.oscurecido(0.25f), Color(0.375f, 0.15f, 0.75f, 0.7f));
    EXPECT_EQ(Color(0, 0.5f, 1).aclarado(0.5f), Color(0.5f, 0.75f, 1.0f));
    EXPECT_EQ(Color(0, 0, 0, 0).mezcla(Color(1, 1, 1, 1), 0.25f), Color(0.25f, 0.25f, 0.25f, 0.25f));
}
