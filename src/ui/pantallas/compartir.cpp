/*
 * Draws the invitation window from the record that poner merges into _datos, and turns button
 * presses into a clipboard copy, an opened address or a request through `pedido`. Collecting
 * changes nothing locally: the request goes out, and the new count and the thanks message arrive
 * with a later poner. Meanwhile paso advances the clock behind the glow and the message, and
 * limits how often they cause a redraw.
 */
#include "ui/pantallas/compartir.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/sistema.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr Pantalla::Color CELESTE{0.55f, 0.78f, 1.0f};
constexpr Pantalla::Color VERDE{0.2f, 0.58f, 0.32f};
constexpr Pantalla::Color AZUL{0.24f, 0.36f, 0.66f};
constexpr Pantalla::Color PIZARRA{0.32f, 0.36f, 0.46f};
constexpr Pantalla::Color BRILLO{1.0f, 0.8f, 0.3f};
// Sizes at scale 1, multiplied by _escala where the pictures are placed.
constexpr float LADO_PREMIO = 56, HUECO_PREMIO = 8;

// Only counts above 1 take the "s", so 0 reads as singular.
std::string plural(std::int64_t n) { return n > 1 ? "s" : ""; }

}  // namespace

Compartir::Compartir() : Pantalla("Compartir") {
    titulo = "Compartir";
    ancho_base = 900;
    alto_base = 620;
}

// ------------------------------------------------------------------ texts

std::string Compartir::texto_cobrar(std::int64_t n) {
    // The cast makes the argument match %lld on platforms where int64_t is a plain long.
    return motor::fmt("¡Cobrar %lld visita%s!", static_cast<long long>(n), plural(n).c_str());
}

std::string Compartir::texto_cobrado(std::int64_t n) {
    return motor::fmt("¡Cobraste %lld visita%s!", static_cast<long long>(n), plural(n).c_str());
}

std::string Compartir::texto_premio(const Valor& d) {
    std::string cosas;
    const Valor premio = d.lista("premio");
    for (std::size_t k = 0; k < premio.tam(); k++) {
        const Valor o = premio.en(k);
        // A prize without `q` counts as one unit.
        cosas += (cosas.empty() ? "" : ", ") + motor::fmt("%d× %s", o.ent("q", 1), o.texto("name").c_str());
    }
    return motor::fmt("Por cada visita: %s y %s zen", cosas.c_str(), Textos::miles(d.entero("zen", 0)).c_str());
}

std::string Compartir::mensaje() const {
    // The clipboard, the messaging address and the "nativo" request share this text; the social
    // network's address carries just the link.
    return motor::fmt(
        "¡Vení a jugar Velmora II conmigo! Es un juego de rol en 3D, gratis. Con mi código %s empezás con un regalo: %s",
        _datos.texto("codigo").c_str(), _datos.texto("enlace").c_str());
}

std::string Compartir::codificar(std::string_view t) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string r;
    // Three characters per byte is the longest possible result, so the string never has to grow.
    r.reserve(t.size() * 3);
    for (const char ch : t) {
        // Without the unsigned cast, bytes above 127 could be negative and index outside HEX.
        // Encoding goes byte by byte, so a UTF-8 "ñ" becomes "%C3%B1" and a space "%20".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += HEX[c >> 4];
            r += HEX[c & 15];
        }
    }
    return r;
}

// The path brings its own slash, so the host setting must not end in one.
std::string Compartir::direccion_mensajes() const { return host_mensajes + "/send?text=" + codificar(mensaje()); }

std::string Compartir::direccion_red() const {
    // The link is encoded whole, so a "?" or "&" inside it stays part of `u` rather than starting
    // another parameter.
    return host_red + "/sharer/sharer.php?u=" + codificar(_datos.texto("enlace"));
}

// ------------------------------------------------------------------ state

void Compartir::poner(const Valor& d) {
    if (!d.es_dic()) return;
    for (const std::string& k : d.claves())
        if (k != "premio_dado" && k != "items") _datos.poner(k, d.obtener(k));
    // Any dictionary, even an empty one, ends the waiting text in _cuerpo.
    _con_datos = true;
    // Read from the answer and not from _datos, so only the answer that brings a payment starts
    // the message. Another payment while it shows replaces the text and restarts the 3 seconds.
    if (const Valor dado = d.obtener("premio_dado"); dado.es_dic()) {
        _cobro = texto_cobrado(dado.entero("n", 1));
        _cobro_resta = COBRO_S;
        _sonar("nivel", 0.8);
    }
    redibujar();
}

