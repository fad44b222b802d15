// The six gesture icons, drawn with shapes at any size: a waving hand, a
// turning star with confetti, two bobbing notes, a laughing face, a beating
// heart and clapping hands. Every colour takes the caller's opacity.
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "motor/dibujo2d/lienzo.h"
#include "ui/hud/gestos.h"

namespace velmora {

namespace {

using glm::vec2;
using motor::Color;
using motor::Lienzo;
constexpr float PI = std::numbers::pi_v<float>;

// Multiplies instead of replacing, so a colour that is already translucent keeps its proportion.
Color con(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

constexpr Color PIEL{1.0f, 0.82f, 0.62f};
constexpr Color ORO{1.0f, 0.85f, 0.25f};

// With y pointing down a positive angle turns clockwise on screen: (1, 0) turned by 90 degrees
// about the origin becomes (0, 1), which is down.
vec2 girar(vec2 p, vec2 eje, float ang) {
    const vec2 d = p - eje;
    const float c = std::cos(ang), s = std::sin(ang);
    return eje + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// A finger from `base` toward `dir`: a band with a disc at its tip.
void dedo(Lienzo& l, vec2 base, vec2 dir, float largo, float ancho, Color c) {
    // `dir` must have unit length, or the finger's length is scaled along with it.
    const vec2 punta = base + dir * largo;
    l.linea(base, punta, c, ancho, true);
    l.disco(punta, ancho / 2, c);
}

// An open hand in the palm's frame, turned by `ang` about `eje`.
void mano(Lienzo& l, vec2 c, float r, float ang, vec2 eje, Color piel) {
    const vec2 palma = girar(c, eje, ang);
    l.disco(palma, 0.42f * r, piel);
    for (int i = 0; i < 4; ++i) {
        // The offsets are -0.27, -0.09, 0.09 and 0.27 of r. With the base 0.2 r above the centre,
        // even the outer fingers start about 0.34 r away, inside the 0.42 r palm, so no gap shows.
        const float dx = (-0.27f + 0.18f * static_cast<float>(i)) * r;
        const vec2 base = girar(c + vec2(dx, -0.2f * r), eje, ang);
        // Directions turn about the origin, not about `eje`, because they must not be shifted by
        // the pivot.
        const vec2 dir = girar(vec2(0, -1), vec2(0), ang);
        dedo(l, base, dir, 0.7f * r - 0.16f * r, 0.16f * r, piel);
    }
    const vec2 pulgar = girar(c + vec2(0.3f * r, 0.05f * r), eje, ang);
    // Normalized because (1, -0.6) is about 1.17 long, which would stretch the thumb.
    dedo(l, pulgar, glm::normalize(girar(vec2(1, -0.6f), vec2(0), ang)), 0.32f * r, 0.16f * r, piel);
}

void saludar(Lienzo& l, vec2 c, float r, float a, float t) {
    // Swings 0.35 rad, about 20 degrees, to each side. The pivot lies a little below the palm's
    // centre, so the palm sways while the fingertips travel furthest.
    const float ang = 0.35f * std::sin(6 * t);
    mano(l, c, r, ang, c + vec2(0, 0.15f * r), con(PIEL, a));
}

void festejar(Lienzo& l, vec2 c, float r, float a, float t) {
    vec2 p[10];
    const float giro = 0.6f * t;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating outer and inner radius, make five points; at t
        // = 0 the first one points straight up.
        const float ang = -PI / 2 + giro + static_cast<float>(i) * PI / 5;
        const float rr = (i % 2 == 0 ? 0.7f : 0.3f) * r;
        p[i] = c + rr * vec2(std::cos(ang), std::sin(ang));
    }
    l.poligono(p, con(ORO, a));
    const Color tonos[4] = {{0.95f, 0.3f, 0.3f}, {0.45f, 0.75f, 1.0f}, {0.4f, 0.85f, 0.4f}, {1.0f, 0.6f, 0.2f}};
    for (int k = 0; k < 8; ++k) {
        const float fk = static_cast<float>(k);
        const float ang = t + fk * PI / 4;
        // Each dot's distance breathes between 0.75 r and 0.95 r, and adding fk puts neighbours
        // out of step.
        const float rr = r * (0.85f + 0.1f * std::sin(4 * t + fk));
        // Dots k and k + 4 share a colour and lie opposite each other on the ring.
        l.disco(c + rr * vec2(std::cos(ang), std::sin(ang)), 0.08f * r, con(tonos[k % 4], a));
    }
}

void nota(Lienzo& l, vec2 cabeza, float r, Color c) {
    const float rc = 0.18f * r;
    l.disco(cabeza, rc, c);
    // The stem starts at 0.85 of the head's radius, inside the disc, so the two join without a
    // notch.
    const vec2 pie = cabeza + vec2(rc * 0.85f, 0);
    const vec2 tope = pie + vec2(0, -0.62f * r);
    l.linea(pie, tope, c, 0.07f * r);
    const vec2 bandera[3] = {tope, tope + vec2(0.26f * r, 0.14f * r), tope + vec2(0, 0.2f * r)};
    l.poligono(bandera, c);
}

void bailar(Lienzo& l, vec2 c, float r, float a, float t) {
    const Color tonos[2] = {{0.45f, 0.78f, 1.0f}, {1.0f, 0.5f, 0.78f}};
    for (int k = 0; k < 2; ++k) {
        const float fk = static_cast<float>(k);
        const float dy = 0.15f * r * std::sin(5 * t + 1.5f * fk);
        // The extra 0.1 r to the left makes up for the stems and flags, which reach out to the
        // right of their heads. The 1.5 rad phase keeps the two notes from bobbing together.
        nota(l, c + vec2((fk - 0.5f) * 0.55f * r - 0.1f * r, 0.3f * r + dy), r, con(tonos[k], a));
    }
}

void reir(Lienzo& l, vec2 c, float r, float a, float t) {
    l.disco(c, 0.7f * r, con({1.0f, 0.86f, 0.25f}, a));
    const Color tinta = con({0.35f, 0.2f, 0.08f}, a);
    // Steps from -1 to 1, one eye on each side. With y down, the arc from PI to 2 PI is the upper
    // half, which gives eyes closed in laughter.
    for (int k = -1; k <= 1; k += 2)
        l.arco(c + vec2(0.24f * r * static_cast<float>(k), -0.14f * r), 0.1f * r, PI, 2 * PI, 10, tinta,
               0.06f * r, true);
    const float hondo = 0.32f * r * (1 + 0.1f * std::sin(12 * t));
    const float medio = 0.19f * r;
    vec2 boca[13];
    const vec2 centro = c + vec2(0, 0.1f * r);
    // Thirteen points from 0 to PI inclusive trace the lower half of an ellipse; closing the
    // polygon draws the flat upper lip. Only the depth trembles, between 0.288 r and 0.352 r.
    for (int i = 0; i <= 12; ++i) {
        const float ang = PI * static_cast<float>(i) / 12;
        boca[i] = centro + vec2(medio * std::cos(ang), hondo * std::sin(ang));
    }
    l.poligono(boca, con({0.55f, 0.12f, 0.12f}, a));
}

void corazon(Lienzo& l, vec2 c, float r, float a, float t) {
    // The absolute value gives two beats for each sine period and never shrinks the heart below r.
    // The whole shape is built from s, so its parts swell together.
    const float s = r * (1 + 0.12f * std::abs(std::sin(5 * t)));
    const Color rojo = con({1.0f, 0.3f, 0.42f}, a);
    const float rd = 0.3f * s;
    const vec2 iz = c + vec2(-0.27f * s, -0.15f * s), de = c + vec2(0.27f * s, -0.15f * s);
    l.disco(iz, rd, rojo);
    l.disco(de, rd, rojo);
    // The triangle's upper corners sit near the outer edges of the two discs, so the lobes run
    // into the point at the bottom.
    const vec2 tri[3] = {c + vec2(-0.55f * s, -0.05f * s), c + vec2(0.55f * s, -0.05f * s), c + vec2(0, 0.62f * s)};
    l.poligono(tri, rojo);
    l.disco(iz + vec2(-0.08f * s, -0.1f * s), 0.08f * s, {1, 1, 1, 0.6f * a});
}

void aplaudir(Lienzo& l, vec2 c, float r, float a, float t) {
    // Each hand's centre moves between 0.22 r and 0.30 r from the middle; with a half width of 0.1
    // r the palms come within 0.24 r of each other but do not meet.
    const float d = (0.22f + 0.08f * std::abs(std::sin(10 * t))) * r;
    const Color piel = con(PIEL, a);
    for (int k = -1; k <= 1; k += 2) {
        const float fk = static_cast<float>(k);
        const vec2 p = c + vec2(fk * d, 0.15f * r);
        const vec2 caja[4] = {p + vec2(-0.1f * r, -0.35f * r), p + vec2(0.1f * r, -0.35f * r),
                              p + vec2(0.1f * r, 0.3f * r), p + vec2(-0.1f * r, 0.3f * r)};
        l.poligono(caja, piel);
        l.disco(p + vec2(0, -0.35f * r), 0.1f * r, piel);
    }
    const Color oro = con(ORO, a);
    for (int k = -1; k <= 1; ++k) {
        // Three still rays, one straight up and one about 31.5 degrees to each side.
        const float ang = -PI / 2 + 0.55f * static_cast<float>(k);
        const vec2 dir{std::cos(ang), std::sin(ang)};
        l.linea(c + dir * 0.55f * r, c + dir * 0.85f * r, oro, 0.08f * r, true);
    }
}

}  // namespace

// The codes are compared as text, so a gesture added to the table needs a branch here as well.
void Gestos::dibujar(Lienzo& l, std::string_view g, vec2 c, float r, float a, double t) {
    const float tf = static_cast<float>(t);
    if (r <= 0 || a <= 0) return;
    if (g == "saludar")
        saludar(l, c, r, a, tf);
    else if (g == "festejar")
        festejar(l, c, r, a, tf);
    else if (g == "bailar")
        bailar(l, c, r, a, tf);
    else if (g == "reir")
        reir(l, c, r, a, tf);
    else if (g == "corazon")
        corazon(l, c, r, a, tf);
    else if (g == "aplaudir")
        aplaudir(l, c, r, a, tf);
}

}  // namespace velmora
