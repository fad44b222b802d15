/*
 * Shows queued milestones one at a time as a timed banner with a congratulate button and a close
 * button. poner fills the queue, and _siguiente moves its front into _actual and restarts the
 * clock _t, whether the last banner ran out in paso or was ended by a press in tomar. The slide,
 * the fade and the time line are all computed from _t. Drawing and presses share the same
 * rectangle functions and the same slide offset, and al_dibujar stores the canvas size that tomar
 * needs.
 */
#include "ui/hud/festejo.h"

#include <algorithm>
#include <cmath>

#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

namespace velmora {

using motor::Valor;

namespace {

// Sizes before scaling. ARRIBA is measured from the screen's bottom edge up to the banner's top:
// at scale 1 on a screen 720 high the banner covers 530 to 608.
constexpr float ANCHO = 560, ALTO = 78, ARRIBA = 190, BAJADA = 60;
constexpr float BOTON_ANCHO = 124, BOTON_ALTO = 50, CERRAR = 32;
constexpr motor::Color ORO_BRILLO{1.0f, 0.8f, 0.32f};
constexpr motor::Color VERDE{0.26f, 0.6f, 0.3f};

// Multiplies the colour's own opacity instead of replacing it, so a translucent colour keeps its
// proportion during a fade.
motor::Color alfa(motor::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

Festejo::Festejo() : motor::Capa(ORDEN, "Festejo") {
    poner_proceso(true);
    _fuente = Estilo::fuente();
}

std::string Festejo::texto_de(const Valor& d) {
    // "x" is turned into text whatever its kind, so a level and a title go through the same
    // format.
    const std::string n = d.texto("n"), x = d.obtener("x").como_texto(), q = d.texto("q");
    if (q == "nivel") return motor::fmt("¡%s llegó al nivel %s!", n.c_str(), x.c_str());
    if (q == "titulo") return motor::fmt("¡%s ganó el título «%s»!", n.c_str(), x.c_str());
    return motor::fmt("¡%s logró algo grande!", n.c_str());
}

void Festejo::poner(const Valor& d) {
    const std::int64_t fid = d.entero("fid", 0);
    if (!d.es_dic() || fid <= 0) return;
    for (const Valor& v : _cola)
        if (v.entero("fid", 0) == fid) return;
    _cola.push_back(d);
    // With nothing on screen the new event starts at once; otherwise it waits for _siguiente.
    if (!_hay) _siguiente();
}

// The one place where the banner changes. It redraws even when the queue is empty, because that
// drawing is what removes the old banner.
void Festejo::_siguiente() {
    _hay = !_cola.empty();
    _actual = _hay ? _cola.front() : Valor();
    if (_hay) _cola.pop_front();
    _t = 0;
    _desde_dibujo = 0;
    if (_hay) SonidoHud::sonar("abrir", 0.5);
    redibujar();
}

void Festejo::paso(double delta) {
    if (!_hay) return;
    _t += delta;
    if (_t >= DURA) return _siguiente();
    _desde_dibujo += delta;
    // The full-rate phase lasts 0.4 s, a little longer than the 0.35 s slide, so the banner is
    // also drawn at rest. The fade out runs at the slower rate, about five steps.
    if (_t < VIVO_S || _desde_dibujo >= CADA_REDIBUJO_S) {
        _desde_dibujo = 0;
        redibujar();
    }
}

// ------------------------------------------------------------------ geometry

float Festejo::_escala(glm::vec2 tam) const { return Estilo::escala_ui(tam.y, 0.6f, 1.5f); }

Festejo::Rect Festejo::banda(glm::vec2 tam) const {
    const float e = _escala(tam);
    // On narrow screens the width gives way, leaving 20 pixels on each side; these are not scaled.
    const float w = std::min(ANCHO * e, tam.x - 40), h = ALTO * e;
    return {(tam.x - w) / 2, tam.y - ARRIBA * e, w, h};
}

glm::vec2 Festejo::bajada(glm::vec2 tam) const {
    const double entra = std::clamp(_t / ENTRA_S, 0.0, 1.0);
    // Fast at first and slow at the end: halfway through the slide entra is 0.5 and sube 0.75, so
    // the banner is only 15e below its place.
    const float sube = static_cast<float>(1.0 - (1.0 - entra) * (1.0 - entra));
    return {0, BAJADA * _escala(tam) * (1 - sube)};
}

Festejo::Rect Festejo::boton_felicitar(glm::vec2 tam) const {
    const float e = _escala(tam);
    const Rect b = banda(tam);
    // The button ends 40e before the banner's right edge, clear of the 32e close square by 8e.
    return {b.derecha() - (BOTON_ANCHO + 40) * e, b.y + (b.alto - BOTON_ALTO * e) / 2, BOTON_ANCHO * e,
            BOTON_ALTO * e};
}

Festejo::Rect Festejo::boton_cerrar(glm::vec2 tam) const {
    const float e = _escala(tam);
    const Rect b = banda(tam);
    return {b.derecha() - CERRAR * e, b.y, CERRAR * e, CERRAR * e};
}

// ------------------------------------------------------------------ drawing

void Festejo::al_dibujar(motor::Lienzo& l) {
    // Stored even when there is no banner, so that the size is current when the next one takes
    // presses.
    _tam = l.tam();
    if (!_hay) return;
    const float e = _escala(_tam);
    const double entra = std::clamp(_t / ENTRA_S, 0.0, 1.0);
    // The smaller of the two ramps wins: 9.8 s in, half of the 0.4 s fade out is left and the
    // opacity is 0.5.
    const float fade = static_cast<float>(std::min(entra, std::clamp((DURA - _t) / SALE_S, 0.0, 1.0)));
    const glm::vec2 baja = bajada(_tam);
    const Rect b = banda(_tam).movido(baja);

    // The glow's opacity swings between 0.06 and 0.14, once in about 1.26 s.
    const float pulso = static_cast<float>(0.06 + 0.08 * (0.5 + 0.5 * std::sin(5 * _t)));
    motor::EstiloCaja brillo;
    brillo.poner_radio(Estilo::REDONDEO + 6 * e);
    brillo.fondo = alfa(ORO_BRILLO, pulso * fade);
    l.caja(b.crecido(7 * e), brillo);
    l.caja(b, Estilo::panel(true, true));
    const float icono = 26 * e;
    Iconos3D::dibujar(l, Iconos3D::textura("boton_vip"), {b.x + 16 * e + icono, b.y + b.alto / 2}, icono);
    // At the full 560e width the text runs from 84e to 394e, just short of the button at 396e.
    const float x = b.x + 32 * e + 2 * icono, ancho = b.ancho - 250 * e;
    Estilo::texto(l, *_fuente, static_cast<int>(16 * e), {x, b.y + 32 * e}, texto_de(_actual), alfa(Estilo::ORO, fade),
                  false, ancho);
    Estilo::texto(l, *_fuente, static_cast<int>(12 * e), {x, b.y + 54 * e}, "Felicitalo y ganan zen los dos",
                  alfa(Estilo::TEXTO_SUAVE, fade), false, ancho);

    Estilo::boton(l, *_fuente, boton_felicitar(_tam).movido(baja), "¡Felicitar!", VERDE, "felicitar", e, 15);
    const Rect c = boton_cerrar(_tam).movido(baja);
    Estilo::texto(l, *_fuente, static_cast<int>(18 * e), {c.x + c.ancho / 2, c.y + 22 * e}, "×",
                  alfa(Estilo::TEXTO_SUAVE, fade), true);

    const float largo = (b.ancho - 20 * e) * static_cast<float>(std::max(0.0, 1 - _t / DURA));
    l.rect({b.x + 10 * e, b.abajo() - 4 * e, largo, 2 * e}, alfa(Estilo::ORO, fade));
}

// ------------------------------------------------------------------ input

void Festejo::tomar(motor::Evento& e) {
    if (!_hay || e.manejado || Estilo::eco(e) || !visible_en_arbol()) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE && e.pulsado;
    const bool clic = e.tipo == motor::TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1;
    if (!toque && !clic) return;
    const glm::vec2 p = a_local({e.x, e.y});
    const float k = _escala(_tam);
    // The buttons are where they are drawn: lower while the banner slides in.
    const glm::vec2 baja = bajada(_tam);
    // The grown areas overlap in a strip 6e wide, between 34e and 40e from the right edge; a press
    // there congratulates because this test comes first.
    if (boton_felicitar(_tam).movido(baja).crecido(6 * k).contiene(p)) {
        // The fid is read before _siguiente replaces _actual. The signal goes out after the
        // change, so a listener already finds the next banner or none.
        const std::int64_t fid = _actual.entero("fid", 0);
        SonidoHud::sonar("nivel", 0.7);
        _siguiente();
        felicitar.emitir(fid);
        e.marcar_manejado();
    } else if (boton_cerrar(_tam).movido(baja).crecido(8 * k).contiene(p)) {
        _siguiente();
        e.marcar_manejado();
    }
}

}  // namespace velmora
