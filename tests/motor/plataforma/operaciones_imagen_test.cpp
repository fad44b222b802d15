// The portrait and icon renderers' picture operations, on synthetic pictures.
#include "motor/plataforma/operaciones_imagen.h"

#include <gtest/gtest.h>

using motor::Imagen;
using motor::OperacionesImagen;
using motor::RectPixeles;

namespace {
// A transparent picture with an opaque rectangle of one colour.
Imagen con_rect(int w, int h, RectPixeles r, std::uint8_t rojo = 200) {
    Imagen img = Imagen::llena(w, h, 0, 0, 0, 0);
    for (int y = r.y; y < r.y + r.alto; ++y)
        for (int x = r.x; x < r.x + r.ancho; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            p[0] = rojo, p[1] = 40, p[2] = 10, p[3] = 255;
        }
    return img;
}
}  // namespace

TEST(OperacionesImagen, UsedRectangleOfTheVisiblePixels) {
    EXPECT_FALSE(OperacionesImagen::rect_usado(Imagen::llena(8, 8, 9, 9, 9, 0)));
    const Imagen img = con_rect(40, 30, {5, 7, 10, 3});
    EXPECT_EQ(OperacionesImagen::rect_usado(img), (RectPixeles{5, 7, 10, 3}));
}

TEST(OperacionesImagen, OpaqueShareLooksAtEveryFourthPixel) {
    EXPECT_DOUBLE_EQ(OperacionesImagen::parte_opaca(Imagen::llena(16, 16, 0, 0, 0, 255)), 1.0);
    EXPECT_DOUBLE_EQ(OperacionesImagen::parte_opaca(Imagen::llena(16, 16, 0, 0, 0, 200)), 0.0);  // 200 is under 0.8
    // The left half opaque: half of the sampled columns.
    EXPECT_DOUBLE_EQ(OperacionesImagen::parte_opaca(con_rect(16, 16, {0, 0, 8, 16})), 0.5);
}

TEST(OperacionesImagen, CopyCutsWhatFallsOutside) {
    const Imagen img = con_rect(10, 10, {2, 2, 4, 4});
    const Imagen c = OperacionesImagen::copiar(img, {2, 2, 4, 4}, 6, 6, 3, 3);
    EXPECT_EQ(c.ancho, 6);
    EXPECT_EQ(c.pixel(3, 3)[3], 255);
    EXPECT_EQ(c.pixel(5, 5)[3], 255);
    EXPECT_EQ(c.pixel(2, 2)[3], 0);
}

TEST(OperacionesImagen, LanczosKeepsFlatColourAndTransparentEdgesClean) {
    const Imagen llano = Imagen::llena(50, 30, 120, 60, 30, 255);
    const Imagen a = OperacionesImagen::lanczos(llano, 256, 256);
    ASSERT_EQ(a.ancho, 256);
    for (int y = 0; y < 256; y += 37)
        for (int x = 0; x < 256; x += 41) {
            EXPECT_NEAR(a.pixel(x, y)[0], 120, 1);
            EXPECT_EQ(a.pixel(x, y)[3], 255);
        }
    // A red square on transparency: its resampled edge pixels stay red (no dark fringe).
    const Imagen b = OperacionesImagen::lanczos(con_rect(64, 64, {16, 16, 32, 32}, 250), 20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            if (b.pixel(x, y)[3] > 40) {
                EXPECT_GT(b.pixel(x, y)[0], 200) << x << "," << y;
            }
        }
    EXPECT_EQ(b.pixel(0, 0)[3], 0);
    EXPECT_GT(b.pixel(10, 10)[3], 250);
}
