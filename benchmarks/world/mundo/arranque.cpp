// A player's start as the player waits for it: the program opens its window
// at 1280 × 720 on the software renderer and the world scene plays offline
// (the test map, the hero in the town) at each graphics level (automatic
// adjustment off) and at the automatic level of a first start; or it stops at
// the title screen (--portada). Each case runs in a process of its own with a
// settings folder of its own, twice: first with an empty shader cache folder
// of the driver (a player's very first start: every program is compiled),
// then with the same folder as the first run left it (every later start).
// Figures, wall-clock from before the window opens:
//   - the world: when the loading screen lets the world be seen (and the
//     main thread's CPU seconds by then, which hold on a busy machine), the longest
//     loading frame, and the longest frame of the 150 after the world shows;
//   - the title: when its first frame is drawn and the longest frame of the
//     90 after it;
//   - the peak resident memory of the process (the world cases) and the
//     shader programs linked by then, with the textures' and the render
//     targets' memory at the end.
// The goals stand beside the figures.
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null banco_arranque [--casos=baja,auto,titulo]
//   banco_arranque --caso=<baja|media|alta|auto|titulo> [--cache=DIR] [--detalle]
//     one run, one result line; --detalle adds a line for each loading frame (with the
//     resident and peak memory, where the memory is, and the programs alive), for each
//     long frame after the world shows and for each frame after it that raises the peak,
//     and one of where the memory is at the end
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "motor/escena3d/malla.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista3d.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/carga.h"
#include "world/mundo/mundo.h"
#include "world/mundo/titulo.h"

namespace {

using Reloj = std::chrono::steady_clock;

struct Caso {
    const char* nombre;
    std::vector<std::string> argumentos;
    bool titulo;
};

const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"baja", {"--prueba", "--fijo", "--calidad=0"}, false}, {"media", {"--prueba", "--fijo", "--calidad=1"}, false},
        {"alta", {"--prueba", "--fijo", "--calidad=2"}, false}, {"auto", {"--prueba"}, false},
        {"titulo", {"--prueba", "--portada=entrar"}, true},
    };
    return c;
}

// Goals: shown by (s), longest frame after it (ms), peak memory (MB, 0: none).
struct Meta {
    double visto_s, largo_ms, mb;
};
Meta meta_de(const Caso& c) {
    if (c.titulo) return {1.0, 100, 0};
    if (std::string_view(c.nombre) == "alta") return {3.0, 100, 350};
    return {3.0, 100, 250};
}

constexpr int TRAS_MUNDO = 150;
constexpr int TRAS_TITULO = 90;
constexpr double LARGO_MS = 100.0;  // a frame after the world shows that is longer is a hitch
constexpr double TOPE_S = 60.0;     // a start that takes this long has failed

// The driver's shader cache in `carpeta` (Mesa reads both names).
void cache_en(const std::string& carpeta) {
    setenv("MESA_SHADER_CACHE_DIR", carpeta.c_str(), 1);
    setenv("MESA_GLSL_CACHE_DIR", carpeta.c_str(), 1);
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_GLSL_CACHE_DISABLE");
}

