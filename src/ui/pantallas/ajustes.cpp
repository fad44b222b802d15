/*
 * Runs the settings panel: six tabs over the shared frame, with three text fields that live on
 * layers of their own. Data comes through the functions and pointers in Fuentes, falling back to
 * the running game's objects, and requests go out through the pedido signal. Each draw runs the
 * body of one tab, which places the fields it needs; _cuerpo then hides the rest. Changing tab or
 * hiding the panel also drops the armed confirmations, so these never outlive the view in which
 * they were given.
 */
#include "ui/pantallas/ajustes.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/catalogo/arte.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "motor/base/cadenas.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/campo_texto.h"
#include "net/ses.h"

namespace velmora {

// The leading numbers are distinct powers of two, so several kinds fit in one integer: 1 and 4
// together make 5.
const std::array<Ajustes::TipoAviso, 6> Ajustes::AVISOS_TIPOS = {{
    {1, "Eventos que empiezan", "Los que elegís en el Heraldo, unos minutos antes"},
    {2, "Premio del día", "A la tarde, si todavía no entraste"},
    {4, "Amigos y regalos", "Regalos, mensajes, pedidos de amistad, tu ahijado"},
    {8, "Mi clan", "Cuando llaman al clan o activan la Bendición"},
    {16, "Ocasiones especiales", "Fines de semana dobles, eventos únicos"},
    {32, "Si hace días que no entro", "Una vez, con la hora de experiencia doble"},
}};

const std::array<Ajustes::TipoReporte, 3> Ajustes::REP_TIPOS = {{
    {"error", "Algo anda mal", {0.7f, 0.3f, 0.26f}},
    {"idea", "Tengo una idea", {0.62f, 0.5f, 0.16f}},
    {"cambio", "Cambiaría algo", {0.3f, 0.46f, 0.66f}},
}};

const std::array<const char*, 4> Ajustes::REP_ESTADOS = {"Recibido", "Lo estamos viendo", "¡Arreglado!",
                                                         "Por ahora queda así"};
const std::array<motor::Color, 4> Ajustes::REP_ESTADO_COLOR = {{
    {0.7f, 0.74f, 0.82f},
    {0.96f, 0.78f, 0.34f},
    {0.45f, 0.88f, 0.52f},
    {0.8f, 0.62f, 0.55f},
}};

const std::array<Ajustes::Distancia, 3> Ajustes::DISTANCIAS = {{{"Cerca", 11}, {"Media", 15}, {"Lejos", 19}}};
const std::array<const char*, 4> Ajustes::INVITACIONES = {"Preguntarme", "Aceptar siempre", "Sólo de amigos",
                                                          "No recibir"};

namespace {
// Counts every byte that is not a UTF-8 continuation byte, so "ñ", two bytes long, counts as one.
std::size_t caracteres(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) n++;
    return n;
}
// The first n characters of a UTF-8 text.
std::string primeros(std::string_view t, std::size_t n) {
    std::size_t i = 0, vistos = 0;
    for (; i < t.size(); i++) {
        // Stops at the first byte of character n + 1, so a character is never cut in half: two
        // characters of "añb" give the three bytes of "añ".
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
            if (vistos == n) break;
            vistos++;
        }
    }
    return std::string(t.substr(0, i));
}
}  // namespace

Ajustes::Ajustes() : Pantalla("Ajustes") {
    titulo = "Ajustes";
    ancho_base = 700;
    alto_base = 560;
    // The order must match the tab constants that _cuerpo and _solapa_cambio compare with solapa.
    solapas = {"Imagen", "Sonido", "Juntar", "Avisos", "Opinar", "Cuenta"};
    // The fields must exist from the start, since opinion() and the hiding code use their pointers
    // without a test.
    _hacer_campos();
}

Ajustes::~Ajustes() = default;

void Ajustes::poner_fuentes(Fuentes f) {
    _f = std::move(f);
    redibujar();
}

// ------------------------------------------------------------------ sources

Cfg* Ajustes::_cfg() const { return _f.cfg ? _f.cfg : Cfg::uno(); }
Quality* Ajustes::_calidad() const { return _f.calidad ? _f.calidad : Quality::uno(); }
Audio* Ajustes::_audio() const { return _f.audio ? _f.audio : Audio::uno(); }

// A given function wins; without one and without a catalogue, the answer is false.
bool Ajustes::_anime() const {
    if (_f.anime) return _f.anime();
    const Arte* a = Arte::uno();
    return a && a->anime();
}

bool Ajustes::_basico() const {
    if (_f.basico) return _f.basico();
    return Arte::Arranque::del_sistema().compatibilidad;
}

motor::Valor Ajustes::_yo() const {
    if (_f.yo) return _f.yo();
    return Ses::yo_de_uno();
}

