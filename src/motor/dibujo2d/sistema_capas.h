// SistemaCapas: the layers in the tree, drawn in order at the end of every
// frame and given the interface phase of input. Layers join it on entering
// the tree and leave on leaving it.
//
// Per frame the window's loop calls dibujar(renderizador, ancho, alto) after
// the 3D view: every visible layer with a pending redraw (or every layer,
// when the screen changed size) draws its canvas, then all visible layers
// are drawn from the lowest order up. preparar() does only the redraws (tests).
// With the main loop (motor/bucle.h) each layer order n in use draws in a
// callback at ORDEN_2D + n, so other 2D callbacks can go between layers; the
// redraws happen in the first of them in a frame.
#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <set>
#include <vector>

#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/base/vida.h"

namespace motor {

class Arbol;
class Bucle;
class Capa;
class Renderizador2D;
struct Evento;

class SistemaCapas {
public:
    static SistemaCapas& global();

    // Redraws the pending layers at this screen size; returns how many drew.
    int preparar(glm::vec2 tam_pantalla);
    // preparar, then every visible layer drawn with `r` (its frame begun and ended here).
    void dibujar(Renderizador2D& r, int ancho, int alto);

    // Figures of the 2D drawing of the loop's last frame (draw calls,
    // vertices, glyphs); zeros before the first frame or without a loop.
    EstadisticasDibujo2D estadisticas() const;

    // The interface phase: from the top layer down, until handled.
    void enviar(Arbol& arbol, Evento& e);

    // Visible layers, lowest first.
    std::vector<Capa*> capas_visibles() const;
    std::size_t cuantas() const { return _capas.size(); }
    glm::vec2 tam_pantalla() const { return _tam; }

    // Draws the layers in the loop's frame (after the 3D views). Done by itself
    // when a layer enters the tree while a loop with a window runs.
    void enganchar(Bucle& b);

    void _entra(Capa* c);
    void _sale(Capa* c);
    void _orden_cambio(int orden);
    void _al_frente(Capa* c);

private:
    void _ordenar();
    std::vector<Capa*> _capas;
    bool _sucio = false;
    glm::vec2 _tam{0, 0};
    std::uint64_t _seq = 0;
    // Draws the visible layers of one order (a frame already begun on r).
    void _dibujar_orden(Renderizador2D& r, int orden);
    void _asegurar_orden(int orden);
    struct EstadoBucle;
    std::weak_ptr<EstadoBucle> _estado_bucle;  // renderer of the loop, owned by its callbacks only
    std::set<int> _ordenes_enganchados;
    Ref<Bucle> _bucle;
    Ref<Arbol> _arbol_espera;  // a tree where a frame step looks for the loop
};

}  // namespace motor
