// The layers drawn in the main loop's frame, whether the loop existed
// before the layer or came after it, each order in its own place among the
// loop's draw callbacks.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <fstream>
#include <iterator>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/ventana_prueba.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/dibujo2d/capa.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/imagen.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/plataforma/ventana.h"

using namespace motor;

TEST(CapaEnBucle, SeDibujaSobreElFondoConElBucleAntesODespues) {
    CarpetaTemporal tmp;
    Ventana v;
    ASSERT_TRUE(v.abrir(prueba::ventana_oculta()));
    Arbol a;
    // A layer made before the loop: it finds the loop at the next frame.
    auto* antes = a.raiz()->crear<Capa>(10);
    antes->dibujo.conectar([](Lienzo& l) { l.rect({0, 0, 32, 48}, Color(1, 0, 0)); });
    Entrada en;
    Bucle b(a, &v, &en);
    b.poner_color_fondo(0, 0, 1);
    ASSERT_TRUE(b.cuadro());  // the tree's step finds the loop
    auto* despues = a.raiz()->crear<Capa>(11);
    despues->dibujo.conectar([](Lienzo& l) { l.rect({0, 0, 64, 10}, Color(0, 1, 0)); });
    // Another 2D callback between layers 10 and 11: over the first, under the second.
    b.agregar_dibujo(ORDEN_2D + 10.5, [](const InfoDibujo&) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 16, 48);
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const std::string ruta = tmp / "capas.png";
    b.pedir_captura(ruta);
    ASSERT_TRUE(b.cuadro());
    std::ifstream f(ruta, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    auto png = decodificar_imagen(bytes, "capas.png");
    ASSERT_TRUE(png);
    auto color = [&](int x, int y) {
        const std::uint8_t* p = png->pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(color(24, 30), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(color(50, 30), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(color(50, 5), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(color(8, 30), (std::array<int, 3>{255, 255, 0}));
    // Two orders, one batch each; the figures add up over the frame.
    EXPECT_EQ(SistemaCapas::global().estadisticas().llamadas, 2);
    EXPECT_EQ(SistemaCapas::global().estadisticas().listas, 2);
    EXPECT_EQ(color(8, 5), (std::array<int, 3>{0, 255, 0}));
}
