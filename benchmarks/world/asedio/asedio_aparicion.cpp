// Scenario: the frame in which a siege monster type or a hero kind first
// shows, against the frames that follow. The game's own services (Quality,
// Pool, Elenco, Arte with the theme warmed up as a world build does), the
// generated models of the build's resource folder, the snapshot actors over
// a 63×63 grass terrain, and a small off-screen view (320×180) looking at
// the figures, so the software rasteriser's share of a frame stays small
// and what a first appearance adds stands out. Every run starts with the
// model caches emptied, as when that model was never seen this session;
// each figure is the median of REPETICIONES runs.
//
// Per case, each figure in ms:
//   preparar      loading the type's model (the run does it when the plan
//                 comes, in `local_preparar`); heroes have none.
//   calentar_max  the worst frame of the run's own warm-up, in the pause
//                 (building a figure and showing it once).
//   primera       the first appearance: placing the figure and the frame's
//                 process over a plain frame's process, plus that frame's
//                 draw (finished on the GPU) over the next frame's draw;
//                 `primera_dibujo` is the draw's share alone (meshes,
//                 pictures and shader variants sent to the GPU).
//   segunda       the same for a second figure of the kind while the first
//                 stands (the pool has none parked: another one is built).
//   reuso         one more after a figure went back to the pool.
//   cuadro        a plain frame of this little scene, for scale.
// BM_PrimeraAparicion: the model loaded when the plan comes and no warm-up;
// BM_PrimeraAparicionCalentada: after the run's warm-up (the pause's
// frames), what the fight's frame pays; for a hero kind, a hire during the
// fight after the pause showed the looks a hire can take. Goal: no frame over 16 ms at a
// type's first appearance.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apoyo/banco_gl.h"
#include "apoyo/registro_mapa.h"
#include "apoyo/reloj_hilo.h"
#include "core/acceso_ajustes.h"
#include "core/catalogo/arte.h"
#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"
#include "core/pool.h"
#include "core/quality.h"
#include "motor/animacion/modelo.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/entidades.h"
#include "world/asedio/asedio.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using namespace velmora;
using V = motor::Valor;

namespace {

using Reloj = std::chrono::steady_clock;

// Every run starts cold (caches emptied); the figures are the runs' medians.
constexpr int REPETICIONES = 7;

// A siege monster type (its sprite code, as the plan's `s`) or a hero kind.
struct Caso {
    const char* nombre;
    bool heroe;
};
const std::vector<Caso>& CASOS() {
    static const std::vector<Caso> c = {{"wolf", false},     {"skeleton", false}, {"orc", false},
                                        {"goblin", false},   {"zombie", false},   {"bandit", false},
                                        {"guardian", true},  {"arquera", true},   {"hechicera", true},
                                        {"sacerdotisa", true}};
    return c;
}

// The hero kinds' class numbers, as the siege's rules give them by default.
int clase_heroe(const std::string& k) {
    if (k == "arquera") return 3;
    if (k == "hechicera") return 2;
    if (k == "sacerdotisa") return 6;
    return 1;
}

// The world scene as the run sees it: only the hero, where the camera looks
// (the camera follows the hero in the game).
struct ConHeroe : EscenaAsedio {
    glm::vec3 p{31.0f, 0.0f, 31.0f};
    bool hay_heroe() const override { return true; }
    glm::vec3 pos_heroe() const override { return p; }
};

struct Banco {
    AjustesEnMemoria ajustes;
    motor::Arbol arbol;
    Pool* pool = nullptr;
    Quality* calidad = nullptr;
    Arte* arte = nullptr;
    Terreno* terreno = nullptr;
    motor::Nodo3D* mundo = nullptr;
    Entidades* ent = nullptr;
    motor::Camara3D* cam = nullptr;
    motor::Renderizador3D r;
    std::unique_ptr<motor::VistaTextura> vista;
    motor::Entorno3D entorno;
    std::int64_t proximo = 900000000;
    ConHeroe heroe;

