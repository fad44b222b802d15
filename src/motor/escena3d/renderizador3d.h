// Renderizador3D: draws the 3D nodes of a tree through a camera into the
// window or into an off-screen view (VistaTextura). A frame: collect the
// visible items and lights, cull them against the view, draw the sun's shadow
// map (two splits), draw the sky or background colour, the opaque items
// (by priority, then shader and material) and the transparent ones (by
// priority, then far to near), each item's next-pass chain after it; then
// glow, tone mapping, and the last pass that brings the view from its render
// scale to the output size with bilinear filtering (and FXAA). MSAA samples
// the scene when asked. Statistics of the last frame are kept.
//
// A program's first draws cost the driver a compile (one for each material
// and render state it is drawn with). A view hidden while it warms up (under
// a loading screen) may ask for first draws only, with a cap on the time a
// frame gives them (presupuesto_estrenos_ms): draws already made are left
// out (their meshes only sent to the GPU), and once the time is spent the
// rest wait for a later frame, counted in estrenos_pendientes. Without a
// cap every draw is made. Such a view draws into targets a few pixels a
// side of the same formats and samples, and a small shadow map (the driver
// compiles the same variants there), unless it has its own already; the
// frame it shows, into targets of its whole size. While someone holds the
// renderer's workers
// (estrenos_en_fondo), a view with a budget hands its first draws to them and
// makes each once they have compiled it, leaving only a load from the
// driver's cache to the main thread.
// Main thread only, with the GL context current.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "motor/escena3d/entorno3d.h"

namespace motor {

class Nodo;
class Camara3D;
class Material;
class VistaTextura;
class EstrenosFondo;
struct Imagen;

struct OpcionesVista {
    float escala = 1.0f;  // render scale of the 3D view (0.25..2)
    int msaa = 0;         // samples: 0, 2, 4 or 8
    bool fxaa = false;
    // Alpha 0 where nothing is drawn (no sky); partly covered pixels keep
    // straight colour, ready to be drawn with ordinary alpha blending.
    bool fondo_transparente = false;
    // Above 0: the view is hidden and warms up: first draws only, this many ms a frame.
    double presupuesto_estrenos_ms = 0.0;
};

struct EstadisticasRender {
    int llamadas = 0;           // draw calls of the frame (shadows included)
    int llamadas_sombra = 0;    // of them, in the shadow pass
    std::int64_t primitivas = 0;  // triangles drawn (instances counted)
    int objetos = 0;            // items drawn in the main pass after culling
    int descartados = 0;        // items culled
    int pasadas_pantalla = 0;   // full-screen passes after the scene (glow steps, tone mapping, FXAA)
    std::int64_t memoria_texturas = 0;  // bytes of textures and render targets
    std::string adaptador;      // the GPU's name
    double gpu_ms = -1.0;       // GPU time of a recent frame (-1: not known yet / no timer queries)
    double cpu_ms = 0.0;        // time spent in dibujar() (driver waits included)
    int estrenos_pendientes = 0;  // draws left for a later frame by the budget of first draws
};

class Renderizador3D {
public:
    Renderizador3D();
    ~Renderizador3D();
    Renderizador3D(const Renderizador3D&) = delete;
    Renderizador3D& operator=(const Renderizador3D&) = delete;

    // The renderer of the game's window and views (made on first use; iniciar()
    // it once the window's GL context exists).
    static Renderizador3D& global();

    // Compiles the built-in programs; false (logged) when they can't be.
    bool iniciar();
    bool listo() const;

    // Draws into framebuffer `fbo` (0: the window) of `tamano` pixels.
    void dibujar(Nodo& raiz, const Camara3D& camara, const Entorno3D& entorno, const OpcionesVista& op,
                 unsigned fbo, glm::ivec2 tamano);
    // Draws into an off-screen view's texture.
    void dibujar_en(VistaTextura& vista, Nodo& raiz, const Camara3D& camara, const Entorno3D& entorno,
                    const OpcionesVista& op);

    // Compiles a material's program (plain and instanced variants) and draws
    // it once off-screen, so its first real use does not stall a frame.
    bool precalentar(const Material& m);

    const EstadisticasRender& estadisticas() const { return _est; }
    // The draws left for a later frame in the last view drawn with a budget
    // of first draws (0 before any such view).
    int estrenos_pendientes() const;
    // The workers that make first draws off the main thread, alive while
    // someone holds them (a title warming its preview, a world loading): the
    // live ones, or new ones; nothing when no shared context can be made
    // (one log line), and the first draws stay on the main thread.
    std::shared_ptr<EstrenosFondo> estrenos_en_fondo();
    // Waits for the GPU timer of the last frame (tests and tools).
    void esperar_gpu();

    // The material of items that bring none.
    const std::shared_ptr<Material>& material_defecto() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _i;
    EstadisticasRender _est;
};

}  // namespace motor
