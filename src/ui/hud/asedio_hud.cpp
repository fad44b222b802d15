/*
 * Draws the attached siege run's state and turns presses on what it drew into actions. Drawing and
 * input meet in shared state: al_dibujar() sets the scale _e, then rebuilds the hit list _botones
 * and the box _marco, and tomar() tests presses against those, so input answers to the last frame
 * drawn. paso() advances _t, which drives the blinking bar, and _t_carta, the age of the prize
 * card, and asks for redraws. poner() ties the run's signals to this layer and clears what the
 * previous run left.
 */
#include "ui/hud/asedio_hud.h"

#include <algorithm>
#include <cmath>

#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/texto.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/carga.h"
#include "ui/marco/iconos.h"
#include "world/asedio/asedio.h"

namespace velmora {

using motor::Color;
using motor::Rect;
using motor::Valor;

namespace {

const Color ORO{0.95f, 0.75f, 0.3f};
const Color ROJO{0.92f, 0.22f, 0.18f};
const Color ORO_PALIDO{1.0f, 0.88f, 0.6f};
const Color VERDE_EXC{0.45f, 0.95f, 0.45f};
const Color GRIS{0.72f, 0.72f, 0.74f};
const Color BOTON_AZUL{0.26f, 0.42f, 0.72f};
const Color BOTON_ROJO{0.7f, 0.24f, 0.18f};

Color alfa(Color c, float a) {
    c.a *= a;
    return c;
}

// Rounds seconds up for a countdown, so 2.1 shows 3. The tiny subtraction keeps a value such as
// 3.0000000001, left by adding up frame times, from showing 4; negative input gives 0.
int arriba(double s) { return int_de(std::max(0.0, std::ceil(s - 1e-9))); }

const char* corto(const std::string& k) {
    if (k == "guardian") return "Guardián";
    if (k == "arquera") return "Arquera";
    if (k == "hechicera") return "Hechicera";
    if (k == "sacerdotisa") return "Sacerd.";
    return "";
}

}  // namespace

AsedioHud::AsedioHud() : motor::Capa(ORDEN, "AsedioHud") {
    poner_proceso(true);
    poner_entrada(true);
    poner_visible(false);
    _fuente = Estilo::fuente();
}

void AsedioHud::poner(Asedio* a) {
    // A replaced run is disconnected first; otherwise its signals would go on starting cards here.
    if (Asedio* viejo = _a.get(); viejo && viejo != a) {
        viejo->cambio.desconectar_de(this);
        viejo->premio_ola.desconectar_de(this);
    }
    _a = a;
    _botones.clear();
    _marco = {};
    _t_carta = -1;
    if (a) {
        a->cambio.conectar_si_no(this, this, [this] { redibujar(); });
        a->premio_ola.conectar_si_no(this, this, [this](const Valor& p) {
            // A payload that is not a record becomes an empty one, so _carta() reads defaults from
            // it. Clock 0 starts the card, or restarts one still showing; -1 means no card.
            _premio = p.es_dic() ? p : Valor::nuevo_dic();
            _t_carta = 0;
            redibujar();
        });
    }
    poner_visible(a != nullptr);
    redibujar();
}

Color AsedioHud::color_torre(double lleno, double reloj) {
    const float f = static_cast<float>(std::clamp(lleno, 0.0, 1.0));
    Color c{ROJO.r + (ORO.r - ROJO.r) * f, ROJO.g + (ORO.g - ROJO.g) * f, ROJO.b + (ORO.b - ROJO.b) * f, 1};
    if (f < 0.3f && std::fmod(std::max(0.0, reloj), 0.6) < 0.3) {
        c.r = std::min(1.0f, c.r * 1.3f);
        c.g = std::min(1.0f, c.g * 1.3f);
        c.b = std::min(1.0f, c.b * 1.3f);
    }
    return c;
}

void AsedioHud::paso(double delta) {
    if (!visible_en_arbol() || !_a.get()) return;
    const double antes = _t;
    _t += delta;
    if (_t_carta >= 0) {
        _t_carta += delta;
        // The redraw below also runs on the frame the card expires, which is what wipes it.
        if (_t_carta > CARTA_S) _t_carta = -1;
        redibujar();
        return;
    }
    // Redraws when the clock enters another step: going from 0.39 to 0.41 moves the quotient from
    // 1 to 2. A long frame that skips several steps asks for one redraw.
    if (std::floor(antes / CADA_S) != std::floor(_t / CADA_S)) redibujar();
}

void AsedioHud::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || e.manejado || !visible_en_arbol() || !_a.get() || (_botones.empty() && _marco.ancho <= 0))
        return;
    const bool presion = (e.tipo == motor::TipoEvento::TOQUE && e.pulsado) ||
                         (e.tipo == motor::TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1);
    if (!presion) return;
    const glm::vec2 p = a_local({e.x, e.y});
    const float m = Estilo::toque_min();
    for (const HitEntry& h : _botones) {
        // Grows the target equally on all sides until its height reaches the touch minimum, and by
        // at least 6: with a minimum of 48 and a height of 28, g is 10. Where grown neighbours
        // overlap, the one drawn first wins.
        const float g = std::max(6.0f, (m - h.rect.alto) / 2);
        const Rect r{h.rect.x - g, h.rect.y - g, h.rect.ancho + 2 * g, h.rect.alto + 2 * g};
        if (!r.contiene(p)) continue;
        const std::string accion = h.accion;  // acting redraws and rebuilds the list
        e.marcar_manejado();
        SonidoHud::sonar("clic", 0.6);
        if (accion == "ya") {
            if (Asedio* a = _a.get()) a->ya();
        } else if (accion == "mejoras") {
            mejoras.emitir();
        }
        redibujar();
        return;
    }
    // The rest of the box is the HUD's too: it never walks the hero to the ground behind it.
    if (_marco.ancho > 0 && _marco.contiene(p)) e.marcar_manejado();
}