double ms_entre(Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Shown once the loading screen, having covered a world being built, lets it be seen.
bool mundo_visto(velmora::Mundo* m, bool& cubierto) {
    const velmora::Carga* c = m ? m->s.carga : nullptr;
    if (!c) return false;
    if (c->visible() && !c->liberada() && m->s.terreno) cubierto = true;
    return cubierto && (c->liberada() || !c->visible());
}

bool titulo_visto(velmora::Mundo* m) { return m && m->titulo().portada_visible(); }

int correr_caso(const Caso& c, const std::string& cache, bool detalle) {
    const Reloj::time_point inicio = Reloj::now();
    banco::casa_nueva("banco_arranque");
    if (!cache.empty()) cache_en(cache);
    motor::Ventana ventana;
    if (!banco::abrir_ventana(ventana)) return 1;
    double visto_s = -1, hilo_s = -1, largo_carga = 0, largo_tras = 0, pico = 0, objetivos = 0, texturas = 0;
    int programas = 0, nivel = -1, cuadros_carga = 0;
    {
        auto arbol = std::make_unique<motor::Arbol>();
        {
            motor::Bucle bucle(*arbol, &ventana, &motor::Entrada::global());
            banco::abrir_mundo(*arbol, c.argumentos);
            bool cubierto = false;
            auto visto = [&] {
                auto* mundo = dynamic_cast<velmora::Mundo*>(arbol->escena_actual());
                return c.titulo ? titulo_visto(mundo) : mundo_visto(mundo, cubierto);
            };
            // Until shown: every frame is a loading frame (the title's first frame counts as shown).
            while (ms_entre(inicio, Reloj::now()) < TOPE_S * 1000.0) {
                const Reloj::time_point t0 = Reloj::now();
                bucle.cuadro();
                const Reloj::time_point t1 = Reloj::now();
                if (visto()) {
                    visto_s = ms_entre(inicio, t1) / 1000.0;
                    hilo_s = prueba::ms_de_hilo() / 1000.0;  // the main thread's CPU since the start
                    break;
                }
                largo_carga = std::max(largo_carga, ms_entre(t0, t1));
                if (auto* m = dynamic_cast<velmora::Mundo*>(arbol->escena_actual()); detalle && m && m->s.vista)
                    std::printf(
                        "carga cuadro=%d a_s=%.2f ms=%.0f vista_ms=%.0f pendientes=%d llamadas=%d programas=%d "
                        "residente_mb=%.0f pico_mb=%.0f %s\n",
                        cuadros_carga, ms_entre(inicio, t1) / 1000.0, ms_entre(t0, t1),
                        m->s.vista->estadisticas().cpu_ms, m->s.vista->estadisticas().estrenos_pendientes,
                        m->s.vista->estadisticas().llamadas, motor::ProgramaGL::vivos(), banco::mb_residente(),
                        banco::mb_pico(), banco::memoria_ahora().c_str());
                ++cuadros_carga;
            }
            if (visto_s >= 0) {
                pico = banco::mb_pico();
                for (int i = 0; i < (c.titulo ? TRAS_TITULO : TRAS_MUNDO); ++i) {
                    const Reloj::time_point t0 = Reloj::now();
                    bucle.cuadro();
                    const double ms = ms_entre(t0, Reloj::now());
                    largo_tras = std::max(largo_tras, ms);
                    auto* m = dynamic_cast<velmora::Mundo*>(arbol->escena_actual());
                    if (detalle && ms > LARGO_MS && m && m->s.vista)
                        std::printf("largo cuadro=%d ms=%.0f vista_ms=%.0f llamadas=%d\n", i, ms,
                                    m->s.vista->estadisticas().cpu_ms, m->s.vista->estadisticas().llamadas);
                    if (detalle && banco::mb_pico() > pico + 0.5) {
                        pico = banco::mb_pico();
                        std::printf("pico cuadro=%d residente_mb=%.0f pico_mb=%.0f programas=%d\n", i,
                                    banco::mb_residente(), pico, motor::ProgramaGL::vivos());
                    }
                }
            }
            pico = banco::mb_pico();
            if (detalle)
                std::printf("memoria %s geometria_cpu_mb=%.1f geometria_gpu_mb=%.1f\n", banco::memoria_ahora().c_str(),
                            static_cast<double>(motor::Malla::bytes_cpu_total()) / (1024.0 * 1024.0),
                            static_cast<double>(motor::Malla::bytes_gpu_total()) / (1024.0 * 1024.0));
            programas = motor::ProgramaGL::enlazados();
            const double mb = 1024.0 * 1024.0;
            texturas = static_cast<double>(motor::Textura::memoria_total()) / mb;
            objetivos =
                static_cast<double>(motor::Renderizador3D::global().estadisticas().memoria_texturas) / mb - texturas;
            if (const velmora::Quality* q = velmora::Quality::uno()) nivel = q->nivel;
        }
        arbol.reset();
    }
    std::printf(
        "resultado caso=%s nivel=%d visto_s=%.2f hilo_s=%.2f cuadros_carga=%d largo_carga_ms=%.0f largo_tras_ms=%.0f "
        "pico_mb=%.0f programas=%d texturas_mb=%.1f objetivos_mb=%.1f\n",
        c.nombre, nivel, visto_s, hilo_s, cuadros_carga, largo_carga, largo_tras, pico, programas, texturas, objetivos);
    return 0;
}

double carga_media() {
    double l = -1;
    std::ifstream f("/proc/loadavg");
    f >> l;
    return l;
}

std::string con_meta(const char* formato, double v, double meta) {
    char b[48];
    if (meta > 0) {
        char m[16];
        std::snprintf(m, sizeof m, formato, meta);
        std::snprintf(b, sizeof b, (std::string(formato) + " (%s)").c_str(), v, m);
    } else {
        std::snprintf(b, sizeof b, formato, v);
    }
    return b;
}

int correr_todos(const std::vector<std::string>& elegidos) {
    std::printf("%-7s %-6s %5s %14s %7s %8s %14s %16s %14s %9s %11s %13s %6s\n", "caso", "caché", "nivel",
                "visto s (≤)", "hilo s", "cuadros", "mayor carga ms", "mayor tras (≤)", "pico MB (≤)", "programas",
                "texturas MB", "objetivos MB", "carga");
    for (const Caso& c : casos()) {
        bool elegido = elegidos.empty();
        for (const auto& e : elegidos) elegido = elegido || e == c.nombre;
        if (!elegido) continue;
        char plantilla[] = "/tmp/banco_arranque_cache_XXXXXX";
        const char* d = mkdtemp(plantilla);
        if (!d) return 1;
        const std::string cache = d;
        const Meta meta = meta_de(c);
        for (const char* vez : {"fría", "tibia"}) {
            const double carga = carga_media();
            auto r = banco::correr_aparte(std::string("--caso=") + c.nombre + " '--cache=" + cache + "' 2>/dev/null");
            if (r.empty()) {
                std::printf("%-7s %-6s falló\n", c.nombre, vez);
                continue;
            }
            std::printf("%-7s %-6s %5s %14s %7.2f %8.0f %14.0f %16s %14s %9.0f %11.1f %13.1f %6.1f\n", c.nombre, vez,
                        velmora::Quality::nombre_nivel(static_cast<int>(r["nivel"])),
                        con_meta("%.2f", r["visto_s"], meta.visto_s).c_str(), r["hilo_s"], r["cuadros_carga"],
                        r["largo_carga_ms"], con_meta("%.0f", r["largo_tras_ms"], meta.largo_ms).c_str(),
                        c.titulo ? "—" : con_meta("%.0f", r["pico_mb"], meta.mb).c_str(), r["programas"],
                        r["texturas_mb"], r["objetivos_mb"], carga);
            std::fflush(stdout);
        }
        std::error_code e;
        std::filesystem::remove_all(cache, e);
    }
    std::printf(
        "metas, con la caché de shaders vacía: el mundo a la vista en ≤ 3 s y ningún cuadro de más de\n"
        "100 ms después; el título en ≤ 1 s sin un segundo cuadro largo; memoria ≤ 250 MB (≤ 350 MB a alta).\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string caso, cache;
    bool detalle = false;
    std::vector<std::string> elegidos;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.starts_with("--caso="))
            caso = std::string(a.substr(7));
        else if (a.starts_with("--cache="))
            cache = std::string(a.substr(8));
        else if (a == "--detalle")
            detalle = true;
        else if (a.starts_with("--casos=")) {
            for (std::string_view p : motor::partir(a.substr(8), ','))
                if (!p.empty()) elegidos.emplace_back(p);
        } else {
            std::fprintf(stderr, "uso: banco_arranque [--casos=a,b] [--caso=nombre [--cache=carpeta] [--detalle]]\n");
            return 2;
        }
    }
    if (caso.empty()) return correr_todos(elegidos);
    for (const Caso& c : casos())
        if (caso == c.nombre) return correr_caso(c, cache, detalle);
    std::fprintf(stderr, "[banco] caso desconocido: %s\n", caso.c_str());
    return 2;
}
