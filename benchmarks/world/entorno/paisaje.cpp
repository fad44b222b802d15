// The landscape of the offline test map (256 × 256 tiles, meadow), as a
// player waits for it.
//   banco_paisaje [--benchmark_filter=...]
// BM_Trozos/hilos:N: from configurar of the terrain to every chunk within the
// view distance (82, the medium level) placed, with a worker pool of N
// threads (1, 4 and every processor): the time until the near chunks are
// placed (ms_cerca, the goal is under 100 ms on 8 cores), the time until all
// are (ms_todo), and the largest main-thread slice of one frame's collection
// (rebanada_max_ms on the wall clock, rebanada_cpu_max_ms in the thread's own
// CPU time; the budget is 4 ms).
// BM_Decorado/hilos:N: the same for the scattered props and grass (budget 3 ms,
// grass up to 4.8 ms from the same start).
// BM_Cuadro/nivel:L: one frame of that landscape at 1280 × 720 on the
// renderer in use (llvmpipe when headless) at graphics level L (view
// distance, grass, shadows): CPU time and GPU time, waiting for the frame to
// finish.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "apoyo/banco_gl.h"
#include "apoyo/cuadro_paisaje.h"
#include "apoyo/reloj_hilo.h"
#include "core/acceso_ajustes.h"
#include "core/catalogo/arte.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/decorado.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using namespace velmora;

namespace {

const motor::Valor& mapa() {
    static const motor::Valor m = MapaPrueba::generar(256, 256, 20260913, "meadow");
    return m;
}

const glm::vec3 HEROE{128.0f, 0.0f, 132.0f};  // the test map's start

int hilos_de(const benchmark::State& s) {
    return s.range(0) > 0 ? static_cast<int>(s.range(0)) : motor::HilosTrabajo::hilos_por_defecto();
}

void BM_Trozos(benchmark::State& s) {
    const ThemeColours colores = Temas::colores(Temas::tema("meadow"));
    double cerca = 0, todo = 0, rebanada = 0, rebanada_cpu = 0;
    for (auto _ : s) {
        motor::HilosTrabajo hilos(hilos_de(s));
        auto t = std::make_unique<Terreno>();
        t->poner_hilos(&hilos);
        t->poner_ajustes([] { return AjustesEntorno{}; });
        const auto t0 = std::chrono::steady_clock::now();
        t->configurar(mapa(), colores);
        t->actualizar(HEROE);
        const int cx = static_cast<int>(HEROE.x) / 16, cz = static_cast<int>(HEROE.z) / 16;
        bool cerca_listos = false;
        while (t->pedidos() > 0) {
            const auto c0 = std::chrono::steady_clock::now();
            const double k0 = prueba::ms_de_hilo();
            t->recoger();
            rebanada = std::max(rebanada, prueba::ms_desde(c0));
            rebanada_cpu = std::max(rebanada_cpu, prueba::ms_de_hilo() - k0);
            if (!cerca_listos) {
                cerca_listos = true;
                for (int dz = -3; dz <= 3 && cerca_listos; ++dz)
                    for (int dx = -3; dx <= 3 && cerca_listos; ++dx)
                        if (dx * dx + dz * dz <= 9 && !t->trozo(cx + dx, cz + dz)) cerca_listos = false;
                if (cerca_listos) cerca += prueba::ms_desde(t0);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
        }
        todo += prueba::ms_desde(t0);
        benchmark::DoNotOptimize(t->cuantos());
        t.reset();
    }
    const double n = static_cast<double>(s.iterations());
    s.counters["ms_cerca"] = cerca / n;
    s.counters["ms_todo"] = todo / n;
    s.counters["rebanada_max_ms"] = rebanada;
    s.counters["rebanada_cpu_max_ms"] = rebanada_cpu;
}
BENCHMARK(BM_Trozos)
    ->ArgName("hilos")
    ->Arg(1)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_Decorado(benchmark::State& s) {
    const ThemeColours colores = Temas::colores(Temas::tema("meadow"));
    Terreno t;
    t.configurar(mapa(), colores);
    double todo = 0, rebanada = 0, rebanada_cpu = 0, nodos = 0;
    for (auto _ : s) {
        motor::HilosTrabajo hilos(hilos_de(s));
        auto d = std::make_unique<Decorado>();
        d->poner_hilos(&hilos);
        d->poner_ajustes([] { return AjustesEntorno{}; });
        d->preparar(&t, "meadow");  // models load once, then come from the cache
        const auto t0 = std::chrono::steady_clock::now();
        d->actualizar(HEROE);
        while (d->pedidos() > 0) {
            const auto c0 = std::chrono::steady_clock::now();
            const double k0 = prueba::ms_de_hilo();
            d->recoger();
            rebanada = std::max(rebanada, prueba::ms_desde(c0));
            rebanada_cpu = std::max(rebanada_cpu, prueba::ms_de_hilo() - k0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        todo += prueba::ms_desde(t0);
        nodos = d->cuantas();
        d.reset();
    }
    s.counters["ms_todo"] = todo / static_cast<double>(s.iterations());
    s.counters["rebanada_max_ms"] = rebanada;
    s.counters["rebanada_cpu_max_ms"] = rebanada_cpu;
    s.counters["nodos"] = nodos;
}
BENCHMARK(BM_Decorado)
    ->ArgName("hilos")
    ->Arg(1)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

AjustesEntorno de_nivel(int n) {
    AjustesEntorno a;
    a.nivel = n;
    a.distancia = n == 0 ? 58 : (n == 1 ? 82 : 115);
    a.pasto = n == 0 ? 0.0 : (n == 1 ? 0.6 : 1.0);
    a.sombras = n > 0;
    return a;
}

void BM_Cuadro(benchmark::State& s) {
    if (!prueba::gl_listo(s)) return;
    const AjustesEntorno nivel = de_nivel(static_cast<int>(s.range(0)));
    AjustesEnMemoria ajustes;
    Arte arte(ajustes);
    motor::HilosTrabajo hilos;
    motor::Nodo3D raiz("raiz");
    auto* terreno = raiz.crear<Terreno>();
    auto* decorado = raiz.crear<Decorado>();
    auto* heroe = raiz.crear<motor::Nodo3D>("heroe");
    auto* cam = raiz.crear<CamaraJuego>(ajustes);
    auto* sol = raiz.crear<motor::LuzSol>("sol");
    terreno->poner_arte(&arte);
    terreno->poner_hilos(&hilos);
    terreno->poner_ajustes([nivel] { return nivel; });
    decorado->poner_arte(&arte);
    decorado->poner_hilos(&hilos);
    decorado->poner_ajustes([nivel] { return nivel; });
    const ThemeColours colores = Temas::colores(Temas::tema("meadow"));
    terreno->configurar(mapa(), colores);
    decorado->preparar(terreno, "meadow");
    glm::vec3 p = HEROE;
    p.y = terreno->altura(p.x, p.z);
    heroe->poner_posicion(p);
    cam->objetivo = heroe;
    cam->terreno = terreno;
    cam->poner_modo(0, false);
    cam->plantar(p);
    terreno->actualizar(p);
    decorado->actualizar(p);
    terreno->frenar();
    decorado->frenar();
    while (terreno->pedidos() > 0 || decorado->pedidos() > 0) {
        terreno->recoger();
        decorado->recoger();
    }
    prueba::medir_cuadros_paisaje(s, raiz, *sol, colores, nivel, *cam->camara());
}
BENCHMARK(BM_Cuadro)->ArgName("nivel")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
