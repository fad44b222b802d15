// The world scene playing offline as a player first sees it: the test map
// (256 × 256) at 1280 × 720 on the software renderer, the hero standing at
// the start in the town with the camera left alone, at each graphics level
// (automatic adjustment off) and at the automatic level of a first start
// (no settings file); and, second, the hero walking on its own (--andar) at
// the low level. Each case runs in a process of its own, so its peak memory
// is its own. Per frame: draw calls, triangles, CPU time of the main thread
// and of all threads (the software renderer's raster threads included; CPU
// time holds on a busy or small machine, unlike frames per second), and the
// frames per second of this run; then the peak memory, the shader programs
// linked by the end of the measured frames (each holds the driver's compiled
// code), the resident memory after 10 and after 30 rebuilds of the map (each
// read once the rebuilt world is uncovered again) against the resident memory
// before them, and the process's peak over the rebuilds: a rebuild builds the
// whole world again, loading screen and workers included, and the start's
// peak, read before them, says nothing of theirs.
// The goals stand beside the figures.
// The automatic level follows this machine's wall-clock frame times, so on a
// loaded machine it settles at a lower render scale than on an idle one;
// --auto-escala-1 holds it at scale 1.0 once it has settled (what it climbs
// to on an idle machine), and its goal over all threads is for that scale.
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null banco_mundo [--cuadros=300] [--casos=baja,auto] [--auto-escala-1]
//   banco_mundo --caso=<baja|media|alta|auto|andando> [--desglose] [--auto-escala-1]
//     one case, one result line; --desglose adds one frame's triangles by node
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "benchmarks/world/mundo/caso_aparte.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/base/cadenas.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/gpu/programa_gl.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/carga.h"
#include "world/actores/figura.h"
#include "world/entorno/mapa_prueba.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace {

struct Caso {
    const char* nombre;
    std::vector<std::string> argumentos;
    int preparar;  // frames before measuring: the loading screen, the first chunks, the level settling
};

const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"baja", {"--prueba", "--fijo", "--calidad=0"}, 150},
        {"media", {"--prueba", "--fijo", "--calidad=1"}, 150},
        {"alta", {"--prueba", "--fijo", "--calidad=2"}, 150},
        {"auto", {"--prueba"}, 400},
        {"andando", {"--prueba", "--fijo", "--calidad=0", "--andar"}, 150},
    };
    return c;
}

// Goals per case: triangles (thousands), main thread ms, all threads ms, memory MB (0: none).
struct Meta {
    double tri_k, hilo_ms, todos_ms, mb;
};
const std::map<std::string, Meta, std::less<>>& metas() {
    static const std::map<std::string, Meta, std::less<>> m = {
        {"baja", {130, 16, 110, 250}},
        {"auto", {130, 16, 170, 250}},
        {"alta", {0, 33, 300, 350}},
    };
    return m;
}

// Every figure shown in the tree, with its distance from the camera (for the breakdown).
void figuras_en(motor::Nodo& n, glm::vec3 camara, std::vector<std::pair<double, std::string>>& fuera) {
    if (!n.visible()) return;
    if (auto* f = dynamic_cast<velmora::Figura*>(&n)) {
        fuera.emplace_back(glm::distance(f->posicion_global(), camara), f->modelo_nombre);
        return;
    }
    for (std::size_t i = 0; i < n.num_hijos(); ++i) figuras_en(*n.hijo(i), camara, fuera);
}

struct Medida {
    double dibujos = 0, tri = 0, hilo_ms = 0, todos_ms = 0, pared_ms = 0;
    int cuadros = 0;
};

