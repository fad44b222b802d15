/*
 * Keeps the overlay's state and runs its cycle of snapshot, frame step, drawing and tap. Snapshots
 * and notices fill the fields and ask for a redraw; drawing lays out the bands from the top down
 * and rebuilds the hit list as it goes. A tap is matched against that list, drops the answered
 * card locally and emits a signal. Drawing also stores the canvas size and scale that the layout
 * helpers read, so the tracker's rectangle is meaningful only after a first drawing.
 */
#include "ui/hud/cartel.h"

#include <algorithm>
#include <cmath>

#include "core/bus.h"
#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/nodo3d.h"
#include "net/ses.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/carga.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;
using motor::Valor;

Cartel::Cartel() : motor::Capa(ORDEN, "Cartel") {
    poner_proceso(true);
    poner_entrada(true);
    _fuente = Estilo::fuente();
    // With no Bus at construction nothing is connected, and notices and snapshots arrive only by
    // direct calls to anunciar and leer_foto.
    if (Bus* bus = Bus::uno()) {
        bus->aviso.conectar(this, [this](const std::string& t, const std::string& k) { anunciar(t, k); });
        bus->foto_nueva.conectar(this, [this](const Valor& f) { leer_foto(f); });
    }
}

Cartel::~Cartel() = default;

// ------------------------------------------------------------------ clocks and texts

double Cartel::_mono() const { return reloj_mono ? reloj_mono() : static_cast<double>(motor::Reloj::ms()) / 1000.0; }

std::int64_t Cartel::_pared_ms() const { return reloj_unix_ms ? reloj_unix_ms() : motor::Reloj::unix_ms(); }

std::int64_t Cartel::srv_ms() const { return _pared_ms() + _desfase; }

// Without a text table the fall-back is filled with the variables, or the key itself when the
// fall-back is empty, so a caller still gets something to show.
std::string Cartel::_t(std::string_view clave, const Valor& vars, std::string_view respaldo) const {
    const Textos* t = textos ? textos : Textos::uno();
    if (t) return t->t(clave, vars, respaldo);
    return Textos::rellenar(std::string(respaldo.empty() ? clave : respaldo), vars);
}

bool Cartel::_hay(std::string_view clave) const {
    const Textos* t = textos ? textos : Textos::uno();
    return t && t->hay(clave);
}

std::string Cartel::_nombre_mapa(const std::string& id) const {
    if (nombre_mapa) return nombre_mapa(id);
    return Mapas::nombre_de(id);
}

// ------------------------------------------------------------------ state

void Cartel::anunciar(std::string_view texto, std::string_view clase) {
    // The same text again (a press repeated, or told both as a status line and
    // as a notice of its own kind) shows once, renewed, in its latest kind.
    std::erase_if(_anuncios, [texto](const Anuncio& a) { return a.texto == texto; });
    // Appending keeps the queue in order of arrival, so the oldest notice is at the front; both
    // the cap below and the expiry in paso rely on that and only look there.
    _anuncios.push_back({std::string(texto), std::string(clase), _mono()});
    while (_anuncios.size() > MAX_ANUNCIOS) _anuncios.pop_front();
    redibujar();
}

void Cartel::leer_foto(const Valor& foto) {
    // A snapshot without a numeric `now` keeps the earlier offset. With the wall clock at
    // 1,000,000 and `now` at 1,005,000 the offset is 5,000, which srv_ms adds back to later
    // readings.
    if (const Valor now = foto.obtener("now"); now.es_numero()) _desfase = hora(foto, "now") - _pared_ms();
    _activos = foto.lista("active");
    _pronto = foto.lista("soon");
    _arena = foto.dic("arena");
    _duelo = foto.dic("duel");
    const Valor me = foto.dic("me");
    _mi_id = me.entero("id", 0);
    _pinv = me.dic("pinv");
    _dinv = me.dic("dinv");
    const Valor trade = me.dic("trade");
    // The defaults -1 and 1 make a missing key fail the test, so the card needs both `st` and
    // `mine` present and 0; anything else stores an empty record, which means no card.
    _trade = (trade.entero("st", -1) == 0 && trade.entero("mine", 1) == 0) ? trade : Valor::nuevo_dic();
    _preq = me.lista("preq");
    redibujar();
}

// Quests come through this call and not through the snapshot, so leer_foto leaves them as they
// are. A value that is not a list empties the tracker.
void Cartel::poner_misiones(const Valor& lista) {
    _misiones = lista.es_lista() ? lista : Valor::nueva_lista();
    redibujar();
}

