// Scenario: a busy town square. 40 dressed modular figures (base body with
// tunic, trousers, boots and hair pieces, a spear and wings) and 200 monsters
// of mixed families (human bodies on the shared clips, creatures with their
// own clips, zm_ pack models) animate every frame. Measured: the CPU time of
// the animation (figure updates, players, skeletons), of the skinning
// matrices and draw submission (collecting the render queue), and the whole
// frame drawn offscreen at 1280x720 on the software renderer at each
// graphics level (the level decides wings, shadows and the pet outline).
// BM_Figuras*: the models are small test rigs built here, so the figures
// measure the figure code and the renderer, not the art.
// BM_FigurasCuadroGenerado: the same square with the game's own generated
// models (persona_h with its real pieces, the paladin body, a wolf, a zm_
// pack model and a zombie), as a player sees it, at each graphics level.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/banco_gl.h"
#include "core/acceso_ajustes.h"
#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"
#include "core/quality.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"
#include "world/actores/humano_prueba.h"

using namespace velmora;
using prueba::OpcionesModelo;

namespace {

constexpr int MODULARES = 40, MONSTRUOS = 200;

const motor::Valor LOOK = motor::Valor::de({{"cl", 1},
                                            {"ax", "49.1.0.0.0.0.1.0.0.0.0.0.0"},
                                            {"w", "spear"},
                                            {"wt", 6},
                                            {"wc", "#c0d0ff"},
                                            {"g", 2}});

struct Mundo {
    CarpetaTemporal tmp{"velmora-banco-figuras"};
    motor::Arbol arbol;
    AjustesEnMemoria ajustes;
    Quality* calidad = nullptr;
    motor::Nodo3D* raiz = nullptr;
    std::vector<Figura*> figuras;