// Tries the given function, then the session's account, then the last user stored in the
// configuration. The result is empty when none of them has a name.
std::string Ajustes::_usuario() const {
    if (_f.usuario) return _f.usuario();
    if (const Ses* s = Ses::uno()) {
        const std::string u = s->cuenta.texto("username");
        if (!u.empty()) return u;
    }
    const Cfg* c = _cfg();
    return c ? c->ultimo_usuario : std::string();
}

std::int64_t Ajustes::_ahora() const { return _f.ahora ? _f.ahora() : Pantalla::ahora(); }

// Without a configuration, reading gives the fallback, and writing and saving do nothing.
motor::Valor Ajustes::_leer(std::string_view seccion, std::string_view clave, const motor::Valor& respaldo) const {
    const Cfg* c = _cfg();
    return c ? c->leer(seccion, clave, respaldo) : respaldo;
}

void Ajustes::_escribir(std::string_view seccion, std::string_view clave, motor::Valor v) {
    if (Cfg* c = _cfg()) c->escribir(seccion, clave, std::move(v));
}

void Ajustes::_guardar() {
    if (Cfg* c = _cfg()) c->guardar();
}

void Ajustes::_emitir(const std::string& accion, motor::Valor datos) { pedido.emitir(accion, datos); }

// ------------------------------------------------------------------ the inputs

void Ajustes::_hacer_campos() {
    // One order above the panel, so a field gets its events before the frame does.
    _clave = crear<motor::CampoTexto>(ORDEN + 1, "clave");
    _clave->poner_enmascarado(true);
    _clave->teclado = motor::TipoTeclado::CONTRASENA;
    _clave->poner_max_caracteres(MAX_CLAVE);
    _nombre = crear<motor::CampoTexto>(ORDEN + 1, "nombre");
    _nombre->poner_max_caracteres(MAX_NOMBRE);
    _opinion = crear<motor::AreaTexto>(ORDEN + 1, "opinion");
    _opinion->teclado = motor::TipoTeclado::MULTILINEA;
    for (motor::ControlTexto* c : std::initializer_list<motor::ControlTexto*>{_clave, _nombre, _opinion}) {
        c->estilo = Estilo::panel(false, false);
        c->estilo_foco = Estilo::panel(true, false);
        c->color_texto = Estilo::TEXTO;
        c->color_marcador = Estilo::TEXTO_SUAVE;
        c->poner_visible(false);
        // Redraws on each change, because what the tabs show, such as the counter or whether a
        // button is ready, depends on the text.
        c->cambio.conectar(this, [this](const std::string&) { redibujar(); });
    }
    // Editing the name after arming the deletion cancels it, so the confirmation can't apply to a
    // different text.
    _nombre->cambio.conectar(this, [this](const std::string&) { _armado_pj = false; });
    _opinion->cambio.conectar(this, [this](const std::string& t) {
        // The flag keeps this handler from cutting again if poner_texto reports its own change.
        if (_cortando || caracteres(t) <= MAX_OPINION) return;
        _cortando = true;
        _opinion->poner_texto(primeros(t, MAX_OPINION));  // the caret goes to the end
        _cortando = false;
    });
}

void Ajustes::_ocultar_campos() {
    for (motor::ControlTexto* c : std::initializer_list<motor::ControlTexto*>{_clave, _nombre, _opinion}) {
        if (c->tiene_foco()) c->soltar_foco();
        c->poner_visible(false);
    }
}

void Ajustes::_poner_campo(motor::ControlTexto& c, const Rect& r) {
    // Called at each draw, so font, rectangle and visibility are touched only when they differ.
    // Being in _puestos is what keeps the field shown at the end of _cuerpo.
    const int letra = static_cast<int>(17 * _escala);
    if (c.tam_letra() != letra) c.poner_fuente(_fuente, letra);
    if (c.rect().x != r.x || c.rect().y != r.y || c.rect().ancho != r.ancho || c.rect().alto != r.alto) c.poner_rect(r);
    if (!c.visible()) c.poner_visible(true);
    _puestos.push_back(&c);
}

void Ajustes::_desarmar() {
    _armado_pj = false;
    _armado_cuenta = false;
}

std::string Ajustes::opinion() const { return motor::recortar(_opinion->texto()); }

bool Ajustes::puede_mandar() const {
    // Uses the trimmed text, so spaces at the ends don't help reach the minimum, and refuses a
    // second report while one is on its way.
    return !rep_tipo.empty() && caracteres(opinion()) >= MIN_OPINION && !rep_mandando;
}

bool Ajustes::puede_borrar_pj() const {
    // The match is exact, including upper and lower case. The empty test matters: without it, an
    // empty field would match a character name not yet known.
    return !nombre_personaje.empty() && motor::recortar(_nombre->texto()) == nombre_personaje;
}

// ------------------------------------------------------------------ lifecycle

void Ajustes::_solapa_cambio() {
    // The frame also calls this when the current tab is pressed again; the comparison keeps that
    // from repeating the request.
    if (solapa != _solapa_antes) {
        if (solapa == AVISOS) _emitir("avisos_pref");
        if (solapa == OPINAR) _emitir("reportes");
    }
    _solapa_antes = solapa;
    // The next draw shows again the fields that the new tab places.
    _ocultar_campos();
    _desarmar();
}