// ------------------------------------------------------------------ drawing

const motor::Fuente& AsedioHud::_titulo() {
    // Set before loading, so a font that cannot be loaded is tried once and not on every draw.
    if (!_letra_buscada) {
        _letra_buscada = true;
        _letra = Carga::letra("fonts/cinzel.woff2", 700);
    }
    return _letra ? *_letra : *_fuente;
}

// `tam` is unscaled and multiplied by _e here, while `p` is already in canvas units. `alinear` 1
// ends the text at p.x by shifting it left by its measured width, -1 centres it and 0 starts it
// there.
void AsedioHud::_texto(motor::Lienzo& l, const motor::Fuente& f, float tam, glm::vec2 p, const std::string& t,
                       const Color& c, int alinear, float ancho) {
    const int px = static_cast<int>(tam * _e);
    if (alinear > 0) p.x -= motor::medir_texto(f, t, px);
    Estilo::texto(l, f, px, p, t, c, alinear < 0, ancho);
}

void AsedioHud::_boton(motor::Lienzo& l, const Rect& r, const std::string& t, const std::string& accion,
                       const Color& c) {
    Estilo::boton(l, *_fuente, r, t, c, accion, _e, 13);
    _botones.push_back({r, accion, {}});
}

void AsedioHud::al_dibujar(motor::Lienzo& l) {
    // Emptied before the null check, so a detached HUD keeps no hits and redraws do not pile up
    // duplicate buttons.
    _botones.clear();
    _marco = {};
    const Asedio* a = _a.get();
    if (!a) return;
    const glm::vec2 tam = l.tam();
    _e = Estilo::escala_ui(1.2f * tam.y, 0.72f, 1.6f);
    _caja(l, *a, tam);
    if (_t_carta >= 0 && _t_carta <= CARTA_S) _carta(l, *a, tam);
}

