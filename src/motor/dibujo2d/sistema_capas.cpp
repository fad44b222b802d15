/*
 * Keeps the layers sorted, redraws their canvases when needed, paints them from back to front and
 * offers events from front to back. A layer comes in through _entra, which ties its tree's events
 * to enviar and makes sure the loop has a draw callback for the layer's order. In a frame the
 * first of these callbacks prepares the visible layers of every order, then each callback paints
 * its own order. The callbacks share one EstadoBucle, which holds the renderer.
 */
#include "motor/dibujo2d/sistema_capas.h"

#include <algorithm>

#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/capa.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/renderizador_2d.h"

namespace motor {

SistemaCapas& SistemaCapas::global() {
    static SistemaCapas s;
    return s;
}

void SistemaCapas::_entra(Capa* c) {
    // A layer that enters again is not listed twice, but its new sequence number puts it in front
    // of the others of its order.
    if (std::find(_capas.begin(), _capas.end(), c) == _capas.end()) _capas.push_back(c);
    c->_seq = ++_seq;
    _asegurar_orden(c->orden());
    _sucio = true;
    if (Arbol* a = c->arbol()) a->poner_fase_interfaz([a](Evento& e) { SistemaCapas::global().enviar(*a, e); });
    // A loop without a window is not hooked, nor is one that is hooked already.
    if (Bucle* b = Bucle::actual(); b && b->ventana() && _bucle.get() != b) {
        enganchar(*b);
    } else if (Arbol* a = c->arbol(); a && !_bucle.get() && _arbol_espera.get() != a) {
        // No loop yet: look for it once a frame until there is one.
        _arbol_espera = Ref<Arbol>(a);
        a->agregar_avance(
            [this](double, double) {
                Bucle* b = Bucle::actual();
                if (!b || !b->ventana()) return true;
                if (_bucle.get() != b) enganchar(*b);
                _arbol_espera.reiniciar();
                return false;
            },
            nullptr, true);
    }
}

// Owned by the draw callbacks through shared pointers. fallo stops a failed renderer from being
// tried again every frame, and empezado tells "no frame yet" apart from a frame numbered 0.
struct SistemaCapas::EstadoBucle {
    std::unique_ptr<Renderizador2D> r;
    bool fallo = false;
    std::uint64_t cuadro = 0;
    bool empezado = false;
};

void SistemaCapas::enganchar(Bucle& b) {
    _bucle = Ref<Bucle>(&b);
    // The renderer lives as long as the callbacks, so it goes with the loop (and its GL context).
    _estado_bucle.reset();
    // The orders were hooked on the former loop, so they are forgotten and hooked again on this
    // one, with a new state.
    _ordenes_enganchados.clear();
    for (Capa* c : _capas) _asegurar_orden(c->orden());
}

void SistemaCapas::_asegurar_orden(int orden) {
    Bucle* b = _bucle.get();
    // Without a loop the order is not recorded, and enganchar hooks it later from the list of
    // layers. An order already in the set needs no second callback.
    if (!b || !_ordenes_enganchados.insert(orden).second) return;
    auto estado = _estado_bucle.lock();
    if (!estado) {
        estado = std::make_shared<EstadoBucle>();
        _estado_bucle = estado;
    }
    // Moving the pointer into the callback leaves ownership there, as _estado_bucle is just a weak
    // reference. One callback per order lets other drawing come between two orders.
    b->agregar_dibujo(ORDEN_2D + orden, [this, est = std::move(estado), orden](const InfoDibujo& info) {
        if (!est->r && !est->fallo) {
            est->r = Renderizador2D::crear();
            if (!est->r) est->fallo = true;  // logged by crear; the game runs without its 2D layers
        }
        // With layers in orders 0 and 5, the first callback of a frame prepares both and resets
        // the figures; the second adds to them.
        const bool primero = !est->empezado || est->cuadro != info.cuadro;
        if (primero) {
            est->empezado = true;
            est->cuadro = info.cuadro;
            preparar({static_cast<float>(info.ancho_px), static_cast<float>(info.alto_px)});
        }
        if (!est->r) return;
        est->r->comenzar(info.ancho_px, info.alto_px, primero);
        _dibujar_orden(*est->r, orden);
        est->r->terminar();
    });
}

EstadisticasDibujo2D SistemaCapas::estadisticas() const {
    auto est = _estado_bucle.lock();
    return est && est->r ? est->r->estadisticas() : EstadisticasDibujo2D{};
}

void SistemaCapas::_orden_cambio(int orden) {
    _sucio = true;
    // The callback of the former order stays hooked and paints nothing if no layer has that order.
    _asegurar_orden(orden);
}

void SistemaCapas::_al_frente(Capa* c) {
    c->_seq = ++_seq;
    _sucio = true;
}

// Removing a layer keeps the rest in order, so no new sort is asked for.
void SistemaCapas::_sale(Capa* c) { _capas.erase(std::remove(_capas.begin(), _capas.end(), c), _capas.end()); }

void SistemaCapas::_ordenar() {
    if (!_sucio) return;
    // Lower orders come first and, within one, lower sequence numbers, so the layer that came to
    // the front last is painted on top.
    std::stable_sort(_capas.begin(), _capas.end(), [](const Capa* a, const Capa* b) {
        if (a->orden() != b->orden()) return a->orden() < b->orden();
        return a->_secuencia() < b->_secuencia();
    });
    _sucio = false;
}

// Sorts late, when the list is read, and returns a copy, so a layer added or removed while the
// caller walks it does not disturb the walk.
std::vector<Capa*> SistemaCapas::capas_visibles() const {
    const_cast<SistemaCapas*>(this)->_ordenar();
    std::vector<Capa*> r;
    for (Capa* c : _capas)
        if (c->en_arbol() && c->visible_en_arbol()) r.push_back(c);
    return r;
}

int SistemaCapas::preparar(glm::vec2 tam) {
    _tam = tam;
    int n = 0;
    // A layer may ask others (or itself) to redraw while drawing: those draw next frame.
    std::vector<Ref<Nodo>> lista;
    // The list is fixed before any layer draws. A layer whose canvas has another size is redrawn
    // even if it did not ask.
    for (Capa* c : capas_visibles())
        if (c->redibujo_pendiente() || c->lienzo().tam() != tam) lista.push_back(c->ref());
    for (auto& r : lista) {
        auto* c = static_cast<Capa*>(r.get());
        // An earlier layer's drawing may have taken this one out of the tree; the reference keeps
        // the check valid.
        if (!c || !c->en_arbol()) continue;
        c->_dibujar_ahora(tam);
        ++n;
    }
    return n;
}

// Does a whole pass on the given renderer, every order in one go, without the loop's callbacks.
void SistemaCapas::dibujar(Renderizador2D& r, int ancho, int alto) {
    preparar({static_cast<float>(ancho), static_cast<float>(alto)});
    r.comenzar(ancho, alto);
    for (Capa* c : capas_visibles()) {
        if (c->opacidad() <= 0) continue;
        r.dibujar(c->lienzo().lista(), c->transformacion(), c->opacidad(), c->recorte());
    }
    r.terminar();
}

void SistemaCapas::_dibujar_orden(Renderizador2D& r, int orden) {
    for (Capa* c : capas_visibles()) {
        if (c->orden() != orden || c->opacidad() <= 0) continue;
        r.dibujar(c->lienzo().lista(), c->transformacion(), c->opacidad(), c->recorte());
    }
}

void SistemaCapas::enviar(Arbol& arbol, Evento& e) {
    std::vector<Ref<Nodo>> lista;
    auto v = capas_visibles();
    // Walks the painting order backwards, so the topmost layer of this tree gets the event first.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->arbol() == &arbol) lista.push_back((*it)->ref());
    for (auto& r : lista) {
        auto* c = static_cast<Capa*>(r.get());
        // Checked again because a layer that let the event pass may have hidden or removed this
        // one. The first layer whose _recibir returns true ends the round.
        if (!c || !c->en_arbol() || !c->visible_en_arbol()) continue;
        if (c->_recibir(e)) return;
    }
}

}  // namespace motor