void Compartir::paso(double delta) {
    Pantalla::paso(delta);
    // While hidden, the clock and the message both stand still, so a message cut short goes on
    // when the window is shown again.
    if (!visible()) return;
    _t += delta;
    // Taken before the subtraction so that the step in which the message runs out still redraws;
    // otherwise its last frame could stay on screen.
    const bool corria = _cobro_resta > 0;
    if (corria) _cobro_resta = std::max(0.0, _cobro_resta - delta);
    if (_datos.entero("cobrar", 0) > 0 || corria) {
        _desde_dibujo += delta;
        // At 60 steps a second this lets through about one redraw in five.
        if (_desde_dibujo >= CADA_REDIBUJO_S || (corria && _cobro_resta <= 0)) {
            _desde_dibujo = 0;
            redibujar();
        }
    }
}

// Swings between 0 and 1 about every 1.26 seconds. The borders, the gradient and the button all
// read it, so they pulse together.
float Compartir::_pulso() const { return static_cast<float>(0.5 + 0.5 * std::sin(5.0 * _t)); }

bool Compartir::_copiar(std::string_view t) const {
    return copiar ? copiar(t) : motor::Sistema::poner_portapapeles(t);
}

// The names tested here are those the buttons are given in _cuerpo, _invitacion and _premio; both
// sides must change together.
void Compartir::_accion(const std::string& accion, const Valor&) {
    if (accion == "copiar") {
        decir(_copiar(mensaje()) ? COPIADO : NO_COPIADO);
    } else if (accion == "mensajes" || accion == "red") {
        const std::string url = accion == "mensajes" ? direccion_mensajes() : direccion_red();
        if (!(abrir_enlace ? abrir_enlace(url) : motor::Sistema::abrir_url(url))) decir("No se pudo abrir");
    } else if (accion == "nativo") {
        pedido.emitir("nativo", Valor::de({{"texto", mensaje()}}));
    } else if (accion == "cobrar") {
        // The count in _datos is left alone, so the collect button keeps its number until an
        // answer replaces it.
        pedido.emitir("cobrar", Valor::nuevo_dic());
    }
    redibujar();
}

// ------------------------------------------------------------------ drawing

void Compartir::_cuerpo(const Rect& r) {
    if (!_con_datos)
        return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
    const float e = _escala;
    // The fallback of 3 is repeated in _premio; the two must agree or the window would show two
    // different limits.
    const int dia = _datos.ent("dia", 3);
    float y = parrafo(r.x, r.y, r.ancho,
                      motor::fmt("Mandale tu invitación a tus amigos. Cuando alguien la abre (de verdad: no alcanza con "
                                 "apretar el botón), ganás un premio. Hasta %d por día. Y si entra al juego con tu "
                                 "código, sos su padrino.",
                                 dia),
                      15, Estilo::TEXTO_SUAVE) +
              10 * e;
    y = _invitacion({r.x, y, r.ancho, 92 * e}) + 12 * e;

    // Two gaps are taken out before dividing by three: at scale 1 a width of 924 gives buttons of
    // 300 at 0, 312 and 624, the last ending at the right edge.
    const float hueco = 12 * e, bw = (r.ancho - 2 * hueco) / 3, bh = 46 * e;
    boton({r.x, y, bw, bh}, "WhatsApp", "mensajes", VERDE);
    boton({r.x + bw + hueco, y, bw, bh}, "Facebook", "red", AZUL);
    boton({r.x + 2 * (bw + hueco), y, bw, bh}, "Más opciones…", "nativo", PIZARRA);
    y += bh + 14 * e;

    // On a low window the steps shrink to leave room for the prize box: with 250 left at scale 1
    // they take 120 instead of 140, and 116 remain after the gap.
    const float alto_pasos = std::min(140 * e, 0.48f * (r.abajo() - y));
    Tareas::pasos(*this, {r.x, y, r.ancho, alto_pasos},
                  {{"boton_compartir", "Compartí", "Mandá tu invitación por donde quieras"},
                   {"boton_gente", "Alguien la abre", "Una persona de verdad, en su celular o su PC"},
                   {"boton_diario", "Cobrás", motor::fmt("Una joya y zen por cada visita (hasta %d por día)", dia)}});
    y += alto_pasos + 14 * e;
    _premio({r.x, y, r.ancho, r.abajo() - y});
}

