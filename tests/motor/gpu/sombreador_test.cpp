// The sources a shader's variants send the driver: the engine's vertex
// variants (instances, skinning, blend shapes) change the vertex stage only,
// so that a software renderer, which compiles each distinct fragment text at
// its first draw, compiles one fragment stage for all of them.
#include <gtest/gtest.h>

#include <string>

#include "motor/gpu/sombreador.h"

using namespace motor;

namespace {

const std::uint32_t VARIANTES_DE_VERTICES[] = {VARIANTE_INSTANCIAS, VARIANTE_PIEL, VARIANTE_PIEL | VARIANTE_FORMAS,
                                               VARIANTE_INSTANCIAS | VARIANTE_PIEL};

TEST(Sombreador, LasVariantesDeVerticesDejanElFragmentoComoEsta) {
    struct Caso {
        const char* shader;
        const char* defines;
    };
    const Caso casos[] = {
        {"realista", "SUP_SIN_RELIEVE SUP_SIN_CORTE SUP_SIN_ASPECTO"},
        {"realista", "SUP_SIN_MAPAS"},
        {"anime", ""},
        {"estandar", "TEXTURA_ALBEDO SIN_SOMBREADO CORTE_ALFA CARTEL"},
        {"estandar", "COLOR_VERTICE TRANSPARENTE"},
        {"outline", ""},
    };
    // With and without the sun's shadows, in the main pass and in the shadow
    // pass that runs the fragment stage.
    const std::uint32_t bases[] = {0, VARIANTE_SIN_SOMBRAS, VARIANTE_SOMBRA | VARIANTE_SOMBRA_FRAGMENTO};
    for (const Caso& c : casos) {
        auto s = Sombreador::cargar(c.shader);
        ASSERT_TRUE(s) << c.shader;
        for (std::uint32_t base : bases) {
            const std::string fragmento = s->fuente_etapa(false, base, c.defines);
            const std::string vertices = s->fuente_etapa(true, base, c.defines);
            for (std::uint32_t v : VARIANTES_DE_VERTICES) {
                EXPECT_EQ(s->fuente_etapa(false, base | v, c.defines), fragmento)
                    << c.shader << " [" << c.defines << "] " << base << " + " << v;
                EXPECT_NE(s->fuente_etapa(true, base | v, c.defines), vertices)
                    << c.shader << " [" << c.defines << "] " << base << " + " << v << ": the variant is lost";
            }
        }
    }
}

// The fragment stage still sees what the pass and the material ask of it.
TEST(Sombreador, ElFragmentoSigueRecibiendoLaPasadaYLosDefinesDelMaterial) {
    auto s = Sombreador::cargar("realista");
    ASSERT_TRUE(s);
    const std::string f = s->fuente_etapa(false, VARIANTE_PIEL | VARIANTE_SIN_SOMBRAS, "SUP_SIN_MAPAS");
    EXPECT_NE(f.find("#define MOTOR_SIN_SOMBRAS 1\n"), std::string::npos);
    EXPECT_NE(f.find("#define SUP_SIN_MAPAS 1\n"), std::string::npos);
    EXPECT_EQ(f.find("#define PIEL 1\n"), std::string::npos);
    const std::string sombra =
        s->fuente_etapa(false, VARIANTE_INSTANCIAS | VARIANTE_SOMBRA | VARIANTE_SOMBRA_FRAGMENTO, "");
    EXPECT_NE(sombra.find("#define PASADA_SOMBRA 1\n"), std::string::npos);
    EXPECT_EQ(sombra.find("#define INSTANCIAS 1\n"), std::string::npos);
}

}  // namespace