    bool iniciar(benchmark::State& st) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!prueba::gl_listo(st)) return false;
        motor::Recursos::global().usar_raiz("");
        if (!motor::Recursos::global().existe("models/persona_h.glb")) {
            st.SkipWithError("sin recursos generados");
            return false;
        }
        vista = motor::VistaTextura::crear(320, 180);
        if (!vista || !r.iniciar()) {
            st.SkipWithError("sin renderizador");
            return false;
        }
        motor::Modelo::vaciar_cache();
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        arbol.poner_salir_al_cerrar(false);
        calidad = arbol.registrar_global("Quality", std::make_unique<Quality>(ajustes, VistaCalidad{}));
        pool = arbol.registrar_global("Pool", std::make_unique<Pool>());
        arbol.registrar_global("Elenco", std::make_unique<Elenco>());
        Arte::Arranque a;
        arte = arbol.registrar_global("Arte", std::make_unique<Arte>(ajustes, a));
        arte->poner_calidad(calidad);
        const V mapa = apoyo::registro_mapa(std::vector<std::string>(63, std::string(63, '0')));
        // The ground is not drawn here: only the figures' share of a frame counts.
        terreno = arbol.raiz()->crear<Terreno>();
        terreno->configurar(mapa, Temas::colores(Temas::tema("meadow")));
        mundo = static_cast<motor::Nodo3D*>(arbol.raiz()->agregar(std::make_unique<motor::Nodo3D>("mundo")));
        ent = mundo->crear<Entidades>();
        ent->preparar(terreno);
        cam = mundo->crear<motor::Camara3D>("camara");
        cam->mirar_desde({31.0f, 7.0f, 40.0f}, {31.0f, 0.8f, 31.0f});
        auto* sol = mundo->crear<motor::LuzSol>("sol");
        sol->apuntar({-0.4f, -1.0f, -0.3f});
        sol->sombras = calidad->sombras;
        entorno.ambiente = glm::vec3(0.25f, 0.27f, 0.32f);
        // A world build warms the theme's materials and shader variants first.
        arte->precalentar(mundo, "meadow");
        // And the actors register the classes' and the common styles' bodies.
        ent->precargar(V::nueva_lista());
        for (int i = 0; i < 3; ++i) cuadro();
        if (motor::Nodo* p = mundo->buscar("precalentado", false)) p->liberar();
        for (int i = 0; i < 3; ++i) cuadro();
        return true;
    }
    ~Banco() {
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
    }

    double dibujar() {
        const auto t0 = Reloj::now();
        r.dibujar_en(*vista, *mundo, *cam, entorno, {});
        r.esperar_gpu();
        return prueba::ms_desde(t0);
    }
    // One frame: the tree's process (the actors' own figure building and
    // animation) and the draw. The draw's share in `dibujo`.
    double cuadro(double* dibujo = nullptr) {
        const auto t0 = Reloj::now();
        arbol.paso(1.0 / 60.0);
        const double d = dibujar();
        if (dibujo) *dibujo = d;
        return prueba::ms_desde(t0);
    }
    // A plain frame, the least of a few.
    double cuadro_llano(double* dibujo = nullptr) {
        double mejor = 1e9, mejor_d = 1e9;
        for (int i = 0; i < 5; ++i) {
            double d = 0;
            mejor = std::min(mejor, cuadro(&d));
            mejor_d = std::min(mejor_d, d);
        }
        if (dibujo) *dibujo = mejor_d;
        return mejor;
    }

    // The run's warm-up: a run gets the plan, then its frames (the pause)
    // build and show what the fight will take. The worst of those frames.
    double calentar(const V& plan) {
        auto n = std::make_unique<Asedio>();
        n->entidades = ent;
        n->terreno = terreno;
        n->mundo = &heroe;
        Asedio* a = static_cast<Asedio*>(mundo->agregar(std::move(n)));
        a->poner_proceso(false);
        a->armar(V::de({{"w", 63}, {"h", 63}}));
        a->poner_plan(plan);
        double peor = 0;
        for (int i = 0; i < 8; ++i) {
            const auto t0 = Reloj::now();
            a->cuadro(1.0 / 60.0);
            peor = std::max(peor, prueba::ms_desde(t0));
            cuadro();
        }
        return peor;
    }

    V registro(const Caso& c, double x) {
        if (c.heroe)
            return V::de({{"id", -2000000 - proximo++ % 4},
                          {"comp", true},
                          {"c", clase_heroe(c.nombre)},
                          {"n", c.nombre},
                          {"lv", 30},
                          {"x", x},
                          {"y", 31.0},
                          {"hp", 1.0},
                          {"a", 0},
                          {"lk", look_heroe(c.nombre, 3)}});
        return V::de({{"id", proximo++}, {"n", c.nombre}, {"lv", 30}, {"x", x}, {"y", 31.0}, {"hp", 1.0},
                      {"s", c.nombre}, {"sz", 10}, {"b", 0}});
    }
    // A figure placed now and shown. `montar`: placing it and the frame's
    // process, over a plain frame's process; `dibujo`: that frame's draw
    // over the draw of the frame after it (the same figures, all seen once).
    struct Aparicion {
        double montar = 0, dibujo = 0;
        double total() const { return montar + dibujo; }
    };
    Aparicion aparecer(const V& r, bool monstruo) {
        double base_d = 0;
        const double base = cuadro_llano(&base_d);
        const auto t0 = Reloj::now();
        ent->local_poner(r, monstruo);
        arbol.paso(1.0 / 60.0);
        Aparicion a;
        a.montar = prueba::ms_desde(t0) - (base - base_d);
        const double d = dibujar();
        double despues_d = 0;
        cuadro_llano(&despues_d);
        a.dibujo = d - despues_d;
        return a;
    }
};

