/*
 * Draws the shared panel frame and turns presses into actions through one hit list. Each draw
 * empties _botones, works out the scale and the box, then lets the tabs and the subclass body
 * register their entries again, so a press is matched against the last drawing. Paging lives in
 * _desde: arrows, wheel and drag move it, and flechas brings it back into range while the body
 * draws. State changes end in redibujar, and the canvas pointer is set only between the start and
 * the end of a draw.
 */
#include "ui/marco/pantalla.h"

#include <algorithm>

#include "core/audio.h"
#include "motor/base/evento.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/iconos.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;

namespace {
// One hook for all panels, created on first use. An empty function counts as not set, so _sonar
// then turns to the running Audio, or stays silent when there is none.
Pantalla::Sonido& sonido() {
    static Pantalla::Sonido s;
    return s;
}
}  // namespace

Pantalla::Pantalla(std::string nombre) : motor::Capa(ORDEN, std::move(nombre)) {
    poner_visible(false);
    // Processing stays on even while hidden; paso itself tests visibility.
    poner_proceso(true);
    _fuente = Estilo::fuente();
}

Pantalla::~Pantalla() = default;

void Pantalla::poner_sonido(Sonido s) { sonido() = std::move(s); }

void Pantalla::_sonar(const std::string& nombre, double volumen) {
    if (sonido())
        sonido()(nombre, volumen);
    else if (Audio* a = Audio::uno())
        a->sonar(nombre, volumen);
}

std::int64_t Pantalla::ahora() { return motor::Reloj::unix_s(); }

void Pantalla::abrir() {
    aviso.clear();
    // Only the notice and the paging start over: solapa is left alone, so the panel opens again on
    // the tab last used.
    _desde = 0;
    poner_visible(true);
    _sonar("abrir", 0.7);
    redibujar();
}

void Pantalla::decir(std::string_view t) {
    aviso = std::string(t);
    redibujar();
}

// ------------------------------------------------------------------ helpers

void Pantalla::boton(const Rect& r, std::string_view t, std::string_view accion, const Color& color, motor::Valor dato,
                     float tam) {
    if (_lienzo) Estilo::boton(*_lienzo, *_fuente, r, t, color, accion, _escala, tam);
    // An empty action gives a button that is drawn but takes no press, which is how flechas shows
    // an arrow that has nowhere to go. The entry is registered even without a canvas.
    if (!accion.empty()) _botones.push_back({r, std::string(accion), std::move(dato)});
}

void Pantalla::zona(const Rect& r, std::string_view accion, motor::Valor dato) {
    _botones.push_back({r, std::string(accion), std::move(dato)});
}

void Pantalla::texto(glm::vec2 pos, std::string_view t, float tam, const Color& color, bool centrado, float ancho) {
    if (_lienzo) Estilo::texto(*_lienzo, *_fuente, static_cast<int>(tam * _escala), pos, t, color, centrado, ancho);
}

float Pantalla::parrafo(float x, float y, float ancho, std::string_view t, float tam, const Color& color) {
    const int s = static_cast<int>(tam * _escala);
    // Measured first so that the returned y is still useful when nothing is drawn; with a canvas,
    // the height the drawing reports replaces it.
    float alto = motor::alto_texto_envuelto(*_fuente, t, s, ancho);
    if (_lienzo && s > 0 && !t.empty()) {
        motor::EstiloTexto e;
        e.color = color;
        e.color_sombra = Estilo::SOMBRA_TEXTO;
        // The shadow fades with the text: a color with alpha 0.5 halves the shadow's alpha too.
        e.color_sombra.a *= color.a;
        e.desplazamiento_sombra = {1, 2};
        alto = _lienzo->parrafo(*_fuente, s, {x, y + static_cast<float>(s)}, ancho, t, e);
    }
    // Returns the y for whatever comes below, with a gap of 4 units, so bodies can chain
    // paragraphs. alto_parrafo adds the same gap.
    return y + alto + 4 * _escala;
}