Cartel::Rect Cartel::rect_rastreador() const {
    const float e = _e;
    // An empty list still takes one row and more than four quests count as four. With a row step
    // of 38 at scale 1, two quests give a height of 84.
    const float n = static_cast<float>(std::clamp<std::size_t>(_misiones.tam(), 1, 4));
    return {10 * e, 0.3f * _tam.y - 6 * e, 250 * e, _fila_rastreador().paso * n + 8 * e};
}

Cartel::Fila Cartel::_fila_rastreador() const {
    // Rows of 34 and 38 at scale 1; a small screen keeps both lines readable and
    // grows the row to hold them rather than shrinking the text.
    const float e = _e;
    Fila f;
    f.letra1 = Estilo::letra(13, e);
    f.letra2 = Estilo::letra(10, e);
    // Each line takes the larger of its scaled place and what the font needs. At scale 1 with
    // fonts 13 and 10 this gives 15, 28, 34 and 38. At scale 0.5, if the fonts were held at 11 and
    // 10, the fonts win: 13, 25, 30 and 32.
    f.base1 = std::max(15 * e, static_cast<float>(f.letra1) + 2);
    f.base2 = std::max(28 * e, f.base1 + static_cast<float>(f.letra2) + 2);
    f.alto = std::max(34 * e, f.base2 + 5);
    f.paso = std::max(38 * e, f.alto + 4 * e);
    return f;
}

void Cartel::guiar(glm::vec2 destino, std::string texto) {
    guia_destino = destino;
    guia_texto = std::move(texto);
    redibujar();
}

// Only `fin` decides, so this is already true during the countdown; factor_furia also asks for a
// nonzero `st`.
bool Cartel::en_duelo() const { return !_duelo.vacio() && _duelo.entero("fin", 0) == 0; }

std::int64_t Cartel::rival_duelo() const {
    if (!en_duelo()) return 0;
    const std::int64_t a = _duelo.dic("a").entero("id", 0);
    // Side "a" is the answer unless it is the player's own id, in which case it is "b". 0 means no
    // undecided duel or a missing id.
    return a == _mi_id ? _duelo.dic("b").entero("id", 0) : a;
}

std::int64_t Cartel::inicio_duelo() const { return hora(_duelo, "start"); }

std::int64_t Cartel::hora(const Valor& r, std::string_view clave) {
    return std::clamp<std::int64_t>(r.entero(clave, 0), -HORA_MAX, HORA_MAX);
}

double Cartel::factor_furia() const {
    if (_duelo.vacio() || _duelo.entero("st", 0) == 0 || _duelo.entero("fin", 0) != 0) return 1.0;
    const double fd = _duelo.real("fd", 0);
    if (fd <= 0) return 1.0;
    // The factor grows in a straight line once `fd` ms have passed. With `fd` 60000 and the
    // default 0.04 per second, 70000 ms into the duel gives 1 + 10 × 0.04 = 1.4; before `fd` the
    // max keeps it at 1.
    return 1.0 + std::max(0.0, (_pasado_duelo() - fd) / 1000.0) * _duelo.real("fs", FURIA_POR_S);
}

double Cartel::_pasado_duelo() const {
    std::int64_t ahora = ahora_srv ? ahora_srv() : (Ses::uno() ? Ses::uno()->ahora_srv() : 0);
    // Zero means the session has no estimate yet, so the snapshot-based clock stands in. The clamp
    // after it keeps the subtraction from overflowing.
    if (ahora <= 0) ahora = srv_ms();
    ahora = std::clamp<std::int64_t>(ahora, -HORA_MAX, HORA_MAX);
    return static_cast<double>(ahora - hora(_duelo, "start"));
}

bool Cartel::_algo_cuenta() const {
    // A decided duel still counts here: paso redraws every frame only while `fin` is 0, so its
    // result falls to the once-a-second redraw.
    return !_activos.vacio() || !_pronto.vacio() || !_duelo.vacio() || !_pinv.vacio() || !_dinv.vacio() ||
           !_trade.vacio() || !_preq.vacio();
}

// ------------------------------------------------------------------ frame