float Compartir::_invitacion(const Rect& r) {
    const float e = _escala;
    caja(r, true);
    texto({r.x + 16 * e, r.y + 24 * e}, "Tu invitación", 13, Estilo::TEXTO_SUAVE);
    // The width limit ends the link 8 units before the copy button, which starts 196 from the
    // right edge.
    texto({r.x + 16 * e, r.y + 50 * e}, _datos.texto("enlace"), 15, CELESTE, false, r.ancho - 220 * e);
    texto({r.x + 16 * e, r.y + 76 * e}, "Código: " + _datos.texto("codigo"), 16, Estilo::ORO);
    boton({r.derecha() - 196 * e, r.y + (r.alto - 46 * e) / 2, 180 * e, 46 * e}, "Copiar el enlace", "copiar",
          PIZARRA);
    return r.abajo();
}

void Compartir::_premio(const Rect& r) {
    // With no height left nothing is drawn, the collect button included.
    if (r.alto <= 0) return;
    const float e = _escala;
    const std::int64_t cobrar = _datos.entero("cobrar", 0);
    // The two borders lie outside the box and are drawn before it; the gradient has to come after
    // it, or the box would cover it.
    if (_lienzo && cobrar > 0) {
        const float a = 0.25f + 0.45f * _pulso();
        _lienzo->rect_borde(r.crecido(3 * e), {BRILLO.r, BRILLO.g, BRILLO.b, a}, 3 * e);
        _lienzo->rect_borde(r.crecido(7 * e), {BRILLO.r, BRILLO.g, BRILLO.b, a * 0.35f}, 4 * e);
    }
    caja(r, cobrar > 0);
    if (_lienzo && cobrar > 0) {
        const float a = 0.08f + 0.14f * _pulso();
        _lienzo->degradado(r.crecido(-2 * e), {BRILLO.r, BRILLO.g, BRILLO.b, a}, {BRILLO.r, BRILLO.g, BRILLO.b, 0});
    }
    float x = r.x + 16 * e;
    const float arriba = r.y + 12 * e;
    const Valor premio = _datos.lista("premio");
    for (std::size_t k = 0; k < premio.tam(); k++) {
        const Valor o = premio.en(k);
        const Rect q{x, arriba, LADO_PREMIO * e, LADO_PREMIO * e};
        // The picture comes when it has loaded; an item without one leaves its place empty.
        if (auto t = Iconos::textura_objeto(o.texto("code"), o.texto("icon")).first; t && _lienzo)
            _lienzo->textura(t, q);
        x += (LADO_PREMIO + HUECO_PREMIO) * e;
    }
    // `x` already stands one gap past the last picture. At scale 1 two pictures put the text 152
    // from the box's left edge; with none it starts at the 16 margin.
    const float tx = premio.vacio() ? r.x + 16 * e : x + 8 * e;
    const float ancho = r.derecha() - tx - 16 * e;
    texto({tx, arriba + 22 * e}, texto_premio(_datos), 16, Estilo::TEXTO, false, ancho);
    texto({tx, arriba + 46 * e},
          motor::fmt("Hoy: %d de %d · en total abrieron tu invitación %d veces", _datos.ent("hoy", 0),
                     _datos.ent("dia", 3), _datos.ent("total", 0)),
          13, Estilo::TEXTO_SUAVE, false, ancho);

    // At most 40% of the box, so a box 100 high gets a button of 40 at scale 1.
    const float bh = std::min(54 * e, r.alto * 0.4f);
    const Rect b{r.x + r.ancho * 0.2f, r.abajo() - bh - 12 * e, r.ancho * 0.6f, bh};
    if (cobrar > 0)
        boton(b, texto_cobrar(cobrar), "cobrar", {0.3f + 0.1f * _pulso(), 0.6f, 0.28f}, {}, 18);
    else
        boton(b, "Todavía nadie abrió tu invitación hoy", "", Estilo::GRIS_APAGADO, {}, 15);
    if (_cobro_resta > 0) {
        // Opaque until the last second, then fading with the time left: half a second before the
        // end it is at 0.5. The redraws from paso make the fade visible.
        const float a = static_cast<float>(std::min(1.0, _cobro_resta));
        texto({b.x + b.ancho / 2, b.y - 10 * e}, _cobro, 18, {Estilo::ORO.r, Estilo::ORO.g, Estilo::ORO.b, a}, true);
    }
}

}  // namespace velmora
