/*
 * Runs a corner button that folds out a grid of buttons, both with badges. medir() derives the
 * rectangles from the screen size, and centro_boton() gives the points that drawing and press
 * testing share, so a change of layout reaches both. tomar() turns presses into changes of
 * `_abierto` and `_apretado`, and _pulsar() emits the chosen id. The avisar_ methods store what is
 * waiting; insignia_menu() and insignia_de() turn it into text at drawing time, while paso() keeps
 * asking for redraws.
 */
#include "ui/hud/menu_lateral.h"

#include <algorithm>
#include <cmath>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "motor/plataforma/ventana.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;

// The order here is the order in the grid, row by row, and the order in which presses are tested.
// The ids are also the keys of the badges and what `apretado` emits, so renaming one must be
// followed in insignia_de(), avisar_pend() and the listeners.
const std::array<MenuLateral::Boton, 18> MenuLateral::BOTONES = {{
    {"ficha", "Ficha", "boton_ficha"},
    {"ciudad", "Ciudad", "boton_ciudad"},
    {"gente", "Gente", "boton_gente"},
    {"amigos", "Amigos", "boton_amigos"},
    {"tareas", "Tareas", "boton_tareas"},
    {"ruleta", "Ruleta", "boton_ruleta"},
    {"asedio", "Asedio", "boton_asedio"},
    {"ranking", "Tabla", "boton_ranking"},
    {"vip", "VIP", "boton_vip"},
    {"guia", "Guía", "boton_guia"},
    {"diario", "Diario", "boton_diario"},
    {"duelos", "Duelos", "boton_duelo"},
    {"publicidad", "Premios", "boton_publicidad"},
    {"compartir", "Compartir", "boton_compartir"},
    {"mercado", "Mercado", "boton_mercado"},
    {"aspecto", "Aspecto", "boton_aspecto"},
    {"camara", "Cámara", "boton_camara"},
    {"ajustes", "Ajustes", "boton_ajustes"},
}};

