/*
 * Turns incoming chat records and local notices into coloured log lines, draws them, and hands
 * typed text out through a signal. Records pass through de_registro and then agregar, which stamps
 * each line with the chat's clock; while the log is closed, paso uses that stamp to drop old lines
 * and al_dibujar to fade them. abrir and cerrar change _abierto together with the input field's
 * visibility and focus. Drawing also stores the bar and panel rectangles that tomar and
 * zona_lineas read, so both answer for the last frame drawn.
 */
#include "ui/hud/chat.h"

#include <algorithm>

#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/teclas.h"
#include "motor/plataforma/ventana.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;

// The first entry doubles as the fallback colour in color_de, so "mapa" has to stay first.
const std::array<Chat::Canal, 6> Chat::COLORES = {{
    {"mapa", {0.88f, 0.90f, 0.94f}},
    {"clan", {0.52f, 0.86f, 0.60f}},
    {"party", {0.50f, 0.74f, 0.96f}},
    {"grito", {1.00f, 0.72f, 0.34f}},
    {"sistema", {0.78f, 0.74f, 0.58f}},
    {"privado", {1.00f, 0.62f, 0.86f}},
}};

namespace {
constexpr float ALTO_LINEA = 22;

// The result is a view into the argument, so it must be copied before that text changes. Text made
// only of blanks gives an empty view.
std::string_view sin_blancos(std::string_view t) {
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanco(t.back())) t.remove_suffix(1);
    return t;
}

const char* marca_de(std::string_view canal) {
    if (canal == "clan") return "#";
    if (canal == "party") return "@";
    if (canal == "grito") return "!";
    return "";
}

// Uses the open window's pixel size, or the device's screen size when there is no open window, so
// the chat can be laid out without one.
glm::vec2 tam_pantalla() {
    if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
        return {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    return Estilo::dispositivo().pantalla;
}
}  // namespace

Chat::Color Chat::color_de(std::string_view canal) {
    for (const Canal& c : COLORES)
        if (canal == c.nombre) return c.color;
    return COLORES[0].color;
}

// Tests clan, then party, then shout, so a record with several set takes the first; "priv" is
// checked last and overrides them all. A private record with "para" is headed "Para" and that
// name, one without it "De" and the speaker.
Chat::Linea Chat::de_registro(const motor::Valor& d) {
    Linea l;
    if (d.entero("clan", 0) > 0)
        l.canal = "clan";
    else if (d.entero("party", 0) > 0)
        l.canal = "party";
    else if (d.entero("shout", 0) > 0)
        l.canal = "grito";
    else
        l.canal = "mapa";
    l.quien = d.texto("char");
    if (d.entero("priv", 0) > 0) {
        l.canal = "privado";
        l.quien = d.tiene("para") ? "Para " + d.texto("para") : "De " + d.texto("char");
    }
    l.texto = d.texto("msg");
    return l;
}

Chat::Chat() : motor::Capa(ORDEN, "Chat") {
    poner_proceso(true);
    poner_entrada_sin_manejar(true);
    _fuente = Estilo::fuente();
    _campo = crear<motor::CampoTexto>(ORDEN + 1, "ChatEntrada");
    _campo->poner_max_caracteres(MAX_CARACTERES);
    _campo->poner_marcador(MARCADOR);
    _campo->estilo = Estilo::panel(false, true);
    _campo->estilo_foco = Estilo::panel(true, true);
    _campo->color_texto = Estilo::TEXTO;
    _campo->color_marcador = Estilo::TEXTO_SUAVE;
    _campo->enviado.conectar(this, [this](const std::string& t) { _enviado(t); });
    _campo->poner_visible(false);
    // Has to come after the field is created, because medir sets its font and rectangle.
    medir(tam_pantalla());
}

Chat::~Chat() = default;

void Chat::medir(glm::vec2 pantalla) {
    _tam = pantalla;
    _s = Estilo::escala_ui(pantalla.y, 0.55f, 1.5f);
    const float s = _s;
    // The width is capped at 55% of the screen: at scale 1, a screen 1280 wide gives 560 and one
    // 800 wide gives 440. al_dibujar uses the same formula, so the log and the input line match.
    const float w = std::min(560 * s, 0.55f * pantalla.x);
    _campo->poner_fuente(_fuente, static_cast<int>(18 * s));
    _campo->poner_rect({16 * s, pantalla.y - 16 * s - 42 * s, w, 42 * s});
    redibujar();
}

