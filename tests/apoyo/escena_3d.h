// Escena3D: the common ground of the tests that draw a 3D scene offscreen: the
// hidden GL context, a renderer, a root with a camera at (0, 0, 5) looking
// down −z, an off-screen view of the given size and an environment. A test
// adds nodes under `raiz`, calls dibujar() and checks regions of the picture.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "apoyo/contexto_gl.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/plataforma/imagen.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"

namespace prueba {

class Escena3D : public ::testing::Test {
protected:
    Escena3D(int ancho, int alto) : ancho(ancho), alto(alto) {}

    void SetUp() override {
        auto& c = ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        ASSERT_TRUE(r.iniciar());
        raiz = std::make_unique<motor::Nodo3D>("raiz");
        cam = raiz->crear<motor::Camara3D>("camara");
        cam->poner_posicion({0, 0, 5});
        vista = motor::VistaTextura::crear(ancho, alto);
        ASSERT_TRUE(vista);
    }

    // Draws the scene into the view and reads it back.
    motor::Imagen dibujar(const motor::OpcionesVista& op = {}) {
        r.dibujar_en(*vista, *raiz, *cam, ent, op);
        auto im = vista->leer();
        EXPECT_TRUE(im);
        return im ? *im : motor::Imagen{};
    }

    const int ancho, alto;
    motor::Renderizador3D r;
    std::unique_ptr<motor::Nodo3D> raiz;
    motor::Camara3D* cam = nullptr;
    std::unique_ptr<motor::VistaTextura> vista;
    motor::Entorno3D ent;
};

}  // namespace prueba