void AsedioHud::_caja(motor::Lienzo& l, const Asedio& a, glm::vec2 tam) {
    const float e = _e;
    const EstadoAsedio& s = a.s;
    const bool pausa = s.fase == "pausa", fin = s.fase == "fin";
    const float w = std::min(0.46f * tam.x, 520 * e);
    const float alto = pausa ? 136 * e : 96 * e;
    const Rect caja{(tam.x - w) / 2, 8 * e, w, alto};
    _marco = caja;
    l.caja(caja, Estilo::panel(false, false));
    const float x = caja.x + 14 * e, der = caja.derecha() - 14 * e;
    // Title and status.
    const int sig = s.siguiente.vacio || s.siguiente.n <= 0 ? s.ola + 1 : s.siguiente.n;
    // In a pause the coming wave is ola + 1 and at the end ola is the count survived. Otherwise
    // sig is used: siguiente.n, or ola + 1 when that wave is empty or has no positive number.
    std::string titulo = pausa ? motor::fmt("PRÓXIMA: OLEADA %d", s.ola + 1)
                         : fin ? motor::fmt("RESISTISTE %d OLEADAS", s.ola)
                               : motor::fmt("OLEADA %d", sig);
    _texto(l, _titulo(), 19, {x, caja.y + 27 * e}, titulo, ORO);
    std::string estado;
    Color c_estado = Estilo::TEXTO_SUAVE;
    if (s.fase == "pelea") {
        estado = motor::fmt("%s%d en camino", s.siguiente.jefe ? "JEFE · " : "", a.vivos());
        c_estado = Estilo::ENEMIGO;
    } else if (s.fase == "cobrando") {
        estado = "¡Ganada!";
    } else if (pausa) {
        estado = motor::fmt("Récord: %d", s.record);
    }
    if (!estado.empty()) _texto(l, *_fuente, 14, {der, caja.y + 26 * e}, estado, c_estado, 1);
    // The keep.
    const double lleno = std::clamp(s.torre_hp / std::max(1.0, s.torre_max), 0.0, 1.0);
    const Rect barra{x, caja.y + 36 * e, der - x, 20 * e};
    Estilo::barra(l, barra, static_cast<float>(lleno), color_torre(lleno, _t), Estilo::VIDA_FONDO);
    _texto(l, *_fuente, 12, {barra.x + barra.ancho / 2, barra.y + 15 * e},
           motor::fmt("Torre del Homenaje  %lld / %lld", entero_de(s.torre_hp), entero_de(s.torre_max)), {1, 1, 1},
           -1);
    // Shields and heroes.
    _texto(l, *_fuente, 14, {x, caja.y + 80 * e}, "Escudos: " + Textos::miles(s.escudos), Estilo::EXP);
    _heroes(l, a, {caja.x + 0.42f * w, caja.y + 62 * e, der - caja.x - 0.42f * w, 28 * e});
    if (pausa) {
        _texto(l, *_fuente, 15, {x, caja.y + 120 * e}, motor::fmt("Llega en %d s", arriba(s.pausa)), Estilo::TEXTO);
        // Two equal buttons with a gap of 8 fill the heroes' column: with e = 1, w = 520 and
        // caja.x = 0, bx is 218.4 and bw 139.8.
        const float bx = caja.x + 0.42f * w, bw = (der - bx - 8 * e) / 2;
        _boton(l, {bx, caja.y + 100 * e, bw, 28 * e}, "Mejoras", "mejoras", BOTON_AZUL);
        _boton(l, {bx + bw + 8 * e, caja.y + 100 * e, bw, 28 * e}, "¡Que vengan!", "ya", BOTON_ROJO);
    } else if (!fin) {
        // This button hangs below the box, outside _marco, so only its entry in _botones catches a
        // press on it.
        _boton(l, {caja.x, caja.abajo() + 6 * e, 120 * e, 28 * e}, "Mejoras", "mejoras", BOTON_AZUL);
    }
}

void AsedioHud::_heroes(motor::Lienzo& l, const Asedio& a, const Rect& fila) {
    const float e = _e;
    const std::vector<HeroStatus> hs = a.heroes_estado();
    if (hs.empty()) {
        _texto(l, *_fuente, 11, {fila.x + fila.ancho / 2, fila.y + 18 * e}, "Sin héroes: contratalos en Mejoras",
               Estilo::TEXTO_SUAVE, -1, fila.ancho);
        return;
    }
    // A cell is a quarter of the row however many heroes there are, so cells keep their size and
    // place; entries past the fourth are not drawn.
    const float cw = fila.ancho / 4;
    for (std::size_t j = 0; j < hs.size() && j < 4; ++j) {
        const HeroStatus& h = hs[j];
        const float cx = fila.x + cw * static_cast<float>(j);
        const bool caido = h.caido > 0;
        // h.hp goes in directly as the fill, with no division by a maximum as for the keep.
        Estilo::barra(l, {cx + 3 * e, fila.y, cw - 6 * e, 6 * e}, caido ? 0.0f : static_cast<float>(h.hp),
                      Estilo::ALIADO, Estilo::VIDA_FONDO);
        const std::string t = caido ? motor::fmt("%d s", arriba(h.caido)) : std::string(corto(h.k));
        _texto(l, *_fuente, 11, {cx + cw / 2, fila.y + 20 * e}, t, caido ? Estilo::TEXTO_SUAVE : Estilo::TEXTO, -1,
               cw);
    }
}