namespace {
constexpr motor::Color VERDE{0.2f, 0.62f, 0.3f};
constexpr motor::Color ROJO{0.86f, 0.12f, 0.2f};
constexpr motor::Color PREMIOS{1.0f, 0.82f, 0.3f};
// Division rounded up: (18 + 4 - 1) / 4 = 5 rows, the last with two buttons.
constexpr std::size_t FILAS = (MenuLateral::BOTONES.size() + MenuLateral::COLUMNAS - 1) / MenuLateral::COLUMNAS;

glm::vec2 tam_pantalla() {
    if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
        return {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    return Estilo::dispositivo().pantalla;
}

float distancia(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool es_presion(const Evento& e) {
    return (e.tipo == TipoEvento::TOQUE && e.pulsado) ||
           (e.tipo == TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1);
}
bool es_suelta(const Evento& e) {
    return (e.tipo == TipoEvento::TOQUE && !e.pulsado) ||
           (e.tipo == TipoEvento::BOTON_RATON && !e.pulsado && e.boton == 1);
}
}  // namespace

MenuLateral::MenuLateral() : motor::Capa(ORDEN, "MenuLateral") {
    poner_proceso(true);
    _fuente = Estilo::fuente();
    // Nobody can be connected to `medido` yet, so the first layout has to be read through the
    // accessors.
    medir(tam_pantalla());
}

// ------------------------------------------------------------------ layout

void MenuLateral::medir(glm::vec2 pantalla) {
    _tam = pantalla;
    const float e = _e = Estilo::escala_ui(pantalla.y, 0.6f, 1.5f);
    _boton = {pantalla.x - 14 * e - 64 * e, 14 * e, 64 * e, 64 * e};
    // At e = 1 the panel is 4 * 96 + 20 = 404 wide and 5 * 104 + 16 = 536 high. On a 1280 px wide
    // screen the button starts at 1202 and the panel at 1202 - 10 - 404 = 788.
    const float ancho = COLUMNAS * 96 * e + 20 * e, alto = static_cast<float>(FILAS) * 104 * e + 16 * e;
    const float x = std::max(8 * e, _boton.x - 10 * e - ancho);
    _panel = {x, 14 * e, ancho, alto};
    _ancho_ocupado = 14 * e + 64 * e;
    redibujar();
    // Emitted last, so a listener reads rectangles that already belong together.
    medido.emitir();
}

glm::vec2 MenuLateral::centro_boton(std::size_t i) const {
    const float e = _e;
    // Button 6 is in column 2, row 1: at e = 1 its cell starts 202 right of and 112 below the
    // panel's corner, and its centre is at 250 and 152.
    const float col = static_cast<float>(i % COLUMNAS), fila = static_cast<float>(i / COLUMNAS);
    const glm::vec2 esquina =
        glm::vec2{_panel.x, _panel.y} + glm::vec2{10 * e, 8 * e} + glm::vec2{col * 96 * e, fila * 104 * e};
    return esquina + glm::vec2{48 * e, 40 * e};
}

// ------------------------------------------------------------------ badges

void MenuLateral::avisar_puntos(int n) {
    if (n == _puntos) return;
    _puntos = n;
    redibujar();
}

void MenuLateral::avisar_pend(const motor::Valor& d) {
    std::map<std::string, std::string, std::less<>> nuevo;
    // Counters are held to a sane range, so that their sum cannot overflow.
    auto cuenta = [&d](const char* k) { return std::clamp<std::int64_t>(d.entero(k, 0), -MAX_CUENTA, MAX_CUENTA); };
    // A sum below zero shows a mark instead of a number: -1 and 0 give "!", 2 and 1 give "3", and
    // 0 leaves no entry.
    const std::int64_t t = cuenta("tareas") + cuenta("temp");
    if (t < 0)
        nuevo["tareas"] = "!";
    else if (t > 0)
        nuevo["tareas"] = std::to_string(t);
    if (d.entero("ruleta", 0) > 0) nuevo["ruleta"] = "!";
    // Counters at zero or below get no entry, so the size of the map is the number of kinds that
    // wait; insignia_menu() relies on this.
    for (const char* k : {"compartir", "amigos", "asedio"})
        if (const std::int64_t n = cuenta(k); n > 0) nuevo[k] = std::to_string(n);
    // An unchanged record costs no redraw.
    if (nuevo == _pend) return;
    _pend = std::move(nuevo);
    redibujar();
}

void MenuLateral::avisar_diario(bool si) {
    _diario = si;
    redibujar();
}

void MenuLateral::avisar_duelos(bool si) {
    _duelos = si;
    redibujar();
}

bool MenuLateral::_con_insignias() const { return _puntos > 0 || _diario || _duelos || !_pend.empty(); }

std::string MenuLateral::insignia_menu() const {
    if (_abierto) return {};
    // Counts the kinds of notice, not their totals: "5" tasks, "2" friends and unspent points make
    // 3. A single kind shows its sign instead of a 1.
    const int n = static_cast<int>(_pend.size()) + (_diario ? 1 : 0) + (_puntos > 0 ? 1 : 0);
    if (n > 1) return std::to_string(n);
    if (n == 0) return {};
    return _puntos > 0 ? "+" : "!";
}

std::string MenuLateral::insignia_de(std::string_view id) const {
    if (id == "ficha" && _puntos > 0) return "+";
    if (id == "diario" && _diario) return "!";
    if (id == "duelos" && _duelos) return "!";
    if (auto it = _pend.find(id); it != _pend.end()) return it->second;
    return {};
}

// ------------------------------------------------------------------ state

bool MenuLateral::ocupa(glm::vec2 pos) const {
    if (!visible_en_arbol()) return false;
    // While open, the menu claims the whole screen, since a press outside its buttons closes it.
    if (_abierto) return true;
    // The same circle as in tomar(), 42 px at e = 1. The two must change together, or a press
    // could be claimed here and not taken there.
    return distancia(pos, _boton.centro()) <= 32 * _e + 10 * _e;
}

void MenuLateral::plegar() {
    if (!_abierto) return;
    _abierto = false;
    redibujar();
}

void MenuLateral::paso(double delta) {
    // Size changes are found by asking on each step. A zero size is ignored and keeps the last
    // layout.
    if (const glm::vec2 t = tam_pantalla(); t != _tam && t.x > 0 && t.y > 0 && motor::Ventana::actual()) medir(t);
    if (!visible_en_arbol() || !_con_insignias()) {
        _latido = 0;
        return;
    }
    _latido += delta;
    if (_latido >= LATIDO) {
        // Back to zero rather than less one interval, so a long frame causes one redraw and not a
        // series.
        _latido = 0;
        redibujar();
    }
}

// ------------------------------------------------------------------ drawing

void MenuLateral::al_dibujar(motor::Lienzo& l) {
    _redibujos++;
    // The canvas has the last word on size, checked before anything is drawn with the old
    // rectangles.
    if (l.tam() != _tam && l.tam().x > 0 && l.tam().y > 0) medir(l.tam());
    if (_abierto) _dibujar_panel(l);
    _dibujar_boton_menu(l);
}

void MenuLateral::_dibujar_boton_menu(motor::Lienzo& l) {
    const float e = _e;
    const glm::vec2 c = _boton.centro();
    // "_menu" is not an id of the table, so it cannot light a panel button.
    Iconos3D::dibujar(l, Iconos3D::textura(_abierto ? "boton_cerrar" : "boton_menu"), c, 32 * e, false,
                      _apretado == "_menu");
    Estilo::texto(l, *_fuente, static_cast<int>(12 * e), {c.x, c.y + 32 * e + 13 * e}, _abierto ? "Cerrar" : "Menú",
                  Estilo::TEXTO, true);
    const std::string ins = insignia_menu();
    // 0.7 each way is about 45 degrees, which puts the badge on the icon's upper right rim.
    if (!ins.empty())
        Estilo::insignia(l, *_fuente, c + glm::vec2{0.7f, -0.7f} * (32 * e), ins, e, ins == "+" ? VERDE : ROJO);
}

void MenuLateral::_dibujar_panel(motor::Lienzo& l) {
    const float e = _e;
    l.caja(_panel, Estilo::panel(false, true));
    for (std::size_t i = 0; i < BOTONES.size(); i++) {
        const Boton& b = BOTONES[i];
        const glm::vec2 cb = centro_boton(i);
        Iconos3D::dibujar(l, Iconos3D::textura(b.icono), cb, 36 * e, false, _apretado == b.id);
        Estilo::texto(l, *_fuente, static_cast<int>(14 * e), {cb.x, cb.y + 36 * e + 16 * e}, b.rotulo, Estilo::TEXTO,
                      true);
        const std::string ins = insignia_de(b.id);
        if (!ins.empty())
            Estilo::insignia(l, *_fuente, cb + glm::vec2{0.7f, -0.7f} * (36 * e), ins, e, ins == "+" ? VERDE : ROJO);
        // The id is a plain char pointer; without the string_view this would compare addresses
        // instead of text.
        if (std::string_view(b.id) == "duelos")
            Estilo::texto(l, *_fuente, static_cast<int>(11 * e), {cb.x, cb.y + 36 * e + 30 * e}, "¡premios!", PREMIOS,
                          true);
    }
}

// ------------------------------------------------------------------ input

void MenuLateral::tomar(Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol() || e.manejado) return;
    if (e.tipo == TipoEvento::TECLA) {
        // While the player is typing, Escape is left alone here.
        if (Estilo::escribiendo(e)) return;
        if (e.pulsado && e.codigo == motor::tecla::ESCAPE && _abierto) {
            plegar();
            e.marcar_manejado();
        }
        return;
    }
    // Wherever the release falls, it ends the pressed look. It is not consumed, so other layers
    // can still end their own holds.
    if (es_suelta(e)) {
        if (!_apretado.empty()) {
            _apretado.clear();
            redibujar();
        }
        return;
    }
    if (!es_presion(e)) return;
    const glm::vec2 p = a_local({e.x, e.y});
    // Tested before the panel, so that with the menu open this press closes it without looking for
    // a button underneath.
    if (distancia(p, _boton.centro()) <= 32 * _e + 10 * _e) {
        _abierto = !_abierto;
        _apretado = "_menu";
        SonidoHud::sonar(_abierto ? "abrir" : "clic", 0.6);
        redibujar();
        e.marcar_manejado();
        return;
    }
    // Closed, the menu leaves the press for the layers below; open, it consumes it even when no
    // button is hit.
    if (!_abierto) return;
    _pulsar(p);
    e.marcar_manejado();
}

void MenuLateral::_pulsar(glm::vec2 p) {
    for (std::size_t i = 0; i < BOTONES.size(); i++) {
        // At e = 1 the circle has radius 50 while columns are 96 apart, so neighbours overlap
        // slightly and the lower index wins.
        if (distancia(p, centro_boton(i)) > 36 * _e + 14 * _e) continue;
        const std::string id = BOTONES[i].id;
        _apretado = id;
        _abierto = false;
        SonidoHud::sonar("clic", 0.6);
        redibujar();
        // The menu is already closed when listeners run, so a screen they open does not find it
        // unfolded.
        apretado.emitir(id);
        return;
    }
    // A press that hits no button closes the panel without emitting an id.
    _abierto = false;
    redibujar();
}

}  // namespace velmora
