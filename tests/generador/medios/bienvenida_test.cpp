// The welcome story's pictures: the crown, the guide, the quest giver, a
// portrait for every class key, a picture for every boss of the rift, and the
// dragon's strip of equal frames that differ from each other.
#include "generador/medios/bienvenida.h"

#include <gtest/gtest.h>

#include "core/catalogo/elenco.h"
#include "imagen_prueba.h"

namespace {

TEST(BienvenidaGenerada, CadaImagenDeLaHistoriaExisteYNoEstaEnBlanco) {
    auto rutas = gen::medios::rutas_bienvenida();
    EXPECT_EQ(rutas.size(), 4 + velmora::Elenco::CLAVE_CLASE.size() + gen::medios::JEFES_HISTORIA.size());
    for (const std::string& r : rutas) {
        SCOPED_TRACE(r);
        auto im = prueba::imagen_recurso(r);
        ASSERT_TRUE(im) << "falta o no se lee";
        auto c = prueba::contenido(*im);
        EXPECT_GT(c.cubierto, 0.1);
        EXPECT_GT(c.contraste, 8.0);
    }
}

TEST(BienvenidaGenerada, ElRetratoTieneCaraDondeLaTarjetaLoRecorta) {
    // The card shows the region from 0.22 to 0.78 of the width and 0.02 to 0.52 of the height.
    for (std::string_view k : velmora::Elenco::CLAVE_CLASE) {
        SCOPED_TRACE(std::string(k));
        auto im = prueba::imagen_recurso("ui_bienvenida/clase_" + std::string(k) + ".webp");
        ASSERT_TRUE(im);
        EXPECT_EQ(im->ancho, im->alto);
        const std::uint8_t* cara = im->pixel(im->ancho / 2, im->alto * 32 / 100);
        EXPECT_EQ(cara[3], 255);
        EXPECT_GT(cara[0], cara[2]) << "piel";
    }
}

TEST(BienvenidaGenerada, ElDragonTieneOchoCuadrosIgualesDeAnchoYDistintos) {
    auto im = prueba::imagen_recurso("ui_bienvenida/dragon_vuelo.png");
    ASSERT_TRUE(im);
    ASSERT_EQ(im->ancho % gen::medios::DRAGON_CUADROS, 0);
    const int w = im->ancho / gen::medios::DRAGON_CUADROS;
    std::vector<std::vector<std::uint8_t>> cuadros;
    for (int i = 0; i < gen::medios::DRAGON_CUADROS; ++i) {
        std::vector<std::uint8_t> alfa;
        int opacos = 0;
        for (int y = 0; y < im->alto; ++y)
            for (int x = 0; x < w; ++x) {
                alfa.push_back(im->pixel(i * w + x, y)[3]);
                opacos += alfa.back() > 128;
            }
        EXPECT_GT(opacos, w * im->alto / 40) << "cuadro " << i;
        cuadros.push_back(std::move(alfa));
    }
    EXPECT_NE(cuadros[0], cuadros[2]);  // the wings move
    EXPECT_NE(cuadros[2], cuadros[6]);
}

}  // namespace
