// The generated modular body persona_h, dressed by a look record as the game
// dresses a player, drawn offscreen and read back: a whole figure stands in
// the middle of the picture, lit and shaded, with the chosen hair colour on
// its head, skin on its face and the class clothes on its body.
// Seen close, the cloth of the knight's suit and the mage's robe carries its
// weave, not streaks. VELMORA_FOTOS=<folder> also saves the pictures there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "apoyo/guardar_foto.h"
#include "apoyo/escena_figura.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"

using namespace velmora;

namespace {

constexpr int W = 200, H = 320;

class FiguraGenerada : public prueba::EscenaFigura {
protected:
    FiguraGenerada() : prueba::EscenaFigura(W, H) {}
    void SetUp() override {
        prueba::EscenaFigura::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        usar_recursos("", "models/persona_h.glb");
        if (IsSkipped() || HasFatalFailure()) return;
        cam->mirar_desde({0, 1.0f, 2.3f}, {0, 0.9f, 0});
    }
};

TEST_F(FiguraGenerada, PersonaVestidaConSuPelo) {
    auto* f = raiz->crear<Figura>("figura");
    ASSERT_TRUE(f->montar_nombre("persona_h"));
    ASSERT_TRUE(f->es_modular());
    f->plantar_giro(3.14159265);  // facing the camera (+z)
    // Class 1 clothes, light skin, a hairstyle in red, a beard.
    f->vestir(motor::Valor::de({{"cl", 1}, {"ax", "49.1.0.0.0.2.4.2.0.0.0.0.0"}}));
    f->animar("reposo");
    for (int i = 0; i < 3; ++i) f->procesar(1.0 / 30.0);
    EXPECT_FALSE(f->pieza("pelo").empty());
    EXPECT_FALSE(f->pieza("ropa_tunica").empty());
    const motor::Imagen im = dibujar();
    prueba::guardar_foto(im, "persona_h_vestida");

    const std::uint8_t* esquina = im.pixel(2, 2);
    auto fondo = [&](int x, int y) {
        const std::uint8_t* p = im.pixel(x, y);
        return std::abs(p[0] - esquina[0]) + std::abs(p[1] - esquina[1]) + std::abs(p[2] - esquina[2]) < 12;
    };
    // The figure: rows it covers, from the crown to the feet, and its tones.
    int arriba = H, abajo = -1, cuerpo = 0;
    std::set<int> tonos;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!fondo(x, y)) {
                arriba = std::min(arriba, y);
                abajo = std::max(abajo, y);
                ++cuerpo;
                const std::uint8_t* p = im.pixel(x, y);
                tonos.insert((p[0] / 16) * 256 + (p[1] / 16) * 16 + p[2] / 16);
            }
    ASSERT_GT(cuerpo, 3000) << "no figure in the picture";
    EXPECT_GT(abajo - arriba, H / 2) << "the figure stands upright, head to feet";
    EXPECT_GT(tonos.size(), 40u) << "a flat colour: the figure is not lit and dressed";
    // Red hair at the top of the head, skin a little lower (the face).
    const int alto = abajo - arriba;
    int rojo = 0, piel = 0;
    for (int y = arriba; y < arriba + alto / 16; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint8_t* p = im.pixel(x, y);
            if (!fondo(x, y) && p[0] > p[1] * 3 / 2 && p[0] > p[2] * 2) ++rojo;
        }
    for (int y = arriba + alto / 14; y < arriba + alto / 9; ++y)
        for (int x = W / 2 - 10; x <= W / 2 + 10; ++x) {
            const std::uint8_t* p = im.pixel(x, y);
            if (p[0] > 90 && p[0] > p[1] && p[1] > p[2]) ++piel;
        }
    EXPECT_GT(rojo, 20) << "the hair is not in its colour";
    EXPECT_GT(piel, 20) << "no skin on the face";
}

// A little nearer and from the right, so the sides of the sleeves and thighs show.
class TelaDeCerca : public FiguraGenerada {
protected:
    void SetUp() override {
        FiguraGenerada::SetUp();
        if (IsSkipped()) return;
        cam->mirar_desde({0.35f, 1.05f, 1.25f}, {0, 0.95f, 0});
    }
};

// How much of the cloth is vertical streaks: inside the figure (every pixel
// within two of the point is figure), the summed brightness change across
// the columns over the summed change down the rows. Woven cloth changes
// alike both ways; a texture stretched down the piece changes across only.
double rayas_verticales(const motor::Imagen& im) {
    const std::uint8_t* esquina = im.pixel(2, 2);
    auto lum = [&](int x, int y) {
        const std::uint8_t* p = im.pixel(x, y);
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    };
    auto fondo = [&](int x, int y) {
        const std::uint8_t* p = im.pixel(x, y);
        return std::abs(p[0] - esquina[0]) + std::abs(p[1] - esquina[1]) + std::abs(p[2] - esquina[2]) < 24;
    };
    double dx = 0.0, dy = 0.0;
    for (int y = 3; y < im.alto - 3; ++y)
        for (int x = 3; x < im.ancho - 3; ++x) {
            bool dentro = true;
            for (int j = -2; j <= 2 && dentro; ++j)
                for (int i = -2; i <= 2 && dentro; ++i) dentro = !fondo(x + i, y + j);
            if (!dentro) continue;
            dx += std::abs(lum(x + 1, y) - lum(x, y));
            dy += std::abs(lum(x, y + 1) - lum(x, y));
        }
    return dy > 0.0 ? dx / dy : 0.0;
}

TEST_F(TelaDeCerca, LaRopaNoTieneRayasVerticales) {
    // Class 1 wears tunic and trousers, class 2 the robe.
    for (int clase : {1, 2}) {
        auto* f = raiz->crear<Figura>("figura");
        ASSERT_TRUE(f->montar_nombre("persona_h"));
        f->plantar_giro(3.14159265);
        f->vestir(motor::Valor::de({{"cl", clase}, {"ax", "49.1.0.0.0.0.0.0.0.0.0.0.0"}}));
        f->animar("reposo");
        for (int i = 0; i < 3; ++i) f->procesar(1.0 / 30.0);
        const motor::Imagen im = dibujar();
        prueba::guardar_foto(im, "tela_de_cerca_" + std::to_string(clase));
        const double r = rayas_verticales(im);
        EXPECT_LT(r, 1.3) << "class " << clase << ": the cloth changes " << r
                          << " times more across than down: streaks";
        raiz->soltar(f);
    }
}

}  // namespace
