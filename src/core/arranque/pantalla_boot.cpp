/*
 * Draws the start-up screen from the state of its Boot and turns pointer events into button
 * presses. Entering the tree creates the layer and connects its draw and event signals; each frame
 * then asks for a redraw, and the first draw loads the art. Drawing also stores the scale, the
 * origin and the button rectangles, which the pointer handler reads, so a hit is tested against
 * the layout last drawn.
 */
#include "core/arranque/pantalla_boot.h"

#include <algorithm>
#include <cmath>

#include "core/actualizador.h"
#include "core/arranque/boot.h"
#include "motor/base/azar.h"
#include "motor/base/arbol.h"
#include "motor/dibujo2d/capa.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/recursos.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/texturas.h"
#include "motor/gpu/textura.h"
#include "ui/marco/carga.h"

namespace velmora {
using motor::Color;
using motor::Rect;

namespace {
constexpr float PI = 3.14159265358979f;
const Color ORO{1.0f, 0.82f, 0.42f, 1.0f};
const Color NARANJA{0.95f, 0.55f, 0.18f, 1.0f};
const Color TEXTO{0.93f, 0.9f, 0.84f, 1.0f};

// A missing file gives null without asking the texture cache for it, so the drawing code has to
// cope with null art.
std::shared_ptr<motor::Textura> textura_si_hay(const std::string& ruta) {
    if (!motor::Recursos::global().existe(ruta)) return nullptr;
    return motor::Texturas::global().cargar(ruta);
}
}  // namespace

PantallaBoot::PantallaBoot(Boot* boot) : motor::Nodo("PantallaBoot"), _boot(boot) {
    poner_proceso(true);
    motor::Azar& azar = motor::Azar::global();
    auto u = [&azar] { return static_cast<float>(azar.real01()); };
    // Positions are fractions of the screen. The speed is 0.03 to 0.08 screen heights per second,
    // so an ember takes about 12 to 33 s to climb from bottom to top.
    for (int i = 0; i < CHISPAS; i++) {
        // One draw per field, in order (the order of a braced list is fixed).
        Chispa c{u(), u(), 0.03f + 0.05f * u(), 1.5f + 2.0f * u(), 2 * PI * u()};
        _chispas.push_back(c);
    }
}

PantallaBoot::~PantallaBoot() {
    // The background is shown here only: the texture cache lets it go with us.
    _fondo.reset();
    // The path is empty when the screen never drew or found no background; then there is nothing
    // to forget.
    if (!_ruta_fondo.empty()) motor::Texturas::global().olvidar(_ruta_fondo);
}

void PantallaBoot::al_entrar_arbol() {
    // Entering the tree again keeps the first layer; a second one would draw the screen and handle
    // its events twice.
    if (_capa) return;
    _capa = crear<motor::Capa>(CAPA, "CapaBoot");
    _capa->poner_toma_pulsaciones(true);
    _capa->dibujo.conectar(this, [this](motor::Lienzo& l) { dibujar(l, l.tam()); });
    _capa->evento.conectar(this, [this](motor::Evento& e) { entrada_puntero(e); });
}

// The Android factor comes after the clamp, so it can pass 2.2. A height of 1080 gives 1.5, or
// 1.95 on Android; below 576 the clamp holds 0.8, above 1584 it holds 2.2.
float PantallaBoot::factor(float alto, bool android) {
    return std::clamp(alto / 720.0f, 0.8f, 2.2f) * (android ? 1.3f : 1.0f);
}

void PantallaBoot::_cargar_arte() {
    // Set whether or not the files are found, so missing art is looked for once and not on every
    // draw.
    _arte = true;
    std::vector<std::string> fondos;
    for (const char* n : Carga::FONDOS)
        if (motor::Recursos::global().existe(Carga::ruta_fondo(n))) fondos.push_back(Carga::ruta_fondo(n));
    if (fondos.empty() && motor::Recursos::global().existe(Carga::FONDO_UNICO)) fondos.push_back(Carga::FONDO_UNICO);
    // One of the backgrounds at random, from the game's generator (as the loading screen picks).
    if (!fondos.empty()) {
        _ruta_fondo = fondos[motor::Azar::global().indice(fondos.size())];
        _fondo = textura_si_hay(_ruta_fondo);
    }
    _llama = textura_si_hay("ui_iconos/logo_llama.png");
    _titulo = textura_si_hay("ui_iconos/logo_titulo.png");
    _halo = Carga::halo();
    _f_titulo = Carga::letra("fonts/cinzel.woff2", 600);
    _f_texto = Carga::letra("fonts/inter.woff2", 500);
}

void PantallaBoot::procesar(double) {
    if (!_capa) return;
    _capa->redibujar();
}

// Undoes the transform that dibujar sets, from window to layout pixels. With --hd in a 1280 × 720
// window the scale is 2/3 and the origin 0, so (640, 360) becomes (960, 540). dibujar keeps the
// scale above zero, which the division needs.
glm::vec2 PantallaBoot::_a_lienzo(glm::vec2 p) const { return (p - _origen) / _escala; }

void PantallaBoot::entrada_puntero(motor::Evento& e) {
    const bool puntero = e.tipo == motor::TipoEvento::BOTON_RATON || e.tipo == motor::TipoEvento::TOQUE ||
                         e.tipo == motor::TipoEvento::MOVIMIENTO || e.tipo == motor::TipoEvento::ARRASTRE;
    if (!puntero || !_boot) return;
    if (e.tipo == motor::TipoEvento::BOTON_RATON && e.boton != 1) return;
    const glm::vec2 p = _a_lienzo({e.x, e.y});
    int sobre = -1;
    for (std::size_t i = 0; i < _rects.size(); i++)
        if (_rects[i].contiene(p)) sobre = static_cast<int>(i);
    _encima = sobre;
    // Movement changes only the highlight. _apretado stays, so dragging off a button and back
    // before the release still counts as a press.
    if (e.tipo == motor::TipoEvento::MOVIMIENTO || e.tipo == motor::TipoEvento::ARRASTRE) return;
    if (e.pulsado) {
        _apretado = sobre;
        // A press beside the buttons is left unhandled, but it still resets _apretado to -1.
        if (sobre >= 0) e.marcar_manejado();
        return;
    }
    // Released: the action runs once, when released on the button pressed.
    const int apretado = _apretado;
    // Cleared before the checks below, so a release elsewhere cancels the press for good.
    _apretado = -1;
    if (apretado < 0 || apretado != sobre) return;
    e.marcar_manejado();
    const auto& botones = _boot->botones();
    // The rectangles date from the last draw and Boot may have changed its buttons since, so the
    // index is checked against the current list.
    if (apretado < static_cast<int>(botones.size())) {
        // A copy, because the action may replace Boot's button list and a reference into it would
        // then dangle.
        const std::string texto = botones[apretado].texto;
        _boot->pulsar(texto);
    }
}

void PantallaBoot::dibujar(motor::Lienzo& l, glm::vec2 tam_real) {
    if (!_arte) _cargar_arte();
    const float t = static_cast<float>(_boot ? _boot->tiempo() : 0.0);

    // --hd lays the screen out for 1920 × 1080, scaled with its proportions kept.
    glm::vec2 tam = tam_real;
    _escala = 1.0f;
    _origen = {0, 0};
    if (_boot && _boot->hd() && tam_real.x > 0 && tam_real.y > 0) {
        tam = {1920, 1080};
        // The smaller ratio fits the whole layout and the origin centres it: a 1920 × 1200 window
        // gives scale 1 and bands of 60 pixels above and below.
        _escala = std::min(tam_real.x / 1920.0f, tam_real.y / 1080.0f);
        _origen = (tam_real - tam * _escala) * 0.5f;
    }
    const float W = tam.x, H = tam.y;
    const float e = factor(H, Actualizador::plataforma() == "android");

    // Painted in window pixels before the transform is set, so the bands around a scaled layout
    // are covered too.
    l.rect(Rect{0, 0, tam_real.x, tam_real.y}, Color{0.035f, 0.03f, 0.03f, 1});
    if (_escala != 1.0f || _origen != glm::vec2{0, 0}) l.poner_transformacion(_origen, 0, {_escala, _escala});

    // Background: covers the screen, zooming 1.0 → 1.07 and back, 22 s each way.
    if (_fondo && _fondo->ancho() > 0 && _fondo->alto() > 0) {
        const float fase = std::fmod(t, 44.0f) / 22.0f;  // 0 … 2
        const float u = fase <= 1.0f ? fase : 2.0f - fase;
        // The cosine slows the zoom at both ends. At t = 11 u is 0.5 and the zoom 1.035; at t = 33
        // fase is 1.5, which folds back to the same value.
        const float zoom = 1.0f + 0.07f * (0.5f - 0.5f * std::cos(PI * u));
        const float cubre = std::max(W / _fondo->ancho(), H / _fondo->alto()) * zoom;
        const glm::vec2 d{_fondo->ancho() * cubre, _fondo->alto() * cubre};
        l.textura(_fondo, Rect{(W - d.x) / 2, (H - d.y) / 2, d.x, d.y});
        l.rect(Rect{0, 0, W, H}, Color{0.02f, 0.015f, 0.015f, 0.55f});
    }

    // Embers rising, swaying and twinkling; fading out towards the top.
    for (const Chispa& c : _chispas) {
        float y = c.y0 - t * c.velocidad;
        // Keeps the fractional part, so an ember that leaves at the top comes back at the bottom:
        // 0.2 - 0.5 = -0.3 becomes 0.7.
        y -= std::floor(y);
        const float x = (c.x + 0.01f * std::sin(0.8f * t + c.fase)) * W;
        // y runs downwards, so the fade starts where 1.4 * y drops below 1, at about 0.71, and
        // reaches zero at the top edge. The twinkle swings between 0.1 and 1.
        const float fuerza = std::min(1.0f, 1.4f * y) * (0.55f + 0.45f * std::sin(3.0f * t + c.fase));
        if (fuerza <= 0) continue;
        const glm::vec2 p{x, y * H};
        l.disco(p, 2.6f * c.tam * e, Color{1.0f, 0.45f, 0.1f, 0.18f * fuerza});
        l.disco(p, c.tam * e, Color{1.0f, 0.8f, 0.45f, 0.9f * fuerza});
    }

    // The framed panel.
    static const motor::FuenteFija sin_letra;
    // Falls back from the screen's own font to the interface default, then to sin_letra, so text
    // can be laid out even when no font file loaded.
    auto elegir = [](const motor::FuentePtr& propia) -> const motor::Fuente& {
        if (propia) return *propia;
        if (auto p = motor::FuentesInterfaz::predeterminada()) return *p;
        return sin_letra;
    };
    const motor::Fuente& ft = elegir(_f_titulo);
    const motor::Fuente& fx = elegir(_f_texto);
    const float ancho = std::min(760.0f * e, W - 40.0f);
    const float alto_logo = 220.0f * e;
    const int tam_titulo = static_cast<int>(24 * e);
    const int tam_texto = static_cast<int>(16 * e);
    const float pad = 28.0f * e;
    const float ancho_texto = ancho - 2 * pad;

    const std::string titulo = _boot ? _boot->titulo() : "";
    const std::string estado = _boot ? _boot->estado() : "";
    const bool barra = _boot && _boot->barra_visible();
    const std::vector<Boot::Boton> vacio;
    const auto& botones = _boot ? _boot->botones() : vacio;

    motor::EstiloTexto et;
    et.color = TEXTO;
    // Heights of what the panel holds, so it can be centred.
    const float alto_estado = estado.empty() ? 0.0f : [&] {
        motor::LienzoGrabador medida;
        return medida.parrafo(fx, tam_texto, {0, 0}, ancho_texto, estado, et, 0);
    }();
    // These sums must match the steps y takes while drawing below. With e = 1, a title, a bar and
    // buttons but no status: 28 + 220 + 38.4 + 26 + 12 + 56 + 28 = 408.4.
    float alto = pad + alto_logo;
    if (!titulo.empty()) alto += tam_titulo * 1.6f;
    if (barra) alto += 26.0f * e;
    alto += alto_estado + 12.0f * e;
    if (!botones.empty()) alto += 56.0f * e;
    alto += pad;

    // A panel taller than the screen starts 10 pixels from the top and runs off the bottom, so the
    // logo stays in view.
    const Rect panel{(W - ancho) / 2, std::max(10.0f, (H - alto) / 2), ancho, alto};
    motor::EstiloCaja marco;
    marco.fondo = Color{0.06f, 0.045f, 0.04f, 0.86f};
    marco.poner_radio(14 * e).poner_borde(std::max(1.0f, 1.5f * e));
    marco.color_borde = Color{0.75f, 0.5f, 0.22f, 0.8f};
    marco.color_sombra = Color{0, 0, 0, 0.5f};
    marco.tam_sombra = 18 * e;
    marco.desplazamiento_sombra = {0, 6 * e};
    l.caja(panel, marco);

    float y = panel.y + pad;
    // Logo: centred at half the area's width and 62 % of its height.
    const float ancho_logo = std::min(0.92f * ancho, 620.0f * e);
    const glm::vec2 centro{panel.x + ancho / 2, y + 0.62f * alto_logo};
    // A result of zero or less is taken to mean that no logo was drawn, and the name is written
    // instead.
    if (Carga::dibujar_logo(l, _llama, _titulo, _halo, t, centro, ancho_logo) <= 0.0f) {
        motor::EstiloTexto oro;
        oro.color = ORO;
        oro.alineacion = motor::Alineacion::CENTRO;
        l.texto(ft, static_cast<int>(54 * e), {centro.x, centro.y + 18 * e}, "VELMORA", oro);
    }
    y += alto_logo;

    if (!titulo.empty()) {
        motor::EstiloTexto es;
        es.color = ORO;
        es.alineacion = motor::Alineacion::CENTRO;
        es.ancho_max = ancho_texto;
        l.texto(ft, tam_titulo, {panel.x + ancho / 2, y + tam_titulo * 1.1f}, titulo, es);
        y += tam_titulo * 1.6f;
    }
    if (barra) {
        const Rect fondo{panel.x + pad, y + 8 * e, ancho_texto, 8 * e};
        motor::EstiloCaja canal;
        canal.fondo = Color{1, 1, 1, 0.1f};
        canal.poner_radio(4 * e);
        l.caja(fondo, canal);
        // Boot gives the bar in percent; the clamp keeps the fill inside its channel.
        const float p = static_cast<float>(std::clamp(_boot->barra(), 0.0, 100.0) / 100.0);
        if (p > 0) {
            motor::EstiloCaja lleno = canal;
            lleno.fondo = NARANJA;
            l.caja(Rect{fondo.x, fondo.y, fondo.ancho * p, fondo.alto}, lleno);
        }
        y += 26.0f * e;
    }
    if (!estado.empty()) {
        motor::EstiloTexto es = et;
        es.alineacion = motor::Alineacion::CENTRO;
        l.parrafo(fx, tam_texto, {panel.x + pad, y + tam_texto}, ancho_texto, estado, es, 0);
    }
    y += alto_estado + 12.0f * e;

    // Buttons, in a centred row.
    _rects.clear();
    if (!botones.empty()) {
        const int tam_boton = static_cast<int>(16 * e);
        const float alto_boton = 40 * e, hueco = 14 * e;
        std::vector<float> anchos;
        float total = 0;
        for (const auto& b : botones) {
            anchos.push_back(motor::medir_texto(fx, "  " + b.texto + "  ", tam_boton) + 16 * e);
            total += anchos.back();
        }
        // There is one gap fewer than buttons; the check for an empty list keeps size() - 1 from
        // wrapping round.
        total += hueco * static_cast<float>(botones.size() - 1);
        float x = panel.x + (ancho - total) / 2;
        for (std::size_t i = 0; i < botones.size(); i++) {
            const Rect r{x, y + 8 * e, anchos[i], alto_boton};
            const bool vivo = static_cast<int>(i) == _encima || static_cast<int>(i) == _apretado;
            motor::EstiloCaja eb;
            eb.fondo = vivo ? NARANJA.aclarado(0.25f) : NARANJA;
            eb.poner_radio(8 * e);
            eb.poner_borde(std::max(1.0f, e));
            eb.color_borde = Color{1.0f, 0.8f, 0.5f, 0.9f};
            l.caja(r, eb);
            motor::EstiloTexto es;
            es.color = Color{0.12f, 0.06f, 0.02f, 1};
            es.alineacion = motor::Alineacion::CENTRO;
            l.texto(fx, tam_boton, {r.x + r.ancho / 2, r.y + r.alto / 2 + tam_boton * 0.35f}, "  " + botones[i].texto + "  ",
                    es);
            // Stored in layout pixels, the space _a_lienzo maps the pointer into, and in the order
            // of Boot's list, so the index identifies the button.
            _rects.push_back(r);
            x += anchos[i] + hueco;
        }
    }

    // The version at the bottom right.
    motor::EstiloTexto ev;
    ev.color = Color{0.8f, 0.75f, 0.68f, 0.7f};
    ev.alineacion = motor::Alineacion::DERECHA;
    // Without a tree or the service, Actualizador::BASE is shown as the version.
    Actualizador* act = arbol() ? arbol()->global_como<Actualizador>("Actualizador") : nullptr;
    const std::string version = act ? act->version() : Actualizador::BASE;
    l.texto(fx, static_cast<int>(13 * e), {W - 14 * e, H - 12 * e}, "versión " + version, ev);
    l.quitar_transformacion();
}

}  // namespace velmora