Medida medir(motor::Bucle& bucle, int n) {
    Medida m;
    const double hilo0 = prueba::ms_de_hilo(), todos0 = prueba::ms_de(CLOCK_PROCESS_CPUTIME_ID),
                 pared0 = prueba::ms_de(CLOCK_MONOTONIC);
    for (int i = 0; i < n; ++i) {
        bucle.cuadro();
        const motor::EstadisticasRender& e = motor::Renderizador3D::global().estadisticas();
        m.dibujos += e.llamadas;
        m.tri += static_cast<double>(e.primitivas);
        ++m.cuadros;
    }
    const double k = m.cuadros > 0 ? m.cuadros : 1;
    m.dibujos /= k;
    m.tri /= k;
    m.hilo_ms = (prueba::ms_de_hilo() - hilo0) / k;
    m.todos_ms = (prueba::ms_de(CLOCK_PROCESS_CPUTIME_ID) - todos0) / k;
    m.pared_ms = (prueba::ms_de(CLOCK_MONOTONIC) - pared0) / k;
    return m;
}

// The automatic level's render scale brought to its top at the level it has
// settled at, as on an idle machine: the adjustment is fed frames a third
// under the level's target (fast enough to raise the scale, too slow to climb
// a level), then switched off so that this machine's load does not lower it
// again. The game's adjustment itself is left as it is.
void escala_plena(velmora::Quality& q) {
    const double ms = 0.66 * velmora::Quality::OBJETIVO_MS[static_cast<std::size_t>(std::clamp(q.nivel, 0, 2))];
    for (int i = 0; i < 5000 && q.escala() < q.escala_max() - 1.0e-6; ++i) q.cuadro(ms);
    q.automatico = false;
}

// The frames after a rebuild until its world is uncovered again (the loading
// screen hidden, its pictures let go) and at least REARME_CUADROS of them, so
// that every reading after a rebuild is of the same settled world; a reading
// taken while the loading screen or its fade is still up holds that screen's
// pictures and workers, and reads as growth what is only a rebuild caught midway.
constexpr int REARME_CUADROS = 20, REARME_TOPE = 600;
void asentar(motor::Bucle& bucle, velmora::Mundo& mundo) {
    for (int k = 0; k < REARME_TOPE; ++k) {
        if (k >= REARME_CUADROS && !(mundo.s.carga && mundo.s.carga->visible()) && !mundo.s.cargando) return;
        bucle.cuadro();
    }
}

