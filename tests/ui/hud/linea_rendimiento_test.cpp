// The developer's performance text: its rows fit the column and the block
// stands above every control of the bottom of the screen.
#include "ui/hud/linea_rendimiento.h"

#include <gtest/gtest.h>

using velmora::LineaRendimiento;

namespace {

// 7 px a character, as a stand-in font.
float medir(std::string_view t) { return 7.0f * static_cast<float>(t.size()); }

bool se_tocan(const motor::Rect& a, const motor::Rect& b) {
    return a.x < b.derecha() && b.x < a.derecha() && a.y < b.abajo() && b.y < a.abajo();
}

const std::string TEXTO =
    "proc=1.3ms fis=0.0ms dib=2 tri=115k obj=252 | n=0 esc=0.55 med=59.9ms peor=74.7ms fps=17 | guion 1.3ms "
    "dibujo 59.7ms | trozos 0 | adornos 169 | dibujos 252\nmodo prueba — WASD o clic para mover";

}  // namespace

TEST(LineaRendimiento, LasFilasCortanEnLosSeparadores) {
    const auto filas = LineaRendimiento::filas(TEXTO, 420, medir);
    ASSERT_GE(filas.size(), 4u);
    std::string junto;
    for (const std::string& f : filas) {
        EXPECT_LE(medir(f), 420) << f;
        EXPECT_NE(f.substr(0, 3), " | ") << "a row does not start with the separator";
        junto += f;
    }
    EXPECT_NE(junto.find("fps=17"), std::string::npos);
    EXPECT_EQ(filas.back(), "modo prueba — WASD o clic para mover");
    // A piece wider than the column keeps a row of its own; an empty text plans no row.
    EXPECT_EQ(LineaRendimiento::filas("aaaaaaaaaa | b", 35, medir), (std::vector<std::string>{"aaaaaaaaaa", "b"}));
    EXPECT_TRUE(LineaRendimiento::planear("", {1280, 720}, {}, medir).filas.empty());
}

TEST(LineaRendimiento, ElBloqueQuedaSobreLosControles) {
    // At 1280x720: the stick, the chat bar, the star button and the power buttons.
    const std::vector<motor::Rect> controles = {
        {0, 590, 130, 130}, {10, 585, 375, 14}, {910, 640, 45, 50}, {965, 630, 220, 80}};
    const auto plan = LineaRendimiento::planear(TEXTO, {1280, 720}, controles, medir);
    ASSERT_FALSE(plan.filas.empty());
    for (const motor::Rect& c : controles) EXPECT_FALSE(se_tocan(plan.caja, c));
    EXPECT_LE(plan.caja.derecha(), 0.46f * 1280 + 6);
    EXPECT_LE(plan.caja.abajo(), 585) << "just above the chat bar";
    EXPECT_GT(plan.caja.abajo(), 570);
    const float ultima = plan.primera + LineaRendimiento::FILA * static_cast<float>(plan.filas.size() - 1);
    EXPECT_LT(ultima, 585);
    EXPECT_GT(plan.primera - LineaRendimiento::LETRA, plan.caja.y);
    // Nothing under it: at the bottom of the screen.
    const auto libre = LineaRendimiento::planear(TEXTO, {1280, 720}, {{1100, 0, 100, 100}}, medir);
    EXPECT_GT(libre.caja.abajo(), 700);
}
