// The appearance panel at 1280 × 720 as a player uses it: the preview on
// (its 3D stage rendered each frame), the panel rebuilt and drawn, the
// figure dragged every frame and an arrow pressed every 30 frames. The
// goal is 60 frames a second held (16.7 ms a frame) and a new look handed
// to the preview (a re-dress, or a model rebuild for a new body) only when
// an arrow changed the look: counters "looks" (handed over) and "flechas"
// (arrow presses).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "apoyo/banco_2d.h"
#include "core/catalogo/aspecto.h"
#include "motor/base/evento.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "ui/pantallas/vista_previa.h"

namespace {

void BM_CambiarAspectoCuadro(benchmark::State& st) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::CambiarAspecto p;
    p.abrir_con(1, motor::Valor::nuevo_dic());
    p._dibujar_ahora({1280, 720});
    if (!p.vista()->figura()) {
        st.SkipWithError("sin modelos de personaje");
        return;
    }
    const glm::vec2 c = p.rect_vista().centro();
    auto evento = [&](motor::TipoEvento t, bool abajo, glm::vec2 en) {
        motor::Evento e;
        e.tipo = t;
        e.pulsado = abajo;
        e.x = en.x, e.y = en.y;
        p._recibir(e);
    };
    evento(motor::TipoEvento::TOQUE, true, c);
    int n = 0, flechas = 0;
    const int antes = p.veces_puesta();
    for (auto _ : st) {
        evento(motor::TipoEvento::ARRASTRE, false, c + glm::vec2(static_cast<float>(n % 40), 0));
        if (++n % 30 == 0) {
            p.paso(velmora::Aspecto::Parte::AURA, 1);
            flechas++;
            p.redibujar();
        }
        p.vista()->paso(1.0 / 60);
        p.vista()->dibujar_ahora();
        p._dibujar_ahora({1280, 720});
        b.fbo->enlazar();
        b.dibujar({&p.lienzo()});
        glFinish();
    }
    evento(motor::TipoEvento::TOQUE, false, c);
    st.counters["looks"] = p.veces_puesta() - antes;
    st.counters["flechas"] = flechas;
    p.vista()->prender(false);
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_CambiarAspectoCuadro)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