    explicit Mundo(bool generados = false) {
        if (generados) {
            motor::Recursos::global().usar_raiz("");
            poblar(generados);
            return;
        }
        OpcionesModelo anim;
        anim.clips = {"reposo", "caminar", "correr", "golpe"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        OpcionesModelo cuerpo;
        cuerpo.materiales = {"piel_cuerpo", "ojos_base"};
        cuerpo.formas = {"encoge_torso", "encoge_pies"};
        prueba::escribir_modelo(tmp, "models/persona_h.glb", cuerpo);
        prueba::escribir_modelo(tmp, "models/pj_bandido.glb", OpcionesModelo{});
        OpcionesModelo pieza;
        pieza.materiales = {"pz_tela", "pz_cuero"};
        for (const char* n : {"h_tunica", "h_pantalon", "h_botas", "h_pelo_corto", "h_cejas_naturales"})
            prueba::escribir_modelo(tmp, std::string("models/persona/") + n + ".glb", pieza);
        OpcionesModelo arma;
        arma.con_piel = false;
        arma.materiales = {"metal_hoja"};
        arma.tamano_caja = 0.2f;
        prueba::escribir_modelo(tmp, "models/arma_lanza.glb", arma);
        prueba::escribir_modelo(tmp, "models/" + Elenco::ala_de(LOOK) + ".glb", arma);
        OpcionesModelo bestia;
        bestia.humano = false;
        bestia.clips = {"reposo", "caminar", "correr", "golpe"};
        prueba::escribir_modelo(tmp, "models/fa_lobo.glb", bestia);
        bestia.clips = {"Idle", "Walk", "Run", "Punch"};
        prueba::escribir_modelo(tmp, "models/zm_prueba.glb", bestia);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        motor::Recursos::global().usar_raiz(tmp.ruta());
        motor::Modelo::vaciar_cache();
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        poblar(generados);
    }
    // The families of monsters: the test rigs, or generated models of the catalogue.
    static std::vector<std::string> familias(bool generados) {
        if (!generados) return {"pj_bandido", "fa_lobo", "zm_prueba", "pj_bandido"};
        std::string zm = "zm_orc";
        for (const auto& p : Elenco::POR_CODIGO)
            if (p.valor.starts_with("zm_")) {
                zm = std::string(p.valor);
                break;
            }
        return {std::string(cuerpos::PALADIN), "fa_lobo", zm, "mob_zombi"};
    }
    void poblar(bool generados) {
        motor::Modelo::vaciar_cache();
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        calidad = arbol.registrar_global("Quality", std::make_unique<Quality>(ajustes, VistaCalidad{}));
        raiz = static_cast<motor::Nodo3D*>(arbol.raiz()->agregar(std::make_unique<motor::Nodo3D>("mundo")));
        for (int i = 0; i < MODULARES; ++i) {
            auto* f = raiz->crear<Figura>("modular");
            f->montar_nombre("persona_h");
            f->poner_posicion({static_cast<float>(i % 8) - 3.5f, 0, -static_cast<float>(i / 8) * 1.4f});
            figuras.push_back(f);
        }
        const std::vector<std::string> fam = familias(generados);
        for (int i = 0; i < MONSTRUOS; ++i) {
            auto* f = raiz->crear<Figura>("monstruo");
            f->montar_nombre(fam[static_cast<std::size_t>(i) % fam.size()], "criatura");
            for (auto n : {anim::REPOSO, anim::CAMINAR, anim::CORRER}) f->en_bucle(n, true);
            f->poner_posicion({static_cast<float>(i % 20) - 9.5f, 0, -8.0f - static_cast<float>(i / 20)});
            figuras.push_back(f);
        }
        vestir();
    }
    ~Mundo() {
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    void vestir() {
        for (int i = 0; i < MODULARES; ++i) figuras[static_cast<std::size_t>(i)]->vestir(LOOK);
    }
    // The animation part of a frame.
    void animar(int n, double dt) {
        for (std::size_t i = 0; i < figuras.size(); ++i) {
            Figura* f = figuras[i];
            if (n % 90 == 0) f->animar((n / 90 + i) % 3 ? anim::CAMINAR : anim::REPOSO);
            if (n % 90 == 45 && i % 5 == 0) f->animar(anim::GOLPE, true, 0.5);
            f->ritmo_paso(1.8);
            f->procesar(dt);
            if (f->animador) f->animador->avanzar(dt);
        }
        raiz->recorrer([](motor::Nodo& x) {
            if (auto* e = dynamic_cast<motor::Esqueleto*>(&x)) e->actualizar();
        });
    }
};

void BM_FigurasAnimacion(benchmark::State& st) {
    Mundo m;
    int n = 0;
    for (auto _ : st) m.animar(n++, 1.0 / 60.0);
    st.counters["figuras"] = MODULARES + MONSTRUOS;
}
BENCHMARK(BM_FigurasAnimacion)->Unit(benchmark::kMillisecond);

void BM_FigurasPielYEnvio(benchmark::State& st) {
    Mundo m;
    m.animar(0, 1.0 / 60.0);
    motor::ColaRender cola;
    for (auto _ : st) {
        cola.vaciar();
        m.raiz->recorrer([&](motor::Nodo& x) {
            if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(&x)) mi->recolectar(cola);
        });
        benchmark::DoNotOptimize(cola.elementos().data());
    }
    st.counters["elementos"] = static_cast<double>(cola.elementos().size());
}
BENCHMARK(BM_FigurasPielYEnvio)->Unit(benchmark::kMillisecond);

void cuadros(benchmark::State& st, bool generados) {
    if (!prueba::gl_listo(st)) return;
    motor::Renderizador3D r;
    if (!r.iniciar()) {
        st.SkipWithError("sin renderizador");
        return;
    }
    Mundo m(generados);
    m.calidad->aplicar(static_cast<int>(st.range(0)));
    m.vestir();  // the level decides what the look shows
    auto* cam = m.raiz->crear<motor::Camara3D>("camara");
    cam->mirar_desde({0, 4, 8}, {0, 0.8f, -5});
    auto* sol = m.raiz->crear<motor::LuzSol>("sol");
    sol->mirar_desde({3, 6, 4}, {0, 0, 0});
    sol->sombras = m.calidad->sombras;
    auto vista = motor::VistaTextura::crear(1280, 720);
    motor::Entorno3D ent;
    int n = 0;
    for (auto _ : st) {
        m.animar(n++, 1.0 / 60.0);
        r.dibujar_en(*vista, *m.raiz, *cam, ent, {});
        glFinish();
    }
    st.counters["llamadas"] = r.estadisticas().llamadas;
    st.counters["cpu_render_ms"] = r.estadisticas().cpu_ms;
    st.counters["gpu_ms"] = r.estadisticas().gpu_ms;
    st.counters["triangulos"] = static_cast<double>(r.estadisticas().primitivas);
    st.counters["nivel"] = static_cast<double>(st.range(0));
}

void BM_FigurasCuadro(benchmark::State& st) { cuadros(st, false); }
BENCHMARK(BM_FigurasCuadro)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FigurasCuadroGenerado(benchmark::State& st) {
    if (!motor::Recursos::global().existe("models/persona_h.glb")) {
        st.SkipWithError("sin recursos generados");
        return;
    }
    cuadros(st, true);
}
BENCHMARK(BM_FigurasCuadroGenerado)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
