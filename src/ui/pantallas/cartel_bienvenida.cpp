/*
 * Paints the welcome card afresh on each call from the clock s.t, keeping nothing between frames,
 * so every movement is a formula of the time. dibujar works out how far the card has opened, then
 * layers rays, body, medallion, texts, hints, button, link and twinkles from back to front.
 * Positions are handed down the card: the y where the texts end places the hints, these bound the
 * button, and the button places the link. Lengths are multiplied by the scale s.e, and a fades the
 * parts in together.
 */
#include "ui/pantallas/cartel_bienvenida.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/historia_medios.h"

namespace velmora {

namespace {
constexpr float PI = 3.14159265f;
constexpr motor::Color K{0.95f, 0.76f, 0.36f};
using motor::Color;

// A missing font or an empty string draws nothing, so callers pass their fonts unchecked and a
// card without fonts loses its words but keeps its shape.
void centrado(motor::Lienzo& l, const motor::FuentePtr& f, int tam, glm::vec2 p, std::string_view t, const Color& c) {
    if (!f || t.empty()) return;
    motor::EstiloTexto e;
    e.color = c;
    e.alineacion = motor::Alineacion::CENTRO;
    l.texto(*f, tam, p, t, e);
}

// t is half the diagonal, so the diamond is 2t wide and 2t high.
void rombo(motor::Lienzo& l, glm::vec2 c, float t, const Color& col) {
    const glm::vec2 p[4] = {c + glm::vec2(0, -t), c + glm::vec2(t, 0), c + glm::vec2(0, t), c + glm::vec2(-t, 0)};
    l.poligono(p, col);
}

// With no lookup function set, the key itself is shown.
std::string txt(const EstadoHistoria& s, const char* k) { return s.txt ? s.txt(k) : std::string(k); }
}  // namespace

// Gives each character an equal share of the width, times 1.5, up to 40e. With e = 1 and w = 640,
// 10 characters would allow 96 and get 40, while 30 characters get 32. Counting at least 6 also
// avoids dividing by zero for an empty name.
int CartelBienvenida::tam_nombre(float e, float w, int caracteres) {
    return static_cast<int>(std::min(40 * e, w / static_cast<float>(std::max(6, caracteres)) * 1.5f));
}

void CartelBienvenida::oscurecer(const EstadoHistoria& s, motor::Lienzo& l) {
    // The darkness grows to 0.62 over the first third of a second: at 0.1 s it is 0.62 × 0.3 =
    // 0.186.
    l.rect({0, 0, s.W, s.H}, {0.01f, 0.01f, 0.03f, 0.62f * std::min(1.0f, 3 * static_cast<float>(s.t))});
}

void CartelBienvenida::dibujar(EstadoHistoria& s, motor::Lienzo& l, const std::shared_ptr<motor::Textura>& retrato,
                               motor::Rect& ir, motor::Rect& no) {
    const float e = s.e, t = static_cast<float>(s.t);
    // Runs from 0 to 1 in the first 0.45 s and serves both as the progress of the bounce and as
    // the opacity.
    const float p = clamp01(s.t / 0.45);
    // The scale starts at 0.75, and the sine lifts it slightly past 1 before it settles: halfway
    // it is 1 - 0.031 + 0.04, about 1.009. At p = 1 both extra terms vanish.
    const float b = 1 - 0.25f * std::pow(1 - p, 3.0f) + 0.04f * std::sin(PI * p);
    const float a = p;
    const float w = std::min(640 * e, 0.92f * s.W), h = std::min(480 * e, 0.84f * s.H);
    const glm::vec2 centro{0.5f * s.W, 0.55f * s.H};
    // Only this rectangle takes the bounce. The texts and hints are given the unscaled w, so lines
    // do not wrap differently while the card is opening.
    const motor::Rect c{centro.x - w * b / 2, centro.y - h * b / 2, w * b, h * b};
    // Sixteen rays 22.5 degrees apart turn by 0.25 radians a second, about 25 s a turn. They come
    // before the body, which covers their inner part.
    for (int i = 0; i < 16; i++)
        MediosHistoria::rayo_luz(l, {centro.x, c.y + 6 * e}, 2 * PI * static_cast<float>(i) / 16 + 0.25f * t, 0.12f,
                                 240 * e, {1.0f, 0.78f, 0.35f, 0.07f * a});
    _cuerpo(s, l, c, a);
    const float R = 62 * e;
    const glm::vec2 medallon{centro.x, c.y};
    // Must follow the body, since the medallion is centred on the card's top edge and lies half
    // over it.
    _medallon(s, l, medallon, a, retrato);
    const float y_pistas = _textos(s, l, centro.x, medallon.y + R + 34 * e, w, a) + 14 * e;
    _pistas(s, l, centro.x, y_pistas, w, a);
    // The go button, pulsing, never closer than 74e below the hints' row.
    const float z = 1 + 0.04f * std::sin(4 * t);
    const float bw = std::min(300 * e, 0.7f * w) * z, bh = 52 * e * z;
    // Usually the button ends 46e above the card's bottom, room enough for the link's 6e gap and
    // 30e height. A long text moves it down instead of letting it cover the hints.
    const float by = std::max(y_pistas + 74 * e, c.abajo() - bh - 46 * e);
    ir = {centro.x - bw / 2, by, bw, bh};
    // Three rectangles growing by 4e each, with strengths 0.1, 0.07 and 0.04, overlap into a glow
    // that is strongest next to the button and pulses in step with its size.
    for (int g = 0; g < 3; g++) {
        const float d = 4 * e * static_cast<float>(g + 1);
        l.rect({ir.x - d, ir.y - d, ir.ancho + 2 * d, ir.alto + 2 * d},
               {1.0f, 0.7f, 0.2f, (0.1f - 0.03f * static_cast<float>(g)) * (0.6f + 0.4f * std::sin(4 * t)) * a});
    }
    if (s.cuerpo) Estilo::boton(l, *s.cuerpo, ir, txt(s, "ir") + "  ›", {0.8f, 0.48f, 0.12f}, "ir", e, 20);
    const std::string n = txt(s, "no");
    const int tn = static_cast<int>(14 * e);
    const float nw = s.cuerpo ? motor::medir_texto(*s.cuerpo, n, tn) : 0;
    // Hangs from the button's lower edge, so ir has to be set first. Without a font the text width
    // is 0 and the rectangle is still 20e wide.
    no = {centro.x - (nw + 20 * e) / 2, ir.abajo() + 6 * e, nw + 20 * e, 30 * e};
    centrado(l, s.cuerpo, tn, {centro.x, no.y + 20 * e}, n, {0.75f, 0.75f, 0.8f, a});
    _destellos(s, l, c, a);
}

void CartelBienvenida::_cuerpo(EstadoHistoria& s, motor::Lienzo& l, const motor::Rect& c, float a) {
    const float e = s.e;
    l.degradado(c, {0.13f, 0.09f, 0.07f, 0.97f * a}, {0.05f, 0.04f, 0.06f, 0.97f * a});
    l.rect_borde(c, con_alfa(K, a), 2.5f * e);
    const float d = 7 * e;
    l.rect_borde({c.x + d, c.y + d, c.ancho - 2 * d, c.alto - 2 * d}, con_alfa(K, 0.45f * a), 1.2f * e);
    for (glm::vec2 q : {glm::vec2(c.x, c.y), glm::vec2(c.derecha(), c.y), glm::vec2(c.derecha(), c.abajo()),
                        glm::vec2(c.x, c.abajo())}) {
        rombo(l, q, 10 * e, con_alfa(K, a));
        l.disco(q, 3 * e, {1.0f, 0.97f, 0.85f, a}, 12);
    }
    // The sheen crosses during the first 1.1 s of each cycle and rests for the remainder. Its x
    // goes from 20 % of the width before the left edge to 20 % past the right one, and the lower
    // corners lie 80e further left, which slants the band.
    const double ciclo = std::fmod(s.t, 3.2);
    if (ciclo < 1.1) {
        const float q = static_cast<float>(ciclo / 1.1), x = c.x + c.ancho * (1.4f * q - 0.2f);
        const glm::vec2 banda[4] = {{x, c.y}, {x + 50 * e, c.y}, {x - 30 * e, c.abajo()}, {x - 80 * e, c.abajo()}};
        l.poligono(banda, {1, 1, 1, 0.05f * a});
    }
}

void CartelBienvenida::_medallon(EstadoHistoria& s, motor::Lienzo& l, glm::vec2 m, float a,
                                 const std::shared_ptr<motor::Textura>& retrato) {
    const float e = s.e, R = 62 * e;
    l.disco(m, R + 8 * e, {0.25f, 0.15f, 0.05f, a}, 48);
    l.disco(m, R + 5 * e, con_alfa(K, a), 48);
    l.disco(m, R, {0.16f, 0.1f, 0.12f, a}, 48);
    // Without a portrait the dark disc with its golden rim stays as it is.
    if (!retrato) return;
    const float iw = static_cast<float>(retrato->ancho()), ih = static_cast<float>(retrato->alto());
    // Takes the middle 56 % of the picture's width and its upper half. A 1000 × 1000 portrait
    // gives a 560 × 500 crop, drawn 102e wide and 91e high so that its proportions hold.
    const motor::Rect origen{0.22f * iw, 0.02f * ih, 0.56f * iw, 0.5f * ih};
    const float dw = 1.65f * R, dh = dw * origen.alto / std::max(1.0f, origen.ancho);
    MediosHistoria::retrato_en_disco(l, retrato, {m.x - 0.5f * dw, m.y - 0.62f * dw, dw, dh}, origen, m, R, {1, 1, 1, a});
    // The ring goes on after the portrait to cover the edge where the picture is cut.
    l.circulo(m, R, con_alfa(K, a), 4 * e, 48);
}

// Returns the y of the last line written, not the one after it, and the caller adds its own gap.
// That is why the loop steps down only before the second and later lines. Without the body font it
// returns early, since the text cannot be measured and wrapped.
float CartelBienvenida::_textos(EstadoHistoria& s, motor::Lienzo& l, float cx, float y, float w, float a) {
    const float e = s.e;
    centrado(l, s.ligera, static_cast<int>(15 * e), {cx, y}, TextoHistoria::espaciado(txt(s, "arriba")),
             {1.0f, 0.7f, 0.35f, a});
    y += 34 * e;
    centrado(l, s.cuerpo, static_cast<int>(19 * e), {cx, y}, txt(s, "saludo"), {1.0f, 0.96f, 0.88f, a});
    y += 46 * e;
    centrado(l, s.titulo, tam_nombre(e, w, TextoHistoria::largo(s.nombre)), {cx, y}, s.nombre, {1.0f, 0.85f, 0.45f, a});
    y += 26 * e;
    centrado(l, s.cuerpo, static_cast<int>(16 * e), {cx, y}, s.nombre_clase, {0.85f, 0.82f, 0.78f, a});
    y += 34 * e;
    if (!s.cuerpo) return y;
    const auto lineas = TextoHistoria::cortar(txt(s, "texto"), *s.cuerpo, static_cast<int>(16 * e), 0.82f * w);
    for (std::size_t i = 0; i < lineas.size(); i++) {
        if (i > 0) y += 22 * e;
        centrado(l, s.cuerpo, static_cast<int>(16 * e), {cx, y}, lineas[i], {0.92f, 0.92f, 0.95f, a});
    }
    return y;
}

void CartelBienvenida::_pistas(EstadoHistoria& s, motor::Lienzo& l, float cx, float y, float w, float a) {
    const float e = s.e;
    const char* claves[3] = {"p1", "p2", "p3"};
    for (int i = 0; i < 3; i++) {
        const float x = cx + static_cast<float>(i - 1) * 0.28f * w;
        // Each hint starts 0.15 s after the one before and takes 0.3 s, so the third runs from 0.7
        // s to 1 s. Its label fades in, while its icon is there from the start at 60 % size and
        // grows.
        const float p = clamp01((s.t - 0.4 - 0.15 * i) / 0.3) * a;
        if (auto tex = Iconos3D::textura(ICONOS[i])) Iconos3D::dibujar(l, tex, {x, y + 16 * e}, 20 * e * (0.6f + 0.4f * p));
        centrado(l, s.cuerpo, static_cast<int>(13 * e), {x, y + 52 * e}, txt(s, claves[i]), {1.0f, 0.9f, 0.7f, p});
    }
}

void CartelBienvenida::_destellos(EstadoHistoria& s, motor::Lienzo& l, const motor::Rect& c, float a) {
    const float e = s.e, t = static_cast<float>(s.t);
    for (int i = 0; i < 14; i++) {
        // Places come from the index and not from chance, so a twinkle stays put from frame to
        // frame once the card has its full width. In a 640 wide card number 1 sits about 280 from
        // the left and number 3 about 200, as 840 wraps round.
        const float m = 1.618f * static_cast<float>(i);
        const float x = c.x + std::fmod(173 * m, std::max(1.0f, c.ancho));
        const float y = i % 2 == 0 ? c.y : c.abajo();
        // The negative half of the sine is cut to 0, so each star is dark for half its cycle, and
        // 3 * m shifts them out of step. Stars too small to see are skipped.
        const float g = std::max(0.0f, std::sin(2.5f * t + 3 * m)), r = 6 * e * g;
        if (r <= 0.3f) continue;
        const glm::vec2 p{x, y};
        const float q = 0.25f * r;
        // Eight points alternate between the tips at r and inner corners at a quarter of it, which
        // makes a thin four-pointed star.
        const glm::vec2 estrella[8] = {p + glm::vec2(0, -r), p + glm::vec2(q, -q), p + glm::vec2(r, 0), p + glm::vec2(q, q),
                                       p + glm::vec2(0, r),  p + glm::vec2(-q, q), p + glm::vec2(-r, 0), p + glm::vec2(-q, -q)};
        l.poligono(estrella, {1.0f, 0.92f, 0.6f, g * a});
    }
}

}  // namespace velmora
