// The welcome story at 1280×720 with the game's script, at each graphics
// level (BAJA, MEDIA, ALTA: the second argument): each of its eight scenes
// 4.3 s in (past the blow of "h2"), and the welcome card, with the ember
// list full (320 embers) plus the blow's burst (170, 70 at the low level).
// Measures one frame: the layer's step and its canvas's drawing list built
// on the CPU ("Lista"), and the same with the list drawn, fire included,
// and finished on the GPU (offscreen, on the machine's renderer, named in
// the heading as "renderizador"; "Cuadro", in wall time, with the frames
// per second it allows as "cuadros/s"); and the same for a guided tour step
// with a hole and for a tip.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <fstream>
#include <memory>
#include <string>

#include "apoyo/banco_2d.h"
#include "core/acceso_ajustes.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "ui/pantallas/bienvenida.h"
#include "ui/pantallas/tutorial.h"

namespace {

constexpr glm::vec2 TAM{1280, 720};

std::string guion() {
    std::ifstream f(VELMORA_RES_DIR "/datos/bienvenida.json");
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::unique_ptr<velmora::Bienvenida> historia(int escena) {
    auto b = std::make_unique<velmora::Bienvenida>();
    const std::string g = guion();
    b->leer = [g](std::string_view) { return std::optional<std::string>(g); };
    b->sonar = [](const std::string&, double, double) {};
    b->musica = [](bool) {};
    b->voz = {};
    b->nombre = "Arwenna";
    b->_dibujar_ahora(TAM);
    if (escena >= 8)
        b->cartel();
    else
        b->historia();
    return b;
}

// The graphics level the layers read, set for one benchmark run.
void poner_nivel(int nivel) {
    static velmora::AjustesEnMemoria ajustes;
    static motor::Arbol arbol;
    static velmora::Quality* q =
        arbol.registrar_global("Quality", std::make_unique<velmora::Quality>(ajustes, velmora::VistaCalidad{}));
    q->aplicar(nivel);
}

// The label; with the GPU, the frames per second the measured frame time allows.
void etiquetar(benchmark::State& st, const std::string& que, int nivel, bool gpu) {
    st.SetLabel(que + " " + velmora::Quality::nombre_nivel(nivel));
    if (gpu)
        st.counters["cuadros/s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}

velmora::Brasa brasa() {
    velmora::Brasa r;
    r.pos = {640, 360};
    r.vel = {10, -20};
    r.vida = 1e9f;
    r.tam = 3;
    return r;
}

void preparar(velmora::Bienvenida& b, int escena) {
    velmora::EstadoHistoria& s = b.estado();
    if (escena < 8) {
        // Straight to the scene (a long step ends each one before), 4.3 s in.
        for (int i = 0; i < escena; i++) b.paso(1e3);
        s.t = 0;
        for (int i = 0; i < 43; i++) b.paso(0.1);
    } else {
        b.paso(1.0);
    }
    s.brasas.assign(velmora::EstadoHistoria::TOPE_BRASAS + (s.baja ? 70 : 170), brasa());
}

template <bool GPU>
void BM_Historia(benchmark::State& st) {
    prueba::Banco2D e(static_cast<int>(TAM.x), static_cast<int>(TAM.y));
    if (GPU && !e.listo(st)) return;
    const int nivel = static_cast<int>(st.range(1));
    poner_nivel(nivel);
    auto b = historia(static_cast<int>(st.range(0)));
    preparar(*b, static_cast<int>(st.range(0)));
    if (GPU) e.fbo->enlazar();
    auto cuadro = [&] {
        b->estado().t -= 1.0 / 60;  // hold the scene still
        b->paso(1.0 / 60);
        b->_dibujar_ahora(TAM);
        if (GPU) {
            e.dibujar({&b->lienzo()});
            glFinish();
        }
    };
    cuadro();
    for (auto _ : st) cuadro();
    st.counters["vertices"] = static_cast<double>(b->lienzo().lista().vertices.size());
    st.counters["brasas"] = static_cast<double>(b->estado().brasas.size());
    etiquetar(st, b->fase() == "cartel" ? std::string("cartel") : b->id_de(b->indice()), nivel, GPU);
}
BENCHMARK(BM_Historia<false>)
    ->Name("BM_HistoriaLista")
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Historia<true>)
    ->Name("BM_HistoriaCuadro")
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

template <bool GPU>
void BM_Tutorial(benchmark::State& st) {
    prueba::Banco2D e(static_cast<int>(TAM.x), static_cast<int>(TAM.y));
    if (GPU && !e.listo(st)) return;
    const int nivel = static_cast<int>(st.range(1));
    poner_nivel(nivel);
    velmora::Tutorial t;
    const std::string g = guion();
    t.leer = [g](std::string_view) { return std::optional<std::string>(g); };
    t.sonar = [](const std::string&, double) {};
    t.musica = [](bool) {};
    t.voz = {};
    t.rect_de = [](std::string_view) { return motor::Rect{60, 480, 180, 180}; };
    t._dibujar_ahora(TAM);
    if (st.range(0) == 0)
        t.empezar(1);
    else
        t.consejo("c_nivel");
    if (GPU) e.fbo->enlazar();
    auto cuadro = [&] {
        t.paso(1.0 / 600);
        t._dibujar_ahora(TAM);
        if (GPU) {
            e.dibujar({&t.lienzo()});
            glFinish();
        }
    };
    cuadro();
    for (auto _ : st) cuadro();
    etiquetar(st, st.range(0) == 0 ? "paso e_mover" : "consejo", nivel, GPU);
}
BENCHMARK(BM_Tutorial<false>)->Name("BM_TutorialLista")->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tutorial<true>)
    ->Name("BM_TutorialCuadro")
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The renderer's name heads the figures: the frame rates are that renderer's.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        const prueba::Banco2D e(16, 16);
        const auto* nombre = e.ok ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
        benchmark::AddCustomContext("renderizador", nombre ? nombre : "sin GL");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
