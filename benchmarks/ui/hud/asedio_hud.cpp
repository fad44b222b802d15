// The siege HUD at 1920 × 1080 in a busy fight: wave 12 with a boss, 40
// monsters on the way, the keep at a quarter (blinking), 1.234.567 shields
// and four heroes, one of them fallen; and the wave card's first draw with
// six loot pictures loaded at once (the item pictures cache forgotten
// before each). Measures the redraw's drawing list built on the CPU, and the
// box drawn and finished on the GPU (offscreen) as a player waits for it.
// Goals: a redraw at most 0.5 ms of CPU; the card's first draw at most 8 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "apoyo/banco_2d.h"
#include "motor/base/valor.h"
#include "ui/hud/asedio_hud.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/iconos.h"
#include "world/asedio/asedio.h"

namespace {

using motor::Valor;

struct Entorno : prueba::Banco2D {
    velmora::Asedio run;
    std::unique_ptr<velmora::AsedioHud> hud;
    Valor premio;

    Entorno() {
        if (!ok) return;
        velmora::SonidoHud::poner([](const std::string&, double, double) {});
        velmora::EstadoAsedio& s = run.s;
        s.fase = "pelea";
        s.ola = 11;
        s.siguiente.vacio = false;
        s.siguiente.n = 12;
        s.siguiente.jefe = true;
        s.cola.assign(40, 0);
        s.torre_hp = 2500;
        s.torre_max = 10000;
        s.escudos = 1234567;
        const char* clases[] = {"guardian", "arquera", "hechicera", "sacerdotisa"};
        for (std::size_t i = 0; i < 4; ++i) {
            velmora::HeroeAsedio h;
            h.k = clases[i];
            h.max = 100;
            h.hp = 25.0 * static_cast<double>(i + 1);
            h.caido = i == 2 ? 4.5 : 0;
            s.heroes[i] = h;
        }
        hud = std::make_unique<velmora::AsedioHud>();
        hud->poner(&run);
        Valor botin = Valor::nueva_lista();
        const char* codigos[] = {"sw_espada", "ar_peto", "jw_bless", "jw_soul", "potion_big", "mt_silla"};
        for (int i = 0; i < 6; ++i)
            botin.agregar(Valor::de({{"code", codigos[i]}, {"n", std::string("Objeto ") + std::to_string(i)},
                                     {"q", i + 1}, {"exc", i % 2}}));
        premio = Valor::de({{"exp", 9876543}, {"zen", 123456}, {"escudos", 44}, {"gemas", 1}, {"botin", botin}});
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_AsedioHudRedibujo(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.hud->paso(0.21);
        e.hud->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.hud->lienzo().lista().vertices.data());
    }
    st.counters["vertices"] = static_cast<double>(e.hud->lienzo().lista().vertices.size());
    st.counters["meta_ms"] = 0.5;
}
BENCHMARK(BM_AsedioHudRedibujo)->Unit(benchmark::kMicrosecond);

void BM_AsedioHudRedibujoGpu(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.hud->_dibujar_ahora({1920, 1080});
        e.dibujar({&e.hud->lienzo()});
        glFinish();
    }
}
BENCHMARK(BM_AsedioHudRedibujoGpu)->Unit(benchmark::kMicrosecond);

void BM_AsedioCartaPrimera(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        st.PauseTiming();
        velmora::Iconos::olvidar();
        st.ResumeTiming();
        e.run.premio_ola.emitir(e.premio);
        e.hud->paso(0.05);
        e.hud->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.hud->lienzo().lista().vertices.data());
    }
    st.counters["meta_ms"] = 8.0;
}
BENCHMARK(BM_AsedioCartaPrimera)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