void medir(benchmark::State& st, bool calentada) {
    const Caso& c = CASOS()[static_cast<std::size_t>(st.range(0))];
    st.SetLabel(c.nombre);
    motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
    std::map<std::string, std::vector<double>> cifras;
    for (auto _ : st) {
        Banco b;
        if (!b.iniciar(st)) break;
        double preparar = 0, calentar = 0;
        if (!c.heroe) {
            auto t0 = Reloj::now();
            const std::string modelo = b.ent->local_preparar(V::de({{"s", c.nombre}}));
            preparar = prueba::ms_desde(t0);
            if (calentada)
                calentar = b.calentar(V::de({{"tipos", V::lista_de({V::de({{"s", c.nombre}, {"n", c.nombre}})})},
                                             {"siguiente", V::de({{"n", 1}, {"orden", V::lista_de({0})}})}}));
        } else if (calentada) {
            // Rules whose first stage levels are 1: a hire comes at stage 3,
            // the look measured; the warm-up shows the four kinds' hire looks.
            V heroes = V::nuevo_dic();
            for (const char* k : {"guardian", "arquera", "hechicera", "sacerdotisa"})
                heroes.poner(k, V::de({{"cl", clase_heroe(k)}}));
            calentar = b.calentar(V::de(
                {{"reglas", V::de({{"heroes", heroes}, {"costos", V::de({{"evo", V::lista_de({1, 1})}})}})},
                 {"siguiente", V::de({{"n", 1}, {"orden", V::lista_de({0})}})}}));
        }
        const V r1 = b.registro(c, 29.5), r2 = b.registro(c, 31.0), r3 = b.registro(c, 32.5);
        const Banco::Aparicion primera = b.aparecer(r1, !c.heroe);
        const Banco::Aparicion segunda = b.aparecer(r2, !c.heroe);
        b.ent->local_quitar(r2.entero("id", 0));
        const Banco::Aparicion reuso = b.aparecer(r3, !c.heroe);
        cifras["preparar"].push_back(preparar);
        cifras["calentar_max"].push_back(calentar);
        cifras["primera"].push_back(primera.total());
        cifras["primera_dibujo"].push_back(primera.dibujo);
        cifras["segunda"].push_back(segunda.total());
        cifras["segunda_dibujo"].push_back(segunda.dibujo);
        cifras["reuso"].push_back(reuso.total());
        cifras["cuadro"].push_back(b.cuadro_llano());
    }
    motor::poner_gancho_log(nullptr);
    // The machine is shared and the software rasteriser noisy: each figure is the median of the runs.
    for (auto& [nombre, v] : cifras) {
        std::sort(v.begin(), v.end());
        st.counters[nombre] = v[v.size() / 2];
    }
}

void BM_PrimeraAparicion(benchmark::State& st) { medir(st, false); }
void BM_PrimeraAparicionCalentada(benchmark::State& st) { medir(st, true); }
BENCHMARK(BM_PrimeraAparicion)->DenseRange(0, 9)->Iterations(REPETICIONES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeraAparicionCalentada)->DenseRange(0, 9)->Iterations(REPETICIONES)->Unit(benchmark::kMillisecond);