// One case in this process; prints one "resultado" line.
int correr_caso(const Caso& c, int cuadros, int rearmes, bool desglose, bool auto_escala_1) {
    banco::casa_nueva("banco_mundo");  // the automatic case is a first start
    motor::Ventana ventana;
    if (!banco::abrir_ventana(ventana)) return 1;
    Medida m;
    double pico = 0, antes = 0, tras10 = 0, tras30 = 0, pico_rearmes = 0;
    int nivel = -1;
    double escala = 0;
    int programas = 0;
    {
        auto arbol = std::make_unique<motor::Arbol>();
        {
            motor::Bucle bucle(*arbol, &ventana, &motor::Entrada::global());
            banco::abrir_mundo(*arbol, c.argumentos);
            for (int i = 0; i < c.preparar; ++i) bucle.cuadro();
            velmora::Quality* q = velmora::Quality::uno();
            if (auto_escala_1 && q && q->automatico) {
                escala_plena(*q);
                for (int i = 0; i < 10; ++i) bucle.cuadro();  // the view takes the new scale
            }
            m = medir(bucle, cuadros);
            pico = banco::mb_pico();
            programas = motor::ProgramaGL::enlazados();
            if (desglose) {
                // Where one frame's triangles go, by node; then, a frame each, the
                // CPU time of the renderer's steps and the pixels each node covered.
                std::map<std::string, std::int64_t> d;
                motor::poner_desglose_render(&d);
                bucle.cuadro();
                std::map<std::string, std::int64_t> pasos;
                motor::poner_desglose_render(&pasos, true);
                const std::clock_t t0 = std::clock();
                bucle.cuadro();
                for (const auto& [k, v] : pasos)
                    if (k.starts_with("µs ")) d[k] = v;
                d["µs cuadro entero"] = static_cast<std::int64_t>(std::clock() - t0) * 1000000 / CLOCKS_PER_SEC;
                // Counting samples is a state of its own for the driver: the first
                // frame compiles its shader variants and is not kept.
                std::map<std::string, std::int64_t> px;
                motor::poner_desglose_render(&px, false, true);
                bucle.cuadro();
                px.clear();
                bucle.cuadro();
                for (const auto& [k, v] : px)
                    if (k.starts_with("px ") || k.starts_with("µs ")) d[k] = v;
                motor::poner_desglose_render(nullptr);
                std::vector<std::pair<std::int64_t, std::string>> orden;
                for (const auto& [k, v] : d) orden.emplace_back(v, k);
                std::sort(orden.rbegin(), orden.rend());
                for (const char* grupo : {"µs ", "px ", "llamadas ", ""})
                    for (const auto& [v, k] : orden) {
                        const bool de_grupo =
                            *grupo ? k.starts_with(grupo)
                                   : !k.starts_with("µs ") && !k.starts_with("px ") && !k.starts_with("llamadas ");
                        if (de_grupo) std::printf("desglose %-28s %10lld\n", k.c_str(), static_cast<long long>(v));
                    }
                if (motor::Nodo* raiz = arbol->escena_actual())
                    if (motor::Camara3D* cam = motor::Camara3D::actual_en(*raiz)) {
                        std::vector<std::pair<double, std::string>> figuras;
                        figuras_en(*raiz, cam->posicion_global(), figuras);
                        std::sort(figuras.begin(), figuras.end());
                        for (const auto& [dist, modelo] : figuras)
                            std::printf("figura %-28s a %6.1f\n", modelo.c_str(), dist);
                    }
            }
            if (q) nivel = q->nivel, escala = q->escala();
            auto* mundo = dynamic_cast<velmora::Mundo*>(arbol->escena_actual());
            if (mundo && rearmes > 0) {
                antes = banco::mb_residente();
                for (int i = 1; i <= rearmes; ++i) {
                    mundo->armado().arrancar(velmora::MapaPrueba::generar(256, 256, 20260913, "meadow"));
                    asentar(bucle, *mundo);
                    if (i == 10) tras10 = banco::mb_residente();
                }
                if (rearmes >= 30) tras30 = banco::mb_residente();
                pico_rearmes = banco::mb_pico();
            }
        }
        arbol.reset();
    }
    std::printf(
        "resultado caso=%s nivel=%d escala=%.2f dibujos=%.0f tri=%.0f hilo_ms=%.2f todos_ms=%.2f pared_ms=%.2f "
        "pico_mb=%.0f antes_mb=%.0f tras10_mb=%.0f tras30_mb=%.0f pico_rearmes_mb=%.0f programas=%d\n",
        c.nombre, nivel, escala, m.dibujos, m.tri, m.hilo_ms, m.todos_ms, m.pared_ms, pico, antes, tras10, tras30,
        pico_rearmes, programas);
    return 0;
}

std::string meta_de(double meta, const char* formato) {
    if (meta <= 0) return "—";
    char b[32];
    std::snprintf(b, sizeof b, formato, meta);
    return b;
}

