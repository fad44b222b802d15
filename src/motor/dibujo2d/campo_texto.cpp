/*
 * Text input for 2D layers: a shared base control with a one-line and a several-line variant. The
 * base turns mouse, touch and key events into edits of _ed, which holds the text, cursor and
 * selection, and the variants supply layout, drawing and the mapping from a point to a byte.
 * Positions are byte offsets into UTF-8 text, not character counts. One global focus is shared by
 * all the controls, and typing reaches just the control that holds it. Drawing also settles the
 * scroll offset, which the next click reads to find the byte under the pointer.
 */
#include "motor/dibujo2d/campo_texto.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "motor/base/evento.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/teclas.h"
#include "motor/dibujo2d/texto.h"

namespace motor {

// ------------------------------------------------------------ on-screen keyboard

namespace {
bool g_teclado_visible = false;
TipoTeclado g_tipo_teclado = TipoTeclado::TEXTO;
// A Ref and not a bare pointer, so a destroyed control reads as no focus.
Ref<ControlTexto> g_foco;

constexpr std::uint16_t MOD_SHIFT = KMOD_SHIFT;
constexpr std::uint16_t MOD_CTRL = KMOD_CTRL | KMOD_GUI;

// Mouse events made from a touch. entrada_capa handles the touch itself, so taking these as well
// would process one finger twice.
bool es_raton_de_toque(const Evento& e) {
    return e.desde_toque && (e.tipo == TipoEvento::BOTON_RATON || e.tipo == TipoEvento::MOVIMIENTO ||
                             e.tipo == TipoEvento::RUEDA);
}
}  // namespace

float TecladoPantalla::alto() { return 0.0f; }  // desktop: no on-screen keyboard
bool TecladoPantalla::existe() { return false; }
void TecladoPantalla::mostrar(TipoTeclado t) {
    g_tipo_teclado = t;
    g_teclado_visible = existe();
}
void TecladoPantalla::ocultar() { g_teclado_visible = false; }
bool TecladoPantalla::visible() { return g_teclado_visible; }
TipoTeclado TecladoPantalla::tipo() { return g_tipo_teclado; }

// ------------------------------------------------------------ common control

ControlTexto::ControlTexto(bool multilinea, int orden, std::string nombre)
    : Capa(orden, std::move(nombre)), _ed(multilinea) {
    poner_proceso(true);
    estilo.fondo = {0.068f, 0.076f, 0.105f, 0.96f};
    estilo.poner_radio(10).poner_borde(1);
    estilo.color_borde = {0.9f, 0.74f, 0.46f, 0.2f};
    // Copied once the base style is complete, so the two differ just in border colour. Later
    // changes to estilo do not reach estilo_foco.
    estilo_foco = estilo;
    estilo_foco.color_borde = {1.0f, 0.78f, 0.36f, 0.55f};
    salio_arbol.conectar(this, [this] { soltar_foco(); });
}

ControlTexto::~ControlTexto() {
    // Clears the focus without emitting foco_cambio, unlike soltar_foco.
    if (g_foco.get() == this) g_foco.reiniciar();
}

// Text set from code does not go through _editado, so this method emits no cambio itself.
void ControlTexto::poner_texto(std::string_view t) {
    _ed.poner_texto(t);
    redibujar();
}

void ControlTexto::poner_fuente(std::shared_ptr<const Fuente> f, int tam) {
    _fuente = std::move(f);
    _tam = std::max(1, tam);
    redibujar();
}

// Fetches the default font on first need and keeps it, hence the const_cast. While there is none,
// each call asks again and falls back to the fixed metrics, so callers can dereference the result
// without a check.
const Fuente* ControlTexto::_f() const {
    if (!_fuente) const_cast<ControlTexto*>(this)->_fuente = FuentesInterfaz::predeterminada();
    if (_fuente) return _fuente.get();
    static FuenteFija fija;  // no font files: lay out with fixed metrics, draw nothing
    return &fija;
}

bool ControlTexto::tiene_foco() const { return g_foco.get() == this; }
ControlTexto* ControlTexto::con_foco() { return g_foco.get(); }
void ControlTexto::quitar_foco() {
    if (ControlTexto* c = g_foco.get()) c->soltar_foco();
    TecladoPantalla::ocultar();
}

// A focused control inside a hidden branch does not count as being typed in.
bool ControlTexto::escribiendo() {
    const ControlTexto* c = g_foco.get();
    return c && c->visible_en_arbol();
}

bool ControlTexto::toma_tecla(const Evento& e) { return escribiendo() && _tecla_tomada(e); }

// Judges from the event alone whether a focused field would want it, without handling it, so other
// code can leave the key to the field. Escape and Tab are left to others. With Ctrl held, letters
// other than A, C, X and V are refused, so Ctrl+S stays free for a shortcut elsewhere.
bool ControlTexto::_tecla_tomada(const Evento& e) {
    if (e.tipo == TipoEvento::TEXTO) return true;
    if (e.tipo != TipoEvento::TECLA) return false;
    if (e.codigo == tecla::ESCAPE || e.codigo == tecla::TAB) return false;
    if (!e.pulsado) return true;  // releases of the keys it uses are its own too
    switch (e.codigo) {
        case tecla::IZQUIERDA:
        case tecla::DERECHA:
        case tecla::RETROCESO:
        case tecla::SUPRIMIR:
        case tecla::ENTER:
        case tecla::KP_ENTER:
        case tecla::INICIO:
        case tecla::FIN: return true;
        default: break;
    }
    const bool ctrl = (e.modificadores & MOD_CTRL) != 0;
    if (ctrl) return e.codigo == tecla::A || e.codigo == tecla::C || e.codigo == tecla::X || e.codigo == tecla::V;
    return (e.modificadores & KMOD_ALT) == 0;
}

void ControlTexto::enfocar() {
    if (tiene_foco()) return;
    // The old control lets go before the new one is recorded. Its soltar_foco hides the on-screen
    // keyboard, so doing this after mostrar would undo the call below.
    if (ControlTexto* otro = g_foco.get()) otro->soltar_foco();
    g_foco = Ref<ControlTexto>(this);
    _cursor_visible = true;
    _parpadeo = 0;
    TecladoPantalla::mostrar(teclado);
    // SDL's text input belongs to its video subsystem, so it is skipped when that was not started.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    redibujar();
    foco_cambio.emitir(true);
}

// Does nothing without focus, so being hidden and then leaving the tree emits foco_cambio once.
// The focus is cleared before the signal, so a listener that asks tiene_foco gets false.
void ControlTexto::soltar_foco() {
    if (!tiene_foco()) return;
    g_foco.reiniciar();
    _arrastrando = false;
    TecladoPantalla::ocultar();
    redibujar();
    foco_cambio.emitir(false);
}

void ControlTexto::al_cambiar_visibilidad() {
    if (!visible_en_arbol()) soltar_foco();
}

void ControlTexto::procesar(double delta) {
    if (!tiene_foco()) return;
    _parpadeo += delta;
    // The caret changes state about every half second. The timer restarts from zero, so one long
    // frame flips it once and not several times.
    if (_parpadeo >= 0.53) {
        _parpadeo = 0;
        _cursor_visible = !_cursor_visible;
        redibujar();
    }
}

// Common end of each change made by the user: the caret is shown solid again, so it does not
// vanish while typing, and listeners get the new text.
void ControlTexto::_editado() {
    _cursor_visible = true;
    _parpadeo = 0;
    redibujar();
    cambio.emitir(_ed.texto());
}

void ControlTexto::al_dibujar(Lienzo& l) {
    l.caja(_rect, tiene_foco() ? estilo_foco : estilo);
    const Rect in = _interior();
    // The clip is the box less its one-unit border, wider than the interior used for layout. It
    // must be paired with quitar_recorte, or later drawing would stay clipped.
    l.recortar(_rect.crecido(-1));
    _dibujar_contenido(l, in);
    l.quitar_recorte();
}

void ControlTexto::entrada_capa(Evento& e) {
    if (es_raton_de_toque(e)) return;
    const bool es_raton = e.tipo == TipoEvento::BOTON_RATON && e.boton == 1;
    const bool es_toque = e.tipo == TipoEvento::TOQUE;
    if ((es_raton || es_toque) && e.pulsado) {
        const glm::vec2 p = a_local({e.x, e.y});
        if (!_rect.contiene(p)) {
            soltar_foco();  // the press goes on to whatever is beneath
            return;
        }
        const bool shift = (e.modificadores & MOD_SHIFT) != 0;
        enfocar();
        // Shift extends the selection with a mouse press but not with a touch. enfocar comes
        // first, so listeners of the old field hear of the loss before this cursor moves.
        _ed.poner_cursor(_byte_en(p), shift && es_raton);
        _arrastrando = es_raton;
        _cursor_visible = true;
        redibujar();
        e.marcar_manejado();
        return;
    }
    if ((es_raton || es_toque) && !e.pulsado) {
        // A release is claimed just when the press began a drag here; otherwise it passes on to
        // others.
        if (_arrastrando) e.marcar_manejado();
        _arrastrando = false;
        return;
    }
    // There is no test against _rect, so a drag can go on outside the box; _byte_en then gives the
    // nearest end of the text.
    if (e.tipo == TipoEvento::MOVIMIENTO && _arrastrando && tiene_foco()) {
        _ed.poner_cursor(_byte_en(a_local({e.x, e.y})), true);
        redibujar();
        e.marcar_manejado();
        return;
    }
    if (!tiene_foco()) return;
    if (e.tipo == TipoEvento::TEXTO) {
        if (_ed.insertar(e.texto)) _editado();
        // Marked as handled even when the insertion changed nothing, so rejected text does not
        // reach what lies beneath.
        e.marcar_manejado();
        return;
    }
    if (e.tipo != TipoEvento::TECLA) return;
    if (!e.pulsado) {
        // Releases of the keys a focused field uses are its own too.
        if (e.codigo != tecla::ESCAPE && e.codigo != tecla::TAB) e.marcar_manejado();
        return;
    }
    const bool shift = (e.modificadores & MOD_SHIFT) != 0;
    const bool ctrl = (e.modificadores & MOD_CTRL) != 0;
    bool tomada = true;
    switch (e.codigo) {
        case tecla::IZQUIERDA: _ed.izquierda(shift); redibujar(); break;
        case tecla::DERECHA: _ed.derecha(shift); redibujar(); break;
        case tecla::RETROCESO:
            if (_ed.borrar_atras()) _editado();
            break;
        case tecla::SUPRIMIR:
            if (_ed.borrar_adelante()) _editado();
            break;
        case tecla::ENTER:
        case tecla::KP_ENTER: _enter(); break;
        default:
            // Asked before the general Home and End below, because the several-line variant moves
            // within the wrapped line instead.
            if (_tecla_propia(e.codigo, shift)) break;
            if (e.codigo == tecla::INICIO) {
                _ed.inicio(shift);
                redibujar();
            } else if (e.codigo == tecla::FIN) {
                _ed.fin(shift);
                redibujar();
            } else if (ctrl && e.codigo == tecla::A) {
                _ed.seleccionar_todo();
                redibujar();
            } else if (ctrl && (e.codigo == tecla::C || e.codigo == tecla::X)) {
                // The shown text of a masked field is dots: nothing to copy.
                if (_ed.hay_seleccion() && _visible() == _ed.texto()) {
                    Sistema::poner_portapapeles(_ed.texto_seleccionado());
                    if (e.codigo == tecla::X && _ed.borrar_seleccion()) _editado();
                }
            } else if (ctrl && e.codigo == tecla::V) {
                if (_ed.insertar(Sistema::portapapeles())) _editado();
            } else {
                // A plain letter is claimed although nothing is inserted here: its text arrives in
                // a separate TEXTO event. Unclaimed, the same key could also set off a shortcut
                // beneath.
                tomada = e.codigo != tecla::ESCAPE && e.codigo != tecla::TAB && !ctrl && (e.modificadores & KMOD_ALT) == 0;
            }
    }
    if (tomada) e.marcar_manejado();
}

// ------------------------------------------------------------ one line

CampoTexto::CampoTexto(int orden, std::string nombre) : ControlTexto(false, orden, std::move(nombre)) {}

// A masked text gives one symbol per character, not per byte, so its length in bytes differs from
// the real one. An asterisk stands in when the chosen font lacks the dot.
std::string CampoTexto::_visible() const {
    if (!_mascara) return _ed.texto();
    const bool punto = !_fuente || _fuente->tiene(U'•');
    std::string r;
    const std::size_t n = _ed.caracteres();
    for (std::size_t i = 0; i < n; ++i) r += punto ? "•" : "*";
    return r;
}

// Turns a byte of the real text into a byte of the shown text by way of the character count. For a
// masked "ñu", byte 2 is after one character, which is byte 3 of "••", as the dot takes three
// bytes.
std::size_t CampoTexto::_a_visible(std::size_t byte) const {
    if (!_mascara) return byte;
    const std::size_t n = contar_caracteres(std::string_view(_ed.texto()).substr(0, byte));
    return byte_de_caracter(_visible(), n);
}

// Centring applies just while the text fits; a longer text starts at the left edge less the scroll
// offset. Drawing and _byte_en share this, so clicks match what is shown.
float CampoTexto::_x_texto(const Rect& in, float w) const {
    if (centrado && w <= in.ancho) return in.x + (in.ancho - w) / 2;
    return in.x - _desplazamiento;
}

void CampoTexto::_dibujar_contenido(Lienzo& l, const Rect& in) {
    const Fuente& f = *_f();
    const MetricasFuente m = f.metricas(_tam);
    // Centres the ascent plus descent in the box and rounds to a whole unit. With a height of 30,
    // ascent 12 and descent 4, the baseline is 7 + 12 = 19 below the top.
    const float base = std::round(in.y + (in.alto - (m.ascenso + m.descenso)) / 2 + m.ascenso);
    const std::string vis = _visible();
    if (vis.empty()) {
        if (!_marcador.empty()) {
            EstiloTexto e;
            e.color = color_marcador;
            e.ancho_max = in.ancho;
            float w = std::min(medir_texto(f, _marcador, _tam), in.ancho);
            l.texto(f, _tam, {centrado ? in.x + (in.ancho - w) / 2 : in.x, base}, _marcador, e);
        }
        _desplazamiento = 0;
    }
    const float w = medir_texto(f, vis, _tam);
    // Keep the caret in view: scroll only as far as needed.
    const float xc = medir_texto(f, std::string_view(vis).substr(0, _a_visible(_ed.cursor())), _tam);
    if (w <= in.ancho) {
        _desplazamiento = 0;
    } else {
        // With a width of 100 and the caret at 180, an offset of 0 becomes 80, putting the caret
        // at the right edge. The clamp pulls the text back after deletions: an offset of 150 with
        // 180 of text left becomes 82.
        if (xc - _desplazamiento > in.ancho) _desplazamiento = xc - in.ancho;
        if (xc - _desplazamiento < 0) _desplazamiento = xc;
        _desplazamiento = std::clamp(_desplazamiento, 0.0f, w - in.ancho + 2);
    }
    const float x0 = _x_texto(in, w);
    if (tiene_foco() && _ed.hay_seleccion()) {
        auto [a, b] = _ed.seleccion();
        float xa = medir_texto(f, std::string_view(vis).substr(0, _a_visible(a)), _tam);
        float xb = medir_texto(f, std::string_view(vis).substr(0, _a_visible(b)), _tam);
        // Drawn before the text so that the letters stay on top of it.
        l.rect({x0 + xa, base - m.ascenso, xb - xa, m.ascenso + m.descenso}, color_seleccion);
    }
    if (!vis.empty()) l.texto(f, _tam, {x0, base}, vis, color_texto);
    if (tiene_foco() && _cursor_visible)
        l.rect({std::round(x0 + xc), base - m.ascenso, std::max(1.0f, _tam / 12.0f), m.ascenso + m.descenso},
               color_cursor);
}

// Walks the real text while adding up the advances of the shown symbols, so a masked field still
// returns real byte offsets. A point in the left half of a symbol gives the byte before it, one in
// the right half the byte after.
std::size_t CampoTexto::_byte_en(glm::vec2 p) const {
    const Fuente& f = *_f();
    const Rect in = _interior();
    const std::string& t = _ed.texto();
    const float w = medir_texto(f, _visible(), _tam);
    float x = _x_texto(in, w);
    const bool punto = _mascara && (!_fuente || _fuente->tiene(U'•'));
    for (std::size_t i = 0; i < t.size();) {
        std::size_t antes = i;
        char32_t c = siguiente_utf8(t, i);
        float a = f.avance(_mascara ? (punto ? U'•' : U'*') : c, _tam);
        if (p.x < x + a / 2) return antes;
        x += a;
    }
    return t.size();
}

// ------------------------------------------------------------ several lines

AreaTexto::AreaTexto(int orden, std::string nombre) : ControlTexto(true, orden, std::move(nombre)) {
    teclado = TipoTeclado::MULTILINEA;
}

std::vector<AreaTexto::Linea> AreaTexto::_lineas(float ancho) const {
    std::vector<Linea> r;
    for (auto& l : envolver_texto(*_f(), _ed.texto(), _tam, ancho)) r.push_back({l.inicio, l.fin});
    // There is at least one line even for an empty text; callers index the result and clamp to its
    // size less one without checking.
    if (r.empty()) r.push_back({0, 0});
    return r;
}

std::size_t AreaTexto::_linea_de(const std::vector<Linea>& ls, std::size_t byte) const {
    std::size_t k = 0;
    for (std::size_t i = 0; i < ls.size(); ++i)
        if (ls[i].inicio <= byte) k = i;
    return k;
}

float AreaTexto::_x_de(const Linea& l, std::size_t byte) const {
    // A byte between this line's end and the next line's start, such as a break, is measured as
    // the line's end.
    const std::size_t b = std::clamp(byte, l.inicio, l.fin);
    return medir_texto(*_f(), std::string_view(_ed.texto()).substr(l.inicio, b - l.inicio), _tam);
}

std::size_t AreaTexto::_byte_de_x(const Linea& l, float x) const {
    const std::string& t = _ed.texto();
    float pos = 0;
    for (std::size_t i = l.inicio; i < l.fin;) {
        std::size_t antes = i;
        float a = _f()->avance(siguiente_utf8(t, i), _tam);
        if (x < pos + a / 2) return antes;
        pos += a;
    }
    return l.fin;
}

void AreaTexto::_dibujar_contenido(Lienzo& l, const Rect& in0) {
    const Fuente& f = *_f();
    const MetricasFuente m = f.metricas(_tam);
    const float paso = m.alto_linea + interlineado;
    const Rect in{in0.x, in0.y + margen / 2, in0.ancho, std::max(0.0f, in0.alto - margen)};
    auto ls = _lineas(in.ancho);
    const std::size_t lc = _linea_de(ls, _ed.cursor());
    // Keep the caret's line in view when the caret moved (the wheel scrolls freely).
    const float yc = static_cast<float>(lc) * paso;
    if (_ed.cursor() != _ultimo_cursor) {
        // With a step of 20 and a height of 100, a caret on line index 7 has its top at 140, so
        // the scroll becomes 60 and the line fills the last 20. The second test comes later so
        // that the line's top wins when the area is shorter than a line.
        if (yc - _scroll + paso > in.alto) _scroll = yc + paso - in.alto;
        if (yc < _scroll) _scroll = yc;
        _ultimo_cursor = _ed.cursor();
    }
    // Gives the scroll its upper limit, which the wheel handler leaves to this step, and corrects
    // it when the text gets shorter.
    _scroll = std::clamp(_scroll, 0.0f, std::max(0.0f, static_cast<float>(ls.size()) * paso - in.alto));
    if (_ed.texto().empty() && !_marcador.empty()) {
        EstiloTexto e;
        e.color = color_marcador;
        l.parrafo(f, _tam, {in.x, in.y + m.ascenso}, in.ancho, _marcador, e, interlineado);
    }
    auto [sa, sb] = _ed.seleccion();
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const float y = in.y + static_cast<float>(i) * paso - _scroll;
        if (y + paso < in.y || y > in.abajo()) continue;
        const float base = y + m.ascenso;
        if (tiene_foco() && sa < sb && sb > ls[i].inicio && sa <= ls[i].fin) {
            float xa = _x_de(ls[i], std::max(sa, ls[i].inicio)), xb = _x_de(ls[i], std::min(sb, ls[i].fin));
            if (sb > ls[i].fin) xb += f.avance(U' ', _tam);  // the break is selected too
            l.rect({in.x + xa, y, xb - xa, paso}, color_seleccion);
        }
        std::string_view t = std::string_view(_ed.texto()).substr(ls[i].inicio, ls[i].fin - ls[i].inicio);
        if (!t.empty()) l.texto(f, _tam, {in.x, base}, t, color_texto);
    }
    if (tiene_foco() && _cursor_visible) {
        const float x = in.x + _x_de(ls[lc], _ed.cursor());
        const float y = in.y + yc - _scroll;
        l.rect({std::round(x), y, std::max(1.0f, _tam / 12.0f), m.ascenso + m.descenso}, color_cursor);
    }
}

