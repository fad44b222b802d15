// Cost of 40 animated, skinned figures of 30 bones each: advancing their
// players (two looping clips cross-fading), working out the skeletons and
// the skinning matrices (the CPU part of a frame), and drawing them
// offscreen at 1280x720 with GPU skinning.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <vector>

#include "apoyo/banco_gl.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/animacion/esqueleto.h"
#include "motor/escena3d/malla.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/vista_textura.h"

using namespace motor;

namespace {

// Builds one scene of figures that share a mesh, a skin and a clip library, then times it with and
// without drawing. Escena::cuadro advances the players first and updates the skeletons after them,
// because the poses come from the players. Given a queue it also collects the meshes; given null
// it leaves that to the renderer. BM_FigurasCPU takes the first way and BM_FigurasDibujadas the
// second, and both keep a running frame number that decides when the clips swap.
constexpr int FIGURAS = 40, HUESOS = 30;

// A chain of 30 bones, each with a box of the body skinned to it.
struct Escena {
    // The tree under raiz holds the nodes. The three vectors are plain pointers into it, so taking
    // a figure out of the tree would leave them dangling.
    std::unique_ptr<Nodo3D> raiz = std::make_unique<Nodo3D>("raiz");
    std::vector<ReproductorAnimacion*> reproductores;
    std::vector<Esqueleto*> esqueletos;
    std::vector<MallaModelo*> mallas;

    Escena() {
        ArreglosMalla cuerpo;
        auto piel = std::make_shared<Piel>();
        for (int h = 0; h < HUESOS; ++h) {
            auto caja = primitivas::caja(glm::vec3(0.08f));
            // The indices of a box count from its own first vertex, so they are shifted by the
            // vertices already in the body.
            std::uint32_t base = static_cast<std::uint32_t>(cuerpo.posiciones.size());
            for (auto& p : caja.posiciones) cuerpo.posiciones.push_back(p + glm::vec3(0, 0.06f * h, 0));
            cuerpo.normales.insert(cuerpo.normales.end(), caja.normales.begin(), caja.normales.end());
            for (auto i : caja.indices) cuerpo.indices.push_back(base + i);
            // Each vertex follows one bone with weight 1. The other three slots have weight 0, so
            // the bone 0 they name adds nothing.
            cuerpo.huesos.insert(cuerpo.huesos.end(), caja.posiciones.size(), glm::u16vec4(h, 0, 0, 0));
            cuerpo.pesos.insert(cuerpo.pesos.end(), caja.posiciones.size(), glm::vec4(1, 0, 0, 0));
            // This offset undoes the rest position of the bone: bone 10 rests 0.6 up the chain and
            // its matrix moves by -0.6, so an unposed figure keeps the shape of the mesh.
            piel->agregar({"hueso" + std::to_string(h), -1,
                           glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.06f * h, 0))});
        }
        auto mat = std::make_shared<MaterialEstandar>();
        auto malla = Malla::desde(cuerpo, mat);
        auto biblioteca = std::make_shared<BibliotecaAnimacion>();
        for (const char* nombre : {"andar", "correr"}) {
            auto clip = std::make_shared<Animacion>(nombre);
            clip->poner_duracion(1.0f);
            clip->poner_bucle(true);
            for (int h = 0; h < HUESOS; ++h) {
                // The track path holds a node name and a bone name, and both must match those
                // given to each figure's skeleton below.
                int p = clip->agregar_pista(TipoPista::ROTACION, "Esqueleto:hueso" + std::to_string(h));
                // Eleven keys cover 0 to 1 s. A step of 0.628 is about a tenth of a turn, so key
                // 10 lands almost on key 0 and the loop closes without a jump; adding h shifts the
                // swing along the chain.
                for (int k = 0; k <= 10; ++k) {
                    float a = std::sin(k * 0.628f + h) * (nombre[0] == 'a' ? 0.1f : 0.2f);
                    clip->insertar_clave(p, k * 0.1f, glm::angleAxis(a, glm::vec3(0, 0, 1)));
                }
            }
            int pos = clip->agregar_pista(TipoPista::POSICION, "Esqueleto:hueso0");
            clip->insertar_clave(pos, 0.0f, glm::vec3(0, 0, 0));
            clip->insertar_clave(pos, 0.5f, glm::vec3(0, 0.05f, 0));
            clip->insertar_clave(pos, 1.0f, glm::vec3(0, 0, 0));
            biblioteca->agregar(nombre, clip);
        }
        for (int f = 0; f < FIGURAS; ++f) {
            auto* figura = raiz->crear<Nodo3D>("figura" + std::to_string(f));
            // Rows of eight by integer division: figure 39 is in column 7, row 4, at x 3.5 and z
            // -6.
            figura->poner_posicion({(f % 8) - 3.5f, -1.0f, -static_cast<float>(f / 8) * 1.5f});
            auto* esq = figura->crear<Esqueleto>("Esqueleto");
            // Bone 0 gets parent -1, a root, and each later bone sits 0.06 above the one before.
            // The sums must agree with the offsets in the skin.
            for (int h = 0; h < HUESOS; ++h)
                esq->agregar_hueso("hueso" + std::to_string(h), h - 1, PoseHueso{{0, h ? 0.06f : 0.0f, 0}});
            auto* m = esq->crear<MallaModelo>("cuerpo");
            m->poner_malla(malla);
            m->poner_piel(piel);
            auto* rep = figura->crear<ReproductorAnimacion>();
            rep->agregar_biblioteca("", biblioteca);
            rep->poner_mezcla_defecto(0.2);
            rep->reproducir("andar");
            // Staggered starts keep the figures from sharing one pose: figure 10 begins 0.37 s
            // into its clip.
            rep->avanzar(f * 0.037);
            reproductores.push_back(rep);
            esqueletos.push_back(esq);
            mallas.push_back(m);
        }
    }

    // The CPU part of one frame.
    void cuadro(int n, ColaRender* cola) {
        // Every 45 frames, 0.75 s of animation, each figure changes clip. The parity of n / 45 + i
        // keeps half of them walking while the other half runs, so each swap sets off 40
        // cross-fades at once.
        if (n % 45 == 0)
            for (std::size_t i = 0; i < reproductores.size(); ++i)
                reproductores[i]->reproducir((n / 45 + i) % 2 ? "correr" : "andar");
        for (auto* r : reproductores) r->avanzar(1.0 / 60);
        for (auto* e : esqueletos) e->actualizar();
        if (!cola) return;  // the renderer collects the meshes itself
        cola->vaciar();
        for (auto* m : mallas) m->recolectar(*cola);
    }
};

