// The generated item pictures: every code the client names has its picture,
// square at the size the cells draw, not blank, each its own.
#include "generador/medios/objetos.h"

#include <gtest/gtest.h>

#include <set>

#include "imagen_prueba.h"

namespace {

TEST(ObjetosGenerados, CadaCodigoTieneSuDibujoPropio) {
    std::set<std::vector<std::uint8_t>> vistos;
    for (const std::string& r : gen::medios::rutas_objetos()) {
        SCOPED_TRACE(r);
        auto im = prueba::imagen_recurso(r);
        ASSERT_TRUE(im) << "falta o no se lee";
        EXPECT_EQ(im->ancho, gen::medios::LADO_ITEM);
        EXPECT_EQ(im->alto, gen::medios::LADO_ITEM);
        auto c = prueba::contenido(*im);
        EXPECT_GT(c.cubierto, 0.05);
        EXPECT_GT(c.contraste, 8.0);
        EXPECT_TRUE(vistos.insert(im->pixeles).second) << "igual a otro";
    }
    EXPECT_EQ(vistos.size(), gen::medios::CODIGOS_ITEM.size());
}

TEST(ObjetosGenerados, LaMonturaPorDefectoDelBotonTieneDibujo) {
    // The mount button shows the steed's picture when the hero has no mount.
    EXPECT_TRUE(motor::Recursos::global().existe("ui_objetos/mt_corcel.png"));
}

}  // namespace
