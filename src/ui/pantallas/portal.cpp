/*
 * Draws a scrolling list of maps, each with a travel button or the reason it is locked, and turns
 * presses into signals. mostrar() stores the filtered list and the player's record. al_dibujar()
 * reads both and rebuilds the hit list that _pulsar() searches, so presses are matched against
 * what was last drawn. The input handlers may leave the scroll offset too large: drawing clamps
 * it, since only there is the number of rows that fit known.
 */
#include "ui/pantallas/portal.h"

#include <algorithm>

#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/pantalla.h"

namespace velmora {

using motor::Valor;

namespace {

const motor::Color ORO{0.96f, 0.82f, 0.38f};
const motor::Color MARCA{1.0f, 0.8f, 0.3f};

}  // namespace

Portal::Portal() : VentanaPropia(Pantalla::ORDEN, "Portal") {
    poner_visible(false);
    _fuente = Estilo::fuente();
}

void Portal::mostrar(const Valor& lista, const Valor& me) {
    _listados = Valor::nueva_lista();
    if (lista.es_lista())
        for (std::size_t i = 0; i < lista.tam(); i++) {
            const Valor m = lista.en(i);
            // Anything but null under "event" hides the map. Entries that are not dictionaries are
            // skipped, and a lista that is no list leaves the panel empty.
            if (m.es_dic() && m.obtener("event").es_nulo()) _listados.agregar(m);
        }
    // With an empty record traba() falls back on its defaults: no resets, no evolution, level 1,
    // no zen.
    _yo = me.es_dic() ? me : Valor::nuevo_dic();
    _aviso.clear();
    _marcado.clear();
    _desde = 0;
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

// The notice stays until the next decir() or mostrar(); an empty text takes its line away and
// gives the space back to the rows.
void Portal::decir(std::string_view texto) {
    _aviso = std::string(texto);
    redibujar();
}

void Portal::marcar(const std::string& mapa) {
    _marcado = mapa;
    // Index 5 gives offset 4 and index 0 gives 0, so the row above stays in view. If an id is
    // repeated, the last match wins. An unlisted map is still remembered but does not move the
    // scroll.
    for (std::size_t i = 0; i < _listados.tam(); i++)
        if (_listados.en(i).texto("id") == mapa) _desde = std::max(0, static_cast<int>(i) - 1);
    redibujar();
}

// Only the first unmet condition is reported, so the order of the checks decides what the player
// reads.
std::string Portal::traba(const Valor& m) const {
    if (m.texto("id") == _yo.texto("map")) return "Estás acá";
    const std::int64_t rs = m.entero("rs", 0);
    if (_yo.entero("resets", 0) < rs) return motor::fmt("Pide %lld reset%s", static_cast<long long>(rs), rs == 1 ? "" : "s");
    if (_yo.entero("evo", 0) < m.entero("evo", 0))
        return motor::fmt("Pide evolución %lld", static_cast<long long>(m.entero("evo", 0)));
    // The level counts only for maps that ask no resets or have pn at 1. With rs 2, pn 0 and lv
    // 200, a level 50 player with two resets goes on to the zen check.
    if ((rs == 0 || m.entero("pn", 0) == 1) && _yo.entero("level", 1) < m.entero("lv", 1))
        return motor::fmt("Pide nivel %lld", static_cast<long long>(m.entero("lv", 1)));
    // A price of 5000 with 3200 held leaves 1800 missing; holding the exact price gives 0 and
    // passes.
    const std::int64_t falta = motor::restar_sat(m.entero("zen", 0), _yo.entero("zen", 0));
    if (falta > 0) return "Te faltan " + Textos::miles(falta) + " zen";
    return {};
}

// ------------------------------------------------------------------ drawing

void Portal::_boton(motor::Lienzo& l, const Rect& r, std::string_view t, const std::string& accion, const Color& c,
                    const std::string& mapa) {
    Estilo::boton(l, *_fuente, r, t, c, accion, _escala, 15);
    // A button with no action is drawn but never enters the hit list, which is how a locked row
    // ignores presses.
    if (!accion.empty()) _botones.push_back({r, accion, Valor(mapa)});
}

void Portal::al_dibujar(motor::Lienzo& l) {
    // Emptied on every draw, or rows that have scrolled away would still answer at their old
    // places.
    _botones.clear();
    const glm::vec2 v = l.tam();
    _escala = Estilo::escala_ui(v.y, 0.5f, 1.6f);
    const float e = _escala;
    const Rect caja = ventana(l, 700, 620, 56).caja;
    const float w = caja.ancho;
    Estilo::texto(l, *_fuente, static_cast<int>(26 * e), {caja.x + 22 * e, caja.y + 34 * e}, "Viajar");
    const std::string zen = Textos::miles(_yo.entero("zen", 0)) + " zen";
    const int tz = static_cast<int>(16 * e);
    // Right-aligned by its measured width, ending 70 units from the edge; the close button takes
    // the span from 58 to 6.
    Estilo::texto(l, *_fuente, tz, {caja.derecha() - 70 * e - motor::medir_texto(*_fuente, zen, tz), caja.y + 34 * e},
                  zen, Estilo::ORO);
    _boton(l, {caja.derecha() - 58 * e, caja.y + 4 * e, 52 * e, 52 * e}, "", "cerrar", {1, 1, 1});
    float arriba = caja.y + 60 * e;
    if (!_aviso.empty()) {
        Estilo::texto(l, *_fuente, static_cast<int>(15 * e), {caja.x + 22 * e, arriba + 6 * e}, _aviso, ORO, false,
                      w - 44 * e);
        arriba += 22 * e;
    }
    const float alto = ALTO_FILA * e, abajo = caja.abajo() - 20 * e;
    const int total = static_cast<int>(_listados.tam());
    // Whole rows only: in a box 620 high at scale 1 with no notice, 540 / 62 = 8.7 gives 8. The
    // max keeps a very low window from giving a negative count.
    const int caben = std::max(0, static_cast<int>((abajo - arriba) / alto));
    // With 10 maps and room for 8 the offset stops at 2. The inner max matters when all fit, as
    // std::clamp needs its upper bound no lower than the lower one.
    _desde = std::clamp(_desde, 0, std::max(0, total - caben));
    const bool flechas = total > caben;
    const float ancho = w - 40 * e - (flechas ? 54 * e : 0);
    for (int i = 0; i < caben && _desde + i < total; i++)
        _fila(l, {caja.x + 20 * e, arriba + static_cast<float>(i) * alto, ancho, alto - 6 * e},
              _listados.en(static_cast<std::size_t>(_desde + i)));
    if (flechas) {
        const Color gris{0.26f, 0.28f, 0.36f};
        const float x = caja.derecha() - 64 * e;
        _boton(l, {x, abajo - 96 * e, 44 * e, 42 * e}, "▲", "arriba", gris);
        _boton(l, {x, abajo - 46 * e, 44 * e, 42 * e}, "▼", "abajo", gris);
    }
}

void Portal::_fila(motor::Lienzo& l, const Rect& q, const Valor& m) {
    const float e = _escala;
    const std::string id = m.texto("id");
    // The empty test keeps a map without an id from matching a cleared mark.
    const bool aca = id == _yo.texto("map"), marcada = !_marcado.empty() && id == _marcado;
    l.caja(q, Estilo::panel(aca || marcada, false));
    if (marcada) l.rect_borde({q.x - 2 * e, q.y - 2 * e, q.ancho + 4 * e, q.alto + 4 * e}, MARCA, 3 * e);
    // Null when the table has no such id: the name then comes from Mapas::legible() and the
    // description is left out.
    const Mapas::Fila* f = Mapas::fila(id);
    const float ancho_nombre = q.ancho * 0.45f;
    Estilo::texto(l, *_fuente, static_cast<int>(17 * e), {q.x + 12 * e, q.y + 24 * e},
                  f ? std::string(f->nombre) : Mapas::legible(id), Estilo::TEXTO, false, ancho_nombre);
    if (f)
        Estilo::texto(l, *_fuente, static_cast<int>(12 * e), {q.x + 12 * e, q.y + 44 * e}, f->descripcion,
                      Estilo::TEXTO_SUAVE, false, ancho_nombre);
    const float mx = q.x + q.ancho * 0.5f;
    const double xm = m.real("xm", 1.0);
    // The margin over 1 keeps a plain multiplier, rounding included, from being shown as a bonus.
    if (xm > 1.001)
        Estilo::texto(l, *_fuente, static_cast<int>(13 * e), {mx, q.y + 22 * e}, motor::fmt("experiencia x%.1f", xm),
                      ORO);
    const std::int64_t zen = m.entero("zen", 0);
    Estilo::texto(l, *_fuente, static_cast<int>(13 * e), {mx, q.y + 42 * e},
                  zen == 0 ? std::string("gratis") : Textos::miles(zen) + " zen", Estilo::TEXTO_SUAVE);
    const std::string t = traba(m);
    const Rect b{q.derecha() - 158 * e, q.y + (q.alto - 40 * e) / 2, 150 * e, 40 * e};
    if (t.empty())
        _boton(l, b, "Viajar", "ir", {0.2f, 0.55f, 0.28f}, id);
    else
        _boton(l, b, t, "", Estilo::GRIS_APAGADO);
}

// ------------------------------------------------------------------ input

void Portal::_al_rodar(glm::vec2, float dy) {
    // One row per event, whatever the size of dy; a dy of 0 moves nothing. Going past the end is
    // cut back in al_dibujar().
    _desde = dy < 0 ? _desde + 1 : std::max(0, _desde - (dy > 0 ? 1 : 0));
    redibujar();
}

void Portal::_pulsar(glm::vec2 p) {
    p = Estilo::acertar(_botones, p);
    for (const HitEntry& h : _botones) {
        if (!h.rect.contiene(p)) continue;
        // Copied before any signal goes out: a handler that led to a redraw would clear _botones
        // and leave h dangling.
        const HitEntry b = h;
        Pantalla::sonar("clic", 0.6);
        if (b.accion == "cerrar") {
            cerrar_pedido.emitir();
        } else if (b.accion == "ir") {
            viajar_pedido.emitir(b.dato.como_texto());
        } else if (b.accion == "arriba") {
            _desde = std::max(0, _desde - 1);
            redibujar();
        } else if (b.accion == "abajo") {
            _desde++;
            redibujar();
        }
        return;
    }
}

}  // namespace velmora