void Cartel::paso(double delta) {
    _segundo += delta;
    // The pair (-1, -1) means no destination; a point with just one coordinate at -1 is still a
    // valid one.
    if (guia_destino.x != -1 || guia_destino.y != -1) {
        if (motor::Nodo3D* h = heroe.get()) {
            const glm::vec3 p = h->posicion();
            // The destination's y is compared with the world's z, and height is ignored. Offsets
            // of 3 and 4 give exactly 5, which is not yet an arrival because the test is strict.
            const float dx = p.x - guia_destino.x, dz = p.z - guia_destino.y;
            if (std::sqrt(dx * dx + dz * dz) < LLEGADA) {
                anunciar("Llegaste: " + guia_texto, "bueno");
                // Cleared after the notice is raised, so that the arrival is announced once and
                // not on every later frame.
                guia_destino = {-1, -1};
            }
            redibujar();
        }
    }
    if (!_anuncios.empty()) {
        const double ahora = _mono();
        while (!_anuncios.empty() && ahora - _anuncios.front().t > DURA_ANUNCIO) _anuncios.pop_front();
        // Asked for even when the trim has just emptied the queue. The early return leaves
        // _segundo growing, so the once-a-second check may fire on the first frame without
        // notices.
        redibujar();
        return;
    }
    if (!_duelo.vacio() && _duelo.entero("fin", 0) == 0) {
        redibujar();
        return;
    }
    if (_segundo >= 1.0) {
        _segundo = 0;
        if (_algo_cuenta()) redibujar();
    }
}

// ------------------------------------------------------------------ taps

void Cartel::tomar(Evento& e) {
    // The hit list is empty until a first drawing, so earlier presses pass through. The same
    // happens to a press that falls on no entry: it is never marked as handled.
    if (Estilo::eco(e) || e.manejado || !visible_en_arbol() || _toques.empty() || (tapado && tapado())) return;
    const bool presion =
        (e.tipo == TipoEvento::TOQUE && e.pulsado) || (e.tipo == TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1);
    if (!presion) return;
    ListaHits lista;
    lista.reserve(_toques.size());
    // The entries go to Estilo::acertar in drawing order, and the point it returns, not the raw
    // one, is what the loop below tests.
    for (const Toque& t : _toques) lista.push_back({t.rect, t.tipo, {}});
    const glm::vec2 p = Estilo::acertar(lista, a_local({e.x, e.y}));
    for (const Toque& t : _toques) {
        if (!t.rect.contiene(p)) continue;
        const Toque elegido = t;  // acting redraws and rebuilds the list
        SonidoHud::sonar("clic", 0.6);
        e.marcar_manejado();
        _tocar(elegido);
        redibujar();
        return;
    }
}

// Each answered card is cleared before its signal goes out. A listener therefore sees the card
// already gone, and a snapshot it might load from there is not wiped afterwards. The next snapshot
// sets these fields again, so a card comes back if the server still sends it.
void Cartel::_tocar(const Toque& t) {
    if (t.tipo == "evento") {
        tocar_evento.emitir();
    } else if (t.tipo == "rendirse") {
        rendirse.emitir();
    } else if (t.tipo == "grupo") {
        _pinv = Valor::nuevo_dic();
        responder_grupo.emitir(t.si);
    } else if (t.tipo == "duelo") {
        _dinv = Valor::nuevo_dic();
        responder_duelo.emitir(t.si);
    } else if (t.tipo == "comercio") {
        _trade = Valor::nuevo_dic();
        responder_comercio.emitir(t.si);
    } else if (t.tipo == "pedido") {
        // Rebuilt without the answered id, keeping the order of the others. Entries that share
        // that id go together, and an entry with no id counts as 0.
        Valor resto = Valor::nueva_lista();
        for (std::size_t i = 0; i < _preq.tam(); i++)
            if (_preq.en(i).entero("id", 0) != t.id) resto.agregar(_preq.en(i));
        _preq = resto;
        responder_pedido.emitir(t.id, t.si);
    } else if (t.tipo == "mision") {
        tocar_mision.emitir(t.mision);
    }
}

// ------------------------------------------------------------------ drawing

void Cartel::al_dibujar(motor::Lienzo& l) {
    if (l.tam() != _tam) {
        _tam = l.tam();
        _e = Estilo::escala_ui(_tam.y, 0.5f, 1.6f);
    }
    // Must come before the bands: each one appends its own entries, so the order of the calls
    // below is also the order in which taps are matched. The bands that receive y push it down by
    // what they drew, and a band with nothing to show takes no space.
    _toques.clear();
    float y = 8 * _e;
    _eventos(l, y);
    _linea_extra(l, y);
    if (!_duelo.vacio()) _marcador_duelo(l, y);
    // Reset on every drawing, so an arena that has ended leaves no rows counted; _tabla_arena sets
    // it again when it runs.
    _filas_arena = 0;
    if (!_arena.vacio()) _tabla_arena(l);
    _tarjetas(l);
    _rastreador(l);
    _flecha(l);
}