void Ajustes::al_cambiar_visibilidad() {
    if (visible()) return;
    _ocultar_campos();
    // The password and the typed name don't stay behind in a hidden panel; the opinion is kept, so
    // a half-written one is there on return.
    _clave->poner_texto("");
    _nombre->poner_texto("");
    _desarmar();
}

void Ajustes::reporte_listo(bool ok, const motor::Valor& lista) {
    // Cleared on failure too, or sending would stay blocked. The text and the kind are kept then,
    // so the player can try again.
    rep_mandando = false;
    if (ok) {
        _opinion->poner_texto("");
        rep_tipo.clear();
        // Anything that is not a list becomes an empty one, so rep_lista can be walked without a
        // test.
        rep_lista = lista.es_lista() ? lista : motor::Valor::nueva_lista();
        aviso = "¡Gracias! Ya nos llegó. Si te respondemos, lo ves acá.";
    }
    redibujar();
}

// ------------------------------------------------------------------ shared pieces

std::string Ajustes::dias_juntar(std::int64_t aj, std::int64_t ahora) {
    // Whole days, rounded down: 200000 seconds give 2, and 86399 give 0, "menos de un día". A
    // moment already past counts as 0.
    const std::int64_t d = std::max<std::int64_t>(0, motor::restar_sat(aj, ahora) / 86400);
    if (d == 0) return "menos de un día";
    if (d == 1) return "1 día más";
    return std::to_string(d) + " días más";
}

int Ajustes::distancia_lit(double dist, bool tercera) {
    if (tercera) return -1;
    for (std::size_t i = 0; i < DISTANCIAS.size(); i++)
        if (std::abs(dist - DISTANCIAS[i].dist) < 2.0) return static_cast<int>(i);
    return -1;
}

std::string Ajustes::ayuda_opinion(const std::string& texto, const std::string& tipo) {
    const std::string t = motor::recortar(texto);
    if (caracteres(t) < MIN_OPINION)
        return tipo == "idea" ? "Contá tu idea: qué agregarías o cómo lo harías."
                              : "Contá qué pasó, dónde y qué estabas haciendo.";
    if (tipo.empty()) return "Elegí arriba si es algo que anda mal, una idea o un cambio.";
    // The counter takes the text untrimmed, as the length limit does, while the minimum above
    // looks at the trimmed text.
    return "Va con tu versión, tu celular y dónde estás parado. " + std::to_string(caracteres(texto)) + "/1500";
}

float Ajustes::_tilde(float x, float y, float ancho, std::string_view rotulo, bool si, std::string_view accion,
                      motor::Valor dato) {
    const float e = _escala;
    const Rect cuadro{x, y, 30 * e, 30 * e};
    boton(cuadro, si ? "✓" : "", accion, si ? Color{0.3f, 0.56f, 0.4f} : Color{0.24f, 0.26f, 0.32f}, dato, 16);
    texto({x + 40 * e, y + 21 * e}, rotulo, 15, Estilo::TEXTO, false, ancho - 40 * e);
    // The label answers like the box, with the same action and value, over 0.6 of the width.
    zona({x + 40 * e, y, 0.6f * ancho, 30 * e}, accion, dato);
    return y + 38 * e;
}

float Ajustes::_titular(float x, float y, std::string_view t) {
    texto({x, y + 20 * _escala}, t, 17, {0.96f, 0.82f, 0.45f});
    return y + 30 * _escala;
}

// ------------------------------------------------------------------ drawing and presses

void Ajustes::_cuerpo(const Rect& r) {
    // Every input is placed again by the tab that shows it; the others hide.
    _puestos.clear();
    switch (solapa) {
        case IMAGEN:
            _imagen(r);
            break;
        case SONIDO:
            _sonido(r);
            break;
        case JUNTAR:
            _juntar(r);
            break;
        case AVISOS:
            _avisos(r);
            break;
        case OPINAR:
            _opinar(r);
            break;
        case CUENTA:
            _cuenta(r);
            break;
        default:
            break;
    }
    // A field left over from another tab gives up the focus before hiding, so it doesn't go on
    // receiving keys.
    for (motor::ControlTexto* c : std::initializer_list<motor::ControlTexto*>{_clave, _nombre, _opinion}) {
        if (std::find(_puestos.begin(), _puestos.end(), c) != _puestos.end() || !c->visible()) continue;
        if (c->tiene_foco()) c->soltar_foco();
        c->poner_visible(false);
    }
}

void Ajustes::_accion(const std::string& accion, const motor::Valor& dato) {
    // Each handler returns true when the action was its own, which stops the chain; what no one
    // claims goes to _accion_cuenta.
    if (!_accion_imagen(accion, dato) && !_accion_sonido(accion, dato) && !_accion_otras(accion, dato))
        _accion_cuenta(accion, dato);
    redibujar();
}

}  // namespace velmora
