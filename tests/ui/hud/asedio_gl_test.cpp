// The siege HUD in a pause, a fight and under the wave card, and the siege
// panel's summary, drawn on the GPU offscreen with the generated art and
// read back (written to $VELMORA_FOTOS for a look): the box stands out from
// the ground at the top centre, the card in the middle, and the generated
// hero portraits are there to load at 300 × 360.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/asedio_hud.h"
#include "ui/hud/sonido_hud.h"
#include "ui/pantallas/asedio_panel.h"
#include "world/asedio/asedio.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class AsedioGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = prueba::ContextoGL::uno();
        if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
        if (!motor::Recursos::global().existe(Estilo::RUTA_BOTON)) GTEST_SKIP() << "sin recursos generados";
        gl.hacer_actual();
        prueba::CargadorFalso::olvidar_caches();
        velmora::AsedioPanel::olvidar_retratos();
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
        velmora::AsedioPanel::olvidar_retratos();
        prueba::CargadorFalso::olvidar_caches();
    }
    motor::Imagen pintar(motor::Capa& c, const std::string& nombre) {
        c._dibujar_ahora({1280, 720});
        fbo->limpiar(0.3f, 0.5f, 0.3f);
        r->comenzar(1280, 720);
        r->dibujar(c.lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = fbo->ancho();
        im.alto = fbo->alto();
        im.pixeles = fbo->todo();
        prueba::guardar_foto(im, nombre);
        return im;
    }
    // The point differs from the untouched ground in a corner.
    static bool pintado(const motor::Imagen& im, int x, int y) {
        const std::uint8_t* a = im.pixel(4, im.alto - 4);
        const std::uint8_t* b = im.pixel(x, y);
        int d = 0;
        for (int i = 0; i < 3; i++) d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return d > 12;
    }
    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

TEST_F(AsedioGL, ElHudEnPausaPeleaYCarta) {
    velmora::Asedio a;
    velmora::AsedioHud hud;
    a.s.fase = "pausa";
    a.s.pausa = 17.4;
    a.s.escudos = 245;
    a.s.record = 7;
    a.s.torre_hp = 900;
    for (std::size_t i = 0; i < 3; ++i) {
        velmora::HeroeAsedio h;
        h.k = i == 0 ? "guardian" : i == 1 ? "arquera" : "sacerdotisa";
        h.max = 100;
        h.hp = 80;
        h.caido = i == 2 ? 3.2 : 0;
        a.s.heroes[i] = h;
    }
    hud.poner(&a);
    const motor::Imagen pausa = pintar(hud, "asedio_hud_pausa");
    EXPECT_TRUE(pintado(pausa, 640, 40));
    EXPECT_FALSE(pintado(pausa, 640, 400));
    a.s.fase = "pelea";
    a.s.siguiente.vacio = false;
    a.s.siguiente.n = 3;
    a.s.cola.assign(12, 0);
    a.s.torre_hp = 250;
    EXPECT_TRUE(pintado(pintar(hud, "asedio_hud_pelea"), 640, 40));
    a.s.fase = "pausa";
    a.s.ola = 3;
    a.premio_ola.emitir(Valor::de({{"exp", 182000}, {"zen", 21000}, {"escudos", 26}, {"gemas", 1},
                                   {"botin", Valor::lista_de({Valor::de({{"code", "potion_big"}, {"n", "Poción"}, {"q", 3}})})}}));
    hud.paso(1.0);
    EXPECT_TRUE(pintado(pintar(hud, "asedio_hud_carta"), 640, 300));
}

TEST_F(AsedioGL, ElResumenYLosRetratos) {
    velmora::AsedioPanel p;
    p.mostrar_resumen(Valor::de({{"olas", 7}, {"record", 7}, {"motivo", "cayo"}, {"escudos", 96}, {"exp", 1240000},
                                 {"zen", 88000}, {"escudos_total", 341}, {"corridas", Valor::de({{"quedan", 1}})}}));
    EXPECT_TRUE(pintado(pintar(p, "asedio_resumen"), 640, 360));
    for (const char* k : {"guardian", "arquera", "hechicera", "sacerdotisa"})
        for (int e = 0; e < 4; ++e) {
            auto t = velmora::AsedioPanel::retrato(k, e);
            ASSERT_NE(t, nullptr) << k << e;
            EXPECT_EQ(t->ancho(), 300);
            EXPECT_EQ(t->alto(), 360);
        }
}

}  // namespace
