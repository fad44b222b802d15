/*
 * Shows a short notice at the right of the screen, with one action button, a cross to close it and
 * a bar for the time left. mostrar() stores the text, the action and its row and starts the
 * countdown; paso() runs it down, sets the opacity and hides the notice at zero. Fade, slide,
 * pulse and bar all come from that one remaining time. Drawing also stores the button and cross
 * rectangles that entrada_capa() tests, so a notice must be drawn before it can be pressed.
 */
#include "ui/pantallas/aviso_mejor.h"

#include <algorithm>
#include <cmath>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

namespace velmora {

using motor::Color;
using motor::Rect;

namespace {
constexpr Color TEXTO_CALIDO{1.0f, 0.93f, 0.8f};
constexpr Color VERDE_BOTON{0.22f, 0.55f, 0.3f};
}  // namespace

AvisoMejor::AvisoMejor() : motor::Capa(ORDEN, "aviso_mejor") {
    poner_visible(false);
    poner_proceso(true);
    _fuente = Estilo::fuente();
}

std::string_view AvisoMejor::ICONO(std::string_view accion) {
    if (accion == "auto_pts") return "boton_ficha";
    // Searching back from position 0 makes this a prefix test, so "poder" followed by anything
    // matches.
    if (accion.rfind("poder", 0) == 0) return "boton_poder";
    return "boton_bolsa";
}

// There is no queue: a new notice replaces the one showing and gets the full time. Opacity starts
// at 0 so it does not flash before the first paso().
void AvisoMejor::mostrar(std::string texto, std::string boton, std::string accion, std::int64_t fila) {
    _texto = std::move(texto);
    _boton = std::move(boton);
    _accion = std::move(accion);
    _fila = fila;
    _queda = DURA;
    poner_opacidad(0);
    poner_visible(true);
    redibujar();
}

float AvisoMejor::entrada() const { return static_cast<float>(std::clamp((DURA - _queda) / ENTRADA, 0.0, 1.0)); }

float AvisoMejor::opacidad_actual() const {
    // The product of fade-out and fade-in: the first factor stays at 1 until less than SALIDA
    // remains.
    return static_cast<float>(std::clamp(_queda / SALIDA, 0.0, 1.0)) * entrada();
}

void AvisoMejor::paso(double delta) {
    if (!visible()) return;
    _queda -= delta;
    if (_queda <= 0) {
        // Held at 0 so the bar and the fades do not work with a negative time.
        _queda = 0;
        poner_visible(false);
        return;
    }
    poner_opacidad(opacidad_actual());
    redibujar();
}

// ------------------------------------------------------------------ drawing

void AvisoMejor::al_dibujar(motor::Lienzo& l) {
    const glm::vec2 v = l.tam();
    const float e = Estilo::escala_ui(1.2f * v.y, 0.72f, 1.6f);
    const float corre = 60 * e * (1 - entrada());
    _caja = {v.x - Estilo::MARGEN * e - 336 * e + corre, 196 * e, 336 * e, 80 * e};
    const Rect& c = _caja;
    _marco(l, c, e);
    const glm::vec2 centro{c.x + 12 * e + 28 * e, c.y + c.alto / 2};
    _icono(l, centro, 28 * e, e);

    const float x = centro.x + 28 * e + 12 * e;
    // Stops the text 34 units short of the right edge, clear of the cross, which starts 30 units
    // from it.
    const float ancho = c.derecha() - 34 * e - x;
    Estilo::texto(l, *_fuente, static_cast<int>(14 * e), {x, c.y + 24 * e}, _texto, TEXTO_CALIDO, false, ancho);
    _rect_boton = {x, c.y + 34 * e, std::min(186 * e, c.derecha() - 12 * e - x), 34 * e};
    Estilo::boton(l, *_fuente, _rect_boton, _boton, VERDE_BOTON, "equip", e, 14);
    _rect_cruz = {c.derecha() - 30 * e, c.y + 6 * e, 24 * e, 24 * e};
    _cruz(l, _rect_cruz, e);
    // Shrinks with the time left: at scale 1 the full 320 units are 160 at half time.
    const float w = (336 * e - 16 * e) * static_cast<float>(_queda / DURA);
    l.rect({c.x + 8 * e, c.abajo() - 6 * e, w, 2.5f * e}, Estilo::ORO);
}

void AvisoMejor::_marco(motor::Lienzo& l, const Rect& r, float e) {
    l.rect(r.movido({0, 3 * e}).crecido(2 * e), {0, 0, 0, 0.35f});
    const glm::vec2 p[4] = {{r.x, r.y}, {r.derecha(), r.y}, {r.derecha(), r.abajo()}, {r.x, r.abajo()}};
    // One colour per corner, in the order of `p`: clockwise from the top left.
    const Color col[4] = {{0.16f, 0.12f, 0.08f, 0.95f},
                          {0.08f, 0.07f, 0.06f, 0.95f},
                          {0.05f, 0.05f, 0.06f, 0.95f},
                          {0.11f, 0.09f, 0.07f, 0.95f}};
    l.poligono(p, col);
    l.rect_borde(r, Estilo::ORO, 2 * e);
    l.rect_borde(r.crecido(-4 * e), {Estilo::ORO.r, Estilo::ORO.g, Estilo::ORO.b, 0.45f}, std::max(1.0f, 0.8f * e));
    for (const glm::vec2& q : p) Estilo::_rombo(l, q, 4 * e, Estilo::ORO);
}

void AvisoMejor::_icono(motor::Lienzo& l, glm::vec2 c, float radio, float e) {
    const float pulso = 0.5f + 0.5f * std::sin(4.0f * static_cast<float>(DURA - _queda));
    l.degradado_radial(c, radio * 1.25f, {1.0f, 0.8f, 0.35f, 0.25f + 0.3f * pulso}, {1.0f, 0.8f, 0.35f, 0});
    l.disco(c, radio, {0.1f, 0.08f, 0.06f, 1});
    Iconos3D::dibujar(l, Iconos3D::textura(ICONO(_accion)), c, radio * 0.9f);
    l.circulo(c, radio, Estilo::ORO, 2 * e);
}

void AvisoMejor::_cruz(motor::Lienzo& l, const Rect& r, float e) {
    const glm::vec2 c = r.centro();
    l.disco(c, 11 * e, {0.08f, 0.07f, 0.07f, 0.9f});
    l.circulo(c, 11 * e, Estilo::ORO, 1.2f * e);
    const float b = 4.5f * e;
    l.linea(c - glm::vec2{b, b}, c + glm::vec2{b, b}, Estilo::TEXTO, 1.8f * e);
    l.linea(c + glm::vec2{-b, b}, c + glm::vec2{b, -b}, Estilo::TEXTO, 1.8f * e);
}

// ------------------------------------------------------------------ input

void AvisoMejor::entrada_capa(motor::Evento& ev) {
    if (Estilo::eco(ev) || !visible_en_arbol() || !ev.pulsado) return;
    const bool toque = ev.tipo == motor::TipoEvento::TOQUE;
    const bool clic = ev.tipo == motor::TipoEvento::BOTON_RATON && ev.boton == 1;
    if (!toque && !clic) return;
    // An empty rectangle means nothing has been drawn yet. `bajo_ventana` is optional, so it is
    // tested before it is called.
    if (_rect_boton.vacio() || (bajo_ventana && bajo_ventana())) return;
    const glm::vec2 p = a_local({ev.x, ev.y});
    // Widens the touch area to the minimum height: with a minimum of 48, a button 34 high gets 7
    // on each side, and never less than 6.
    const float margen = std::max(6.0f, (Estilo::toque_min() - _rect_boton.alto) / 2);
    if (_rect_boton.crecido(margen).contiene(p)) {
        ev.marcar_manejado();
        // Hidden before the signal goes out, so a listener that calls mostrar() at once keeps its
        // new notice on screen.
        poner_visible(false);
        aceptado.emitir(_accion, _fila);
        return;
    }
    if (_rect_cruz.crecido(margen).contiene(p)) {
        ev.marcar_manejado();
        poner_visible(false);
    }
}

}  // namespace velmora
