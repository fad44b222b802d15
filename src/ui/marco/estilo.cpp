/*
 * Draws the interface's shared look (frames, text, buttons, bars, badges) and derives its scale
 * and touch tolerance from the device. A single EstadoEstilo, built on first use, carries the
 * device, the screen factor, the button picture and the clock between the static methods.
 * factor_pantalla() works the factor out from dispositivo(), and escala_ui() combines it with the
 * screen height. boton() joins the icon lookup, the tinted base and texto(), while insignia()
 * takes its motion from reloj(). After another texture loader is put in place,
 * olvidar_textura_boton() is needed before its button picture is used.
 */
#include "ui/marco/estilo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "motor/base/evento.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/marco/iconos3d.h"

namespace velmora {
using motor::Color;
using motor::Rect;

namespace {

// Unused places in `acciones` are null and get skipped by the search; a row with a sixth action
// needs a larger array. Rows are searched from the top, so an action listed twice takes the icon
// of the first.
struct IconoDeAccion {
    const char* icono;
    const char* acciones[5];
};

// Action of a button → the interface icon drawn on it ("" in the last row: no icon).
// A dialog's "si" takes the accepting icon (not the people of an invitation), and
// "entrar" (signing in, entering an event) the gate, not the herald's horn.
constexpr IconoDeAccion ICONO_ACCION[] = {
    {"boton_portal", {"salir_ev", "ir", "viajar", "guiar", "entrar"}},
    {"boton_bolsa", {"compact", "use"}},
    {"boton_ficha", {"auto_equip", "auto", "equip"}},
    {"boton_misiones", {"aceptar", "entregar", "accept", "si"}},
    {"boton_gente", {"invitar"}},
    {"boton_reset", {"preguntar_reset", "reset"}},
    {"boton_pk", {"pk_limpiar"}},
    {"boton_clan", {"clan_salir", "clan_si", "clan_inv_si", "fundar"}},
    {"boton_tienda", {"buy", "sell"}},
    {"boton_baul", {"deposit", "withdraw"}},
    {"boton_creditos", {"creditos"}},
    {"boton_santuario", {"bendecir"}},
    {"boton_duelo", {"join"}},
    {"boton_guerra", {"declarar", "aceptar_guerra"}},
    {"boton_gemas", {"comprar", "set", "vip", "pack"}},
    {"boton_evolucion", {"evolve", "craft"}},
    {"", {"sube"}},
};

// `fisico` above 0 is a kept screen factor; anything else (-1 at the start) makes
// factor_pantalla() work it out. `boton_buscado` tells a picture not looked for yet from one
// looked for and not found, since `boton` is empty in both cases.
struct EstadoEstilo {
    bool con_dispositivo = false;
    Dispositivo dispositivo;
    float fisico = -1.0f;
    bool boton_buscado = false;
    std::shared_ptr<motor::Textura> boton;
    std::function<double()> reloj;
};
EstadoEstilo& estado() {
    static EstadoEstilo e;
    return e;
}

// The number of a "--factor=" switch; 0 for a text that does not read as one.
float leer_numero(std::string_view s) {
    float v = 0;
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "1.5" gives 1.5, but "1.5x" and an empty text give 0.
    // from_chars also accepts "inf" and "nan", which the finite test turns into 0.
    if (ec != std::errc() || fin != s.data() + s.size() || !std::isfinite(v)) return 0.0f;
    return v;
}

Color con_alfa(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Exact match on the action. The name returned points into the constant table, so it stays valid
// after the call. An unknown action and one in the last row both give an empty name, which boton()
// takes as no icon.
std::string_view Estilo::icono_accion(std::string_view accion) {
    if (accion.empty()) return {};
    for (const IconoDeAccion& f : ICONO_ACCION)
        for (const char* a : f.acciones)
            if (a && accion == a) return f.icono;
    return {};
}

// ------------------------------------------------------------------ device and scale

Dispositivo Dispositivo::del_sistema() {
    Dispositivo d;
    const std::string so = motor::Sistema::nombre();
    d.movil = so == "Android" || so == "iOS";
    d.web = motor::Sistema::funciones().web;
    if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
        d.pantalla = {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    d.argumentos = motor::Sistema::argumentos_usuario();
    return d;
}

// Clearing `fisico` makes the next factor_pantalla() use the new device; it also drops a factor
// set with poner_factor().
void Estilo::poner_dispositivo(const Dispositivo& d) {
    estado().dispositivo = d;
    estado().con_dispositivo = true;
    estado().fisico = -1.0f;
}

// The system is read once, on the first call without a device set. Later changes to the window do
// not reach `pantalla` until poner_dispositivo() is called.
const Dispositivo& Estilo::dispositivo() {
    EstadoEstilo& s = estado();
    if (!s.con_dispositivo) {
        s.dispositivo = Dispositivo::del_sistema();
        s.con_dispositivo = true;
    }
    return s.dispositivo;
}

float Estilo::factor_pantalla() {
    EstadoEstilo& s = estado();
    if (s.fisico > 0) return s.fisico;
    const Dispositivo& d = dispositivo();
    for (const std::string& a : d.argumentos) {
        // The first such switch overrides what the device suggests and is not clamped:
        // "--factor=2" gives 2, beyond the 1.6 a phone can reach.
        if (a.starts_with("--factor=")) {
            // 0 or less is not kept: worked out again (the same way) at the next call.
            s.fisico = leer_numero(std::string_view(a).substr(9));
            return s.fisico;
        }
    }
    s.fisico = 1.0f;
    if (d.movil) {
        // Short side in inches, with floors that keep both divisions away from zero. 1080 pixels
        // at 400 dpi are 2.7 inches, so the factor is 4 / 2.7 = 1.48; 4 inches or more give 1, and
        // 2.5 or less give 1.6.
        const float lado = std::min(d.pantalla.x, d.pantalla.y) / std::max(d.dpi, 96.0f);
        s.fisico = std::clamp(4.0f / std::max(lado, 0.5f), 1.0f, 1.6f);
    } else if (d.web && d.tactil) {
        s.fisico = 1.4f;
    }
    return s.fisico;
}

void Estilo::poner_factor(float f) { estado().fisico = f; }

// A height of 1080 with factor 1 gives scale 1. The upper limit grows with the factor but the
// lower does not: at height 2160, factor 1.4 and `maximo` 1.5, the value 2.8 is cut to 2.1.
float Estilo::escala_ui(float alto, float minimo, float maximo) {
    const float f = factor_pantalla();
    const float v = alto / 1080.0f * f;
    if (v < minimo) return minimo;
    if (v > maximo * f) return maximo * f;
    return v;
}

// Steps the size down by 1 until the text fits or `minimo` is reached, so at `minimo` it may still
// be wider than `ancho`. The final max matters for fractional sizes: from 15.5 with a minimum of
// 15, one step lands on 14.5 and 15 is returned.
float Estilo::letra_que_cabe(const motor::Fuente& f, std::string_view t, float tam, float minimo, float e,
                             float ancho) {
    while (tam > minimo && motor::medir_texto(f, t, letra(tam, e)) > ancho) tam -= 1;
    return std::max(tam, minimo);
}

// Smallest side, in pixels, that acertar() grants a button; 0 turns its help off. A phone gets
// 0.35 inch, so 140 pixels at 400 dpi. Elsewhere the kept factor is read as it stands, without
// working it out, so it counts only once factor_pantalla() or poner_factor() has set it.
float Estilo::toque_min() {
    const Dispositivo& d = dispositivo();
    if (d.movil) return 0.35f * std::max(96.0f, d.dpi);
    if (d.tactil || estado().fisico > 1.0f) return 60.0f;
    return 0.0f;
}

// Moves a near miss onto the centre of the button meant, so the caller's ordinary rectangle test
// then finds it. A press inside an active button is returned unchanged, which keeps a widened
// neighbour from stealing it. Entries without an action are ignored.
glm::vec2 Estilo::acertar(const ListaHits& botones, glm::vec2 pos) {
    const float m = toque_min();
    if (m <= 0) return pos;
    for (const HitEntry& b : botones)
        if (!b.accion.empty() && b.rect.contiene(pos)) return pos;
    const HitEntry* elegido = nullptr;
    float mejor = 0;
    for (const HitEntry& b : botones) {
        if (b.accion.empty()) continue;
        // Growth per side up to the minimum: with m = 60, a 40 × 80 button gains 10 left and right
        // and nothing above or below. Buttons already large enough on both axes are skipped.
        const float gx = std::max(0.0f, (m - b.rect.ancho) / 2), gy = std::max(0.0f, (m - b.rect.alto) / 2);
        if (gx == 0 && gy == 0) continue;
        if (!b.rect.crecido(gx, gy).contiene(pos)) continue;
        const glm::vec2 d = b.rect.centro() - pos;
        const float d2 = d.x * d.x + d.y * d.y;
        // Widened areas can overlap, so the nearest centre wins; on a tie the earlier button in
        // the list stays. Squared distances are enough for comparing.
        if (!elegido || d2 < mejor) {
            elegido = &b;
            mejor = d2;
        }
    }
    return elegido ? elegido->rect.centro() : pos;
}

bool Estilo::eco(const motor::Evento& e) {
    using motor::TipoEvento;
    // Matches mouse events that stem from a touch, so a caller that handles the touch itself can
    // drop them and not act twice.
    return e.desde_toque &&
           (e.tipo == TipoEvento::BOTON_RATON || e.tipo == TipoEvento::MOVIMIENTO || e.tipo == TipoEvento::RUEDA);
}

bool Estilo::escribiendo(const motor::Evento& e) { return motor::ControlTexto::toma_tecla(e); }

// ------------------------------------------------------------------ boxes, frame, text

motor::FuentePtr Estilo::fuente() {
    // The default is asked for at each call, so one that appears later is picked up; until then
    // one shared fixed font stands in and the result is never null.
    if (auto f = motor::FuentesInterfaz::predeterminada()) return f;
    static const motor::FuentePtr fija = std::make_shared<motor::FuenteFija>();
    return fija;
}

// `solido` changes only the fill and `vivo` only the border colour; the sizes stay equal, so
// switching either does not shift the content.
motor::EstiloCaja Estilo::panel(bool vivo, bool solido) {
    motor::EstiloCaja c;
    c.fondo = solido ? FONDO_SOLIDO : FONDO;
    c.poner_radio(REDONDEO);
    c.borde[0] = c.borde[1] = c.borde[2] = 1;
    c.borde[3] = 2;
    c.color_borde = vivo ? BORDE_VIVO : BORDE;
    c.poner_margen(12, 8);
    c.color_sombra = {0, 0, 0, 0.45f};
    c.tam_sombra = 6;
    c.desplazamiento_sombra = {0, 2};
    return c;
}

// `t` is half the diagonal: the diamond spans 2t in both directions around `c`.
void Estilo::_rombo(motor::Lienzo& l, glm::vec2 c, float t, const Color& col) {
    const glm::vec2 p[4] = {{c.x, c.y - t}, {c.x + t, c.y}, {c.x, c.y + t}, {c.x - t, c.y}};
    l.poligono(p, col);
}

// Paints over a box already drawn: the shading first, then both borders, the corners and the
// centre pieces, so the gold stays on top. With `alto_titulo` 0 the title band and its dividing
// line are left out.
void Estilo::adornar(motor::Lienzo& l, const Rect& r, float e, float alto_titulo) {
    const Color oro = ORO, oro_suave = con_alfa(ORO, 0.42f);
    if (alto_titulo > 0)
        l.degradado({r.x + 2 * e, r.y + 2 * e, r.ancho - 4 * e, alto_titulo - 2 * e}, {0.2f, 0.13f, 0.06f, 0.55f},
                    {0.1f, 0.07f, 0.04f, 0.35f});
    l.degradado({r.x + 3 * e, r.y + 3 * e, r.ancho - 6 * e, std::min(70 * e, r.alto / 4)}, {1, 0.9f, 0.7f, 0.07f},
                {1, 1, 1, 0});
    l.rect_borde(r.crecido(-1 * e), con_alfa(oro, 0.7f), std::max(1.5f, 2 * e));
    l.rect_borde(r.crecido(-7 * e), oro_suave, std::max(1.0f, 1.2f * e));

    // Corner arms take at most 14% of the width, so the two on one edge cannot meet: at scale 1 a
    // 300 wide box gets 42, and the full 52 needs about 372.
    const float brazo = std::min(52 * e, 0.14f * r.ancho);
    const glm::vec2 esquinas[4] = {{r.x, r.y}, {r.derecha(), r.y}, {r.derecha(), r.abajo()}, {r.x, r.abajo()}};
    const glm::vec2 signos[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; i++) {
        // The sign points from the corner into the box, so one set of offsets serves all four: at
        // the top right, (-1, 1) sends the arms left and down.
        const glm::vec2 s = signos[i];
        const glm::vec2 o = esquinas[i] + s * (3 * e);
        l.linea(o, o + glm::vec2{brazo * s.x, 0}, oro, 3.5f * e);
        l.linea(o, o + glm::vec2{0, brazo * s.y}, oro, 3.5f * e);
        const glm::vec2 centro = o + s * (12 * e);
        l.circulo(centro, 7 * e, con_alfa(oro, 0.8f), 1.5f * e, 16, true);
        const glm::vec2 a = o + s * (5 * e);
        l.linea(a, o + glm::vec2{0.55f * brazo * s.x, 5 * e * s.y}, oro_suave, 1.2f * e);
        l.linea(a, o + glm::vec2{5 * e * s.x, 0.55f * brazo * s.y}, oro_suave, 1.2f * e);
        _rombo(l, centro, 4 * e, oro);
        _rombo(l, o + glm::vec2{s.x * (brazo + 4 * e), 0}, 2.5f * e, oro);
        _rombo(l, o + glm::vec2{0, s.y * (brazo + 4 * e)}, 2.5f * e, oro);
    }

    const float cx = r.x + r.ancho / 2;
    if (alto_titulo > 0) {
        const float y = r.y + alto_titulo;
        const float x0 = r.x + 16 * e, x1 = r.derecha() - 16 * e;
        // Both halves run from the outer end to the centre, growing brighter and thicker, so they
        // meet at `cx` with equal width and colour under the diamonds.
        l.linea_degradada({x0, y}, {cx, y}, con_alfa(oro, 0), con_alfa(oro, 0.85f), 1.6f * e, 2.4f * e);
        l.linea_degradada({x1, y}, {cx, y}, con_alfa(oro, 0), con_alfa(oro, 0.85f), 1.6f * e, 2.4f * e);
        _rombo(l, {cx, y}, 6 * e, oro);
        _rombo(l, {cx, y}, 3 * e, {0.55f, 0.12f, 0.1f});
        _rombo(l, {cx - 14 * e, y}, 2.5f * e, oro);
        _rombo(l, {cx + 14 * e, y}, 2.5f * e, oro);
    }
    const float yb = r.abajo() - 3 * e;
    l.linea({cx - 46 * e, yb}, {cx + 46 * e, yb}, oro, 2 * e);
    _rombo(l, {cx, yb}, 5 * e, oro);
}

void Estilo::texto(motor::Lienzo& l, const motor::Fuente& f, int tam, glm::vec2 pos, std::string_view t,
                   const Color& color, bool centrado, float ancho_max) {
    if (t.empty() || tam <= 0) return;
    if (centrado) {
        float w = motor::medir_texto(f, t, tam);
        // Centring uses the width allowed, not the full one: a text 200 wide with a limit of 120
        // moves left by 60. A limit of 0 leaves the measured width.
        if (ancho_max > 0) w = std::min(w, ancho_max);
        pos.x -= w / 2;
    }
    motor::EstiloTexto e;
    e.color = color;
    e.ancho_max = ancho_max;
    // The shadow fades with the text, so a text fading out leaves no dark trace.
    e.color_sombra = con_alfa(SOMBRA_TEXTO, SOMBRA_TEXTO.a * color.a);
    e.desplazamiento_sombra = {1, 2};
    l.texto(f, tam, pos, t, e);
}

// ------------------------------------------------------------------ buttons

std::shared_ptr<motor::Textura> Estilo::textura_boton() {
    EstadoEstilo& s = estado();
    if (!s.boton_buscado) {
        // Marked before the attempt, so a missing or failed picture is not searched for again at
        // each button drawn.
        s.boton_buscado = true;
        CargadorTexturas& c = CargadorTexturas::actual();
        if (c.existe(RUTA_BOTON)) s.boton = c.cargar(RUTA_BOTON);
    }
    return s.boton;
}

void Estilo::olvidar_textura_boton() {
    estado().boton_buscado = false;
    estado().boton.reset();
}

// Splits the picture into two end caps and a middle, so that only the middle stretches with the
// button's width and the ends keep their shape.
void Estilo::_base_boton(motor::Lienzo& l, const Rect& r, const Color& c) {
    const Color tinte = c.aclarado(0.28f);
    const auto t = textura_boton();
    if (t && t->ancho() > 0 && t->alto() > 0) {
        const float tw = static_cast<float>(t->ancho()), th = static_cast<float>(t->alto());
        const float k = r.alto / th;
        const float tapa = std::min(20.0f, tw / 2);
        // Caps are scaled by height and limited to half the button. For a picture 100 high on a
        // button 50 high, k = 0.5 and 20 texels become 10 pixels; a button 12 wide cuts them to 6
        // pixels, reading 12 texels instead of squeezing 20.
        const float pw = std::min(tapa * k, r.ancho / 2);
        const float texeles = pw / k;
        l.textura_region(t, {r.x, r.y, pw, r.alto}, {0, 0, texeles, th}, tinte);
        l.textura_region(t, {r.derecha() - pw, r.y, pw, r.alto}, {tw - texeles, 0, texeles, th}, tinte);
        if (r.ancho > 2 * pw)
            l.textura_region(t, {r.x + pw, r.y, r.ancho - 2 * pw, r.alto}, {texeles, 0, tw - 2 * texeles, th}, tinte);
        return;
    }
    // No base picture: a drawn rounded button in the same tint.
    motor::EstiloCaja caja;
    caja.fondo = c.mezcla(tinte, 0.5f);
    caja.poner_radio(std::min(0.3f * r.alto, r.ancho / 2));
    caja.borde[0] = caja.borde[1] = caja.borde[2] = 1;
    caja.borde[3] = 2;
    caja.color_borde = con_alfa(tinte.aclarado(0.2f), 0.9f);
    l.caja(r, caja);
    motor::EstiloCaja brillo;
    brillo.fondo = {1, 1, 1, 0.09f};
    // One less than the button's radius because the highlight is inset by 1 pixel; the two corners
    // set are the only rounded ones.
    brillo.radio[0] = brillo.radio[1] = std::min(0.3f * r.alto, r.ancho / 2) - 1;
    l.caja({r.x + 1, r.y + 1, r.ancho - 2, r.alto * 0.46f}, brillo);
}

void Estilo::boton(motor::Lienzo& l, const motor::Fuente& f, const Rect& r, std::string_view t, const Color& color,
                   std::string_view accion, float escala, float tam_letra) {
    // The close button is round and has neither base nor caption; `t`, `color` and the text size
    // go unused for it.
    if (accion == "cerrar") {
        const glm::vec2 c = r.centro();
        const float radio = 0.62f * std::min(r.ancho, r.alto);
        if (auto icono = Iconos3D::textura("boton_cerrar")) {
            Iconos3D::dibujar(l, icono, c, radio);
        } else {
            // Without its icon the close button is still seen: a dark disc with a cross.
            const float rr = radio * 0.62f;
            l.disco(c, rr, {0.45f, 0.12f, 0.1f, 0.92f});
            l.circulo(c, rr, con_alfa(ORO, 0.9f), std::max(1.5f, 0.08f * rr), 24, true);
            const float b = 0.42f * rr, w = std::max(2.0f, 0.16f * rr);
            l.linea(c + glm::vec2{-b, -b}, c + glm::vec2{b, b}, TEXTO, w, true);
            l.linea(c + glm::vec2{-b, b}, c + glm::vec2{b, -b}, TEXTO, w, true);
        }
        return;
    }
    // An empty action means a disabled button: grey base and softer text, whatever `color` says.
    const bool activo = !accion.empty();
    _base_boton(l, r, activo ? color : GRIS_APAGADO);

    Rect area = r;
    const std::string_view nombre = icono_accion(accion);
    // Icons need a button wider than 2.6 times its height: at height 50 one of 130 gets none and
    // one of 131 does. The caption is then centred in what remains to the right of the icon.
    if (!nombre.empty() && r.ancho > 2.6f * r.alto) {
        // A missing icon leaves no hole: the caption keeps the whole button.
        if (auto icono = Iconos3D::textura(nombre)) {
            const float ri = 0.46f * r.alto;
            Iconos3D::dibujar(l, icono, {r.x + ri + 5 * escala, r.y + 0.44f * r.alto}, ri);
            const float corrido = 2 * ri + 6 * escala;
            area.x += corrido;
            area.ancho -= corrido;
        }
    }
    // Truncated to whole pixels: 17 at scale 0.9 is 15.3 and becomes 15. A result of 0 makes
    // texto() draw nothing.
    const int tam = static_cast<int>(tam_letra * escala);
    texto(l, f, tam, {area.x + area.ancho / 2, r.y + 0.58f * r.alto}, t, activo ? TEXTO : TEXTO_SUAVE, true,
          area.ancho - 8 * escala);
}

// ------------------------------------------------------------------ bars and badge

void Estilo::barra(motor::Lienzo& l, const Rect& r, float valor, const Color& color, const Color& fondo, float suave) {
    l.rect(r, fondo);
    // The trailing value goes under the real one, so only the difference shows: with `valor` 0.4
    // and `suave` 0.7 the pale strip is seen from 0.4 to 0.7. A negative `suave` means no trail.
    if (suave >= 0 && suave > valor)
        l.rect({r.x, r.y, r.ancho * std::clamp(suave, 0.0f, 1.0f), r.alto}, {1, 1, 1, 0.3f});
    const float v = std::clamp(valor, 0.0f, 1.0f);
    if (v > 0.001f) {
        l.rect({r.x, r.y, r.ancho * v, r.alto}, color);
        l.rect({r.x, r.y + 1, r.ancho * v, std::max(2.0f, 0.32f * r.alto)}, {1, 1, 1, 0.16f});
    }
    l.rect_borde(r, {0, 0, 0, 0.45f}, 1);
}

// A capsule made as one polygon with a colour per point, shaded from `arriba` to `abajo` by
// height. `medio` is half the straight part, so 0 gives a circle and the total width is 2 × (medio
// + radio).
void Estilo::_pildora(motor::Lienzo& l, glm::vec2 c, float radio, float medio, const Color& arriba,
                      const Color& abajo) {
    constexpr int SEG = 14;
    constexpr float PI = std::numbers::pi_v<float>;
    glm::vec2 p[2 * (SEG + 1)];
    Color col[2 * (SEG + 1)];
    int n = 0;
    // Right half from the top down, then the left half from the bottom up.
    for (int lado = 0; lado < 2; lado++) {
        const float cx = lado == 0 ? c.x + medio : c.x - medio;
        for (int i = 0; i <= SEG; i++) {
            // With y growing downwards, -PI/2 is the top. Each half sweeps PI, and the second
            // starts where the first ended, at the bottom, so the outline runs round once without
            // crossing itself.
            const float a = -PI / 2 + PI * static_cast<float>(i) / SEG + (lado == 0 ? 0.0f : PI);
            p[n] = {cx + radio * std::cos(a), c.y + radio * std::sin(a)};
            // Share of the height from top to bottom; a radius of 0 would divide by zero and takes
            // the upper colour.
            const float k = radio > 0 ? std::clamp((p[n].y - (c.y - radio)) / (2 * radio), 0.0f, 1.0f) : 0.0f;
            col[n] = arriba.mezcla(abajo, k);
            n++;
        }
    }
    l.poligono(std::span<const glm::vec2>(p, n), std::span<const Color>(col, n));
}

void Estilo::insignia(motor::Lienzo& l, const motor::Fuente& f, glm::vec2 p, std::string_view txt, float e,
                      const Color& color) {
    constexpr float PI = std::numbers::pi_v<float>;
    const float T = static_cast<float>(reloj());
    // A hop in the first 0.45 s of every 2 s: at 0.225 s the sine is 1, lifting the badge by 4 and
    // enlarging it by 10%. Afterwards the clamp holds it at rest.
    const float salto = std::sin(PI * std::clamp(std::fmod(T, 2.0f) / 0.45f, 0.0f, 1.0f));
    const glm::vec2 c = p - glm::vec2{0, 4 * e * salto};
    const float s = 1 + 0.1f * salto;
    const int tam = static_cast<int>(15 * e);
    const float wt = motor::medir_texto(f, txt, tam);
    const float R = 13 * e * s;
    // Straight part needed by the caption: at rest and scale 1, R is 13, so a text 8 wide gives 0
    // and a round badge, while one 30 wide gives 15 - 5.85 = 9.15.
    const float m = std::max(0.0f, wt / 2 - 0.45f * R);

    l.disco(c, 1.9f * R + m, con_alfa(color, 0.1f + 0.1f * (0.5f + 0.5f * std::sin(3 * T))));
    _pildora(l, c + glm::vec2{0, 2.2f * e}, R + 1.6f * e, m, {0, 0, 0, 0.45f}, {0, 0, 0, 0.45f});
    _pildora(l, c, R + 1.8f * e, m, {1, 0.9f, 0.55f}, {0.7f, 0.48f, 0.14f});
    _pildora(l, c, R, m, color.aclarado(0.3f), color.oscurecido(0.35f));
    _pildora(l, c + glm::vec2{0, -0.42f * R}, 0.48f * R, 0.85f * m, {1, 1, 1, 0.55f}, {1, 1, 1, 0.05f});

    const float a = 2.2f * T;
    // The sparkle circles on an ellipse widened by the same `m`, so it follows the rim of long
    // badges too, one turn in about 2.9 s.
    const glm::vec2 q = c + glm::vec2{(0.85f * R + m) * std::cos(a), 0.85f * R * std::sin(a)};
    const float d = 3.2f * e * (0.6f + 0.4f * std::sin(7 * T));
    const Color brillo{1, 1, 0.9f, 0.9f};
    const glm::vec2 alto[4] = {
        {q.x, q.y - 1.8f * d}, {q.x + 0.45f * d, q.y}, {q.x, q.y + 1.8f * d}, {q.x - 0.45f * d, q.y}};
    const glm::vec2 ancho[4] = {
        {q.x - 1.8f * d, q.y}, {q.x, q.y - 0.45f * d}, {q.x + 1.8f * d, q.y}, {q.x, q.y + 0.45f * d}};
    l.poligono(alto, brillo);
    l.poligono(ancho, brillo);

    const glm::vec2 base = c + glm::vec2{-wt / 2, 0.36f * tam};
    const glm::vec2 desvios[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1.6f}};
    // Four dark copies around the text form its outline, and the white one must come last to stay
    // readable. The text size does not follow the hop's growth.
    for (glm::vec2 dv : desvios) l.texto(f, tam, base + dv * e, txt, {0.3f, 0.02f, 0.05f, 0.9f});
    l.texto(f, tam, base, txt, {1, 1, 1, 1});
}

void Estilo::poner_reloj(std::function<double()> r) { estado().reloj = std::move(r); }

double Estilo::reloj() {
    // Seconds from the clock that was set, or else from the engine's milliseconds; an empty
    // function given to poner_reloj() goes back to the latter.
    if (estado().reloj) return estado().reloj();
    return static_cast<double>(motor::Reloj::ms()) / 1000.0;
}

}  // namespace velmora