void BM_FigurasCPU(benchmark::State& st) {
    Escena e;
    ColaRender cola;
    int n = 0;
    for (auto _ : st) {
        e.cuadro(n++, &cola);
        benchmark::DoNotOptimize(cola.elementos().data());
    }
    st.counters["figuras"] = FIGURAS;
    st.counters["huesos"] = HUESOS;
}
BENCHMARK(BM_FigurasCPU)->Unit(benchmark::kMicrosecond);

void BM_FigurasDibujadas(benchmark::State& st) {
    if (!prueba::gl_listo(st)) return;
    Renderizador3D r;
    if (!r.iniciar()) {
        st.SkipWithError("sin renderizador");
        return;
    }
    Escena e;
    auto* cam = e.raiz->crear<Camara3D>("camara");
    cam->poner_posicion({0, 1, 6});
    auto vista = VistaTextura::crear(1280, 720);
    Entorno3D ent;
    int n = 0;
    // Warm-up outside the timing: the first frame compiles the shaders.
    e.cuadro(n++, nullptr);
    r.dibujar_en(*vista, *e.raiz, *cam, ent, {});
    // Waits for the GPU so that no warm-up work runs on into the first timed frame.
    glFinish();
    for (auto _ : st) {
        e.cuadro(n++, nullptr);
        r.dibujar_en(*vista, *e.raiz, *cam, ent, {});
        glFinish();
    }
    // Read after the loop, so these two counters describe the last frame and are not averages.
    st.counters["llamadas"] = r.estadisticas().llamadas;
    st.counters["cpu_render_ms"] = r.estadisticas().cpu_ms;
}
BENCHMARK(BM_FigurasDibujadas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