void AsedioHud::_carta(motor::Lienzo& l, const Asedio& a, glm::vec2 tam) {
    const float e = _e;
    const double t = _t_carta;
    // Opacity rises over the first 0.25 s and falls over the last 0.5 s: 0.4 at t = 0.1 and again
    // at t = 4.8. It multiplies each colour's own alpha, so translucent parts keep their
    // proportion.
    const float op = static_cast<float>(std::clamp(std::min(4 * t, 2 * (CARTA_S - t)), 0.0, 1.0));
    const Valor botin = _premio.lista("botin");
    const bool con_botin = botin.tam() > 0;
    const float w = std::min(0.7f * tam.x, 640 * e), alto = con_botin ? 200 * e : 126 * e;
    const Rect q{(tam.x - w) / 2, 0.3f * tam.y, w, alto};
    motor::EstiloCaja fondo = Estilo::panel(true, true);
    fondo.fondo.a *= op;
    fondo.color_borde.a *= op;
    fondo.color_sombra.a *= op;
    l.caja(q, fondo);
    const float cx = q.x + w / 2;
    // The title starts 15 % larger and settles to its normal size after a third of a second.
    const float crece = static_cast<float>(1 + 0.15 * std::max(0.0, 1 - 3 * t));
    _texto(l, _titulo(), 28 * crece, {cx, q.y + 44 * e}, motor::fmt("¡Oleada %d superada!", a.s.ola), alfa(ORO, op),
           -1);
    std::string pago = motor::fmt("+%s exp   ·   +%s zen   ·   +%d escudos", Textos::miles(_premio.entero("exp", 0)).c_str(),
                                  Textos::miles(_premio.entero("zen", 0)).c_str(), _premio.ent("escudos", 0));
    if (const int g = _premio.ent("gemas", 0); g > 0) pago += motor::fmt("   ·   +%d gema", g);
    _texto(l, *_fuente, 15, {cx, q.y + 76 * e}, pago, alfa(Estilo::TEXTO, op), -1);
    if (!con_botin) {
        _texto(l, *_fuente, 14, {cx, q.y + 106 * e}, "Preparate: la próxima viene con más", alfa(GRIS, op), -1);
        return;
    }
    const float lado = 60 * e, hueco = 22 * e;
    const float n = static_cast<float>(botin.tam());
    // Centres the row: three items take 3 * 60 + 2 * 22 = 224 units, so the first starts 112 left
    // of cx.
    float x = cx - (n * lado + (n - 1) * hueco) / 2;
    for (std::size_t i = 0; i < botin.tam(); ++i, x += lado + hueco) {
        const Valor o = botin.en(i);
        const Rect r{x, q.y + 94 * e, lado, lado};
        l.rect(r, {0, 0, 0, 0.35f * op});
        const auto pic = Iconos::textura_objeto(o.texto("code"), o.texto("icon"), true);
        if (pic.first) l.textura(pic.first, r, {1, 1, 1, op});
        const int cant = o.ent("q", 1);
        const std::string nombre = cant > 1 ? motor::fmt("%d× %s", cant, o.texto("n").c_str()) : o.texto("n");
        const Color c = o.entero("exc", 0) != 0 ? VERDE_EXC : ORO_PALIDO;
        // The name may take 78 units at scale 1, wider than its picture but less than the 82 from
        // one item to the next, so neighbouring names stay apart.
        _texto(l, *_fuente, 11, {r.x + lado / 2, r.abajo() + 16 * e}, nombre, alfa(c, op), -1, lado * 1.3f);
    }
}

}  // namespace velmora