// Returns the box so that callers can register it for taps and move y below it. At scale 1, size
// 16 and a text 100 wide give a box of 128 by 30. The size may be fractional; the font size is cut
// to a whole number, the height is not.
Cartel::Rect Cartel::_pildora(motor::Lienzo& l, float cx, float y, std::string_view t, const Color& c, float tam) {
    const float e = _e;
    const int s = static_cast<int>(tam * e);
    const float w = motor::medir_texto(*_fuente, t, s) + 28 * e, h = (tam + 14) * e;
    const Rect r{cx - w / 2, y, w, h};
    motor::EstiloCaja caja = Estilo::panel(false, false);
    caja.fondo = {0.04f, 0.045f, 0.06f, 0.78f};
    caja.color_borde = {c.r, c.g, c.b, 0.7f * c.a};
    l.caja(r, caja);
    Estilo::texto(l, *_fuente, s, {cx, y + h / 2 + 0.36f * static_cast<float>(s)}, t, c, true);
    return r;
}

void Cartel::dibujar_anuncios(motor::Lienzo& l) {
    // The canvas given may be another layer's, drawn while this one is hidden.
    const glm::vec2 lado = l.tam();
    const float e = Estilo::escala_ui(lado.y, 0.5f, 1.6f);
    const double ahora = _mono();
    float y = 0.24f * lado.y;
    for (const Anuncio& a : _anuncios) {
        const double t = ahora - a.t;
        // The smaller of the two ramps wins: 0.18 s to appear and 0.6 s to vanish. At 0.09 s the
        // alpha is 0.5, in the middle it is held at 1, and at 3.3 s it is 0.5 again.
        const float alfa = static_cast<float>(std::clamp(std::min(t / 0.18, (DURA_ANUNCIO - t) / 0.6), 0.0, 1.0));
        if (a.clase == "lugar") {
            // The map title has its own fixed place, so it skips the step of y and leaves no gap
            // among the other notices.
            _titulo_lugar(l, a, alfa, e);
            continue;
        }
        Color c = ORO;
        float tam = 30;
        if (a.clase == "malo") {
            c = Estilo::DANO_RECIBIDO;
        } else if (a.clase == "bueno") {
            c = Estilo::CURA;
        } else if (a.clase == "sys") {
            c = Estilo::TEXTO;
            tam = 20;
        }
        c.a = alfa;
        const int s = static_cast<int>(tam * e);
        // The text starts 16 scaled pixels low and settles in a quarter of a second: 8 remain at
        // 0.125 s, none from 0.25 s on.
        const float sube = static_cast<float>(std::clamp(1.0 - t / 0.25, 0.0, 1.0)) * 16 * e;
        const float ancho = lado.x - 40 * e;
        Estilo::texto(l, *_fuente, s, {lado.x / 2, y + static_cast<float>(s) + sube}, a.texto, c, true, ancho);
        y += (tam + 12) * e;
    }
}

void Cartel::_titulo_lugar(motor::Lienzo& l, const Anuncio& a, float alfa, float e) {
    // The flag is set before the load, so a font that fails to load is not asked for again on each
    // frame; the normal font is used instead.
    if (!_titulo_buscado) {
        _titulo_buscado = true;
        _fuente_titulo = Carga::letra("fonts/cinzel.woff2", 600);
    }
    const motor::Fuente& f = _fuente_titulo ? *_fuente_titulo : *_fuente;
    const int s = static_cast<int>(68 * e);
    const float y = 0.46f * l.tam().y, cx = l.tam().x / 2;
    const double t = _mono() - a.t;
    motor::EstiloTexto brillo;
    brillo.color = {1.0f, 0.55f, 0.15f, 0.25f * alfa};
    brillo.alineacion = motor::Alineacion::CENTRO;
    brillo.contorno = std::max(2, static_cast<int>(6 * e));
    brillo.color_contorno = brillo.color;
    // The wide, faint outline goes first so that the sharp gold text lies on top of it as a glow.
    l.texto(f, s, {cx, y}, a.texto, brillo);
    Estilo::texto(l, f, s, {cx, y}, a.texto, {ORO.r, ORO.g, ORO.b, alfa}, true);
    const float w = motor::medir_texto(f, a.texto, s) / 2 + 18 * e;
    // Both lines grow outwards from the text for 0.9 s up to 160 scaled pixels, so they are 80
    // long at 0.45 s. They start 18 past the text's edges, and the same alpha fades them with the
    // title.
    const float largo = static_cast<float>(std::clamp(t / 0.9, 0.0, 1.0)) * 160 * e;
    const Color linea{ORO.r, ORO.g, ORO.b, 0.85f * alfa};
    const float yl = y - 0.3f * static_cast<float>(s);
    l.linea({cx - w, yl}, {cx - w - largo, yl}, linea, 2 * e);
    l.linea({cx + w, yl}, {cx + w + largo, yl}, linea, 2 * e);
    Estilo::texto(l, f, static_cast<int>(18 * e), {cx, y + 34 * e}, "Velmora", {0.95f, 0.9f, 0.78f, alfa}, true);
}

}  // namespace velmora
