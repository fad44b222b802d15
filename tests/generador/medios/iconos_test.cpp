// The generated interface pictures: every icon, the button base, the logos
// and the loading backgrounds exist, decode with the engine's reader, have
// the size the interface draws them at, and show something.
#include "generador/medios/iconos.h"

#include <gtest/gtest.h>

#include "core/audio.h"
#include "generador/medios/fondos.h"
#include "generador/medios/formas.h"
#include "imagen_prueba.h"
#include "ui/marco/carga.h"

namespace {

TEST(IconosGenerados, CadaIconoExisteSeLeeYNoEstaEnBlanco) {
    auto rutas = gen::medios::rutas_iconos();
    EXPECT_EQ(rutas.size(), 1 + gen::medios::BOTONES.size() + velmora::Audio::POR_EFECTO.size() +
                                gen::medios::PODERES_SIN_EFECTO.size() +
                                gen::medios::TIPOS_ICONO.size() + gen::medios::POCIONES.size());
    for (const std::string& r : rutas) {
        SCOPED_TRACE(r);
        auto im = prueba::imagen_recurso(r);
        ASSERT_TRUE(im) << "falta o no se lee";
        auto c = prueba::contenido(*im);
        EXPECT_GT(c.cubierto, 0.08);
        EXPECT_GT(c.contraste, 8.0) << "un solo color";
    }
}

TEST(IconosGenerados, LosRedondosSonCuadradosConElCirculoAdentro) {
    for (std::string_view b : gen::medios::BOTONES) {
        SCOPED_TRACE(std::string(b));
        auto im = prueba::imagen_recurso("ui_iconos/boton_" + std::string(b) + ".png");
        ASSERT_TRUE(im);
        EXPECT_EQ(im->ancho, gen::medios::LADO_BOTON);
        EXPECT_EQ(im->alto, gen::medios::LADO_BOTON);
        // The circle fills 90% of the side: the corners stay clear, the centre is opaque.
        EXPECT_EQ(im->pixel(0, 0)[3], 0);
        EXPECT_EQ(im->pixel(im->ancho - 1, im->alto - 1)[3], 0);
        EXPECT_EQ(im->pixel(im->ancho / 2, im->alto / 2)[3], 255);
        EXPECT_GT(im->pixel(im->ancho / 2, im->alto * 8 / 100)[3], 200);  // the rim reaches near the top
    }
}

TEST(IconosGenerados, CadaEfectoDePoderTieneSuIconoPropio) {
    // Two powers must not share one picture: the icon tells them apart.
    std::vector<std::vector<std::uint8_t>> vistos;
    for (const std::string& fx : gen::medios::poderes_con_icono()) {
        SCOPED_TRACE(fx);
        auto im = prueba::imagen_recurso("ui_iconos/poder_" + fx + ".png");
        ASSERT_TRUE(im);
        for (const auto& v : vistos) EXPECT_NE(v, im->pixeles);
        vistos.push_back(im->pixeles);
    }
}

TEST(IconosGenerados, LaBaseDelBotonTieneTapasYMedioEstirable) {
    auto im = prueba::imagen_recurso("ui_iconos/base_boton.png");
    ASSERT_TRUE(im);
    ASSERT_GE(im->ancho, 40);
    // The middle column is the same all along the part that stretches.
    const int y = im->alto / 2;
    for (int x = 24; x < im->ancho - 24; ++x)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(im->pixel(x, y)[k], im->pixel(im->ancho / 2, y)[k], 2) << x;
    // Light enough to take a tint.
    EXPECT_GT(im->pixel(im->ancho / 2, y)[0], 180);
}

TEST(FondosGenerados, LogosYFondosDeCargaExistenConSuTamano) {
    for (const std::string& r : gen::medios::rutas_fondos()) {
        SCOPED_TRACE(r);
        auto im = prueba::imagen_recurso(r);
        ASSERT_TRUE(im);
        auto c = prueba::contenido(*im);
        EXPECT_GT(c.contraste, 10.0);
        if (r.ends_with(".jpg")) {
            EXPECT_EQ(im->ancho, gen::medios::ANCHO_FONDO);
            EXPECT_EQ(im->alto, gen::medios::ALTO_FONDO);
            EXPECT_DOUBLE_EQ(c.cubierto, 1.0);
        }
    }
    for (const char* n : velmora::Carga::FONDOS)
        EXPECT_TRUE(motor::Recursos::global().existe(velmora::Carga::ruta_fondo(n))) << n;
    EXPECT_TRUE(motor::Recursos::global().existe(velmora::Carga::FONDO_UNICO));
}

TEST(FondosGenerados, CadaFondoEsUnaEscenaDistinta) {
    std::vector<double> medias;
    for (const char* n : velmora::Carga::FONDOS) {
        auto im = prueba::imagen_recurso(velmora::Carga::ruta_fondo(n));
        ASSERT_TRUE(im);
        double s = 0;
        for (std::size_t i = 0; i < im->pixeles.size(); i += 4) s += im->pixeles[i] + 2.0 * im->pixeles[i + 2];
        for (double m : medias) EXPECT_GT(std::fabs(m - s), 1.0) << n;
        medias.push_back(s);
    }
}

}  // namespace
