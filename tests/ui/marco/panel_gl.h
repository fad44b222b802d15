// PanelGL: the fixture of the panels' and HUD layers' pictures: a 1280 × 720
// offscreen target on the tests' GL context with the generated art, the
// interface's sounds silenced, pintar(), which draws layers' canvases over
// a green backdrop, reads the picture back and saves it to $VELMORA_FOTOS
// under a name, and a few measures of a picture (a region's brightness, the
// share of it unlike a colour, two pictures' difference). Skipped without a
// GL context or without the generated resources. A fixture that adds to
// SetUp calls this one first and returns when it skipped.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/base/rect.h"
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
    // Mean brightness (0 ... 255, the mean of R, G and B) of a region, every
    // other pixel; the region is cut to the picture.
    static double brillo(const motor::Imagen& im, const motor::Rect& r) {
        const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        const int x1 = std::min(im.ancho, static_cast<int>(r.x + r.ancho));
        const int y1 = std::min(im.alto, static_cast<int>(r.y + r.alto));
        double suma = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, n++) {
                const std::uint8_t* p = im.pixel(x, y);
                suma += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n > 0 ? suma / n : 0.0;
    }
    // The share (0 ... 1) of a region's pixels, every other one, whose RGB
    // differs from `color` by more than `umbral` (sum of the three differences).
    static double parte_distinta(const motor::Imagen& im, const motor::Rect& r, const std::uint8_t color[3],
                                 int umbral) {
        const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        const int x1 = std::min(im.ancho, static_cast<int>(r.x + r.ancho));
        const int y1 = std::min(im.alto, static_cast<int>(r.y + r.alto));
        int distintos = 0, n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, n++) distintos += diferencia(im.pixel(x, y), color) > umbral;
        return n > 0 ? static_cast<double>(distintos) / n : 0.0;
    }
    // Mean RGB difference of two pictures of one size, every fourth pixel.
    static double diferencia_media(const motor::Imagen& a, const motor::Imagen& b) {
        if (a.ancho != b.ancho || a.alto != b.alto) return 765.0;
        double suma = 0;
        int n = 0;
        for (int y = 0; y < a.alto; y += 4)
            for (int x = 0; x < a.ancho; x += 4, n++) suma += diferencia(a.pixel(x, y), b.pixel(x, y));
        return n > 0 ? suma / n : 0.0;
    }

    std::unique_ptr<FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

}  // namespace prueba