float Pantalla::alto_parrafo(float ancho, std::string_view t, float tam) const {
    const int s = static_cast<int>(tam * _escala);
    return motor::alto_texto_envuelto(*_fuente, t, s, ancho) + 4 * _escala;
}

void Pantalla::caja(const Rect& r, bool vivo) {
    if (_lienzo) _lienzo->caja(r, Estilo::panel(vivo, false));
}

void Pantalla::flechas(const Rect& r, int total, int caben) {
    // The other handlers may push _desde past the end, as they don't know the row count. With
    // total 10 and caben 4 the range is 0 to 6, so a value of 9 becomes 6. Rows should be picked
    // from _desde after this call.
    _desde = std::clamp(_desde, 0, std::max(0, total - caben));
    if (total <= caben) return;
    const float e = _escala;
    const float x = r.derecha() - 46 * e;
    const Color gris{0.26f, 0.28f, 0.36f};
    boton({x, r.y, 44 * e, 42 * e}, "▲", _desde > 0 ? "arriba" : "", gris);
    boton({x, r.abajo() - 42 * e, 44 * e, 42 * e}, "▼", _desde < total - caben ? "abajo" : "", gris);
}

// ------------------------------------------------------------------ drawing

void Pantalla::al_dibujar(motor::Lienzo& l) {
    _botones.clear();
    const glm::vec2 v = l.tam();
    _escala = Estilo::escala_ui(v.y, 0.5f, 1.6f);
    const float e = _escala;
    // From here until the reset at the end, the drawing helpers have a canvas.
    _lienzo = &l;
    l.rect({0, 0, v.x, v.y}, {0, 0, 0, 0.62f});

    // The margin of 24 units is the total for both sides. At scale 1 on a screen 700 wide, a base
    // width of 760 becomes 676, which leaves 12 on each side once centred.
    const float w = std::min(ancho_base * e, v.x - 24 * e), h = std::min(alto_base * e, v.y - 24 * e);
    _caja = {(v.x - w) / 2, (v.y - h) / 2, w, h};
    l.caja(_caja, Estilo::panel(false, true));
    Estilo::adornar(l, _caja, e, 56 * e);
    Estilo::texto(l, *_fuente, static_cast<int>(26 * e), {_caja.x + 22 * e, _caja.y + 34 * e}, titulo);
    // Registered before the tabs and the body, so an entry of theirs that overlaps it would win
    // the press.
    boton({_caja.x + w - 58 * e, _caja.y + 4 * e, 52 * e, 52 * e}, "", "cerrar", {1, 1, 1});

    float arriba = 56 * e;
    _solapas(_caja);
    if (!aviso.empty()) {
        Estilo::texto(l, *_fuente, static_cast<int>(15 * e), {_caja.x + 22 * e, _caja.y + arriba + 10 * e}, aviso,
                      {0.96f, 0.82f, 0.38f}, false, w - 44 * e);
        // The notice takes its 22 units from the body. At scale 1 with a box 620 high, the body
        // gets 548, or 526 under a notice.
        arriba += 22 * e;
    }
    _cuerpo({_caja.x + 20 * e, _caja.y + arriba, w - 40 * e, h - arriba - 16 * e});
    _lienzo = nullptr;
}

void Pantalla::_solapas(const Rect& caja) {
    if (solapas.empty()) return;
    const float e = _escala;
    const float n = static_cast<float>(solapas.size());
    const float tx = motor::medir_texto(*_fuente, titulo, static_cast<int>(26 * e));
    float x = caja.x + 40 * e + tx;
    // Tabs share the width right of the title, less 56 units for the close button, with 6 between
    // them. At scale 1, a box of 700, a title 70 wide and six tabs give (700 - 110 - 56) / 6 - 6 =
    // 83 each.
    float ws = std::min(128 * e, (caja.ancho - (x - caja.x) - 56 * e) / n - 6 * e);
    if (ws < 48 * e) {
        // No room beside the title: the tabs take the band from its left edge
        // (over the title) up to the close button, however narrow they get.
        x = caja.x + 22 * e;
        ws = std::max(1.0f, std::min(128 * e, (caja.ancho - 22 * e - 60 * e) / n - 6 * e));
    }
    for (std::size_t i = 0; i < solapas.size(); i++) {
        const bool elegida = static_cast<int>(i) == solapa;
        // The index travels as the entry's value, and _pulsar stores it in solapa.
        boton({x + static_cast<float>(i) * (ws + 6 * e), caja.y + 9 * e, ws, 40 * e}, solapas[i], "solapa",
              elegida ? Color{0.3f, 0.42f, 0.62f} : Color{0.24f, 0.26f, 0.32f}, static_cast<int>(i));
    }
}

