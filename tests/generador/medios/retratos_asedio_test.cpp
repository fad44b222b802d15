// The siege heroes' generated portraits: one per kind and stage, at the size
// the siege panel draws them, on a transparent background with the figure
// standing in its middle, and the stages of a kind told apart by their looks.
#include "generador/medios/retratos_asedio.h"

#include <gtest/gtest.h>

#include "apoyo/guardar_foto.h"
#include "imagen_prueba.h"

namespace {

TEST(RetratosAsedioGenerados, CadaHeroeYEtapaTieneSuRetratoTransparente) {
    const auto rutas = gen::medios::rutas_retratos_asedio();
    ASSERT_EQ(rutas.size(), 16u);
    EXPECT_EQ(rutas.front(), "ui_asedio/guardian_0.webp");
    EXPECT_EQ(rutas.back(), "ui_asedio/sacerdotisa_3.webp");
    std::vector<std::vector<std::uint8_t>> vistos;
    for (const std::string& r : rutas) {
        SCOPED_TRACE(r);
        auto im = prueba::imagen_recurso(r);
        ASSERT_TRUE(im) << "falta o no se lee";
        EXPECT_EQ(im->ancho, gen::medios::ANCHO_RETRATO);
        EXPECT_EQ(im->alto, gen::medios::ALTO_RETRATO);
        const int w = im->ancho - 1, h = im->alto - 1;
        for (const std::pair<int, int>& p : std::vector<std::pair<int, int>>{{0, 0}, {w, 0}, {0, h}, {w, h}})
            EXPECT_LT(im->pixel(p.first, p.second)[3], 8) << "corner " << p.first << "," << p.second;
        // The figure fills the middle: a column of solid pixels from the head down.
        int solidos = 0;
        for (int y = 0; y < im->alto; ++y) solidos += im->pixel(im->ancho / 2, y)[3] > 200;
        EXPECT_GT(solidos, im->alto / 2) << "no figure down the middle";
        auto c = prueba::contenido(*im);
        EXPECT_GT(c.contraste, 8.0) << "un solo color";
        for (const auto& v : vistos) EXPECT_NE(v, im->pixeles) << "the same picture as another stage or kind";
        vistos.push_back(im->pixeles);
        prueba::guardar_foto(*im, "retrato_" + r.substr(r.find('/') + 1, r.size() - r.find('/') - 6));
    }
}

}  // namespace