// Every case in a child process of its own, then the table.
int correr_todos(const std::vector<std::string>& elegidos, int cuadros, int rearmes, bool auto_escala_1) {
    std::printf("%-8s %5s %6s %7s %8s %12s %14s %7s %10s %12s %12s %13s\n", "caso", "nivel", "escala", "dibujos",
                "tri(k)", "hilo ms (≤)", "todos ms (≤)", "c/s", "pico MB (≤)", "+10 rearmes", "+30 rearmes",
                "pico rearmes");
    for (const Caso& c : casos()) {
        bool elegido = elegidos.empty();
        for (const auto& e : elegidos) elegido = elegido || e == c.nombre;
        if (!elegido) continue;
        auto r =
            banco::correr_aparte(std::string("--caso=") + c.nombre + " --cuadros=" + std::to_string(cuadros) +
                                 " --rearmes=" + std::to_string(rearmes) + (auto_escala_1 ? " --auto-escala-1" : ""));
        if (r.empty()) {
            std::printf("%-8s falló\n", c.nombre);
            continue;
        }
        const auto it = metas().find(c.nombre);
        Meta meta = it == metas().end() ? Meta{0, 0, 0, 0} : it->second;
        // The automatic level's goal over all threads is at scale 1.0: beside a held run only.
        if (std::string_view(c.nombre) == "auto" && !auto_escala_1) meta.todos_ms = 0;
        char celda[4][48];
        std::snprintf(celda[0], sizeof celda[0], "%.0f (%s)", r["tri"] / 1000.0, meta_de(meta.tri_k, "%.0f").c_str());
        std::snprintf(celda[1], sizeof celda[1], "%.1f (%s)", r["hilo_ms"], meta_de(meta.hilo_ms, "%.0f").c_str());
        std::snprintf(celda[2], sizeof celda[2], "%.0f (%s)", r["todos_ms"], meta_de(meta.todos_ms, "%.0f").c_str());
        std::snprintf(celda[3], sizeof celda[3], "%.0f (%s)", r["pico_mb"], meta_de(meta.mb, "%.0f").c_str());
        const double cs = r["pared_ms"] > 0 ? 1000.0 / r["pared_ms"] : 0;
        auto crecio = [&r](const char* tras) {
            char b[16] = "—";
            if (r[tras] > 0) std::snprintf(b, sizeof b, "%+.0f", r[tras] - r["antes_mb"]);
            return std::string(b);
        };
        char pico_rearmes[16] = "—";
        if (r["pico_rearmes_mb"] > 0) std::snprintf(pico_rearmes, sizeof pico_rearmes, "%.0f", r["pico_rearmes_mb"]);
        std::printf("%-8s %5s %6.2f %7.0f %12s %14s %14s %7.1f %12s %11s %11s %13s\n", c.nombre,
                    velmora::Quality::nombre_nivel(static_cast<int>(r["nivel"])), r["escala"], r["dibujos"], celda[0],
                    celda[1], celda[2], cs, celda[3], crecio("tras10_mb").c_str(), crecio("tras30_mb").c_str(),
                    pico_rearmes);
        std::fflush(stdout);
    }
    std::printf(
        "metas: 130k triángulos y 16 ms en el hilo principal a baja y en automático, 110 ms en todos\n"
        "a baja y 170 ms en automático a escala 1.0 (con --auto-escala-1);\n"
        "33 ms y 300 ms a alta; memoria ≤ 250 MB (≤ 350 MB a alta) y sin crecer en los rearmes\n"
        "(el pico de los rearmes es el de armar el mundo otra vez, aparte del pico del arranque).\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int cuadros = 300, rearmes = 30;
    std::string caso;
    bool desglose = false, auto_escala_1 = false;
    std::vector<std::string> elegidos;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.starts_with("--cuadros="))
            cuadros = std::max(1, std::atoi(argv[i] + 10));
        else if (a.starts_with("--rearmes="))
            rearmes = std::max(0, std::atoi(argv[i] + 10));
        else if (a.starts_with("--caso="))
            caso = std::string(a.substr(7));
        else if (a == "--desglose")
            desglose = true;
        else if (a == "--auto-escala-1")
            auto_escala_1 = true;
        else if (a.starts_with("--casos=")) {
            for (std::string_view p : motor::partir(a.substr(8), ','))
                if (!p.empty()) elegidos.emplace_back(p);
        } else {
            std::fprintf(stderr,
                         "uso: banco_mundo [--cuadros=N] [--rearmes=N] [--casos=a,b] [--caso=nombre] [--desglose] "
                         "[--auto-escala-1]\n");
            return 2;
        }
    }
    if (caso.empty()) return correr_todos(elegidos, cuadros, rearmes, auto_escala_1);
    for (const Caso& c : casos())
        if (caso == c.nombre) return correr_caso(c, cuadros, rearmes, desglose, auto_escala_1);
    std::fprintf(stderr, "[banco] caso desconocido: %s\n", caso.c_str());
    return 2;
}
