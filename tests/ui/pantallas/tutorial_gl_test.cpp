// The guided tour and a tip drawn on the GPU offscreen with the game's
// script, fonts and Elara's portrait, and read back (written to
// $VELMORA_FOTOS for a look): the walking step, whose hole around the
// joystick stays lit while the rest of the screen is dimmed, with Elara's
// balloon and her portrait filling its medallion; and a tip's balloon at
// the top with its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/marco/panel_gl.h"
#include "ui/pantallas/tutorial.h"

namespace {

constexpr motor::Rect JOYSTICK{60, 480, 180, 180};

class TutorialGL : public prueba::PanelGL {
protected:
    void SetUp() override {
        prueba::PanelGL::SetUp();
        if (IsSkipped()) return;
        t = std::make_unique<velmora::Tutorial>();
        t->voz = {};
        t->sonar = [](const std::string&, double) {};
        t->musica = [](bool) {};
        t->rect_de = [](std::string_view k) { return k == "joystick" ? JOYSTICK : motor::Rect{}; };
        t->caminado = [] { return 0.0; };
        t->_dibujar_ahora({ANCHO, ALTO});
    }
    void correr(double s) {
        for (double x = 0; x < s; x += 1.0 / 30) {
            t->paso(1.0 / 30);
            t->_dibujar_ahora({ANCHO, ALTO});
        }
    }
    // The share of a square around a balloon's medallion unlike the medallion's fill.
    double retrato(const motor::Imagen& im, glm::vec2 c, float r) {
        const std::uint8_t fondo[3] = {20, 15, 26};
        return parte_distinta(im, {c.x - 0.5f * r, c.y - 0.5f * r, r, r}, fondo, 60);
    }
    std::unique_ptr<velmora::Tutorial> t;
};

TEST_F(TutorialGL, ElPasoDeCaminarIluminaElJoystick) {
    t->empezar(1);
    correr(1.0);
    ASSERT_EQ(t->paso_actual(), 1) << "the walking step waits for a walk";
    const motor::Imagen im = pintar(*t, "tutorial_paso_mover");
    const motor::Rect h = t->hueco();
    ASSERT_GT(h.ancho, 0);
    // Inside the hole (away from its outline) the backdrop as it is; above it, dimmed.
    const motor::Rect dentro{h.x + 20, h.y + 20, h.ancho - 40, h.alto - 40};
    const motor::Rect fuera{h.x, h.y - 140, h.ancho, 100};
    EXPECT_GT(brillo(im, dentro), 2.0 * brillo(im, fuera)) << brillo(im, dentro) << " / " << brillo(im, fuera);

    // Elara's balloon: at the top (the hole is low on the screen), its next button and her portrait.
    const motor::Rect s = t->rect_siguiente();
    ASSERT_GT(s.ancho, 0);
    EXPECT_LT(s.y, 0.5f * ALTO);
    const float e = s.ancho / 150;
    const float gw = std::min(620 * e, 0.9f * ANCHO), gh = 150 * e;
    const motor::Rect g{s.derecha() + 14 * e - gw, s.abajo() + 10 * e - gh, gw, gh};
    const float r = std::min(0.36f * gh, 52 * e);
    const glm::vec2 c{g.x + 16 * e + r, g.y + gh / 2};
    EXPECT_GT(retrato(im, c, r), 0.3) << "Elara's face in the medallion";
    const std::uint8_t fondo[3] = {20, 15, 26};
    EXPECT_GT(parte_distinta(im, {c.x - 0.3f * r, c.y + 0.5f * r, 0.6f * r, 0.3f * r}, fondo, 40), 0.3)
        << "her picture goes on down to the rim";
    EXPECT_GT(diferencia(im, static_cast<int>(g.centro().x), static_cast<int>(g.centro().y), static_cast<int>(fuera.x),
                         static_cast<int>(fuera.y)),
              12);
}

TEST_F(TutorialGL, UnConsejoArribaConSuTexto) {
    t->consejo("c_nivel");
    correr(1.0);
    ASSERT_TRUE(t->consejo_visible().has_value());
    const motor::Imagen im = pintar(*t, "tutorial_consejo");
    const motor::Rect g = t->rect_globo();
    ASSERT_GT(g.ancho, 0);
    EXPECT_LT(g.abajo(), 0.5f * ALTO);
    // The text, light on the dark balloon, right of the medallion.
    const std::uint8_t oscuro[3] = {20, 16, 28};
    const motor::Rect texto{g.x + 0.35f * g.ancho, g.y + 40, 0.6f * g.ancho, g.alto - 50};
    EXPECT_GT(parte_distinta(im, texto, oscuro, 240), 0.02) << "lettering in the balloon";
    const float e = g.ancho / 560, r = std::min(0.36f * g.alto, 52 * e);
    EXPECT_GT(retrato(im, {g.x + 16 * e + r, g.y + g.alto / 2}, r), 0.3);
    // Nothing dims the world under a tip.
    const std::uint8_t verde[3] = {77, 128, 77};
    EXPECT_LT(parte_distinta(im, {0, 0.6f * ALTO, ANCHO, 0.4f * ALTO}, verde, 20), 0.02);
}

}  // namespace
