// The quests window at 1280 × 720 with 500 quests, flung down the list as a
// player does: each frame steps the fling and rebuilds the rows' canvas
// (only the rows in view are drawn), which is the CPU a scroll costs; the
// frame's canvas is not rebuilt while scrolling. A second case adds the
// drawing of both canvases and waits for the GPU (offscreen).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "apoyo/banco_2d.h"
#include "motor/base/evento.h"
#include "ui/pantallas/misiones.h"

namespace {

struct Entorno : prueba::Banco2D {
    std::unique_ptr<velmora::Misiones> p;
    Entorno() : prueba::Banco2D(1280, 720) {
        if (!ok) return;
        velmora::Misiones::poner_sonido([](const std::string&, double) {});
        p = std::make_unique<velmora::Misiones>();
        motor::Valor l = motor::Valor::nueva_lista();
        for (int i = 0; i < 500; i++)
            l.agregar(
                motor::Valor::de({{"id", "q" + std::to_string(i)},
                                  {"type", i % 3 ? "kill" : "gather"},
                                  {"state", i % 4 == 0 ? 1 : 0},
                                  {"p", i % 7},
                                  {"n", 10},
                                  {"mn", "lobos grises"},
                                  {"exp", 12000 + i},
                                  {"zen", 3000},
                                  {"where", motor::Valor::de({{"map", "derivud"}, {"lejos", 14}, {"dir", "norte"}})}}));
        p->abrir("capitana");
        p->poner(motor::Valor::de({{"quests", l}}));
        p->_dibujar_ahora({1280, 720});
        p->capa_filas()._dibujar_ahora({1280, 720});
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

// Keeps a fling going: at the end of the list it starts again from the top.
void lanzar(velmora::Misiones& p) {
    if (p.velocidad() == 0) {
        motor::Evento r;
        r.tipo = motor::TipoEvento::RUEDA;
        r.dy = 1e6f;
        p._recibir(r);
        motor::Evento a, m1, m2, s;
        a.tipo = s.tipo = motor::TipoEvento::TOQUE;
        m1.tipo = m2.tipo = motor::TipoEvento::ARRASTRE;
        a.pulsado = true;
        a.x = m1.x = m2.x = s.x = 640;
        a.y = 600, m1.y = 500, m2.y = 400, s.y = 400;
        p._recibir(a);
        p._recibir(m1);
        p._recibir(m2);
        p._recibir(s);
    }
    p.paso(1.0 / 60);
}

void BM_MisionesListaLanzada(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    velmora::Misiones& p = *e.p;
    for (auto _ : st) {
        lanzar(p);
        p.capa_filas()._dibujar_ahora({1280, 720});
    }
    st.counters["filas"] = static_cast<double>(p.filas_dibujadas().second - p.filas_dibujadas().first);
    st.counters["vertices"] = static_cast<double>(p.capa_filas().lienzo().lista().vertices.size());
}
BENCHMARK(BM_MisionesListaLanzada)->Unit(benchmark::kMicrosecond);

void BM_MisionesCuadroDibujado(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    velmora::Misiones& p = *e.p;
    e.fbo->enlazar();
    for (auto _ : st) {
        lanzar(p);
        p.capa_filas()._dibujar_ahora({1280, 720});
        e.dibujar({&p.lienzo(), &p.capa_filas().lienzo()});
        glFinish();
    }
}
BENCHMARK(BM_MisionesCuadroDibujado)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
