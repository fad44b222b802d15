// The 2D layer on a real game window (offscreen video driver) while the
// first-draw workers run: its first frame hands them the combinations of the
// interface's usual kinds of texture it has not drawn yet, once, each drawn
// by a worker into its own window's buffers, and the layer then draws on.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <chrono>
#include <thread>

#include "apoyo/ventana_prueba.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/ventana.h"

using namespace motor;

namespace {

// None, the glyph page alone and with each of four shapes of picture, each
// picture alone, and each of the five kinds with itself.
constexpr int COMBINACIONES_USUALES = 15;

std::array<int, 4> pixel_de_ventana(int x, int y, int alto) {
    std::uint8_t p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(x, alto - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(Renderizador2DConHilos, ElPrimerCuadroEncargaLoQueNoHaDibujadoYSigueDibujando) {
    Ventana v;
    if (!v.abrir(prueba::ventana_oculta())) GTEST_SKIP() << "sin ventana";
    ProgramaGL::guardar_fuentes(true);
    {
        auto r = Renderizador2D::crear();
        ASSERT_NE(r, nullptr);
        auto f = FuentesInterfaz::predeterminada();
        ASSERT_NE(f, nullptr);
        Lienzo formas;
        formas.rect({0, 0, 64, 48}, Color(0, 0, 0.5f));
        formas.texto(*f, 12, {2, 40}, "a", Color(1, 1, 1));
        // Without workers nothing is handed over.
        ASSERT_EQ(EstrenosFondo::abierto(), nullptr);
        r->comenzar(64, 48);
        r->dibujar(formas.lista());
        r->terminar();
        EXPECT_EQ(r->encargados(), 0);
        const int dibujadas = r->combinaciones();
        EXPECT_EQ(dibujadas, 1);  // shapes and glyphs in one batch: the glyph page alone

        auto fondo = EstrenosFondo::abrir(v, 2);
        ASSERT_TRUE(fondo);
        EXPECT_EQ(EstrenosFondo::abierto(), fondo.get());
        r->comenzar(64, 48);
        r->terminar();
        EXPECT_EQ(r->encargados(), COMBINACIONES_USUALES - dibujadas);
        for (int i = 0; i < 1000 && fondo->en_curso() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(fondo->en_curso(), 0);
        EXPECT_EQ(fondo->repetidos(), r->encargados());
        r->comenzar(64, 48);
        r->terminar();
        EXPECT_EQ(r->encargados(), COMBINACIONES_USUALES - dibujadas);  // once

        // The window's own context draws on, with what the hand-over bound let go.
        auto t = Textura::desde_imagen(Imagen::llena(6, 8, 200, 40, 10));
        ASSERT_NE(t, nullptr);
        Lienzo l;
        l.rect({0, 0, 64, 48}, Color(0, 0, 0.5f));
        l.textura(t, {8, 8, 20, 20});
        l.texto(*f, 12, {34, 30}, "a", Color(1, 1, 1));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        r->comenzar(64, 48);
        r->dibujar(l.lista());
        r->terminar();
        EXPECT_EQ(r->estadisticas().llamadas, 1);  // the shape, the picture and the glyph page
        EXPECT_EQ(pixel_de_ventana(18, 18, 48), (std::array<int, 4>{200, 40, 10, 255}));
        EXPECT_NEAR(pixel_de_ventana(50, 4, 48)[2], 128, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        fondo.reset();
        EXPECT_EQ(EstrenosFondo::abierto(), nullptr);
    }
    ProgramaGL::guardar_fuentes(false);
    v.cerrar();
}
