// The invitation window and the milestone banner drawn on the GPU offscreen
// with the generated art and read back (written to $VELMORA_FOTOS for a
// look): the window's box over the dimmed backdrop, and the banner where it
// rests above the bottom edge.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/festejo.h"
#include "ui/hud/sonido_hud.h"
#include "ui/pantallas/compartir.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class CompartirGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = prueba::ContextoGL::uno();
        if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
        if (!motor::Recursos::global().existe(Estilo::RUTA_BOTON)) GTEST_SKIP() << "sin recursos generados";
        gl.hacer_actual();
        prueba::CargadorFalso::olvidar_caches();
        Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        velmora::SonidoHud::poner([](const std::string&, double, double) {});
        fbo = std::make_unique<prueba::FboPrueba>(1280, 720);
        r = motor::Renderizador2D::crear();
        ASSERT_TRUE(fbo->ok() && r);
    }
    void TearDown() override {
        velmora::Pantalla::poner_sonido(nullptr);
        velmora::SonidoHud::poner(nullptr);
        prueba::CargadorFalso::olvidar_caches();
    }
    motor::Imagen pintar(std::initializer_list<motor::Capa*> capas, const std::string& nombre) {
        for (motor::Capa* c : capas) c->_dibujar_ahora({1280, 720});
        fbo->limpiar(0.3f, 0.5f, 0.3f);
        r->comenzar(1280, 720);
        for (motor::Capa* c : capas) r->dibujar(c->lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = fbo->ancho();
        im.alto = fbo->alto();
        im.pixeles = fbo->todo();
        prueba::guardar_foto(im, nombre);
        return im;
    }
    static int diferencia(const motor::Imagen& im, int x0, int y0, int x1, int y1) {
        const std::uint8_t* a = im.pixel(x0, y0);
        const std::uint8_t* b = im.pixel(x1, y1);
        int d = 0;
        for (int i = 0; i < 3; i++) d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return d;
    }

    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

TEST_F(CompartirGL, LaVentanaYElCartel) {
    velmora::Compartir c;
    c.abrir();
    c.poner(Valor::desde_json(R"({"enlace":"https://velmora.test/i.php?c=V4K7Q","codigo":"V4K7Q","total":4,
        "cobrar":2,"hoy":1,"dia":3,"zen":30000,"premio":[{"code":"jw_bless","icon":"jewel","q":1,"name":"Joya"}]})"));
    velmora::Festejo f;
    f.poner(Valor::de({{"fid", 3}, {"n", "Lyra"}, {"q", "titulo"}, {"x", "Duelista"}}));
    for (int i = 0; i < 10; i++) f.paso(0.1);
    const motor::Imagen im = pintar({&c}, "compartir");
    EXPECT_GT(diferencia(im, 4, 4, im.ancho / 2, im.alto / 2), 12) << "the box over the dimmed backdrop";
    const motor::Imagen con = pintar({&f}, "festejo");
    const motor::Rect b = f.banda({1280, 720});
    EXPECT_GT(diferencia(con, 4, 4, static_cast<int>(b.x + 30), static_cast<int>(b.centro().y)), 12)
        << "the banner over the world";
}

}  // namespace
