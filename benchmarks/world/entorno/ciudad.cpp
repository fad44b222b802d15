// The town of the offline test map (256 × 256 tiles, meadow), as a player
// waits for it and sees it.
//   banco_ciudad [--benchmark_filter=...]
// BM_Armar/nivel:L: one armar of the town at graphics level L (the simple
// set at the low level, the realistic one above): layout, model loads (from
// the cache after the first), instanced meshes, fountain water, occluders;
// counters: instances placed and occluders.
// BM_Cuadro/nivel:L: one frame at 1280 × 720 of the town seen from the
// hero's start with the medium camera, ground chunks included, on the
// renderer in use (llvmpipe when headless), waiting for the frame to finish:
// CPU and GPU time, draw calls, triangles.
#include <benchmark/benchmark.h>

#include <memory>

#include "apoyo/banco_gl.h"
#include "apoyo/cuadro_paisaje.h"
#include "core/acceso_ajustes.h"
#include "core/catalogo/arte.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using namespace velmora;

namespace {

const motor::Valor& mapa() {
    static const motor::Valor m = MapaPrueba::generar(256, 256, 20260913, "meadow");
    return m;
}

const glm::vec3 HEROE{128.0f, 0.0f, 132.0f};

AjustesEntorno de_nivel(int n) {
    AjustesEntorno a;
    a.nivel = n;
    a.distancia = n == 0 ? 58 : (n == 1 ? 82 : 115);
    a.pasto = 0.0;
    a.sombras = n > 0;
    return a;
}

void BM_Armar(benchmark::State& s) {
    if (!prueba::gl_listo(s)) return;
    const AjustesEntorno nivel = de_nivel(static_cast<int>(s.range(0)));
    AjustesEnMemoria ajustes;
    Arte arte(ajustes);
    Terreno t;
    t.configurar(mapa(), Temas::colores(Temas::tema("meadow")));
    Ciudad c;
    c.poner_arte(&arte);
    c.poner_ajustes([nivel] { return nivel; });
    c.armar(&t, mapa());  // models into the cache
    for (auto _ : s) {
        c.armar(&t, mapa());
        benchmark::DoNotOptimize(c.cuantos());
    }
    s.counters["instancias"] = c.cuantos();
    s.counters["oclusores"] = static_cast<double>(c.oclusores().size());
    s.counters["npcs"] = static_cast<double>(c.figuras().size());
}
BENCHMARK(BM_Armar)->ArgName("nivel")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Cuadro(benchmark::State& s) {
    if (!prueba::gl_listo(s)) return;
    const AjustesEntorno nivel = de_nivel(static_cast<int>(s.range(0)));
    AjustesEnMemoria ajustes;
    Arte arte(ajustes);
    motor::HilosTrabajo hilos;
    motor::Nodo3D raiz("raiz");
    auto* terreno = raiz.crear<Terreno>();
    auto* ciudad = raiz.crear<Ciudad>();
    auto* heroe = raiz.crear<motor::Nodo3D>("heroe");
    auto* cam = raiz.crear<CamaraJuego>(ajustes);
    auto* sol = raiz.crear<motor::LuzSol>("sol");
    terreno->poner_arte(&arte);
    terreno->poner_hilos(&hilos);
    terreno->poner_ajustes([nivel] { return nivel; });
    ciudad->poner_arte(&arte);
    ciudad->poner_ajustes([nivel] { return nivel; });
    const ThemeColours colores = Temas::colores(Temas::tema("meadow"));
    terreno->configurar(mapa(), colores);
    ciudad->armar(terreno, mapa());
    glm::vec3 p = HEROE;
    p.y = terreno->altura(p.x, p.z);
    heroe->poner_posicion(p);
    cam->objetivo = heroe;
    cam->terreno = terreno;
    cam->ciudad = ciudad;
    cam->poner_modo(0, false);
    cam->plantar(p);
    terreno->actualizar(p);
    terreno->frenar();
    while (terreno->pedidos() > 0) terreno->recoger();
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