// A whole wave as the run plays it: a plan of three new types (a normal, a
// brute and a boss), its pause of 1.5 s with the warm-up, then the fight,
// every monster coming out of the north exit in view. Each frame is the
// tree's process (the run, its step, the actors) and the draw. Figures in
// ms: `primera_max`, the worst frame in which a type first showed, over the
// fight's median frame (`mediana`), and `primera` the median of those
// frames over it; `otra_max` and `otra`, the same for the frames in which
// another monster of a type already seen came out;
// `llano_max`, the worst fight frame with no monster coming out (the
// machine's noise, for scale); `pausa_max`, the worst pause frame (the
// warm-up's own cost).
void BM_OlaConTiposNuevos(benchmark::State& st) {
    motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
    std::map<std::string, std::vector<double>> cifras;
    for (auto _ : st) {
        Banco b;
        if (!b.iniciar(st)) break;
        auto n = std::make_unique<Asedio>();
        n->entidades = b.ent;
        n->terreno = b.terreno;
        n->mundo = &b.heroe;
        n->op.ya = true;
        n->op.norte = true;
        n->max_figuras = [] { return 25; };
        n->sembrar(5);
        Asedio* a = static_cast<Asedio*>(b.mundo->agregar(std::move(n)));
        a->armar(V::de({{"w", 63}, {"h", 63}}));
        const glm::ivec2 e = a->campo().salidas()[0];
        b.cam->mirar_desde({float(e.x), 9.0f, float(e.y) + 9.0f}, {float(e.x), 0.5f, float(e.y)});
        b.heroe.p = {float(e.x), 0.0f, float(e.y) + 3.0f};
        V orden = V::nueva_lista();
        for (int i = 0; i < 12; ++i) orden.agregar(i == 3 ? 1 : i == 7 ? 2 : 0);
        a->poner_plan(V::de(
            {{"tipos", V::lista_de({V::de({{"s", "skeleton"}, {"n", "Esqueleto"}}),
                                    V::de({{"s", "orc"}, {"n", "Orco"}, {"rol", "bruto"}}),
                                    V::de({{"s", "bandit"}, {"n", "Jefe"}, {"rol", "jefe"}})})},
             {"siguiente", V::de({{"n", 1}, {"jefe", 1}, {"orden", orden}, {"cada_ms", 400}})}}));
        std::vector<double> pelea, primeras, otras, llanos;
        double pausa_max = 0;
        std::set<int> vistos;
        std::size_t salidos = 0;
        for (int i = 0; i < 400 && (a->s.fase == "pausa" || !a->s.cola.empty()); ++i) {
            const bool en_pausa = a->s.fase == "pausa";
            const auto t0 = Reloj::now();
            b.arbol.paso(1.0 / 30.0);
            b.dibujar();
            const double ms = prueba::ms_desde(t0);
            if (en_pausa) {
                pausa_max = std::max(pausa_max, ms);
                continue;
            }
            pelea.push_back(ms);
            const std::size_t ahora = std::size_t(a->s.proximo_id - CampoAsedio::ID_MOB);
            if (ahora == salidos) {
                llanos.push_back(ms);
                continue;
            }
            salidos = ahora;
            const int t = a->s.vivos.empty() ? -1 : a->s.vivos.back().t;
            (vistos.insert(t).second ? primeras : otras).push_back(ms);
        }
        std::sort(pelea.begin(), pelea.end());
        const double mediana = pelea.empty() ? 0 : pelea[pelea.size() / 2];
        const auto peor = [&](const std::vector<double>& v) {
            return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()) - mediana;
        };
        const auto medio = [&](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2] - mediana;
        };
        cifras["primera"].push_back(medio(primeras));
        cifras["otra"].push_back(medio(otras));
        cifras["primera_max"].push_back(peor(primeras));
        cifras["otra_max"].push_back(peor(otras));
        cifras["llano_max"].push_back(peor(llanos));
        cifras["mediana"].push_back(mediana);
        cifras["pausa_max"].push_back(pausa_max);
        cifras["tipos_vistos"].push_back(double(vistos.size()));
    }
    motor::poner_gancho_log(nullptr);
    for (auto& [nombre, v] : cifras) {
        std::sort(v.begin(), v.end());
        st.counters[nombre] = v[v.size() / 2];
    }
}
BENCHMARK(BM_OlaConTiposNuevos)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
