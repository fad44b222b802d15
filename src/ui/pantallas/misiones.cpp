/*
 * Runs the quest window: a frame with the title, the close button and a notice, and above it a
 * scrolling list of quests on a separate layer. Drawing the frame sets the scale and the list's
 * rectangle, which the rows, the scroll limits and the input all rely on. A press inside the list
 * waits for the release, to tell a tap from a drag, and a drag leaves a speed that paso lets run
 * out. Taps are looked up in the hit lists filled while drawing and leave the window as signals,
 * so the quests themselves change only when poner brings a new list.
 */
#include "ui/pantallas/misiones.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/lienzo.h"

namespace velmora {
using motor::Valor;

namespace {
// One sound function shared by all the windows of this type; while none is set, _sonar falls back
// on Audio, if there is one.
Misiones::Sonido& sonido() {
    static Misiones::Sonido s;
    return s;
}
}  // namespace

// The rows' layer: above the frame, drawn on its own so a scroll redraws the rows alone.
class Misiones::Filas : public motor::Capa {
public:
    explicit Filas(Misiones& m) : motor::Capa(ORDEN, "filas"), _m(m) {}

protected:
    void al_dibujar(motor::Lienzo& l) override { _m._dibujar_filas(l); }

private:
    Misiones& _m;
};

Misiones::Misiones() : VentanaPropia(ORDEN, "misiones") {
    poner_visible(false);
    poner_proceso(true);
    _fuente = Estilo::fuente();
    _capa_filas = crear<Filas>(*this);
}

Misiones::~Misiones() = default;

void Misiones::poner_sonido(Sonido s) { sonido() = std::move(s); }

void Misiones::_sonar(const std::string& nombre, double volumen) {
    if (sonido())
        sonido()(nombre, volumen);
    else if (Audio* a = Audio::uno())
        a->sonar(nombre, volumen);
}

double Misiones::_ahora() const { return _reloj ? _reloj() : static_cast<double>(motor::Reloj::ms()) / 1000.0; }

// A finger has to travel this far before a press turns into a drag. The touch-based part keeps the
// distance usable when the window is drawn very small.
float Misiones::_umbral() const { return std::max(10 * _e, 0.35f * Estilo::toque_min()); }

// Shows the window at once in its loading state, which lasts until poner is called. Scroll, speed
// and anchor are reset so that an earlier gesture does not carry over.
void Misiones::abrir(const std::string& que_npc) {
    npc = que_npc;
    _cargando = true;
    _desp = 0;
    _vel = 0;
    _ancla = {-1, -1};
    _arrastrando = false;
    aviso.clear();
    poner_visible(true);
    _sonar("abrir", 0.7);
    _todo();
}

// Takes "quests" if it is a list, otherwise "active", and otherwise an empty list. The scroll
// position is kept, and the next draw of the rows clamps it to the new length.
void Misiones::poner(const Valor& d) {
    Valor l = d.obtener("quests");
    if (!l.es_lista()) l = d.obtener("active");
    lista = ordenar(l.es_lista() ? l : Valor::nueva_lista());
    _cargando = false;
    _todo();
}

void Misiones::decir(std::string_view t) {
    aviso = std::string(t);
    _todo();
}

void Misiones::_todo() {
    redibujar();
    _capa_filas->redibujar();
}

// ------------------------------------------------------------------ the frame

void Misiones::al_dibujar(motor::Lienzo& l) {
    _marco.clear();
    const Marco m = ventana(l, 760, 600, 54);
    _caja = m.caja;
    _e = m.escala;
    const float e = _e, w = _caja.ancho, h = _caja.alto;
    Estilo::texto(l, *_fuente, static_cast<int>(26 * e), {_caja.x + 22 * e, _caja.y + 36 * e}, "Misiones");
    const Rect cierre{_caja.derecha() - 52 * e, _caja.y + 6 * e, 46 * e, 46 * e};
    Estilo::boton(l, *_fuente, cierre, "", {1, 1, 1}, "cerrar", e);
    _marco.push_back({cierre, "cerrar", {}});
    // Emptied before the early returns, so while loading or without quests the row layer finds no
    // height and draws nothing.
    _rect_lista = {};
    if (_cargando) {
        Estilo::texto(l, *_fuente, static_cast<int>(18 * e), {_caja.centro().x, _caja.centro().y}, "Preguntando…",
                      Estilo::TEXTO_SUAVE, true);
        return;
    }
    float arriba = 54 * e;
    if (!aviso.empty()) {
        Estilo::texto(l, *_fuente, static_cast<int>(14 * e), {_caja.x + 22 * e, _caja.y + arriba + 12 * e}, aviso,
                      {0.96f, 0.82f, 0.38f}, false, w - 44 * e);
        arriba += 22 * e;
    }
    if (lista.vacio()) {
        Estilo::texto(l, *_fuente, static_cast<int>(17 * e), {_caja.centro().x, _caja.centro().y},
                      "Por ahora no tiene nada para vos", Estilo::TEXTO_SUAVE, true);
        return;
    }
    _rect_lista = {_caja.x + 14 * e, _caja.y + arriba, w - 28 * e, h - arriba - 14 * e};
}

// ------------------------------------------------------------------ the rows

void Misiones::_sujetar() {
    const float alto = _rect_lista.alto;
    // Eight rows of 100 in a height of 450 can scroll 350; a list that fits gives 0, which pins it
    // to the top and hides the bar.
    _desp_max = std::max(0.0f, static_cast<float>(lista.tam()) * FILA * _e - alto);
    _desp = std::clamp(_desp, 0.0f, _desp_max);
}

void Misiones::_dibujar_filas(motor::Lienzo& l) {
    _filas.clear();
    _dibujadas = {0, 0};
    if (_cargando || _rect_lista.alto <= 0 || lista.vacio()) return;
    _sujetar();
    const float e = _e, paso = FILA * e;
    const int n = static_cast<int>(lista.tam());
    // Only rows that touch the visible area are drawn. With a step of 100, a scroll of 250 and a
    // height of 400, desde is 2 and hasta is 7, so rows 2 to 6 are drawn and the clip cuts the
    // partial ones.
    const int desde = std::clamp(static_cast<int>(std::floor(_desp / paso)), 0, n);
    const int hasta = std::min(n, static_cast<int>(std::floor((_desp + _rect_lista.alto) / paso)) + 1);
    _dibujadas = {desde, hasta};
    l.recortar(_rect_lista);
    for (int i = desde; i < hasta; i++) {
        const Rect r{_rect_lista.x, _rect_lista.y + static_cast<float>(i) * paso - _desp, _rect_lista.ancho - 8 * e,
                     ALTO_FILA * e};
        _fila(l, lista.en(static_cast<std::size_t>(i)), r);
    }
    l.quitar_recorte();
    _barra(l);
}

void Misiones::_barra(motor::Lienzo& l) {
    if (_desp_max <= 0) return;
    const float e = _e, h = _rect_lista.alto;
    // The thumb takes the visible share of the content: a height of 400 with 400 more to scroll
    // gives 200. The minimum keeps it visible in long lists.
    const float pulgar = std::max(30 * e, h * h / (h + _desp_max));
    const float y = _rect_lista.y + (h - pulgar) * _desp / _desp_max;
    l.rect({_caja.derecha() - 9 * e - 4 * e, y, 4 * e, pulgar}, {0.96f, 0.82f, 0.5f, 0.45f});
}

// The active area of a button is cut to the list, so its scrolled-out part cannot take taps meant
// for the frame. What remains is dropped if it is no higher than VISIBLE_MIN.
void Misiones::_registrar_fila(const Rect& r, const std::string& accion, const std::string& id) {
    if (accion.empty()) return;
    const float y0 = std::max(r.y, _rect_lista.y), y1 = std::min(r.abajo(), _rect_lista.abajo());
    if (y1 - y0 <= VISIBLE_MIN) return;
    _filas.push_back({{r.x, y0, r.ancho, y1 - y0}, accion, Valor(id)});
}

// ------------------------------------------------------------------ per frame and input

void Misiones::paso(double dt) {
    if (!visible() || _arrastrando || std::fabs(_vel) < MIN_VEL) return;
    _desp += _vel * static_cast<float>(dt);
    // Raising FRENO to dt makes the slowdown depend on elapsed time and not on the frame rate: two
    // frames of half a second brake as much as one of a second.
    _vel *= static_cast<float>(std::pow(FRENO, dt));
    if (_desp <= 0 || _desp >= _desp_max) _vel = 0;
    _sujetar();
    _capa_filas->redibujar();
}

bool Misiones::_al_soltar(glm::vec2 p) {
    // A negative x in _ancla means that no press on the list is in progress.
    if (_ancla.x < 0) return false;
    _soltar(p);
    return true;
}

bool Misiones::_al_mover(glm::vec2 p, bool arrastre) {
    if (_ancla.x < 0) return arrastre;
    _mover(p);
    return true;
}

void Misiones::_al_rodar(glm::vec2, float dy) {
    _desp -= dy * RUEDA * _e;
    _vel = 0;
    _sujetar();
    _capa_filas->redibujar();
}

// A press on the list only records the anchor and stops any running scroll; outside the list it
// acts immediately.
void Misiones::_al_apretar(glm::vec2 p) {
    if (!_cargando && _rect_lista.contiene(p)) {
        _ancla = p;
        _desp_ancla = _desp;
        _ultimo_y = p.y;
        _ultimo_t = _ahora();
        _arrastrando = false;
        _vel = 0;
        return;
    }
    _pulsar(p);
}

void Misiones::_mover(glm::vec2 p) {
    if (!_arrastrando && std::fabs(p.y - _ancla.y) > _umbral()) _arrastrando = true;
    if (!_arrastrando) return;
    const double t = _ahora();
    // Measured from the anchor and not from the last move, so the content stays under the finger
    // without adding up errors.
    _desp = _desp_ancla + (_ancla.y - p.y);
    _sujetar();
    // The time is held to at least 0.008 s, so two events at the same instant cannot divide by
    // zero or give a huge speed. Averaging with the previous speed smooths out uneven events.
    const float v = (_ultimo_y - p.y) / static_cast<float>(std::max(0.008, t - _ultimo_t));
    _vel = (_vel + v) / 2;
    _ultimo_y = p.y;
    _ultimo_t = t;
    _capa_filas->redibujar();
}

void Misiones::_soltar(glm::vec2 p) {
    const bool arrastro = _arrastrando;
    _ancla = {-1, -1};
    _arrastrando = false;
    // After a drag the speed is left for paso to continue, and no button is pressed.
    if (arrastro) return;
    _vel = 0;
    _pulsar(p);
}

void Misiones::_pulsar(glm::vec2 p) {
    // The search runs over a copy, so a signal handler that causes the hit lists to be rebuilt
    // cannot disturb the loop. The first match wins, with the frame's buttons ahead of the rows.
    ListaHits todos = _marco;
    todos.insert(todos.end(), _filas.begin(), _filas.end());
    p = Estilo::acertar(todos, p);
    for (const HitEntry& b : todos) {
        if (!b.rect.contiene(p)) continue;
        const std::string accion = b.accion, id = b.dato.a_texto();
        _sonar("clic", 0.6);
        if (accion == "cerrar") {
            cerrar_pedido.emitir();
        } else if (accion == "aceptar") {
            aceptar_pedido.emitir(id);
        } else if (accion == "entregar") {
            entregar_pedido.emitir(id);
        } else if (accion == "dejar") {
            dejar_pedido.emitir(id);
        } else if (accion == "guiar") {
            // Unlike the other actions, this one sends the whole quest, looked up by id in the
            // current list; if it is no longer there, nothing is emitted.
            for (std::size_t i = 0; i < lista.tam(); i++)
                if (lista.en(i).texto("id") == id) {
                    const Valor q = lista.en(i);
                    guiar_pedido.emitir(q);
                    break;
                }
        }
        return;
    }
}

}  // namespace velmora
