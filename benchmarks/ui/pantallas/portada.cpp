// The title screen's frame at 1920 × 1080, as a player waits for it: both
// of its canvases (the background with 46 embers and 18 glows, and the
// content: logo, fields' labels, buttons, the Google button, the notice)
// are rebuilt every frame, then drawn and finished on the GPU (offscreen).
// Argument: the step (0 sign-in, 1 character list of five, 2 creation).
// A second case renders the character preview's 3D stage (420 × 620, a
// dressed figure, lights, embers, the rune disc) when the build's models
// are there.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "apoyo/banco_2d.h"
#include "apoyo/banco_gl.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/portada.h"
#include "ui/pantallas/vista_previa.h"

namespace {

struct Entorno : prueba::Banco2D {
    std::unique_ptr<velmora::Portada> portada;
    Entorno() {
        if (!ok) return;
        portada = std::make_unique<velmora::Portada>();
        portada->sonido = [](const std::string&, double) {};
        portada->argumentos.clear();
        portada->poner_personajes(velmora::Portada::de_prueba());
        portada->conectados = 120;
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_PortadaCuadro(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    using Paso = velmora::Portada::Paso;
    const Paso pasos[] = {Paso::INGRESO, Paso::PERSONAJES, Paso::CREAR};
    velmora::Portada& p = *e.portada;
    p.ir_a(pasos[st.range(0)]);
    p.decir("Entrando…");
    e.fbo->enlazar();
    auto cuadro = [&] {
        p.paso_cuadro(1.0 / 60);
        p._dibujar_ahora({1920, 1080});
        p.lienzo_contenido()._dibujar_ahora({1920, 1080});
        e.dibujar({&p.lienzo(), &p.lienzo_contenido().lienzo()});
        glFinish();
    };
    // The first frame loads the title's art and fonts and builds the glyph pages: not a frame of play.
    cuadro();
    for (auto _ : st) cuadro();
    st.counters["vertices"] =
        static_cast<double>(p.lienzo().lista().vertices.size() + p.lienzo_contenido().lienzo().lista().vertices.size());
    st.counters["entradas"] = static_cast<double>(p.botones().size());
    p.vista().prender(false);
}
BENCHMARK(BM_PortadaCuadro)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_VistaPreviaEscenario(benchmark::State& st) {
    if (!prueba::gl_listo(st)) return;
    velmora::VistaPrevia v;
    v.poner(1, motor::Valor::de({{"w", "sword"}, {"wt", 6}, {"ax", "49.0.0.0.0.0.0.0.0.0.0.0.0"}}));
    if (!v.figura()) {
        st.SkipWithError("sin modelos de personaje");
        return;
    }
    v.prender(true);
    for (auto _ : st) {
        v.paso(1.0 / 60);
        v.dibujar_ahora();
        glFinish();
    }
}
BENCHMARK(BM_VistaPreviaEscenario)->Unit(benchmark::kMillisecond);

// A re-dress of the preview as the appearance panel makes one at each step:
// arg 0 only the armour colour changes (the figure keeps its fit), arg 1 the
// weapon changes (the figure is fitted again by its posed shape).
void BM_VistaPreviaVestir(benchmark::State& st) {
    if (!prueba::gl_listo(st)) return;
    const bool otra_arma = st.range(0) == 1;
    auto look = [&](int i) {
        return motor::Valor::de({{"w", otra_arma && i % 2 ? "staff" : "sword"},
                                 {"wt", 6},
                                 {"a", i % 2 ? "#8a2be2" : "#20b2aa"},
                                 {"ax", "49.0.0.0.0.0.0.0.0.0.0.0.0"}});
    };
    velmora::VistaPrevia v;
    v.poner(1, look(0));
    if (!v.figura()) {
        st.SkipWithError("sin modelos de personaje");
        return;
    }
    const int antes = v.encuadres();
    int i = 0;
    for (auto _ : st) v.poner(1, look(++i));
    st.counters["encuadres"] = benchmark::Counter(v.encuadres() - antes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VistaPreviaVestir)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