// ------------------------------------------------------------------ per frame and input

void Pantalla::paso(double delta) {
    if (visible() && Iconos::cargando()) redibujar();
    if (!visible() || !con_reloj) return;
    _reloj += delta;
    if (_reloj >= 1.0) {
        // Starts from zero instead of keeping the remainder, so a long frame causes one redraw and
        // not several.
        _reloj = 0;
        redibujar();
    }
}

void Pantalla::entrada_capa(Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol()) return;
    const glm::vec2 p = a_local({e.x, e.y});
    switch (e.tipo) {
        case TipoEvento::ARRASTRE: {
            // A negative value means no drag is under way; the first drag event then sets the
            // reference point.
            if (_arrastre_y < 0) _arrastre_y = p.y;
            const float paso = 44 * _escala;
            // One row per 44 units, moving the reference along so the remainder counts for the
            // next event. At scale 1, from 300 to 390 the reference goes to 344 and 388, which is
            // two rows back.
            while (p.y > _arrastre_y + paso) {
                _arrastre_y += paso;
                _desde = std::max(0, _desde - 1);
                redibujar();
            }
            while (p.y < _arrastre_y - paso) {
                _arrastre_y -= paso;
                _desde++;
                redibujar();
            }
            e.marcar_manejado();
            return;
        }
        case TipoEvento::TOQUE:
            if (!e.pulsado) {
                _arrastre_y = -1;
                return;
            }
            _arrastre_y = p.y;
            _pulsar(p);
            e.marcar_manejado();
            return;
        case TipoEvento::RUEDA:
            if (e.dy < 0)
                _desde++;
            else if (e.dy > 0)
                _desde = std::max(0, _desde - 1);
            redibujar();
            e.marcar_manejado();
            return;
        case TipoEvento::BOTON_RATON:
            if (!e.pulsado || e.boton != 1) return;
            _pulsar(p);
            e.marcar_manejado();
            return;
        case TipoEvento::TECLA:
            if (e.pulsado && e.codigo == motor::tecla::ESCAPE) {
                // Marked before the signal, so the event is already taken when the owner's
                // handlers run.
                e.marcar_manejado();
                cerrar_pedido.emitir();
            }
            return;
        default:
            return;
    }
}

void Pantalla::_pulsar(glm::vec2 p) {
    p = Estilo::acertar(_botones, p);
    // Only the first match from the end acts; a press that hits no entry makes no sound and
    // changes nothing.
    for (auto it = _botones.rbegin(); it != _botones.rend(); ++it) {
        if (!it->rect.contiene(p)) continue;
        const HitEntry b = *it;  // the action may redraw and rebuild the list
        _sonar("clic", 0.6);
        if (b.accion == "cerrar") {
            cerrar_pedido.emitir();
        } else if (b.accion == "solapa") {
            // Set before _solapa_cambio, so the subclass sees the new tab there. This also runs
            // when the current tab is pressed again.
            solapa = b.dato.a_int();
            _desde = 0;
            aviso.clear();
            _solapa_cambio();
            redibujar();
        } else if (b.accion == "arriba") {
            _desde = std::max(0, _desde - 1);
            redibujar();
        } else if (b.accion == "abajo") {
            _desde++;
            redibujar();
        } else {
            _accion(b.accion, b.dato);
        }
        return;
    }
}

}  // namespace velmora