// ------------------------------------------------------------------ lines

void Chat::llego(const motor::Valor& d) {
    Linea l = de_registro(d);
    // Sounds only for a private line that has text and no "para". The test comes before the next
    // line, which moves the strings out of l.
    if (l.canal == "privado" && !d.tiene("para") && !l.texto.empty()) SonidoHud::sonar("abrir", 0.5, 1.3);
    agregar(std::move(l.quien), std::move(l.texto), std::move(l.canal));
}

void Chat::aviso(std::string_view texto) { agregar("", std::string(texto), "sistema"); }

// The way into the log for every line. Empty text is dropped, the line is stamped with the current
// clock, and the oldest lines leave from the front once there are more than MAX_LINEAS.
void Chat::agregar(std::string quien, std::string texto, std::string canal) {
    if (texto.empty()) return;
    _lineas.push_back({_reloj, std::move(quien), std::move(texto), std::move(canal)});
    while (_lineas.size() > MAX_LINEAS) _lineas.pop_front();
    redibujar();
}

// ------------------------------------------------------------------ open and close

void Chat::escribir_a(std::string_view nombre) {
    abrir();
    const std::string t = "/" + std::string(nombre) + " ";
    _campo->poner_texto(t);
    // The cursor goes to the end so that typing continues after the space that follows the name.
    _campo->poner_cursor(_campo->texto().size());
}

void Chat::abrir() {
    _abierto = true;
    _campo->poner_visible(true);
    _campo->enfocar();
    redibujar();
}

void Chat::cerrar() {
    _abierto = false;
    _campo->soltar_foco();
    _campo->poner_visible(false);
    redibujar();
}

void Chat::alternar() {
    if (_abierto)
        cerrar();
    else
        abrir();
}

void Chat::_enviado(const std::string& texto) {
    // A trimmed copy is taken before the field is cleared, since the reference may be to the
    // field's own text. Sending an empty or blank line emits nothing and just closes the chat.
    const std::string t(sin_blancos(texto));
    _campo->poner_texto("");
    if (!t.empty()) enviar_pedido.emitir(t);
    cerrar();
}

// ------------------------------------------------------------------ frame and input

void Chat::paso(double delta) {
    _reloj += delta;
    if (const glm::vec2 t = tam_pantalla(); t != _tam && motor::Ventana::actual()) medir(t);
    // The clock has already advanced above, so lines go on ageing while the chat is open: those
    // past 30 s disappear on the first step after it closes.
    if (_abierto) return;
    const std::size_t antes = _lineas.size();
    std::erase_if(_lineas, [this](const Linea& l) { return _reloj - l.t > DURA_CERRADO; });
    if (_lineas.size() != antes) redibujar();
    // Lines in their last seconds fade: redraw while one does.
    for (const Linea& l : _lineas)
        if (_reloj - l.t > DURA_CERRADO - DESVANECE) {
            redibujar();
            break;
        }
}

void Chat::tomar(Evento& e) {
    if (Estilo::eco(e) || e.manejado || !visible_en_arbol()) return;
    if (e.tipo == TipoEvento::TECLA) {
        // Only the first press of a key counts, so holding Enter does not act again and again.
        // Enter with the chat open is left unhandled here; sending comes from the field's own
        // signal.
        if (!e.pulsado || e.repeticion) return;
        const bool enter = e.codigo == motor::tecla::ENTER || e.codigo == motor::tecla::KP_ENTER;
        if (enter && !_abierto) {
            abrir();
            e.marcar_manejado();
        } else if (e.codigo == motor::tecla::ESCAPE && _abierto) {
            cerrar();
            e.marcar_manejado();
        }
        return;
    }
    const bool presion =
        (e.tipo == TipoEvento::TOQUE && e.pulsado) || (e.tipo == TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1);
    // _barra is the rectangle of the last drawing, empty before the first one, and the event's
    // position is converted to the layer's own coordinates before the test.
    if (presion && !_abierto && _barra.contiene(a_local({e.x, e.y}))) {
        abrir();
        e.marcar_manejado();
    }
}

// ------------------------------------------------------------------ drawing

