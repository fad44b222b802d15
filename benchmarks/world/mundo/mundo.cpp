// The world scene playing offline: the test map (256 × 256) at 1280 × 720 on
// the software renderer, the hero walking on its own (--andar) for 600
// frames, at each graphics level (0 low, 1 medium, 2 high; automatic
// adjustment off). Per frame: the game logic (the tree's step), the draw
// submission on the CPU, the GPU time and the draw calls; the process's peak
// memory; and the memory after 10 rebuilds of the map, which must not grow.
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null banco_mundo
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "core/arranque/servicios.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/ventana.h"
#include "world/entorno/mapa_prueba.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace {

double mb_residentes() {
    std::ifstream f("/proc/self/statm");
    long paginas = 0, residentes = 0;
    f >> paginas >> residentes;
    return static_cast<double>(residentes) * 4096.0 / (1024.0 * 1024.0);
}

double mb_pico() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_MundoAndando(benchmark::State& s) {
    const int nivel = static_cast<int>(s.range(0));
    // One window and GL context for every level, as in the game: meshes and
    // textures cached by the first level stay valid for the next ones.
    static motor::Ventana ventana;
    if (!ventana.abierta()) {
        motor::OpcionesVentana ov;
        ov.ancho = 1280;
        ov.alto = 720;
        ov.vsync = false;
        if (!ventana.abrir(ov)) {
            s.SkipWithError("sin ventana");
            return;
        }
    }
    double logica = 0, envio = 0, gpu = 0, llamadas = 0;
    int cuadros = 0, con_gpu = 0;
    double tras_rearmar = 0, antes_rearmar = 0;
    {
        auto arbol = std::make_unique<motor::Arbol>();
        {
            motor::Bucle bucle(*arbol, &ventana, &motor::Entrada::global());
            velmora::crear_servicios(*arbol);
            velmora::Mundo::Opciones op;
            op.argumentos = std::vector<std::string>{"--prueba", "--andar", "--fijo", "--calidad=" + std::to_string(nivel)};
            op.exportado = false;
            arbol->cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
            // The loading screen lets go and the first chunks are in.
            for (int i = 0; i < 120; ++i) bucle.cuadro();
            for (auto _ : s) {
                bucle.cuadro();
                const auto& t = bucle.tiempos();
                logica += t.proceso_ms;
                envio += t.dibujo_ms;
                const auto& e = motor::Renderizador3D::global().estadisticas();
                if (e.gpu_ms >= 0) gpu += e.gpu_ms, ++con_gpu;
                llamadas += e.llamadas;
                ++cuadros;
            }
            auto* m = dynamic_cast<velmora::Mundo*>(arbol->escena_actual());
            if (m) {
                antes_rearmar = mb_residentes();
                for (int i = 0; i < 10; ++i) {
                    m->armado().arrancar(velmora::MapaPrueba::generar(256, 256, 20260913, "meadow"));
                    for (int k = 0; k < 30; ++k) bucle.cuadro();
                }
                tras_rearmar = mb_residentes();
            }
        }
        arbol.reset();
    }
    const double n = cuadros > 0 ? cuadros : 1;
    s.counters["logica_ms"] = logica / n;
    s.counters["envio_ms"] = envio / n;
    s.counters["cpu_ms"] = (logica + envio) / n;
    s.counters["gpu_ms"] = con_gpu ? gpu / con_gpu : -1;
    s.counters["dibujos"] = llamadas / n;
    s.counters["pico_mb"] = mb_pico();
    s.counters["rearmar_mb"] = tras_rearmar - antes_rearmar;
    s.counters["cuadros_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MundoAndando)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
