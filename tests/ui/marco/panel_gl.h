// PanelGL: the fixture of the panels' and HUD layers' pictures: a 1280 × 720
// offscreen target on the tests' GL context with the generated art, the
// interface's sounds silenced, and pintar(), which draws layers' canvases
// over a green backdrop, reads the picture back and saves it to
// $VELMORA_FOTOS under a name. Skipped without a GL context or without the
// generated resources. A fixture that adds to SetUp calls this one first
// and returns when it skipped.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"

namespace prueba {

class PanelGL : public ::testing::Test {
protected:
    static constexpr int ANCHO = 1280, ALTO = 720;

    void SetUp() override {
        auto& gl = ContextoGL::uno();
        if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
        if (!motor::Recursos::global().existe(velmora::Estilo::RUTA_BOTON)) GTEST_SKIP() << "sin recursos generados";
        gl.hacer_actual();
        CargadorFalso::olvidar_caches();
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        velmora::SonidoHud::poner([](const std::string&, double, double) {});
        fbo = std::make_unique<FboPrueba>(ANCHO, ALTO);
        r = motor::Renderizador2D::crear();
        ASSERT_TRUE(fbo->ok() && r);
    }
    void TearDown() override {
        velmora::Pantalla::poner_sonido(nullptr);
        velmora::SonidoHud::poner(nullptr);
        CargadorFalso::olvidar_caches();
    }

    // Draws the layers' canvases in order; the picture, saved as `nombre`.
    motor::Imagen pintar(std::initializer_list<motor::Capa*> capas, const std::string& nombre) {
        for (motor::Capa* c : capas) c->_dibujar_ahora({ANCHO, ALTO});
        fbo->limpiar(0.3f, 0.5f, 0.3f);
        r->comenzar(ANCHO, ALTO);
        for (motor::Capa* c : capas) r->dibujar(c->lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = fbo->ancho();
        im.alto = fbo->alto();
        im.pixeles = fbo->todo();
        guardar_foto(im, nombre);
        return im;
    }
    motor::Imagen pintar(motor::Capa& c, const std::string& nombre) { return pintar({&c}, nombre); }

    // Sum of the RGB differences of two pixels.
    static int diferencia(const std::uint8_t* a, const std::uint8_t* b) {
        int d = 0;
        for (int i = 0; i < 3; i++) d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return d;
    }
    static int diferencia(const motor::Imagen& im, int x0, int y0, int x1, int y1) {
        return diferencia(im.pixel(x0, y0), im.pixel(x1, y1));
    }

    std::unique_ptr<FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

}  // namespace prueba
