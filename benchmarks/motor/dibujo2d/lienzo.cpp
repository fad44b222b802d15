// Canvas cost of a panel of 64 cells (box, icon, two texts each): building
// the drawing list on the CPU, and drawing it (offscreen GL). The drawing
// benchmarks time a frame until the GPU has finished it, after one warm-up
// frame outside the timing. Reports the
// draw calls, vertices and glyphs of a frame next to the CPU time.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/plataforma/imagen.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/gpu/textura.h"

using namespace motor;

namespace {

void panel(Lienzo& l, const Fuente& f, const TexturaPtr& icono, int cuadro) {
    EstiloCaja fondo;
    fondo.fondo = {0.068f, 0.076f, 0.105f, 0.96f};
    fondo.poner_radio(10).poner_borde(1);
    fondo.borde[3] = 2;
    fondo.color_borde = {0.9f, 0.74f, 0.46f, 0.2f};
    fondo.color_sombra = {0, 0, 0, 0.45f};
    fondo.tam_sombra = 6;
    fondo.desplazamiento_sombra = {0, 2};
    l.caja({40, 40, 760, 620}, fondo);
    EstiloCaja celda = fondo;
    celda.fondo = {0.055f, 0.062f, 0.086f, 0.82f};
    celda.color_sombra.a = 0;
    char buf[32];
    for (int i = 0; i < 64; ++i) {
        const float x = 60 + static_cast<float>(i % 8) * 90, y = 100 + static_cast<float>(i / 8) * 68;
        l.caja({x, y, 84, 62}, celda);
        l.textura(icono, {x + 4, y + 4, 36, 36}, Color(1.2f, 1.1f, 1, 1));
        std::snprintf(buf, sizeof buf, "x%d", (i * 7 + cuadro) % 100);
        l.texto(f, 14, {x + 44, y + 24}, buf, Color(0.94f, 0.95f, 0.97f));
        l.texto(f, 12, {x + 4, y + 56}, "Espada ★", Color(0.68f, 0.71f, 0.78f), 76);
    }
}

struct Entorno {
    bool ok = false;
    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<Renderizador2D> r;
    std::shared_ptr<const FuenteFT> fuente;
    TexturaPtr icono;
    Entorno() {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) return;
        c.hacer_actual();
        fbo = std::make_unique<prueba::FboPrueba>(840, 700);
        r = Renderizador2D::crear();
        fuente = FuentesInterfaz::predeterminada();
        icono = Textura::desde_imagen(Imagen::llena(64, 64, 200, 120, 40));
        ok = fbo->ok() && r && fuente && icono;
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_PanelLista(benchmark::State& st) {
    auto& e = entorno();
    if (!e.ok) {
        st.SkipWithError("sin contexto GL o sin fuentes");
        return;
    }
    Lienzo l;
    int cuadro = 0;
    for (auto _ : st) {
        l.limpiar();
        panel(l, *e.fuente, e.icono, cuadro++);
        benchmark::DoNotOptimize(l.lista().vertices.data());
    }
    st.counters["comandos"] = static_cast<double>(l.lista().comandos.size());
    st.counters["vertices"] = static_cast<double>(l.lista().vertices.size());
    st.counters["glifos"] = static_cast<double>(l.lista().glifos.size());
}
BENCHMARK(BM_PanelLista)->Unit(benchmark::kMicrosecond);

// The layer's kept list drawn every frame (what a panel costs when nothing changed).
void BM_PanelDibujo(benchmark::State& st) {
    auto& e = entorno();
    if (!e.ok) {
        st.SkipWithError("sin contexto GL o sin fuentes");
        return;
    }
    Lienzo l;
    panel(l, *e.fuente, e.icono, 0);
    e.fbo->enlazar();
    auto dibujar = [&] {
        e.r->comenzar(840, 700);
        e.r->dibujar(l.lista());
        e.r->terminar();
        glFinish();  // the frame drawn, not only submitted
    };
    dibujar();  // warm-up: programs, glyph atlas and buffers made outside the timing
    for (auto _ : st) dibujar();
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
    st.counters["vertices"] = e.r->estadisticas().vertices;
    st.counters["glifos"] = e.r->estadisticas().glifos;
}
BENCHMARK(BM_PanelDibujo)->Unit(benchmark::kMicrosecond);

// A redraw every frame: the list rebuilt and drawn (a panel that changes each frame).
void BM_PanelRedibujo(benchmark::State& st) {
    auto& e = entorno();
    if (!e.ok) {
        st.SkipWithError("sin contexto GL o sin fuentes");
        return;
    }
    Lienzo l;
    e.fbo->enlazar();
    int cuadro = 0;
    auto redibujar = [&] {
        l.limpiar();
        panel(l, *e.fuente, e.icono, cuadro++);
        e.r->comenzar(840, 700);
        e.r->dibujar(l.lista());
        e.r->terminar();
        glFinish();
    };
    redibujar();  // warm-up
    for (auto _ : st) redibujar();
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
}
BENCHMARK(BM_PanelRedibujo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
