// The drawing of Tutorial: a tour step (dimmed screen with a lit hole, its
// outline, ring and arrow, the balloon at the top or the bottom, 13 dots)
// and a tip, both through the one balloon drawing.
#include <algorithm>
#include <cmath>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "ui/hud/hud.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/historia_estado.h"
#include "ui/pantallas/historia_medios.h"
#include "ui/pantallas/tutorial.h"

namespace velmora {

namespace {
constexpr float PI = 3.14159265f;
constexpr motor::Color ORO{1, 0.82f, 0.35f};
using motor::Color;
using motor::Rect;

bool vacio(const Rect& r) { return r.ancho <= 0 || r.alto <= 0; }

}  // namespace

// With a 1280×720 screen, e = 1 and a 620×150 balloon, the bottom place is y = 544 and the top one
// y = 86.4. A hole from y 200 to 540 has its centre at 370, above the 396 limit, but its lower
// edge passes 534, so the balloon goes to the top. An empty hole leaves it at the bottom.
Rect Tutorial::lugar_globo(glm::vec2 pantalla, glm::vec2 tam, float e, const Rect& hueco) {
    const float W = pantalla.x, H = pantalla.y;
    const float abajo = H - 26 * e - tam.y, arriba = 0.12f * H;
    const bool sube = !vacio(hueco) && (hueco.centro().y > 0.55f * H || hueco.abajo() > abajo - 10 * e);
    return {(W - tam.x) / 2, sube ? arriba : abajo, tam.x, tam.y};
}

void Tutorial::al_dibujar(motor::Lienzo& l) {
    if (_corriendo) return _dibujar_paso(l);
    // Cleared outside the tour so that no button rectangle outlives the step that drew it.
    _r_siguiente = _r_omitir = {};
    if (_consejo) return _dibujar_consejo(l);
}

void Tutorial::_dibujar_paso(motor::Lienzo& l) {
    const float e = _e, W = l.tam().x, H = l.tam().y;
    const float a = clamp01(_t / 0.3);
    const bool con_hueco = !vacio(_hueco);
    const Rect h =
        con_hueco ? Rect{_hueco.x - 10 * e, _hueco.y - 10 * e, _hueco.ancho + 20 * e, _hueco.alto + 20 * e} : Rect{};
    const Color dim{0, 0, 0.03f, 0.66f * a};
    if (!con_hueco) {
        l.rect({0, 0, W, H}, dim);
    } else {
        // Four bands around the hole leave it undimmed and do not overlap, which would darken
        // twice. The zero limits cover a hole that reaches past a screen edge.
        l.rect({0, 0, W, std::max(0.0f, h.y)}, dim);
        l.rect({0, h.abajo(), W, std::max(0.0f, H - h.abajo())}, dim);
        l.rect({0, h.y, std::max(0.0f, h.x), h.alto}, dim);
        l.rect({h.derecha(), h.y, std::max(0.0f, W - h.derecha()), h.alto}, dim);
        l.rect_borde(h, {1, 0.82f, 0.35f, 0.9f}, 3 * e);
        // p swings between 0 and 1 about every 1.26 s. The ring grows from 1.15 to 1.4 times half
        // the longer side and fades out as it reaches its widest.
        const float p = 0.5f + 0.5f * std::sin(5 * static_cast<float>(_t));
        l.circulo(h.centro(), std::max(h.ancho, h.alto) / 2 * (1.15f + 0.25f * p), {1, 0.82f, 0.35f, 0.55f * (1 - p)},
                  3 * e, 48);
        _flecha(l, h);
    }
    const float gw = std::min(620 * e, 0.9f * W), gh = 150 * e;
    Rect g = lugar_globo({W, H}, {gw, gh}, e, h);
    // The place is chosen first and the entry slide added after, so the balloon rises its last 30e
    // without affecting the choice between top and bottom.
    g.y += (1 - a) * 30 * e;
    const Paso& paso = PASOS[static_cast<std::size_t>(_paso)];
    _globo(l, g, Tutorial::texto_de(_datos, paso.id, idioma), a, true);
    for (int i = 0; i < PASOS_N; i++) {
        // The dots stand 14e apart around the balloon's centre: the first at -84e, the last at
        // +84e.
        const glm::vec2 c{g.centro().x + (static_cast<float>(i) - (PASOS_N - 1) / 2.0f) * 14 * e, g.abajo() - 12 * e};
        l.disco(c, (i == _paso ? 4 : 2.5f) * e, i <= _paso ? Color{1, 0.8f, 0.35f, 0.95f} : Color{1, 1, 1, 0.25f}, 12);
    }
}

// The arrow stands on the side of the hole that faces the screen's centre, where there is room for
// it, and points back at the hole. For a 100×60 hole at e = 1 its tip moves between 64 and 84 from
// the hole's centre.
void Tutorial::_flecha(motor::Lienzo& l, const Rect& h) {
    const float e = _e;
    const glm::vec2 centro = h.centro(), pantalla = l.tam() * 0.5f;
    glm::vec2 d = pantalla - centro;
    const float n = std::sqrt(d.x * d.x + d.y * d.y);
    // A hole in the very centre gives no direction; the arrow then stands above it, and the
    // division by zero is avoided.
    d = n > 0.001f ? d / n : glm::vec2(0, -1);
    const float b = (10 + 10 * std::sin(6 * static_cast<float>(_t))) * e;
    const glm::vec2 punta = centro + d * (std::max(h.ancho, h.alto) / 2 + 14 * e + b);
    const glm::vec2 cola = punta + d * (46 * e);
    l.linea(cola, punta + d * (10 * e), ORO, 7 * e);
    const glm::vec2 base = punta + d * (22 * e), lado{-d.y, d.x};
    const glm::vec2 tri[3] = {punta, base + lado * (15 * e), base - lado * (15 * e)};
    l.poligono(tri, ORO);
}

void Tutorial::_dibujar_consejo(motor::Lienzo& l) {
    const float e = _e, W = l.tam().x, H = l.tam().y;
    const double s = _consejo->visto, D = _consejo->dura;
    // Fades in over 0.35 s and out over the last 0.5 s: a 7 s tip is at half strength at 6.75 s.
    const float a = clamp01(s / 0.35) * clamp01((D - s) / 0.5);
    const float w = std::min(560 * e, 0.9f * W);
    // Counts the lines of the whole text, not of the part typed so far, so the balloon keeps its
    // height while the text appears. The 156e cover the margins and the largest medallion of
    // _globo (154e together); change them together.
    const std::size_t n =
        _fuente ? TextoHistoria::cortar(_consejo->texto, *_fuente, static_cast<int>(17 * e), w - 156 * e).size() : 1;
    // Two lines need 115e and fit the minimum of 118e; three lines make it 137.5e.
    const float h = std::max(118 * e, 70 * e + static_cast<float>(n) * 22.5f * e);
    _r_globo = {(W - w) / 2, 0.11f * H - (1 - a) * 20 * e, w, h};
    _globo(l, _r_globo, _consejo->texto, a, false);
}

// The share of the text to show. It reaches 1 at 85 % of the clip, so the reader is a little ahead
// of the voice: 4.25 s into a 10 s clip half is shown. Once the voice stops, or without a clip,
// the text is whole.
float Tutorial::_compartido() const {
    if (!(voz.sonando && voz.sonando()) || _largo_voz <= 0) return 1;
    return clamp01((voz.posicion ? voz.posicion() : 0) / std::max(0.5, 0.85 * _largo_voz));
}

void Tutorial::_globo(motor::Lienzo& l, const Rect& g, const std::string& texto, float a, bool botones) {
    const float e = _e;
    l.degradado(g, {0.12f, 0.09f, 0.14f, 0.96f * a}, {0.06f, 0.05f, 0.08f, 0.96f * a});
    l.rect_borde(g, con_alfa(ORO, a), 2 * e);
    l.rect_borde({g.x + 5 * e, g.y + 5 * e, g.ancho - 10 * e, g.alto - 10 * e}, con_alfa(ORO, 0.25f * a), 1 * e);
    const glm::vec2 esquinas[4] = {{g.x, g.y}, {g.derecha(), g.y}, {g.derecha(), g.abajo()}, {g.x, g.abajo()}};
    for (int i = 0; i < 4; i++) {
        const glm::vec2 c = esquinas[i];
        // The signs point outward from each corner, with the corners listed clockwise from the top
        // left; the strokes and the diamond use them reversed to run inward.
        const float sx = (i == 1 || i == 2) ? 1.0f : -1.0f, sy = i >= 2 ? 1.0f : -1.0f;
        const glm::vec2 o = c + glm::vec2(sx, sy) * (3 * e);
        l.linea(o, o + glm::vec2(-sx * 22 * e, 0), con_alfa(ORO, a), 2 * e);
        l.linea(o, o + glm::vec2(0, -sy * 22 * e), con_alfa(ORO, a), 2 * e);
        Estilo::_rombo(l, c + glm::vec2(-sx, -sy) * (9 * e), 3 * e, con_alfa(ORO, a));
    }
    // A spot of light running clockwise around the border.
    const float per = 2 * (g.ancho + g.alto), d = std::fmod(0.18f * static_cast<float>(_t), 1.0f) * per;
    // The tests run in order and a later one overrides, so the last side reached wins. On a
    // 620×150 balloon, d = 700 lies 80 down the right side and d = 900 lies 130 in from the right
    // along the bottom. One round takes about 5.6 s.
    glm::vec2 luz{g.x + std::min(d, g.ancho), g.y};
    if (d > g.ancho) luz = {g.derecha(), g.y + std::min(d - g.ancho, g.alto)};
    if (d > g.ancho + g.alto) luz = {g.derecha() - std::min(d - g.ancho - g.alto, g.ancho), g.abajo()};
    if (d > 2 * g.ancho + g.alto) luz = {g.x, g.abajo() - (d - 2 * g.ancho - g.alto)};
    l.disco(luz, 10 * e, {1, 0.9f, 0.6f, 0.35f * a}, 16);
    const float r = std::min(0.36f * g.alto, 52 * e);
    _medallon(l, g, r, a);
    // Must agree with the centre that _medallon uses, 16e + r from the left edge, or the text
    // would run into the portrait.
    const float x0 = g.x + 16 * e + 2 * r + 18 * e;
    // During the tour the role is left empty, because _rol may still hold that of an earlier tip;
    // empty stands for Elara.
    const std::string rol = _corriendo ? std::string() : _rol;
    std::string nombre = rol.empty() ? std::string("Elara") : nombre_de(rol);
    if (!rol.empty() && nombre.empty()) nombre = "Elara";
    if (_letra_nombre)
        l.texto(*_letra_nombre, static_cast<int>(15 * e), {x0, g.y + 26 * e}, nombre, {1, 0.8f, 0.42f, a});
    if (_fuente) {
        const int tam = static_cast<int>(17 * e);
        const int n = static_cast<int>(std::lround(TextoHistoria::largo(texto) * _compartido()));
        const auto lineas =
            TextoHistoria::cortar(TextoHistoria::primeros(texto, n), *_fuente, tam, g.derecha() - 16 * e - x0);
        float y = g.y + 52 * e;
        for (const std::string& linea : lineas) {
            l.texto(*_fuente, tam, {x0, y}, linea, {0.96f, 0.95f, 0.92f, a});
            y += 1.32f * static_cast<float>(tam);
        }
    }
    if (!botones || !_fuente) return;
    const bool ultimo = _paso == PASOS_N - 1;
    // Stored as drawn, slide included, since entrada_capa tests presses against this same
    // rectangle.
    _r_siguiente = {g.derecha() - 14 * e - 150 * e, g.abajo() - 48 * e, 150 * e, 38 * e};
    Estilo::boton(l, *_fuente, _r_siguiente, ultimo ? _etiqueta("listo") : _etiqueta("siguiente") + "  ›",
                  ultimo ? Color{0.8f, 0.48f, 0.12f} : Color{0.32f, 0.36f, 0.52f}, "", e, 16);
    // Emptied before the return, so the last step keeps no skip area.
    _r_omitir = {};
    if (ultimo) return;
    const std::string omitir = _etiqueta("omitir");
    const float tw = motor::medir_texto(*_fuente, omitir, static_cast<int>(13 * e));
    // The area has 10e of padding on each side of the text and ends 14e before the next button,
    // however long the translated word is.
    _r_omitir = {_r_siguiente.x - tw - 34 * e, _r_siguiente.y + 4 * e, tw + 20 * e, 30 * e};
    l.texto(*_fuente, static_cast<int>(13 * e), {_r_omitir.x + 10 * e, _r_omitir.y + 20 * e}, omitir,
            {0.72f, 0.72f, 0.78f, a});
}

void Tutorial::_medallon(motor::Lienzo& l, const Rect& g, float r, float a) {
    const float e = _e, t = static_cast<float>(_t);
    const glm::vec2 c{g.x + 16 * e + r, g.y + g.alto / 2};
    l.disco(c, r + 4 * e, con_alfa(ORO, a), 40);
    l.disco(c, r, {0.08f, 0.06f, 0.1f, a}, 40);
    const std::string rol = _corriendo ? std::string() : _rol;
    const auto img = _retrato(rol);
    if (img) {
        const float iw = static_cast<float>(img->ancho()), ih = static_cast<float>(img->alto());
        // These pictures show a larger figure, so only a part, given as fractions of the image,
        // goes into the disc. The height follows the part's proportions: from a 1000×1500 image
        // the guide's part is 440×450, drawn 1.7r wide and about 1.74r high.
        if (rol.empty() || rol == "guide" || rol == "quest") {
            const bool capitana = rol == "quest";
            const Rect o = capitana ? Rect{0.3f * iw, 0, 0.36f * iw, 0.24f * ih}
                                    : Rect{0.28f * iw, 0.04f * ih, 0.44f * iw, 0.3f * ih};
            const float w = 1.7f * r, h = w * o.alto / std::max(1.0f, o.ancho);
            MediosHistoria::retrato_en_disco(l, img, {c.x - 0.85f * r, c.y - 0.935f * r, w, h}, o, c, r, {1, 1, 1, a});
        } else if (const Hud::Simbolo* s = Hud::simbolo(rol); s && s->con_disco) {
            l.disco(c, r, con_alfa(s->disco, a), 40);
            // At 1.25r a side, the icon's corners lie 0.88r from the centre and stay inside the
            // coloured disc.
            l.textura(img, {c.x - 0.625f * r, c.y - 0.625f * r, 1.25f * r, 1.25f * r}, {1, 1, 1, a});
        } else {
            l.textura(img, {c.x - r, c.y - r, 2 * r, 2 * r}, {1, 1, 1, a});
        }
        // Drawn after the picture so that the gold rim covers its edge.
        l.circulo(c, r, con_alfa(ORO, a), 2 * e, 40);
        for (int i = 0; i < 5; i++) {
            const float ang = 0.9f * t + 2 * PI * static_cast<float>(i) / 5;
            const float brillo = 0.5f + 0.5f * std::sin(4 * t + static_cast<float>(i));
            l.disco(c + glm::vec2(std::cos(ang), std::sin(ang)) * (r + 9 * e), 2 * e, {1, 0.9f, 0.6f, brillo * a}, 8);
        }
    }
    if (!(voz.sonando && voz.sonando())) return;
    // While the voice sounds, three arcs a third of a cycle apart run out from r + 6e to r + 22e,
    // fading as they go.
    for (int k = 0; k < 3; k++) {
        const float f = std::fmod(1.4f * t + static_cast<float>(k) / 3, 1.0f);
        l.arco(c, r + 6 * e + 16 * e * f, -0.6f, 0.6f, 12, con_alfa(ORO, (1 - f) * 0.7f * a), 2 * e);
    }
}

}  // namespace velmora