// Undoes the layout of _dibujar_contenido, so margin, width and line step must stay the same in
// both. With a step of 20 and a scroll of 60, a point 30 below the top gives 90 / 20, which is
// line index 4. Points above or below the text go to the first or last line.
std::size_t AreaTexto::_byte_en(glm::vec2 p) const {
    const Rect in0 = _interior();
    const Rect in{in0.x, in0.y + margen / 2, in0.ancho, in0.alto - margen};
    const float paso = _f()->metricas(_tam).alto_linea + interlineado;
    auto ls = _lineas(in.ancho);
    int k = static_cast<int>(std::floor((p.y - in.y + _scroll) / std::max(1.0f, paso)));
    k = std::clamp(k, 0, static_cast<int>(ls.size()) - 1);
    return _byte_de_x(ls[static_cast<std::size_t>(k)], p.x - in.x);
}

void AreaTexto::_enter() {
    if (_ed.insertar("\n")) _editado();
}

bool AreaTexto::_tecla_propia(int codigo, bool shift) {
    if (codigo != tecla::ARRIBA && codigo != tecla::ABAJO && codigo != tecla::INICIO && codigo != tecla::FIN)
        return false;
    const Rect in = _interior();
    auto ls = _lineas(in.ancho);
    const std::size_t k = _linea_de(ls, _ed.cursor());
    if (codigo == tecla::INICIO) {
        _ed.poner_cursor(ls[k].inicio, shift);
    } else if (codigo == tecla::FIN) {
        _ed.poner_cursor(ls[k].fin, shift);
    } else {
        // The column is measured afresh from the cursor on each press and not remembered, so
        // passing through a short line moves it left. Up on the first line goes to the start of
        // the text, and Down on the last goes to its end.
        const float x = _x_de(ls[k], _ed.cursor());
        if (codigo == tecla::ARRIBA) _ed.poner_cursor(k == 0 ? 0 : _byte_de_x(ls[k - 1], x), shift);
        else _ed.poner_cursor(k + 1 >= ls.size() ? _ed.texto().size() : _byte_de_x(ls[k + 1], x), shift);
    }
    redibujar();
    return true;
}

void AreaTexto::entrada_capa(Evento& e) {
    // The wheel works without focus. It leaves the cursor alone, so the next drawing does not pull
    // the view back to the caret.
    if (e.tipo == TipoEvento::RUEDA && !e.desde_toque && _rect.contiene(a_local({e.x, e.y}))) {
        _scroll = std::max(0.0f, _scroll - e.dy * _f()->metricas(_tam).alto_linea);
        redibujar();
        e.marcar_manejado();
        return;
    }
    ControlTexto::entrada_capa(e);
}

}  // namespace motor