void Chat::al_dibujar(motor::Lienzo& l) {
    // Follows a canvas whose size differs from the last layout. Empty canvases are skipped, as
    // they would lay the field out with no size.
    if (l.tam() != _tam && l.tam().x > 0 && l.tam().y > 0) medir(l.tam());
    const float s = _s;
    const glm::vec2 v = l.tam();
    const std::size_t n = _abierto ? VISIBLES_ABIERTO : VISIBLES_CERRADO;
    const float lh = ALTO_LINEA * s;
    const float w = std::min(560 * s, 0.55f * v.x);
    // Open, the base is 74s above the bottom edge, so the panel ends at 68s and leaves 10s over
    // the input line, whose top is at 58s. Closed, the joystick's height is added so that the log
    // stays above it.
    float base = v.y - (_abierto ? 74 : 26) * s;
    if (!_abierto && alto_joystick) base -= alto_joystick();
    _base = base;
    const float x = 16 * s;
    if (_abierto) {
        const float alto = static_cast<float>(VISIBLES_ABIERTO) * lh + 14 * s;
        _caja_abierta = {x, base + 6 * s - alto, w, alto};
        l.caja(_caja_abierta, Estilo::panel(false, true));
    } else {
        _caja_abierta = {};
    }
    // Index of the oldest line shown: with 20 lines in the log and 4 visible, drawing starts at
    // 16.
    const std::size_t desde = _lineas.size() > n ? _lineas.size() - n : 0;
    const std::size_t cuantas = _lineas.size() - desde;
    for (std::size_t i = 0; i < cuantas; i++) {
        const Linea& ln = _lineas[desde + i];
        float alfa = 1.0f;
        if (!_abierto) {
            const double queda = DURA_CERRADO - (_reloj - ln.t);
            alfa = static_cast<float>(std::clamp(queda / DESVANECE, 0.0, 1.0));
        }
        // Counted up from the base, so the newest line keeps its place just above it however few
        // lines there are.
        const float y = base - static_cast<float>(cuantas - i) * lh;
        _dibujar_linea(l, ln, {x + 10 * s, y}, alfa);
    }
    if (!_abierto) {
        _barra = {x, base - 11 * s, w, 22 * s};
        l.caja(_barra, Estilo::panel(false, false));
        Estilo::texto(l, *_fuente, static_cast<int>(14 * s), {x + 12 * s, base + 5 * s}, "tocá para hablar",
                      Estilo::TEXTO_SUAVE);
    } else {
        _barra = {};
    }
}

// The closed zone is always four and a half lines high, 99 at scale 1, even with fewer lines
// showing, so what is laid out around it does not jump. Before the first drawing it is empty.
Chat::Rect Chat::zona_lineas() const {
    if (_abierto) return _caja_abierta;
    if (_barra.ancho <= 0) return {};
    const float alto = (static_cast<float>(VISIBLES_CERRADO) + 0.5f) * ALTO_LINEA * _s;
    return {_barra.x, _barra.y - alto, _barra.ancho, alto};
}

// A line without a speaker is drawn whole in its channel's colour. Otherwise the mark and name
// take that colour, and the text follows in a paler one, in whatever width the name leaves; with
// none left it is skipped.
void Chat::_dibujar_linea(motor::Lienzo& l, const Linea& ln, glm::vec2 pos, float alfa) {
    const int tam = static_cast<int>(16 * _s);
    Color c = color_de(ln.canal);
    c.a = alfa;
    const float ancho = std::min(560 * _s, 0.55f * l.tam().x) - 20 * _s;
    if (ln.quien.empty()) {
        Estilo::texto(l, *_fuente, tam, pos, ln.texto, c, false, ancho);
        return;
    }
    const std::string cabeza = std::string(marca_de(ln.canal)) + ln.quien + ": ";
    Estilo::texto(l, *_fuente, tam, pos, cabeza, c, false, ancho);
    const float wc = motor::medir_texto(*_fuente, cabeza, tam);
    // Mixes in 18% white: a component of 0.5 becomes 0.59, and 1 stays 1.
    const Color claro{c.r * 0.82f + 0.18f, c.g * 0.82f + 0.18f, c.b * 0.82f + 0.18f, alfa};
    if (ancho - wc > 0) Estilo::texto(l, *_fuente, tam, {pos.x + wc, pos.y}, ln.texto, claro, false, ancho - wc);
}

}  // namespace velmora
