/*
 * Keeps a layer registered with SistemaCapas while it is in the tree, and answers it with a redraw
 * of the canvas or an offer of an event. Opacity, offset, rotation and clip are only stored:
 * setting them requests no redraw, because the drawing on the canvas does not depend on them.
 */
#include "motor/dibujo2d/capa.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "motor/base/arbol.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/sistema_capas.h"

namespace motor {

namespace {
bool es_pulsacion(const Evento& e) {
    switch (e.tipo) {
        case TipoEvento::BOTON_RATON:
        case TipoEvento::TOQUE:
        case TipoEvento::RUEDA:
        case TipoEvento::ARRASTRE: return true;
        default: return false;
    }
}
}  // namespace

Capa::Capa(int orden, std::string nombre) : Nodo(std::move(nombre)), _orden(orden), _lienzo(std::make_unique<Lienzo>()) {
    entro_arbol.conectar(this, [this] {
        SistemaCapas::global()._entra(this);
        _pendiente = true;
    });
    salio_arbol.conectar(this, [this] { SistemaCapas::global()._sale(this); });
    visibilidad_cambio.conectar(this, [this] { SistemaCapas::global()._orden_cambio(_orden); });
}

// Also runs for a layer that never entered the tree or has already left it, so _sale must accept a
// layer it does not hold.
Capa::~Capa() { SistemaCapas::global()._sale(this); }

void Capa::poner_orden(int o) {
    if (o == _orden) return;
    _orden = o;
    SistemaCapas::global()._orden_cambio(o);
}

void Capa::al_frente() { SistemaCapas::global()._al_frente(this); }

void Capa::poner_opacidad(float a) { _opacidad = std::clamp(a, 0.0f, 1.0f); }
void Capa::poner_desplazamiento(glm::vec2 d) { _desplazamiento = d; }
void Capa::poner_rotacion(float r, glm::vec2 pivote) {
    _rotacion = r;
    _pivote = pivote;
}
void Capa::poner_recorte(std::optional<Rect> r) { _recorte = r; }

glm::mat3 Capa::transformacion() const {
    glm::mat3 m(1.0f);
    if (_rotacion != 0) {
        const float c = std::cos(_rotacion), s = std::sin(_rotacion);
        // screen = offset + pivot + R (local − pivot)
        m[0] = glm::vec3(c, s, 0);
        m[1] = glm::vec3(-s, c, 0);
        // Keeps the pivot fixed. A quarter turn (c = 0, s = 1) around (10, 0) gives t = (10, 0) −
        // (0, 10) = (10, −10), and the pivot maps to (0, 10) + t = (10, 0).
        const glm::vec2 t = _pivote - glm::vec2(c * _pivote.x - s * _pivote.y, s * _pivote.x + c * _pivote.y);
        m[2] = glm::vec3(t + _desplazamiento, 1);
    } else {
        m[2] = glm::vec3(_desplazamiento, 1);
    }
    return m;
}

glm::vec2 Capa::a_pantalla(glm::vec2 p) const {
    glm::vec3 q = transformacion() * glm::vec3(p, 1);
    return {q.x, q.y};
}

glm::vec2 Capa::a_local(glm::vec2 p) const {
    glm::vec3 q = glm::inverse(transformacion()) * glm::vec3(p, 1);
    return {q.x, q.y};
}

void Capa::usar_grabador() {
    auto g = std::make_unique<LienzoGrabador>();
    // The new canvas takes the old one's size but none of its drawing, hence the redraw request.
    // References from lienzo() to the old canvas dangle after this.
    g->poner_tam(_lienzo->tam());
    _lienzo = std::move(g);
    _pendiente = true;
}

void Capa::_dibujar_ahora(glm::vec2 tam) {
    // Cleared before drawing, so a redibujar() made while drawing stays pending instead of being
    // lost.
    _pendiente = false;
    _lienzo->limpiar();
    _lienzo->poner_tam(tam);
    al_dibujar(*_lienzo);
    dibujo.emitir(*_lienzo);
}

bool Capa::_recibir(Evento& e) {
    entrada_capa(e);
    if (!e.manejado) evento.emitir(e);
    if (!e.manejado && _toma && es_pulsacion(e)) e.marcar_manejado();
    return e.manejado;
}

}  // namespace motor
