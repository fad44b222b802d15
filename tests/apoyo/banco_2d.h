// What the benchmarks of 2D panels share: the test GL context made current,
// an offscreen target, a 2D renderer and the desktop style; a guard that
// skips a benchmark without GL; and the drawing of a frame's lists.
#pragma once
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <initializer_list>
#include <memory>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "ui/marco/estilo.h"

namespace prueba {

struct Banco2D {
    bool ok = false;
    int ancho, alto;
    std::unique_ptr<FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;

    // `ok` stays false without a GL context; a derived set-up goes on only when it is true.
    explicit Banco2D(int ancho_ = 1920, int alto_ = 1080) : ancho(ancho_), alto(alto_) {
        auto& c = ContextoGL::uno();
        if (!c.ok()) return;
        c.hacer_actual();
        fbo = std::make_unique<FboPrueba>(ancho, alto);
        r = motor::Renderizador2D::crear();
        velmora::Estilo::poner_dispositivo({});
        ok = fbo->ok() && r;
    }

    // False, with the benchmark skipped, when there is nothing to draw with.
    bool listo(benchmark::State& st) const {
        if (!ok) st.SkipWithError("sin contexto GL");
        return ok;
    }

    // A layer's redraw as a player sees it: its canvas built at the target's
    // size, drawn into the target, and waited for.
    void pintar(motor::Capa& c) {
        c._dibujar_ahora({ancho, alto});
        fbo->enlazar();
        dibujar({&c.lienzo()});
        glFinish();
    }

    // The lists drawn into the target in order (not waited for).
    void dibujar(std::initializer_list<const motor::Lienzo*> lienzos) {
        r->comenzar(ancho, alto);
        for (const motor::Lienzo* l : lienzos) r->dibujar(l->lista());
        r->terminar();
    }
};

}  // namespace prueba
