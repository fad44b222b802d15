// The appearance panel at 1280 × 720 as a player uses it: the preview on
// (its 3D stage rendered each frame), the panel rebuilt and drawn, the
// figure dragged every frame and an arrow pressed every 30 frames (the
// aura's, and every fourth time the body's). The goal is 60 frames a second
// held (16.7 ms a frame), a new look handed to the preview only when an
// arrow changed the look, and the body model built again only when the body
// changed: counters "looks" (handed over), "flechas" (arrow presses),
// "cuerpos" (presses that changed the body model) and "modelos" (figures
// built: the goal is modelos == cuerpos).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "apoyo/banco_2d.h"
#include "core/catalogo/aspecto.h"
#include "motor/base/evento.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "ui/pantallas/vista_previa.h"
#include "world/actores/figura.h"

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
    int n = 0, flechas = 0, cuerpos = 0, modelos = 0;
    const int antes = p.veces_puesta();
    const velmora::Figura* figura = p.vista()->figura();
    for (auto _ : st) {
        evento(motor::TipoEvento::ARRASTRE, false, c + glm::vec2(static_cast<float>(n % 40), 0));
        const std::string modelo = p.vista()->modelo();
        if (++n % 30 == 0) {
            const bool cuerpo = ++flechas % 4 == 0;
            p.paso(cuerpo ? velmora::Aspecto::Parte::ESTILO : velmora::Aspecto::Parte::AURA, 1);
            p.redibujar();
        }
        p.vista()->paso(1.0 / 60);
        p.vista()->dibujar_ahora();
        p._dibujar_ahora({1280, 720});
        b.fbo->enlazar();
        b.dibujar({&p.lienzo()});
        glFinish();
        cuerpos += p.vista()->modelo() != modelo;
        if (p.vista()->figura() != figura) figura = p.vista()->figura(), modelos++;
    }
    evento(motor::TipoEvento::TOQUE, false, c);
    st.counters["looks"] = p.veces_puesta() - antes;
    st.counters["flechas"] = flechas;
    st.counters["cuerpos"] = cuerpos;
    st.counters["modelos"] = modelos;
    p.vista()->prender(false);
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_CambiarAspectoCuadro)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
