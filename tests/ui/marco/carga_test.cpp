// The loading screen's shared drawing services: glow picture, animated logo.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"
#include "ui/marco/carga.h"

using velmora::Carga;

TEST(CargaHalo, RadialStopsAndOneSharedPicture) {
    const motor::Imagen& im = Carga::imagen_halo();
    ASSERT_EQ(im.ancho, 128);
    ASSERT_EQ(im.alto, 128);
    auto alfa = [&](int x, int y) { return static_cast<int>(im.pixel(x, y)[3]); };
    EXPECT_GE(alfa(64, 64), 250);                 // centre: opaque
    EXPECT_NEAR(alfa(64 + 26, 64), 89, 6);        // 0.4 of the radius: 0.35
    EXPECT_EQ(alfa(0, 0), 0);                     // corner: beyond the radius
    EXPECT_LE(alfa(127, 64), 3);                  // edge middle: transparent
    EXPECT_EQ(im.pixel(64, 64)[0], 255);          // white
    EXPECT_EQ(&Carga::imagen_halo(), &im);
    EXPECT_EQ(Carga::ruta_fondo(Carga::FONDOS[1]), "ui_iconos/fondos/volcan.jpg");
}

TEST(CargaLogo, TitleRisesIntoPlaceAndShineSweeps) {
    auto& gl = prueba::ContextoGL::uno();
    ASSERT_TRUE(gl.ok());
    gl.hacer_actual();
    auto titulo = motor::Textura::desde_imagen(motor::Imagen::llena(200, 50, 255, 255, 255));
    auto llama = motor::Textura::desde_imagen(motor::Imagen::llena(40, 60, 255, 128, 0));
    ASSERT_TRUE(titulo && llama);

    motor::LienzoGrabador l({800, 600});
    EXPECT_EQ(Carga::dibujar_logo(l, llama, nullptr, Carga::halo(), 2.0, {400, 300}, 400), 0.0f);
    EXPECT_TRUE(l.llamadas().empty());

    // k = 2: the title is 400 × 100; at t = 0 it stands 42 k = 84 lower, fully faded.
    EXPECT_FLOAT_EQ(Carga::dibujar_logo(l, llama, titulo, Carga::halo(), 0.0, {400, 300}, 400), 300 + 50 + 84);
    l.limpiar();
    EXPECT_FLOAT_EQ(Carga::dibujar_logo(l, llama, titulo, Carga::halo(), 2.0, {400, 300}, 400), 350);
    // t = 2.0 is within the sweep that starts at 1.4 s: glow, flame, title, three bands.
    EXPECT_EQ(l.de_tipo(motor::TipoLlamada::TEXTURA).size(), 6u);
    l.limpiar();
    Carga::dibujar_logo(l, nullptr, titulo, nullptr, 3.0, {400, 300}, 400);  // past the sweep, no flame
    EXPECT_EQ(l.de_tipo(motor::TipoLlamada::TEXTURA).size(), 1u);
}
