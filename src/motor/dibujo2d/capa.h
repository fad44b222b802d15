// Capa: a 2D layer over the 3D view, a node that owns a full-screen canvas.
// Layers are drawn by their order (the game uses 1 to 100, higher above;
// equal orders in the order they entered the tree) with their opacity,
// offset and rotation, and clipped to a rectangle when one is set. A layer
// draws only when asked: redibujar() may be called any number of times in a
// frame, and the canvas is drawn once, at the end of the frame, by the layer
// system (motor/sistema_capas.h), which keeps the drawing until the next
// request. A hidden layer (the node or an ancestor hidden) is not drawn and
// takes no input.
//
// Input: in the tree's interface phase the layers get each event from the
// top one down (entrada_capa and the signal `evento`); a layer that takes
// presses consumes the pointer presses that it did not handle itself, so the
// layers and the world beneath never see them.
#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "motor/dibujo2d/lienzo.h"
#include "motor/base/nodo.h"
#include "motor/base/rect.h"
#include "motor/base/senal.h"

namespace motor {

struct Evento;

class Capa : public Nodo {
public:
    explicit Capa(int orden = 1, std::string nombre = "Capa");
    ~Capa() override;

    int orden() const { return _orden; }
    void poner_orden(int o);
    // Above every other layer of its order from now on: drawn after them and
    // given input before them (layers of one order otherwise keep the order
    // they entered the tree in).
    void al_frente();

    // Opacity multiplies the alpha of everything the layer draws (shapes that
    // overlap within the layer blend with each other as they are).
    float opacidad() const { return _opacidad; }
    void poner_opacidad(float a);
    glm::vec2 desplazamiento() const { return _desplazamiento; }
    void poner_desplazamiento(glm::vec2 d);
    // Rotation in radians around `pivote` (canvas pixels).
    float rotacion() const { return _rotacion; }
    void poner_rotacion(float r, glm::vec2 pivote = {0, 0});
    // Clip rectangle in screen pixels; nothing: the whole screen.
    const std::optional<Rect>& recorte() const { return _recorte; }
    void poner_recorte(std::optional<Rect> r);

    // Whether pointer presses not handled by the layer stop at it.
    bool toma_pulsaciones() const { return _toma; }
    void poner_toma_pulsaciones(bool t) { _toma = t; }

    // Asks for a redraw at the end of the frame.
    void redibujar() { _pendiente = true; }
    bool redibujo_pendiente() const { return _pendiente; }

    // Canvas pixels to screen pixels and back (offset and rotation).
    glm::mat3 transformacion() const;
    glm::vec2 a_local(glm::vec2 pantalla) const;
    glm::vec2 a_pantalla(glm::vec2 local) const;

    Lienzo& lienzo() { return *_lienzo; }
    const Lienzo& lienzo() const { return *_lienzo; }
    // Draws into a recording canvas from now on (tests of layout).
    void usar_grabador();

    // Draw step: al_dibujar first, then the listeners, on a cleared canvas.
    Senal<Lienzo&> dibujo;
    // Interface-phase input, after entrada_capa.
    Senal<Evento&> evento;

    // Called by the layer system.
    void _dibujar_ahora(glm::vec2 tam);
    bool _recibir(Evento& e);
    std::uint64_t _secuencia() const { return _seq; }

protected:
    virtual void al_dibujar(Lienzo& /*l*/) {}
    virtual void entrada_capa(Evento& /*e*/) {}

private:
    friend class SistemaCapas;
    int _orden;
    float _opacidad = 1.0f;
    glm::vec2 _desplazamiento{0, 0};
    float _rotacion = 0;
    glm::vec2 _pivote{0, 0};
    std::optional<Rect> _recorte;
    bool _toma = false;
    bool _pendiente = true;
    std::unique_ptr<Lienzo> _lienzo;
    std::uint64_t _seq = 0;
};

}  // namespace motor
