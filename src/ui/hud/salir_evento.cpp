/*
 * Draws one button at the top of the screen and reports presses on it through a signal. A redraw
 * stores the rectangle, and tomar() tests presses against the stored one so that target and
 * picture agree; until then it works the rectangle out from _pantalla().
 */
#include "ui/hud/salir_evento.h"

#include <algorithm>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/estilo.h"

namespace velmora {

namespace {

float escala(glm::vec2 pantalla) { return Estilo::escala_ui(1.2f * pantalla.y, 0.72f, 1.6f); }

}  // namespace

SalirEvento::SalirEvento() : motor::Capa(ORDEN, "salir_evento") { poner_visible(false); }

void SalirEvento::mostrar(bool si) {
    poner_visible(si);
    redibujar();
}

motor::Rect SalirEvento::rect_para(glm::vec2 pantalla) {
    const float e = escala(pantalla), m = Estilo::MARGEN * e;
    return {m + DESDE_IZQUIERDA * e, m, ANCHO * e, ALTO * e};
}

motor::Rect SalirEvento::zona_para(glm::vec2 pantalla) {
    const motor::Rect r = rect_para(pantalla);
    // With a button 30 tall and a minimum of 48 the growth is 9; a button already tall enough
    // still gets 8.
    const float g = std::max(8.0f, (Estilo::toque_min() - r.alto) / 2);
    return {r.x - g, r.y - g, r.ancho + 2 * g, r.alto + 2 * g};
}

glm::vec2 SalirEvento::_pantalla() const {
    // The caller's function wins, then an open window, then the size Estilo keeps.
    if (tam_pantalla) return tam_pantalla();
    if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
        return {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    return Estilo::dispositivo().pantalla;
}

void SalirEvento::al_dibujar(motor::Lienzo& l) {
    const glm::vec2 tam = l.tam().y > 0 ? l.tam() : _pantalla();
    _rect = rect_para(tam);
    _colocado = true;
    // Kept once found; while there is none each redraw tries again and draws nothing, though the
    // rectangle is already set.
    if (!_fuente) _fuente = Estilo::fuente();
    if (_fuente) Estilo::boton(l, *_fuente, _rect, "Salir", ROJO, "salir_ev", escala(tam), 13);
}

void SalirEvento::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol()) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE;
    const bool raton = e.tipo == motor::TipoEvento::BOTON_RATON;
    if (!e.pulsado || !(toque || (raton && e.boton == 1))) return;
    // Before the first redraw the rectangle is the one the screen gives.
    const motor::Rect r = _colocado ? _rect : rect_para(_pantalla());
    const float g = std::max(8.0f, (Estilo::toque_min() - r.alto) / 2);
    const motor::Rect zona{r.x - g, r.y - g, r.ancho + 2 * g, r.alto + 2 * g};
    if (!zona.contiene({e.x, e.y})) return;
    e.marcar_manejado();
    pedido.emitir();
}

}  // namespace velmora
