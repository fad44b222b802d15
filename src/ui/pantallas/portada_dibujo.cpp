// The title screen's drawing: the background with its embers, the title,
// the two account steps, the ripples and the bottom lines.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/actualizador.h"
#include "motor/base/arbol.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "ui/marco/carga.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/pantallas/portada.h"

namespace velmora {

namespace {

// Draws the screen in two passes: al_dibujar paints the animated background on this node, and
// _dibujar paints everything else on the content canvas. A content pass measures the layout if the
// size changed, loads the art once, empties _hits and then draws the preview, the title, the
// current step, the ripples and the bottom lines. Each pressable thing adds its area and action
// name to _hits as it is drawn, so what can be pressed is what the last pass showed. Positions
// derive from _col, _tam and the text fields' rectangles, and lengths are multiplied by _e.
constexpr motor::Color NARANJA{0.86f, 0.46f, 0.16f};
constexpr motor::Color AZUL{0.24f, 0.42f, 0.72f};
constexpr motor::Color GRIS{0.3f, 0.31f, 0.35f};
constexpr motor::Color AVISO{0.98f, 0.62f, 0.22f};
constexpr motor::Color DORADO{0.93f, 0.76f, 0.42f};
// The mark's colours: #4285F4, #34A853, #FBBC05, #EA4335.
constexpr motor::Color AZUL_G{0.259f, 0.522f, 0.957f};
constexpr motor::Color VERDE_G{0.204f, 0.659f, 0.325f};
constexpr motor::Color AMARILLO_G{0.984f, 0.737f, 0.02f};
constexpr motor::Color ROJO_G{0.918f, 0.263f, 0.208f};

// A fixed pseudo-random fraction of an index and a salt, so the embers are the same every run.
float fija(int i, int sal) {
    // Taking away the floor, not the truncated value, keeps the fraction positive when the sine is
    // negative: -2.3 gives 0.7.
    const double v = std::sin(i * 12.9898 + sal * 78.233) * 43758.5453;
    return static_cast<float>(v - std::floor(v));
}

// Gives null for a picture that is not there, which the title code accepts by falling back to
// plain text.
std::shared_ptr<motor::Textura> si_existe(std::string_view ruta) {
    CargadorTexturas& c = CargadorTexturas::actual();
    return c.existe(ruta) ? c.cargar(ruta) : nullptr;
}

std::string version_en_uso() {
    // Without a running tree or an Actualizador global in it, the built-in BASE version is shown.
    if (motor::Arbol* a = motor::Arbol::actual())
        if (auto* act = a->global_como<Actualizador>("Actualizador")) return act->version();
    return Actualizador::BASE;
}

}  // namespace

void Portada::_boton(motor::Lienzo& l, const Rect& r, std::string_view t, const Color& c, std::string_view accion,
                     motor::Valor dato, float tam) {
    Estilo::boton(l, *_fuente, r, t, c, accion, _e, tam);
    // A button with an empty action is drawn but takes no presses; _selector relies on this and
    // adds its own areas.
    if (!accion.empty()) _hits.push_back({r, std::string(accion), std::move(dato)});
}

void Portada::_texto(motor::Lienzo& l, glm::vec2 p, std::string_view t, float tam, const Color& c, bool centrado,
                     const motor::Fuente* f) {
    Estilo::texto(l, f ? *f : *_fuente, Estilo::letra(tam, _e), p, t, c, centrado);
}

// ------------------------------------------------------------------ background

void Portada::al_dibujar(motor::Lienzo& l) { _fondo(l); }

void Portada::_fondo(motor::Lienzo& l) {
    const glm::vec2 t = l.tam();
    // This layer works out its own scale from its height instead of using _e, which belongs to the
    // content canvas's layout.
    const float e = Estilo::escala_ui(t.y, 0.6f, 1.6f);
    l.rect({0, 0, t.x, t.y}, {0.03f, 0.028f, 0.042f});
    // Eight bands stand on the bottom edge, from 12% to 61% of the height; they overlap most near
    // the bottom, so the warm tint builds up there.
    for (int i = 0; i < 8; i++) {
        const float alto = t.y * (0.12f + 0.07f * static_cast<float>(i));
        l.degradado({0, t.y - alto, t.x, alto}, {0.5f, 0.18f, 0.05f, 0.0f}, {0.55f, 0.2f, 0.06f, 0.035f});
    }
    // The centre lies below the bottom edge, at 1.18 heights, so just the upper part of the glow
    // shows. The radii run from 0.25 to 1.10 heights and swell and shrink by 4%.
    const glm::vec2 centro{t.x / 2, 1.18f * t.y};
    const float respira = 1 + 0.04f * static_cast<float>(std::sin(1.1 * _reloj));
    // 18 faint glows stacked on one centre, drawn as the bands between their
    // edges with the alpha the stack has there: the same picture without
    // covering the middle of the screen 18 times.
    float dentro = 0;
    for (int i = 0; i < 18; i++) {
        const float r = (0.25f + 0.05f * static_cast<float>(i)) * t.y * respira;
        // Alpha left by 18 - i layers of 0.018 each: about 0.28 for the inner disc (18 layers) and
        // 0.018 for the outermost band (one layer).
        const float a = 1 - std::pow(1 - 0.018f, static_cast<float>(18 - i));
        const motor::Color c{0.95f, 0.42f, 0.12f, a};
        if (i == 0)
            l.disco(centro, r, c, 96);
        else
            l.circulo(centro, (dentro + r) / 2, c, r - dentro, 96);
        // The outer edge of this band is the inner edge of the next; a gap or overlap here would
        // show as a ring.
        dentro = r;
    }
    for (int i = 0; i < BRASAS; i++) {
        // Each ember takes 12 to 29 s to rise and starts at its own phase, so they do not move in
        // step.
        const double ciclo = 12.0 + 17.0 * fija(i, 1);
        const double k = std::fmod(_reloj / ciclo + fija(i, 2), 1.0);
        const float x0 = fija(i, 3) * t.x;
        // Runs from 10 * e below the screen to 10 * e above it. The jump back when k wraps from 1
        // to 0 therefore happens out of sight, where brillo is also 0.
        const float y = t.y + 10 * e - static_cast<float>(k) * (t.y + 20 * e);
        // Two whole sways per rise, so x is the same at both ends of the cycle.
        const float x = x0 + 24 * e * static_cast<float>(std::sin(k * 2 * std::numbers::pi * 2 + fija(i, 4) * 6));
        const float brillo = static_cast<float>(std::sin(k * std::numbers::pi));
        const float tam = (1.2f + 2.2f * fija(i, 5)) * e;
        l.disco({x, y}, tam * 3.2f, {1.0f, 0.45f, 0.12f, 0.12f * brillo}, 12);
        l.disco({x, y}, tam, {1.0f, 0.82f, 0.45f, 0.85f * brillo}, 8);
    }
}

// ------------------------------------------------------------------ the canvas

void Portada::_dibujar(motor::Lienzo& l) {
    if (l.tam() != _tam && l.tam().x > 0) medir(l.tam());
    if (!_arte) {
        // Set before loading and whatever the result, so a missing picture is not searched for
        // again in each drawing.
        _arte = true;
        _fuente = Estilo::fuente();
        _llama = si_existe("ui_iconos/logo_llama.png");
        _logo = si_existe("ui_iconos/logo_titulo.png");
        _halo = Carga::halo();
        _letra_titulo = Carga::letra("fonts/cinzel.woff2", 600);
    }
    if (!_fuente) return;
    // The areas are rebuilt from nothing on each pass. Without this the list would grow and the
    // areas of the previous step would still answer presses.
    _hits.clear();
    _dibujar_vista(l);
    _titulo(l);
    switch (paso) {
        case Paso::INGRESO:
            _ingreso(l);
            break;
        case Paso::REGISTRO:
            _registro(l);
            break;
        case Paso::PERSONAJES:
            _lista(l);
            break;
        case Paso::CREAR:
            _crear(l);
            break;
    }
    const float e = _e;
    for (const Onda& o : _ondas) {
        const float k = static_cast<float>(o.edad / ONDA);
        // Ripples are kept in screen coordinates; taking away the canvas's offset holds them under
        // the finger while the content slides or lifts.
        const glm::vec2 p = o.p - _capa->desplazamiento();
        l.circulo(p, (14 + 40 * k) * e, {1, 0.85f, 0.6f, 0.8f * (1 - k)}, 3 * e, 40, true);
    }
    _pie(l);
}

float Portada::_centro_logo(float centro, float ancho) const {
    // Without both pictures there is no flame to clear, and a zero width would divide by zero
    // below.
    if (!_logo || !_llama || _logo->ancho() <= 0) return centro;
    // The flame stands over the title and bobs and beats: at its highest its
    // tip is this far above the logo's centre. Small titles sit high on the
    // screen, so the whole logo moves down until the tip clears the edge.
    const float k = ancho / static_cast<float>(_logo->ancho());
    const float llama = static_cast<float>(_llama->alto()) * k * 1.25f;
    // Half the logo, the flame's raised position, 12 * k of bobbing and half the flame at its 1.05
    // beat. With a half-size logo 200 px high and a flame 160 px high, llama is 100 and punta is
    // 50 + 42 + 6 + 52.5 = 150.5, so at scale 1 the centre is at least 158.5.
    const float punta = static_cast<float>(_logo->alto()) * k / 2 + 0.42f * llama + 12 * k + 0.5f * 1.05f * llama;
    return std::max(centro, punta + 8 * _e);
}

void Portada::_titulo(motor::Lienzo& l) {
    const bool chico = paso == Paso::PERSONAJES || paso == Paso::CREAR;
    const float f = chico ? 0.62f : 1.0f;
    const float e = _e;
    const float lugar = (chico ? 0.07f : 0.14f) * _tam.y;
    const float cx = _col.x + _col.ancho / 2;
    // At scale 1 a 600 px column would allow 576, so the cap of 520 applies; the character steps
    // then shrink it to 322.4.
    const float ancho = std::min(0.96f * _col.ancho, 520 * e) * f;
    float abajo =
        Carga::dibujar_logo(l, _llama, _logo, _halo, _reloj, {cx, _centro_logo(lugar + 60 * e * f, ancho)}, ancho);
    // A bottom edge of 0 or less is taken as no logo drawn, and the name is written as text
    // instead.
    if (abajo <= 0) {
        abajo = lugar + 90 * e * f;
        const motor::Fuente* letra = _letra_titulo ? _letra_titulo.get() : _fuente.get();
        _texto(l, {cx, abajo}, "Velmora", 54 * f, {1.0f, 0.86f, 0.6f}, true, letra);
    }
    if (chico) return;
    const motor::Fuente* letra = _letra_titulo ? _letra_titulo.get() : _fuente.get();
    _texto(l, {cx, abajo + 24 * e + 14 * e}, "Siete clases · un solo camino al poder", 17, DORADO, true, letra);
}

// ------------------------------------------------------------------ sign-in and registration

void Portada::_ingreso(motor::Lienzo& l) {
    const float e = _e;
    // The fields are layers of their own, placed elsewhere; labels and buttons hang from their
    // rectangles and follow them when they move.
    const Rect u = _usuario->rect(), c = _clave->rect();
    _texto(l, {u.x + 4 * e, u.y - 8 * e}, "Usuario", 16, Estilo::TEXTO_SUAVE);
    _texto(l, {c.x + 4 * e, c.y - 8 * e}, "Clave", 16, Estilo::TEXTO_SUAVE);
    const float y = c.abajo() + 40 * e;
    // Two halves with a gap of 10 * e: a 410 px column at scale 1 gives two buttons of 200.
    const float medio = (_col.ancho - 10 * e) / 2;
    _boton(l, {_col.x, y, medio, 62 * e}, "Entrar", NARANJA, "entrar", {}, 26);
    _boton(l, {_col.x + medio + 10 * e, y, medio, 62 * e}, "Crear cuenta", AZUL, "a_registro");
    _boton_google(l, {_col.x, y + 76 * e, _col.ancho, 62 * e});
    const std::string_view link = "¿Olvidaste tu clave?";
    const int tam = static_cast<int>(17 * e);
    // The width is needed twice, for the underline and for the press area.
    const float w = motor::medir_texto(*_fuente, link, tam);
    const float cx = _col.x + _col.ancho / 2, base = y + 162 * e + 26 * e;
    _texto(l, {cx, base}, link, 17, DORADO, true);
    l.linea({cx - w / 2, base + 4 * e}, {cx + w / 2, base + 4 * e}, DORADO, 1.5f * e);
    // The link is plain text, not a _boton, so it adds its own area, wider than the words by 12 *
    // e on each side to be easier to hit.
    _hits.push_back({{cx - w / 2 - 12 * e, base - 26 * e, w + 24 * e, 40 * e}, "olvide", {}});
    _boton(l, {_tam.x - 190 * e, _tam.y - 92 * e, 170 * e, 46 * e}, "Créditos", GRIS, "creditos", {}, 17);
}

void Portada::_registro(motor::Lienzo& l) {
    const float e = _e;
    const Rect u = _usuario->rect(), m = _correo->rect(), c = _clave->rect();
    _texto(l, {u.x + 4 * e, u.y - 8 * e}, "Usuario (4 a 20 letras o números)", 16, Estilo::TEXTO_SUAVE);
    _texto(l, {m.x + 4 * e, m.y - 8 * e}, "Correo (para recuperar la clave)", 16, Estilo::TEXTO_SUAVE);
    _texto(l, {c.x + 4 * e, c.y - 8 * e}, "Clave (8 o más)", 16, Estilo::TEXTO_SUAVE);
    const float y = c.abajo() + 38 * e;
    _boton(l, {_col.x, y, _col.ancho, 66 * e}, "Crear la cuenta", NARANJA, "registrar", {}, 26);
    _boton(l, {_col.x, y + 80 * e, _col.ancho, 50 * e}, "Ya tengo cuenta", GRIS, "a_ingreso");
}

void Portada::_boton_google(motor::Lienzo& l, const Rect& r) {
    const float e = _e;
    motor::EstiloCaja caja;
    caja.fondo = {1, 1, 1, 1};
    caja.poner_radio(12 * e);
    caja.color_sombra = {0, 0, 0, 0.35f};
    caja.tam_sombra = 8 * e;
    caja.desplazamiento_sombra = {0, 3 * e};
    l.caja(r, caja);
    const int tam = static_cast<int>(22 * e);
    const std::string_view t = "Continuar con Google";
    const float w = motor::medir_texto(*_fuente, t, tam);
    const float marca = 30 * e, hueco = 14 * e;
    // Mark, gap and text are centred as one group: at scale 1, in a 400 px button with 200 px of
    // text, the group is 244 wide and starts 78 from the left.
    const float x0 = r.x + (r.ancho - (marca + hueco + w)) / 2;
    const glm::vec2 c{x0 + marca / 2, r.y + r.alto / 2};
    const float radio = marca * 0.36f, grueso = marca * 0.16f;
    constexpr float PI = std::numbers::pi_v<float>;
    // The four-colour "G": red over the top, yellow at the left, green at the bottom, blue at the right.
    l.arco(c, radio, -PI * 0.78f, -PI * 0.25f, 12, ROJO_G, grueso, true);
    // -1.22 PI points the same way as 0.78 PI, where the green arc ends, so the ring closes there.
    l.arco(c, radio, -PI * 1.22f, -PI * 0.78f, 10, AMARILLO_G, grueso, true);
    l.arco(c, radio, PI * 0.25f, PI * 0.78f, 12, VERDE_G, grueso, true);
    l.arco(c, radio, 0.0f, PI * 0.25f, 6, AZUL_G, grueso, true);
    // The arcs leave -0.25 PI to 0 open as the mouth of the letter; this bar runs from the centre
    // to the outer edge of the stroke.
    l.rect({c.x, c.y - grueso / 2, radio + grueso / 2, grueso}, AZUL_G);
    // The baseline is put 0.36 of the letter size under the middle so that the text looks centred
    // in height.
    Estilo::texto(l, *_fuente, tam, {x0 + marca + hueco, r.y + r.alto / 2 + tam * 0.36f}, t, {0.24f, 0.25f, 0.27f});
    _hits.push_back({r, "google", {}});
}

// ------------------------------------------------------------------ bottom lines

void Portada::_pie(motor::Lienzo& l) {
    const float e = _e;
    const std::string v = "versión " + version_en_uso();
    const int t13 = static_cast<int>(13 * e);
    // Right-aligned by measuring the text, so a longer version grows to the left.
    Estilo::texto(l, *_fuente, t13, {_tam.x - 18 * e - motor::medir_texto(*_fuente, v, t13), _tam.y - 16 * e}, v,
                  {0.55f, 0.56f, 0.6f});
    if ((paso == Paso::INGRESO || paso == Paso::PERSONAJES) && conectados > 0) {
        l.disco({22 * e, _tam.y - 21 * e}, 5 * e, {0.36f, 0.86f, 0.42f}, 16);
        char buf[48];
        std::snprintf(buf, sizeof buf, "%d jugando ahora", conectados);
        _texto(l, {34 * e, _tam.y - 15 * e}, buf, 15, Estilo::TEXTO_SUAVE);
    }
    // The notice comes last in the content pass, over whatever the step has drawn there, in a box
    // that leaves 20 * e on each side of the text.
    if (aviso.empty()) return;
    const int t20 = static_cast<int>(20 * e);
    const float w = motor::medir_texto(*_fuente, aviso, t20) + 40 * e;
    const Rect caja{(_tam.x - w) / 2, _tam.y - 70 * e, w, 46 * e};
    l.caja(caja, Estilo::panel(true, true));
    Estilo::texto(l, *_fuente, t20, {_tam.x / 2, caja.y + 23 * e + t20 * 0.36f}, aviso, AVISO, true);
}

}  // namespace velmora
