/*
 * Runs the clan founding form: two text fields, a row of colour swatches and a button whose state
 * follows one chain of checks. Each edit of a field asks for a redraw, and _cuerpo then runs
 * fallo_actual again to choose the message and whether the button carries an action. A tap comes
 * back through _accion, which repeats the checks before emitting the signal. Lengths of names are
 * counted in code points, while the tag and the caret work in bytes.
 */
#include "ui/pantallas/clan_nuevo.h"

#include <cctype>

#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"

namespace velmora {
using motor::Valor;

namespace {

// The code points of a UTF-8 text (a broken byte counts as one point of its own).
std::vector<std::uint32_t> puntos(const std::string& s) {
    std::vector<std::uint32_t> r;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length. The mask below keeps its payload bits: 0x1F, 0x0F or
        // 0x07 for two, three or four bytes. So ñ (C3 B1) becomes (3 << 6) | 0x31 = 0xF1.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::uint32_t p = n == 1 ? c : c & (0x3F >> (n - 1));
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) p = (p << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        r.push_back(p);
        i += static_cast<std::size_t>(n);
    }
    return r;
}

// A letter or digit of any script: ASCII letters and digits, and the
// letters beyond ASCII (signs, punctuation and symbols of the common blocks excluded).
bool letra_o_numero(std::uint32_t p) {
    if (p < 0x80) return std::isalnum(static_cast<int>(p)) != 0;
    // Drops the Latin-1 signs below À, and × and ÷, which sit among the letters.
    if (p < 0xC0 || p == 0xD7 || p == 0xF7) return false;
    if (p >= 0x2000 && p <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
    if (p >= 0x3000 && p <= 0x303F) return false;  // CJK punctuation
    if (p >= 0xFE30 && p <= 0xFE4F) return false;
    if (p >= 0xFF00 && p <= 0xFF0F) return false;
    return p < 0x1F000;  // no emoji
}

bool nombre_valido(const std::string& n) {
    const auto p = puntos(n);
    // The lower bound also guarantees that front() and back() below exist.
    if (p.size() < 3 || p.size() > 16) return false;
    if (!letra_o_numero(p.front()) || !letra_o_numero(p.back())) return false;
    // Spaces pass only between the first and last character, so the name can't begin or end with
    // one.
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        if (p[i] != ' ' && !letra_o_numero(p[i])) return false;
    return true;
}

bool etiqueta_valida(const std::string& t) {
    // Bytes can stand for characters here because the loop accepts ASCII only.
    if (t.size() < 2 || t.size() > 4) return false;
    for (char c : t)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Lower-case letters to capitals in place: a … z, and à … þ of Latin-1 (ñ and
// the accented vowels among them; not ÷), whose capitals sit 0x20 below in as
// many bytes, so byte offsets stay. True when something changed.
bool a_mayusculas(std::string& t) {
    bool cambio = false;
    for (std::size_t i = 0; i < t.size(); i++) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c >= 'a' && c <= 'z') {
            t[i] = static_cast<char>(c - 'a' + 'A');
            cambio = true;
        } else if (c == 0xC3 && i + 1 < t.size()) {
            const auto d = static_cast<unsigned char>(t[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
                t[i + 1] = static_cast<char>(d - 0x20);
                cambio = true;
            }
            // Steps over the second byte of the pair, which has already been dealt with.
            i++;
        }
    }
    return cambio;
}

}  // namespace

ClanNuevo::ClanNuevo() : Pantalla("clan_nuevo") {
    titulo = "Fundar un clan";
    ancho_base = 620;
    alto_base = 560;
    _nombre = _campo("nombre_clan", MAX_NOMBRE);
    _etiqueta = _campo("etiqueta_clan", MAX_ETIQUETA);
    // This is a second listener on the tag's signal; _campo has already connected the one that
    // redraws.
    _etiqueta->cambio.conectar(this, [this](const std::string&) { _mayusculas(); });
}

ClanNuevo::~ClanNuevo() = default;

motor::CampoTexto* ClanNuevo::_campo(const char* nombre, int max) {
    auto* c = crear<motor::CampoTexto>(ORDEN + 1, nombre);
    c->poner_max_caracteres(static_cast<std::size_t>(max));
    c->estilo = Estilo::panel(false, true);
    c->estilo_foco = Estilo::panel(true, true);
    // Fields start hidden and follow the form through al_cambiar_visibilidad.
    c->poner_visible(false);
    c->cambio.conectar(this, [this](const std::string&) { redibujar(); });
    return c;
}

// Typed letters of the tag turn to capitals at once; the caret stays where it was.
void ClanNuevo::_mayusculas() {
    std::string t = _etiqueta->texto();
    // Text already in capitals ends here, so the field is rewritten only when a letter really
    // changed.
    if (!a_mayusculas(t)) return;
    // Read before the text is replaced. The offset stays valid because capitals take as many bytes
    // as the small letters.
    const std::size_t cursor = _etiqueta->edicion().cursor();
    _etiqueta->poner_texto(t);
    _etiqueta->poner_cursor(cursor);
}

void ClanNuevo::abrir_form(const Valor& me, std::int64_t resets, std::int64_t zen) {
    // Anything but a dictionary becomes an empty one, so the lookups in fallo_actual always have a
    // dictionary to read.
    yo = me.es_dic() ? me : Valor::nuevo_dic();
    resets_pide = resets;
    zen_pide = zen;
    // Clears a wait left over from an earlier opening, which would keep the button grey.
    _esperando = false;
    abrir();
    _nombre->poner_texto("");
    _etiqueta->poner_texto("");
    _nombre->enfocar();
}

void ClanNuevo::poner_esperando(bool si) {
    _esperando = si;
    redibujar();
}

void ClanNuevo::al_cambiar_visibilidad() {
    _nombre->poner_visible(visible());
    _etiqueta->poner_visible(visible());
}

std::string ClanNuevo::fallo(const std::string& nombre, const std::string& etiqueta, std::int64_t resets,
                             std::int64_t zen, std::int64_t resets_pide, std::int64_t zen_pide) {
    // Trimmed just as _accion trims before emitting, so the texts checked are the texts sent.
    const std::string n = motor::recortar(nombre), t = motor::recortar(etiqueta);
    // Tested apart from nombre_valido to give short names their own message. Points are counted:
    // "ñu" is three bytes but two letters, and fails.
    if (puntos(n).size() < 3) return "El nombre necesita 3 letras o más";
    if (!nombre_valido(n)) return "El nombre sólo lleva letras, números y espacios";
    if (!etiqueta_valida(t)) return "La etiqueta lleva de 2 a 4 letras o números";
    if (resets < resets_pide)
        return motor::fmt("Hace falta %d reset%s", static_cast<int>(resets_pide), resets_pide == 1 ? "" : "s");
    // The message names the shortfall, not the price: with 400 zen against 1000 it shows 600.
    if (zen < zen_pide) return Textos::texto("clan.need_zen", Valor::de({{"z", Textos::miles(zen_pide - zen)}}));
    return {};
}

std::string ClanNuevo::fallo_actual() const {
    return fallo(_nombre->texto(), _etiqueta->texto(), yo.entero("resets", 0), yo.entero("zen", 0), resets_pide,
                 zen_pide);
}

void ClanNuevo::_poner_campo(motor::CampoTexto& c, const Rect& r) {
    // Runs at every draw, so the rectangle and font are set only when they differ. The size is cut
    // to a whole number on both sides of the test; at scale 1.3, 20.8 counts as 20.
    if (!(c.rect() == r)) c.poner_rect(r);
    if (c.tam_letra() != static_cast<int>(16 * _escala)) c.poner_fuente(_fuente, static_cast<int>(16 * _escala));
}

void ClanNuevo::_cuerpo(const Rect& r) {
    const float e = _escala;
    // y runs down the form as the baseline of the next label, each field hanging 8 * e below its
    // own.
    float y = r.y + 22 * e;
    texto({r.x, y}, Textos::texto("clan.f_name"), 15);
    _poner_campo(*_nombre, {r.x, y + 8 * e, r.ancho, 40 * e});
    y += 66 * e;
    texto({r.x, y}, Textos::texto("clan.f_name_hint"), 12, Estilo::TEXTO_SUAVE);
    y += 30 * e;
    texto({r.x, y}, Textos::texto("clan.f_tag"), 15);
    _poner_campo(*_etiqueta, {r.x, y + 8 * e, 140 * e, 40 * e});
    Color col = Estilo::TEXTO;
    if (auto h = Color::desde_hex(color)) col = *h;
    if (!_nombre->texto().empty() || !_etiqueta->texto().empty())
        texto({r.x + 160 * e, y + 36 * e}, motor::fmt("[%s] %s", _etiqueta->texto().c_str(), _nombre->texto().c_str()),
              18, col);
    y += 66 * e;
    texto({r.x, y}, Textos::texto("clan.f_tag_hint"), 12, Estilo::TEXTO_SUAVE);
    y += 30 * e;
    texto({r.x, y}, Textos::texto("clan.f_color"), 15);
    y += 12 * e;
    for (std::size_t i = 0; i < COLORES.size(); ++i) {
        const bool elegido = color == COLORES[i];
        // The chosen swatch is drawn larger, 46 * e against 42 * e, but the tap zone below keeps
        // one size for all. With a step of 52 * e that leaves 10 * e between zones.
        const float d = 42 * e + (elegido ? 4 * e : 0);
        const glm::vec2 c{r.x + 21 * e + static_cast<float>(i) * 52 * e, y + 23 * e};
        // Only the painting needs a canvas; the tap zones are registered without one too.
        if (_lienzo) {
            _lienzo->disco(c, d / 2, Color::desde_hex(COLORES[i]).value_or(Estilo::TEXTO));
            _lienzo->circulo(c, d / 2, elegido ? Color{1, 1, 1} : Color{0.1f, 0.1f, 0.12f}, 3 * e, 0, true);
        }
        zona({c.x - 21 * e, c.y - 21 * e, 42 * e, 42 * e}, "color", Valor(COLORES[i]));
    }
    y += 64 * e;
    const std::string f = fallo_actual();
    if (!f.empty()) texto({r.centro().x, y + 10 * e}, f, 15, Estilo::DANO_RECIBIDO, true);
    const std::string etiqueta =
        _esperando ? "…" : Textos::texto("clan.create_btn", Valor::de({{"z", Textos::miles(zen_pide)}}));
    // An empty action word is what disables the button, on a failed check or during a wait.
    boton({r.centro().x - 150 * e, r.abajo() - 48 * e, 300 * e, 44 * e}, etiqueta,
          f.empty() && !_esperando ? "fundar" : "", {0.22f, 0.55f, 0.32f});
}

void ClanNuevo::_accion(const std::string& a, const Valor& dato) {
    if (a == "color") {
        color = dato.a_texto(COLORES[0]);
    } else if (a == "fundar" && !_esperando && fallo_actual().empty()) {
        fundar_pedido.emitir(motor::recortar(_nombre->texto()), motor::recortar(_etiqueta->texto()), color);
    }
    redibujar();
}

}  // namespace velmora
