// The gestures wheel and the world boss's board drawn on the GPU offscreen
// with the generated art and read back (written to $VELMORA_FOTOS for a
// look): the open wheel over the button, and the board with twelve rows,
// the own place beyond the fifth and the bar at 42 %.
#include <gtest/gtest.h>

#include "tests/ui/marco/panel_gl.h"
#include "ui/hud/gestos.h"
#include "ui/hud/ranking_dragon.h"
#include "ui/marco/estilo.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class GestosGL : public prueba::PanelGL {
protected:
    static constexpr glm::vec2 TAM{ANCHO, ALTO};
};

TEST_F(GestosGL, LaRuedaAbiertaYElTableroDelDragon) {
    velmora::Gestos g;
    g.tam_pantalla = [] { return TAM; };
    g.sonar = [](const std::string&, double) {};
    g.poner_abierto(true);
    g.paso(0.4);
    velmora::RankingDragon d;
    Valor top = Valor::nueva_lista();
    const char* nombres[] = {"Ilsa", "Brom", "Yara", "Teo", "Nima", "Odo", "Pía", "Rul", "Sela", "Tum", "Uma", "Vero"};
    for (int i = 0; i < 12; ++i) top.agregar(Valor::de({{"n", nombres[i]}, {"d", 1'200'000 - 90'000 * i}}));
    d.foto(Valor::de({{"jm", Valor::de({{"hp", 4200}, {"max", 10000}, {"cuantos", 23}, {"top", top},
                                        {"yo", 12}, {"mio", 210'000}, {"x", 40}, {"y", 22}})}}));
    const motor::Imagen im = pintar({&d, &g}, "gestos_y_dragon");

    // The bar's filled part is violet, its empty part dark.
    const float e = Estilo::escala_ui(TAM.y, 0.6f, 1.4f);
    const motor::Rect b = d.rect_boton();
    ASSERT_GT(b.ancho, 0);
    const float alto = (92 + 17 * 12 + 34) * e, arriba = (TAM.y - alto) / 2;
    const int y_barra = static_cast<int>(arriba + 36 * e);
    const std::uint8_t* lleno = im.pixel(static_cast<int>(b.x + 0.15f * b.ancho), y_barra);
    const std::uint8_t* vacio = im.pixel(static_cast<int>(b.x + 0.85f * b.ancho), y_barra);
    EXPECT_GT(lleno[2], 180) << "violet fill";
    EXPECT_GT(lleno[0], lleno[1] + 40);
    EXPECT_LT(vacio[0] + vacio[1] + vacio[2], 200) << "dark ground past 42 %";
    // Each entry of the wheel is a dark disc over the green ground with a gold ring.
    for (const motor::Rect& en : g.rects_entradas()) {
        const std::uint8_t* borde = im.pixel(static_cast<int>(en.x - 1), static_cast<int>(en.centro().y));
        EXPECT_GT(borde[0], 120) << "gold ring";
        EXPECT_GT(borde[0], borde[2] + 40);
    }
}

}  // namespace
