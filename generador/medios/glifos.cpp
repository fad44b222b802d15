/*
 * Draws the interface's and the powers' icons as simple filled shapes, each found by name in one
 * of two tables of drawing functions. dibujar_glifo and dibujar_glifo_poder look the name up and
 * hand the caller's Trazo to the function found, or return false without drawing. The Trazo
 * methods take positions and sizes in glyph units, centred on (0, 0) with y downwards, and scale
 * them by _r for the canvas. Eyes, doors and other inner details are not holes: they are painted
 * on top through a second Trazo in another colour, so the order of calls matters.
 */
#include "generador/medios/glifos.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gen::medios {

namespace {
constexpr float PI = 3.14159265f;
}

// Every vertex goes through p before it reaches the canvas, in the order given. The list has to be
// written out in the call; shapes whose points come from a loop fill their own vector and use
// lienzo() directly, as estrella does.
void Trazo::poligono(std::initializer_list<glm::vec2> puntos) const {
    std::vector<glm::vec2> v;
    v.reserve(puntos.size());
    for (glm::vec2 q : puntos) v.push_back(p(q.x, q.y));
    _l.poligono(v, _col);
}
void Trazo::disco(float x, float y, float radio) const { _l.disco(p(x, y), radio * _r, _col, 48); }
// Both the radius and the stroke width are in glyph units, so the ring keeps its proportions at
// any icon size.
void Trazo::anillo(float x, float y, float radio, float ancho) const {
    _l.circulo(p(x, y), radio * _r, _col, ancho * _r, 56, true);
}
// The stroke reaches half its width past both end points because of the caps. The "cerrar" cross,
// with ends at 0.55 and a width of 0.22, therefore extends to 0.66.
void Trazo::linea(float x0, float y0, float x1, float y1, float ancho) const {
    _l.linea(p(x0, y0), p(x1, y1), _col, ancho * _r, true);
    // Round caps, so strokes meet cleanly.
    _l.disco(p(x0, y0), ancho * _r * 0.5f, _col, 16);
    _l.disco(p(x1, y1), ancho * _r * 0.5f, _col, 16);
}
// Angles are in radians and are passed on unscaled. They start at the right and, with y downwards,
// grow clockwise: pi / 2 is the bottom and -pi / 2 the top. Unlike linea, this adds no round caps.
void Trazo::arco(float x, float y, float radio, float a0, float a1, float ancho) const {
    _l.arco(p(x, y), radio * _r, a0, a1, 40, _col, ancho * _r, true);
}
// Takes two opposite corners, upper left first; swapped corners would give a negative size.
void Trazo::rect(float x0, float y0, float x1, float y1) const {
    _l.rect({p(x0, y0).x, p(x0, y0).y, (x1 - x0) * _r, (y1 - y0) * _r}, _col);
}
// Places 48 points on an upright ellipse around the origin, turns them by giro and only then moves
// them to (x, y), so the tilt is about the ellipse's own centre. A positive giro turns clockwise
// on screen. For the "comida" ellipse (centre -0.15, -0.15, rx 0.5, giro -0.7) the first point is
// about (0.23, -0.47), up and to the right.
void Trazo::elipse(float x, float y, float rx, float ry, float giro) const {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 48; ++i) {
        float a = 2 * PI * i / 48;
        float ex = rx * std::cos(a), ey = ry * std::sin(a);
        v.push_back(p(x + ex * std::cos(giro) - ey * std::sin(giro), y + ex * std::sin(giro) + ey * std::cos(giro)));
    }
    _l.poligono(v, _col);
}

namespace {

using Glifo = std::function<void(const Trazo&)>;

// Scales the colour channels and leaves the opacity alone, so details keep the tint of the icon:
// (0.9, 0.6, 0.3) with k = 0.3 becomes (0.27, 0.18, 0.09). On a black stroke the result is black
// too, and details drawn with it cannot be told apart.
motor::Color oscuro(const motor::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The parts are laid out upright and turned about the glyph's centre. At pi / 4 the tip (0, -0.9)
// moves to about (0.64, -0.64), the upper right; the opposite sign leans the sword to the left,
// which is how "duelo" crosses two of them.
void espada(const Trazo& t, float giro) {
    // A sword along the diagonal given by `giro` (radians from pointing up).
    auto rot = [giro](float x, float y) {
        return glm::vec2(x * std::cos(giro) - y * std::sin(giro), x * std::sin(giro) + y * std::cos(giro));
    };
    // Stands in for Trazo::poligono, since the turned points are computed and must be collected in
    // a vector.
    auto pol = [&](std::initializer_list<glm::vec2> ps) {
        std::vector<glm::vec2> v;
        for (glm::vec2 q : ps) {
            glm::vec2 r = rot(q.x, q.y);
            v.push_back(t.p(r.x, r.y));
        }
        t.lienzo().poligono(v, t.color());
    };
    pol({{-0.1f, 0.35f}, {-0.1f, -0.7f}, {0, -0.9f}, {0.1f, -0.7f}, {0.1f, 0.35f}});
    pol({{-0.38f, 0.35f}, {0.38f, 0.35f}, {0.38f, 0.47f}, {-0.38f, 0.47f}});
    pol({{-0.07f, 0.47f}, {0.07f, 0.47f}, {0.07f, 0.8f}, {-0.07f, 0.8f}});
    // The disc looks the same at any angle, so turning its centre is enough. At radius 0.11 it
    // begins at 0.77 and overlaps the grip, which ends at 0.8.
    glm::vec2 pomo = rot(0, 0.88f);
    t.disco(pomo.x, pomo.y, 0.11f);
}

// (x, y) lies just under the neck, not at the middle of the figure: it spans from 0.68 s above
// that point to 0.62 s below. The head ends 0.08 s above the top of the shoulders, which leaves a
// narrow gap between them.
void persona(const Trazo& t, float x, float y, float s) {
    t.disco(x, y - 0.42f * s, 0.26f * s);
    t.poligono({{x - 0.5f * s, y + 0.62f * s}, {x - 0.42f * s, y + 0.05f * s}, {x, y - 0.08f * s},
                {x + 0.42f * s, y + 0.05f * s}, {x + 0.5f * s, y + 0.62f * s}});
}

// Sets 2 * puntas vertices at equal angles, the even ones on r_ext and the odd ones on r_int. With
// giro 0 the first spike points straight up; for five points the step is 36 degrees, so outer and
// inner vertices alternate at -90, -54, -18 and so on. PI * i is computed first, which keeps the
// division in floating point.
void estrella(const Trazo& t, float x, float y, float r_ext, float r_int, int puntas, float giro = 0) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < puntas * 2; ++i) {
        float a = giro - PI / 2 + PI * i / puntas;
        float r = i % 2 ? r_int : r_ext;
        v.push_back(t.p(x + r * std::cos(a), y + r * std::sin(a)));
    }
    t.lienzo().poligono(v, t.color());
}

// Sweeps 1.7 pi and leaves a gap of 0.3 pi centred on the top. The arrowhead sits at the starting
// angle and points left into that gap; for r = 0.7 its anchor is about (0.32, -0.62). The head's
// offsets are fixed, so it does not grow with r or ancho.
void flecha_circular(const Trazo& t, float r, float ancho) {
    t.arco(0, 0, r, -PI * 0.35f, PI * 1.35f, ancho);
    float a = -PI * 0.35f;
    glm::vec2 e(r * std::cos(a), r * std::sin(a));
    t.poligono({{e.x - 0.28f, e.y - 0.05f}, {e.x + 0.12f, e.y - 0.3f}, {e.x + 0.18f, e.y + 0.2f}});
}

// Runs from 0.9 s above (x, y) to 0.78 s below. The left side has one more vertex than the right,
// which makes the flame lean instead of being symmetrical.
void llama(const Trazo& t, float x, float y, float s) {
    t.poligono({{x, y - 0.9f * s}, {x + 0.3f * s, y - 0.35f * s}, {x + 0.55f * s, y + 0.05f * s},
                {x + 0.5f * s, y + 0.5f * s}, {x + 0.2f * s, y + 0.78f * s}, {x - 0.2f * s, y + 0.78f * s},
                {x - 0.5f * s, y + 0.5f * s}, {x - 0.55f * s, y + 0.05f * s}, {x - 0.3f * s, y - 0.2f * s},
                {x - 0.12f * s, y - 0.45f * s}});
}

// Mirrored about x, with its point 0.6 s above (x, y) and its round end 0.56 s below.
void gota(const Trazo& t, float x, float y, float s) {
    t.poligono({{x, y - 0.6f * s}, {x + 0.32f * s, y - 0.05f * s}, {x + 0.38f * s, y + 0.25f * s},
                {x + 0.2f * s, y + 0.5f * s}, {x, y + 0.56f * s}, {x - 0.2f * s, y + 0.5f * s},
                {x - 0.38f * s, y + 0.25f * s}, {x - 0.32f * s, y - 0.05f * s}});
}

// A zigzag with two inward corners near its centre, so the filling must cope with a concave
// outline.
void rayo(const Trazo& t, float x, float y, float s) {
    t.poligono({{x + 0.15f * s, y - 0.9f * s}, {x - 0.45f * s, y + 0.1f * s}, {x - 0.02f * s, y + 0.1f * s},
                {x - 0.2f * s, y + 0.9f * s}, {x + 0.45f * s, y - 0.15f * s}, {x + 0.02f * s, y - 0.15f * s}});
}

// The rectangle fills the space under the puffs and gives the cloud a flat base. Its lower edge, y
// + 0.3, is also the lowest point of the left disc (radius 0.3) and of the right one (0.02 +
// 0.28); moving or resizing one of them breaks that line.
void nube(const Trazo& t, float y) {
    t.disco(-0.35f, y, 0.3f);
    t.disco(0.05f, y - 0.18f, 0.4f);
    t.disco(0.42f, y + 0.02f, 0.28f);
    t.rect(-0.35f, y, 0.42f, y + 0.3f);
}

// Three full diameters 60 degrees apart make the six arms.
void copo(const Trazo& t) {
    for (int i = 0; i < 3; ++i) {
        float a = PI / 3 * i;
        float cx = 0.85f * std::cos(a), cy = 0.85f * std::sin(a);
        t.linea(-cx, -cy, cx, cy, 0.12f);
        for (float k : {-1.0f, 1.0f}) {
            float bx = 0.55f * std::cos(a) * k, by = 0.55f * std::sin(a) * k;
            for (float d : {-0.6f, 0.6f}) {
                // Each arm has two barbs 0.6 radians to either side of its own direction. On the
                // opposite half (k < 0) that direction is a + pi; without the extra half turn
                // those barbs would point back to the centre.
                float ab = a + d + (k < 0 ? PI : 0);
                t.linea(bx, by, bx + 0.25f * std::cos(ab), by + 0.25f * std::sin(ab), 0.09f);
            }
        }
    }
}

// Eight copies of one tooth, 45 degrees apart, each 0.3 wide at the tip and 0.4 at the root. The
// body is a ring and not a disc, so the middle stays unpainted and shows what lies behind the
// icon.
void engranaje(const Trazo& t) {
    for (int i = 0; i < 8; ++i) {
        float a = 2 * PI * i / 8;
        float c = std::cos(a), s = std::sin(a);
        auto rot = [&](float x, float y) { return glm::vec2(x * c - y * s, x * s + y * c); };
        glm::vec2 a0 = rot(-0.15f, -0.9f), a1 = rot(0.15f, -0.9f), a2 = rot(0.2f, -0.55f), a3 = rot(-0.2f, -0.55f);
        t.poligono({a0, a1, a2, a3});
    }
    t.anillo(0, 0, 0.45f, 0.3f);
}

void caja_tesoro(const Trazo& t) {
    t.rect(-0.75f, -0.1f, 0.75f, 0.65f);
    t.poligono({{-0.75f, -0.1f}, {-0.68f, -0.45f}, {-0.4f, -0.62f}, {0.4f, -0.62f}, {0.68f, -0.45f}, {0.75f, -0.1f}});
    // A darker copy of the stroke for the seam and the lock. The seam runs from -0.14 to -0.04 and
    // covers the line at -0.1 where lid and chest meet, so it must come after both.
    Trazo o = t.con_color(oscuro(t.color(), 0.45f));
    o.rect(-0.75f, -0.14f, 0.75f, -0.04f);
    o.rect(-0.12f, -0.2f, 0.12f, 0.18f);
}

// Built on the first call and shared by all later ones. std::less<> lets find take a string_view
// without making a std::string. Names must be unique: a map keeps a single entry per key, so a
// repeated name would silently lose one of its drawings.
const std::map<std::string, Glifo, std::less<>>& glifos() {
    static const std::map<std::string, Glifo, std::less<>> g = {
        {"atacar", [](const Trazo& t) { espada(t, PI / 4); }},
        {"duelo", [](const Trazo& t) { espada(t.con_color(t.color()), PI / 4); espada(t, -PI / 4); }},
        {"guerra",
         [](const Trazo& t) {
             // Multiplying each x by lado mirrors the axe. The mirrored head lists its vertices in
             // the opposite turning direction, so the filling must accept both.
             for (float lado : {-1.0f, 1.0f}) {
                 t.linea(-0.6f * lado, 0.75f, 0.55f * lado, -0.6f, 0.13f);
                 t.poligono({{0.55f * lado, -0.6f}, {0.2f * lado, -0.85f}, {0.05f * lado, -0.55f}, {0.4f * lado, -0.3f}});
             }
         }},
        {"juntar",
         [](const Trazo& t) {
             t.poligono({{-0.6f, 0.1f}, {0.6f, 0.1f}, {0.45f, 0.75f}, {-0.45f, 0.75f}});
             t.disco(-0.3f, -0.35f, 0.2f);
             t.disco(0.15f, -0.5f, 0.22f);
             t.disco(0.35f, -0.15f, 0.18f);
         }},
        {"bolsa",
         [](const Trazo& t) {
             t.poligono({{-0.55f, -0.2f}, {0.55f, -0.2f}, {0.75f, 0.55f}, {0.5f, 0.8f}, {-0.5f, 0.8f}, {-0.75f, 0.55f}});
             t.poligono({{-0.3f, -0.2f}, {-0.42f, -0.6f}, {0.42f, -0.6f}, {0.3f, -0.2f}});
             // Covers the joint at -0.2 between the neck and the body of the bag, so it is drawn
             // last.
             t.con_color(oscuro(t.color(), 0.5f)).rect(-0.5f, -0.22f, 0.5f, -0.1f);
         }},
        {"comida",
         [](const Trazo& t) {
             t.elipse(-0.15f, -0.15f, 0.5f, 0.38f, -0.7f);
             t.linea(0.15f, 0.2f, 0.55f, 0.6f, 0.16f);
             t.disco(0.6f, 0.55f, 0.13f);
             t.disco(0.5f, 0.7f, 0.13f);
         }},
        {"auto",
         [](const Trazo& t) {
             flecha_circular(t, 0.7f, 0.16f);
             t.poligono({{-0.25f, 0.3f}, {0, -0.35f}, {0.25f, 0.3f}, {0.13f, 0.3f}, {0, -0.02f}, {-0.13f, 0.3f}});
         }},
        {"reset", [](const Trazo& t) { flecha_circular(t, 0.65f, 0.2f); }},
        {"poder", [](const Trazo& t) { estrella(t, 0, 0.02f, 0.88f, 0.36f, 5); }},
        {"montar",
         [](const Trazo& t) {
             t.arco(0, 0.05f, 0.6f, PI * 0.85f, PI * 2.15f, 0.3f);
             Trazo o = t.con_color(oscuro(t.color(), 0.4f));
             // The nails use the arc's own centre (0, 0.05) and radius 0.6, so they sit on the
             // horseshoe; change both places together. Negative angles are just another way to
             // name points of the upper half: -2.6 gives about (-0.51, -0.26).
             for (float a : {-2.6f, -2.0f, -1.15f, -0.55f}) o.disco(0.6f * std::cos(a), 0.05f + 0.6f * std::sin(a), 0.06f);
         }},
        {"golpe_mt",
         [](const Trazo& t) {
             for (int i = 0; i < 3; ++i) {
                 // Steps of 0.42 with chevrons 0.4 long; each has its back notch 0.15 in, and the
                 // last tip ends at 0.69.
                 float x = -0.55f + 0.42f * i;
                 t.poligono({{x, -0.55f}, {x + 0.4f, 0}, {x, 0.55f}, {x + 0.15f, 0}});
             }
         }},
        {"pk",
         [](const Trazo& t) {
             t.disco(0, -0.15f, 0.62f);
             t.rect(-0.35f, 0.25f, 0.35f, 0.7f);
             // Eyes, nose and the gaps between the teeth are nearly black here, and need the skull
             // and jaw below them.
             Trazo o = t.con_color(oscuro(t.color(), 0.15f));
             o.disco(-0.25f, -0.15f, 0.16f);
             o.disco(0.25f, -0.15f, 0.16f);
             o.poligono({{0, 0.08f}, {0.09f, 0.25f}, {-0.09f, 0.25f}});
             for (float x : {-0.18f, 0.0f, 0.18f}) o.rect(x - 0.03f, 0.45f, x + 0.03f, 0.7f);
         }},
        {"ficha",
         [](const Trazo& t) {
             t.rect(-0.6f, -0.75f, 0.6f, 0.75f);
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             // The same figure as in "gente", drawn in the dark shade on the card. At this scale
             // it ends at about y = 0.32, clear of the line beneath it at 0.5.
             persona(o, 0, -0.05f, 0.6f);
             o.rect(-0.4f, 0.5f, 0.4f, 0.58f);
         }},
        {"ciudad",
         [](const Trazo& t) {
             t.rect(-0.8f, -0.1f, 0.8f, 0.75f);
             for (float x : {-0.8f, 0.35f}) {
                 t.rect(x, -0.6f, x + 0.45f, 0.75f);
                 // Three battlements 0.11 wide in steps of 0.17: the last ends at 0.34 + 0.11 =
                 // 0.45, flush with the tower's right edge. Changing the width or the step means
                 // working this sum out again.
                 for (int k = 0; k < 3; ++k) t.rect(x + k * 0.17f, -0.78f, x + k * 0.17f + 0.11f, -0.6f);
             }
             t.con_color(oscuro(t.color(), 0.3f)).poligono({{-0.2f, 0.75f}, {-0.2f, 0.3f}, {0, 0.12f}, {0.2f, 0.3f}, {0.2f, 0.75f}});
         }},
        {"gente",
         [](const Trazo& t) {
             // The figure behind goes first and darker, so the one in front overlaps it and stays
             // readable.
             persona(t.con_color(oscuro(t.color(), 0.75f)), 0.38f, -0.05f, 0.8f);
             persona(t, -0.25f, 0.12f, 0.95f);
         }},
        {"amigos",
         [](const Trazo& t) {
             t.disco(-0.33f, -0.25f, 0.38f);
             t.disco(0.33f, -0.25f, 0.38f);
             // The triangle's top corners, at 0.7 to either side, almost reach the outer edges of
             // the discs at 0.71, so the three pieces join into one heart.
             t.poligono({{-0.7f, -0.1f}, {0.7f, -0.1f}, {0, 0.75f}});
         }},
        {"tareas",
         [](const Trazo& t) {
             t.rect(-0.6f, -0.8f, 0.6f, 0.8f);
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             for (int i = 0; i < 3; ++i) {
                 // Rows at -0.45, -0.03 and 0.39. The two strokes of each tick share the point
                 // (-0.3, y + 0.12), where their round caps form the corner.
                 float y = -0.45f + 0.42f * i;
                 o.linea(-0.42f, y, -0.3f, y + 0.12f, 0.08f);
                 o.linea(-0.3f, y + 0.12f, -0.12f, y - 0.12f, 0.08f);
                 o.rect(0.0f, y - 0.04f, 0.42f, y + 0.06f);
             }
         }},
        {"ruleta",
         [](const Trazo& t) {
             t.anillo(0, 0, 0.72f, 0.14f);
             for (int i = 0; i < 8; ++i) {
                 float a = 2 * PI * i / 8;
                 t.linea(0, 0, 0.7f * std::cos(a), 0.7f * std::sin(a), 0.07f);
             }
             // Drawn over the place where the spokes start, which hides their meeting point.
             t.disco(0, 0, 0.16f);
             t.poligono({{-0.14f, -0.95f}, {0.14f, -0.95f}, {0, -0.62f}});
         }},
        {"asedio",
         [](const Trazo& t) {
             t.rect(-0.45f, -0.35f, 0.45f, 0.8f);
             // As with the towers of "ciudad", the numbers close exactly: -0.45 + 2 * 0.35 + 0.2 =
             // 0.45, the right edge of the wall.
             for (int k = 0; k < 3; ++k) t.rect(-0.45f + k * 0.35f, -0.55f, -0.45f + k * 0.35f + 0.2f, -0.35f);
             t.linea(0, -0.55f, 0, -0.95f, 0.06f);
             t.poligono({{0, -0.95f}, {0.45f, -0.85f}, {0, -0.72f}});
             t.con_color(oscuro(t.color(), 0.3f)).poligono({{-0.15f, 0.8f}, {-0.15f, 0.4f}, {0, 0.27f}, {0.15f, 0.4f}, {0.15f, 0.8f}});
         }},
        {"ranking",
         [](const Trazo& t) {
             t.poligono({{-0.55f, -0.75f}, {0.55f, -0.75f}, {0.45f, -0.2f}, {0.15f, 0.08f}, {-0.15f, 0.08f}, {-0.45f, -0.2f}});
             // The two handles are half circles: this one goes through pi, the left side, and the
             // next through 0, the right side.
             t.arco(-0.55f, -0.45f, 0.22f, PI * 0.5f, PI * 1.5f, 0.09f);
             t.arco(0.55f, -0.45f, 0.22f, -PI * 0.5f, PI * 0.5f, 0.09f);
             t.rect(-0.08f, 0.05f, 0.08f, 0.45f);
             t.rect(-0.4f, 0.45f, 0.4f, 0.7f);
         }},
        {"vip",
         [](const Trazo& t) {
             t.poligono({{-0.75f, 0.5f}, {-0.85f, -0.45f}, {-0.4f, -0.05f}, {0, -0.7f}, {0.4f, -0.05f}, {0.85f, -0.45f},
                         {0.75f, 0.5f}});
             t.rect(-0.75f, 0.55f, 0.75f, 0.72f);
             // Each ball sits 0.05 above its tip of the crown: the middle tip is at -0.7 and the
             // outer ones at -0.45. Comparing with 0 is exact because the value is a literal.
             for (float x : {-0.85f, 0.0f, 0.85f}) t.disco(x, x == 0 ? -0.75f : -0.5f, 0.1f);
         }},
        {"guia",
         [](const Trazo& t) {
             t.poligono({{-0.85f, -0.55f}, {-0.05f, -0.4f}, {-0.05f, 0.65f}, {-0.85f, 0.5f}});
             t.poligono({{0.85f, -0.55f}, {0.05f, -0.4f}, {0.05f, 0.65f}, {0.85f, 0.5f}});
             Trazo o = t.con_color(oscuro(t.color(), 0.35f));
             for (int i = 0; i < 3; ++i) {
                 // The lines drop by 0.09 towards the spine to follow the slope of the page; the
                 // next call repeats them mirrored for the right page.
                 o.linea(-0.7f, -0.25f + 0.25f * i, -0.2f, -0.16f + 0.25f * i, 0.05f);
                 o.linea(0.2f, -0.16f + 0.25f * i, 0.7f, -0.25f + 0.25f * i, 0.05f);
             }
         }},
        {"diario",
         [](const Trazo& t) {
             t.rect(-0.7f, -0.55f, 0.7f, 0.75f);
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             o.rect(-0.7f, -0.55f, 0.7f, -0.25f);
             // The rings use the plain stroke and come after the dark header, otherwise it would
             // cover their lower part.
             t.rect(-0.45f, -0.8f, -0.3f, -0.45f);
             t.rect(0.3f, -0.8f, 0.45f, -0.45f);
             // A grid of three by two squares 0.22 wide: columns start at -0.5, -0.13 and 0.24,
             // rows at -0.08 and 0.30.
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 2; ++j) o.rect(-0.5f + 0.37f * i, -0.08f + 0.38f * j, -0.28f + 0.37f * i, 0.14f + 0.38f * j);
         }},
        {"publicidad",
         [](const Trazo& t) {
             t.rect(-0.65f, -0.2f, 0.65f, 0.75f);
             t.rect(-0.75f, -0.42f, 0.75f, -0.18f);
             Trazo o = t.con_color(oscuro(t.color(), 0.35f));
             // One strip from the top of the lid to the bottom of the box, so it has to follow
             // both rectangles.
             o.rect(-0.1f, -0.42f, 0.1f, 0.75f);
             t.elipse(-0.25f, -0.6f, 0.25f, 0.14f, 0.4f);
             t.elipse(0.25f, -0.6f, 0.25f, 0.14f, -0.4f);
         }},
        {"compartir",
         [](const Trazo& t) {
             t.linea(-0.5f, 0, 0.5f, -0.5f, 0.1f);
             t.linea(-0.5f, 0, 0.5f, 0.5f, 0.1f);
             t.disco(-0.5f, 0, 0.25f);
             t.disco(0.5f, -0.5f, 0.25f);
             t.disco(0.5f, 0.5f, 0.25f);
         }},
        {"mercado",
         [](const Trazo& t) {
             t.linea(0, -0.75f, 0, 0.6f, 0.1f);
             t.linea(-0.7f, -0.5f, 0.7f, -0.5f, 0.08f);
             t.rect(-0.35f, 0.6f, 0.35f, 0.72f);
             // Here lado is the position of each pan and not only a sign, so the offsets are added
             // to it instead of multiplied.
             for (float lado : {-0.6f, 0.6f}) {
                 t.linea(lado, -0.5f, lado - 0.25f, 0.1f, 0.04f);
                 t.linea(lado, -0.5f, lado + 0.25f, 0.1f, 0.04f);
                 t.poligono({{lado - 0.33f, 0.1f}, {lado + 0.33f, 0.1f}, {lado + 0.2f, 0.3f}, {lado - 0.2f, 0.3f}});
             }
         }},
        {"aspecto",
         [](const Trazo& t) {
             t.elipse(0, -0.15f, 0.5f, 0.62f);
             t.con_color(oscuro(t.color(), 0.4f)).elipse(0, -0.15f, 0.38f, 0.5f);
             // A fixed translucent white for the reflection, independent of the icon's colour.
             t.con_color({1, 1, 1, 0.55f}).elipse(-0.15f, -0.35f, 0.08f, 0.2f, 0.4f);
             t.rect(-0.08f, 0.45f, 0.08f, 0.78f);
             t.rect(-0.35f, 0.72f, 0.35f, 0.85f);
         }},
        {"camara",
         [](const Trazo& t) {
             t.rect(-0.8f, -0.35f, 0.8f, 0.6f);
             t.rect(-0.3f, -0.55f, 0.3f, -0.3f);
             t.con_color(oscuro(t.color(), 0.3f)).disco(0, 0.12f, 0.36f);
             // Repainting the centre in the plain stroke leaves a dark ring 0.14 wide around the
             // lens.
             t.disco(0, 0.12f, 0.22f);
         }},
        {"ajustes", engranaje},
        {"cerrar",
         [](const Trazo& t) {
             t.linea(-0.55f, -0.55f, 0.55f, 0.55f, 0.22f);
             t.linea(-0.55f, 0.55f, 0.55f, -0.55f, 0.22f);
         }},
        {"menu",
         [](const Trazo& t) {
             for (float y : {-0.45f, 0.0f, 0.45f}) t.linea(-0.6f, y, 0.6f, y, 0.18f);
         }},
        {"avisos",
         [](const Trazo& t) {
             t.poligono({{-0.6f, 0.45f}, {-0.45f, 0.25f}, {-0.42f, -0.25f}, {-0.2f, -0.58f}, {0.2f, -0.58f}, {0.42f, -0.25f},
                         {0.45f, 0.25f}, {0.6f, 0.45f}});
             t.disco(0, -0.65f, 0.1f);
             // The clapper's top, 0.6 - 0.15, just touches the bell's lower edge at 0.45.
             t.disco(0, 0.6f, 0.15f);
         }},
        {"baul", caja_tesoro},
        {"clan",
         [](const Trazo& t) {
             t.linea(-0.55f, -0.85f, -0.55f, 0.85f, 0.1f);
             // Starts at -0.5, the right edge of a pole centred on -0.55 and 0.1 wide. The corner
             // at (0.45, -0.4) cuts the notch in the free end.
             t.poligono({{-0.5f, -0.75f}, {0.65f, -0.75f}, {0.45f, -0.4f}, {0.65f, -0.05f}, {-0.5f, -0.05f}});
             t.con_color(oscuro(t.color(), 0.35f)).disco(0.05f, -0.4f, 0.15f);
         }},
        {"creditos",
         [](const Trazo& t) {
             estrella(t, 0, -0.05f, 0.85f, 0.4f, 5);
             t.con_color(oscuro(t.color(), 0.35f)).disco(0, -0.02f, 0.15f);
         }},
        {"cripta",
         [](const Trazo& t) {
             t.poligono({{-0.5f, 0.75f}, {-0.5f, -0.3f}, {-0.35f, -0.62f}, {0, -0.78f}, {0.35f, -0.62f}, {0.5f, -0.3f},
                         {0.5f, 0.75f}});
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             o.rect(-0.06f, -0.45f, 0.06f, 0.2f);
             o.rect(-0.25f, -0.25f, 0.25f, -0.13f);
             t.rect(-0.8f, 0.72f, 0.8f, 0.86f);
         }},
        {"eventos",
         [](const Trazo& t) {
             t.poligono({{-0.75f, -0.15f}, {0.45f, -0.7f}, {0.45f, 0.7f}, {-0.75f, 0.15f}});
             t.rect(-0.85f, -0.18f, -0.6f, 0.18f);
             t.elipse(0.5f, 0, 0.14f, 0.72f);
         }},
        {"evolucion",
         [](const Trazo& t) {
             t.poligono({{0, -0.85f}, {0.45f, -0.3f}, {0.18f, -0.3f}, {0.18f, 0.7f}, {-0.18f, 0.7f}, {-0.18f, -0.3f},
                         {-0.45f, -0.3f}});
             // The side pieces are written once for the right and mirrored by the sign of lado,
             // like the axes of "guerra".
             for (float lado : {-1.0f, 1.0f})
                 t.poligono({{0.25f * lado, 0.05f}, {0.85f * lado, -0.35f}, {0.7f * lado, 0.1f}, {0.85f * lado, 0.15f},
                             {0.3f * lado, 0.45f}});
         }},
        {"gemas",
         [](const Trazo& t) {
             t.poligono({{-0.45f, -0.6f}, {0.45f, -0.6f}, {0.8f, -0.2f}, {0, 0.8f}, {-0.8f, -0.2f}});
             // Translucent white facets over the gem; they reuse corners of its outline, so a
             // change to the outline must be carried over to them.
             Trazo c = t.con_color({1, 1, 1, 0.45f});
             c.poligono({{-0.45f, -0.6f}, {0, -0.2f}, {-0.8f, -0.2f}});
             c.poligono({{0.45f, -0.6f}, {0.8f, -0.2f}, {0, -0.2f}});
         }},
        {"gestos",
         [](const Trazo& t) {
             t.disco(0, -0.05f, 0.75f);
             Trazo o = t.con_color(oscuro(t.color(), 0.25f));
             o.disco(-0.25f, -0.25f, 0.1f);
             o.disco(0.25f, -0.25f, 0.1f);
             // With y downwards this stretch of the circle is its lower part, so the mouth curves
             // into a smile; its lowest point is at (0, 0.42).
             o.arco(0, 0.0f, 0.42f, PI * 0.2f, PI * 0.8f, 0.1f);
         }},
        {"misiones",
         [](const Trazo& t) {
             t.rect(-0.55f, -0.7f, 0.55f, 0.7f);
             t.rect(-0.7f, -0.82f, 0.7f, -0.62f);
             t.rect(-0.7f, 0.62f, 0.7f, 0.82f);
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             o.rect(-0.09f, -0.45f, 0.09f, 0.2f);
             o.disco(0, 0.4f, 0.1f);
         }},
        {"portal",
         [](const Trazo& t) {
             for (int i = 0; i < 3; ++i) {
                 // Radii 0.75, 0.53 and 0.31. Each arc covers 1.6 pi and starts 0.3 pi further
                 // round than the one outside it, so the openings spiral inwards, and the shade
                 // falls from 1.0 to 0.8 and 0.6.
                 float r = 0.75f - 0.22f * i;
                 t.con_color(oscuro(t.color(), 1.0f - 0.2f * i)).arco(0, 0, r, PI * (0.1f + 0.3f * i), PI * (1.7f + 0.3f * i), 0.12f);
             }
             t.disco(0, 0, 0.14f);
         }},
        {"santuario",
         [](const Trazo& t) {
             t.poligono({{-0.85f, -0.35f}, {0, -0.85f}, {0.85f, -0.35f}});
             for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) t.rect(x - 0.09f, -0.3f, x + 0.09f, 0.55f);
             t.rect(-0.85f, 0.55f, 0.85f, 0.75f);
         }},
        {"tienda",
         [](const Trazo& t) {
             t.disco(0, 0, 0.75f);
             Trazo o = t.con_color(oscuro(t.color(), 0.45f));
             o.anillo(0, 0, 0.58f, 0.06f);
             o.rect(-0.08f, -0.45f, 0.08f, 0.45f);
             // This arc runs over the left and the top, and the next one over the right and the
             // bottom; together they form an S crossed by the upright bar.
             o.arco(0, -0.15f, 0.25f, PI * 0.6f, PI * 1.9f, 0.1f);
             o.arco(0, 0.15f, 0.25f, -PI * 0.4f, PI * 0.9f, 0.1f);
         }},
        {"acercar",
         [](const Trazo& t) {
             t.anillo(-0.15f, -0.15f, 0.5f, 0.16f);
             // The handle starts about 0.52 from the lens centre, just past the ring's radius of
             // 0.5, and runs along the diagonal. "alejar" repeats this drawing without the upright
             // stroke, so keep both alike.
             t.linea(0.22f, 0.22f, 0.7f, 0.7f, 0.2f);
             t.linea(-0.4f, -0.15f, 0.1f, -0.15f, 0.1f);
             t.linea(-0.15f, -0.4f, -0.15f, 0.1f, 0.1f);
         }},
        {"alejar",
         [](const Trazo& t) {
             t.anillo(-0.15f, -0.15f, 0.5f, 0.16f);
             t.linea(0.22f, 0.22f, 0.7f, 0.7f, 0.2f);
             t.linea(-0.4f, -0.15f, 0.1f, -0.15f, 0.1f);
         }},
    };
    return g;
}

// Same construction and lookup as glifos(), in a table of its own: a name is found only through
// the function for its table. Several of these drawings mix fixed colours with the caller's
// stroke.
const std::map<std::string, Glifo, std::less<>>& glifos_poder() {
    static const std::map<std::string, Glifo, std::less<>> g = {
        {"fire",
         [](const Trazo& t) {
             llama(t, 0, 0, 1.0f);
             // The inner flame keeps its pale yellow whatever the stroke colour is. It spans from
             // -0.15 to 0.69, within the outer flame, which ends at 0.78.
             llama(t.con_color({1, 0.95f, 0.6f, 1}), 0, 0.3f, 0.5f);
         }},
        {"meteor",
         [](const Trazo& t) {
             // The trails start along the upper left and end inside the ball, the first at (0.05,
             // -0.05) and the last at (0.15, 0.31), so the disc drawn next hides their ends.
             for (int i = 0; i < 3; ++i) t.linea(-0.75f + 0.18f * i, -0.85f + 0.05f * i, 0.05f + 0.05f * i, -0.05f + 0.18f * i, 0.08f);
             t.disco(0.25f, 0.25f, 0.45f);
             t.con_color({1, 0.95f, 0.6f, 1}).disco(0.3f, 0.3f, 0.22f);
         }},
        {"charge",
         [](const Trazo& t) {
             for (int i = 0; i < 2; ++i) {
                 float x = -0.55f + 0.55f * i;
                 t.poligono({{x, -0.65f}, {x + 0.6f, 0}, {x, 0.65f}, {x + 0.2f, 0}});
             }
             for (float y : {-0.3f, 0.0f, 0.3f}) t.linea(-0.9f, y, -0.6f, y, 0.07f);
         }},
        {"ice", copo},
        {"storm",
         [](const Trazo& t) {
             nube(t, -0.35f);
             for (float x : {-0.4f, 0.0f, 0.4f}) t.linea(x, 0.2f, x - 0.15f, 0.7f, 0.08f);
         }},
        {"rain",
         [](const Trazo& t) {
             nube(t, -0.45f);
             // The middle drop hangs 0.15 lower than the other two.
             for (float x : {-0.45f, 0.0f, 0.45f}) gota(t, x, 0.45f + (x == 0 ? 0.15f : 0), 0.45f);
         }},
        {"thunder",
         [](const Trazo& t) {
             // The cloud is darkened because the bolt rises to -0.38, above the cloud's base at
             // -0.15, and would otherwise merge with it.
             nube(t.con_color(oscuro(t.color(), 0.7f)), -0.45f);
             rayo(t, 0.05f, 0.25f, 0.7f);
         }},
        {"bolt", [](const Trazo& t) { rayo(t, 0, 0, 1.0f); }},
        {"nova",
         [](const Trazo& t) {
             estrella(t, 0, 0, 0.9f, 0.3f, 8);
             t.con_color({1, 1, 1, 0.9f}).disco(0, 0, 0.22f);
         }},
        {"holy",
         [](const Trazo& t) {
             for (int i = 0; i < 12; ++i) {
                 float a = 2 * PI * i / 12;
                 // Rays every 30 degrees, starting at 0.45 from the centre to leave room for the
                 // cross.
                 t.linea(0.45f * std::cos(a), 0.45f * std::sin(a), 0.85f * std::cos(a), 0.85f * std::sin(a), 0.06f);
             }
             t.rect(-0.1f, -0.55f, 0.1f, 0.55f);
             t.rect(-0.35f, -0.25f, 0.35f, -0.07f);
         }},
        {"buff",
         [](const Trazo& t) {
             for (int i = 0; i < 2; ++i) {
                 // The upper chevron has y = -0.1 and the lower one y = 0.4; the inner tip lies
                 // 0.3 under the outer one, which sets the thickness.
                 float y = -0.1f + 0.5f * i;
                 t.poligono({{-0.6f, y + 0.25f}, {0, y - 0.45f}, {0.6f, y + 0.25f}, {0.4f, y + 0.25f}, {0, y - 0.15f},
                             {-0.4f, y + 0.25f}});
             }
         }},
        {"spirit",
         [](const Trazo& t) {
             t.disco(0, -0.25f, 0.45f);
             t.poligono({{-0.45f, -0.25f}, {0.45f, -0.25f}, {0.35f, 0.4f}, {0.15f, 0.75f}, {0.05f, 0.45f}, {-0.15f, 0.8f},
                         {-0.25f, 0.45f}, {-0.45f, 0.6f}});
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             o.disco(-0.17f, -0.3f, 0.09f);
             o.disco(0.17f, -0.3f, 0.09f);
         }},
        {"venom",
         [](const Trazo& t) {
             gota(t, 0, 0.05f, 1.3f);
             Trazo o = t.con_color(oscuro(t.color(), 0.3f));
             o.disco(-0.15f, 0.2f, 0.1f);
             o.disco(0.15f, 0.2f, 0.1f);
         }},
        {"curse",
         [](const Trazo& t) {
             t.elipse(0, 0, 0.85f, 0.45f);
             Trazo o = t.con_color(oscuro(t.color(), 0.2f));
             o.disco(0, 0, 0.32f);
             t.con_color({1, 0.3f, 0.3f, 1}).elipse(0, 0, 0.08f, 0.28f);
         }},
        {"slash",
         [](const Trazo& t) {
             // Quarter circles from the top to the right, all of radius 1.2. The centre moves up
             // and to the right by 0.2 each time, which keeps them parallel, while the width drops
             // from 0.1 to 0.08 and 0.06.
             for (int i = 0; i < 3; ++i) t.arco(-0.9f + 0.2f * i, 0.9f - 0.2f * i, 1.2f, -PI * 0.5f, 0, 0.1f - 0.02f * i);
         }},
        {"whirl",
         [](const Trazo& t) {
             for (int i = 0; i < 3; ++i) {
                 float a = 2 * PI * i / 3;
                 // Each arc starts in the direction in which its own centre is displaced, 0.25 +
                 // 0.55 = 0.8 from the middle. Three of them, 120 degrees apart, give the turning
                 // look.
                 t.arco(0.25f * std::cos(a), 0.25f * std::sin(a), 0.55f, a, a + PI * 0.9f, 0.12f);
             }
         }},
        {"punch",
         [](const Trazo& t) {
             t.poligono({{-0.55f, -0.4f}, {0.45f, -0.4f}, {0.55f, 0.35f}, {0.2f, 0.65f}, {-0.45f, 0.65f}, {-0.6f, 0.2f}});
             Trazo o = t.con_color(oscuro(t.color(), 0.45f));
             for (float x : {-0.3f, 0.0f, 0.3f}) o.linea(x, -0.4f, x, -0.1f, 0.05f);
             o.linea(-0.6f, 0.15f, -0.1f, 0.15f, 0.05f);
         }},
        {"arrows",
         [](const Trazo& t) {
             for (float dx : {-0.35f, 0.0f, 0.35f}) {
                 // The shaft stops inside the triangle of the head, so its round cap does not show
                 // beyond the point.
                 t.linea(dx - 0.3f, 0.7f, dx + 0.3f, -0.5f, 0.07f);
                 t.poligono({{dx + 0.42f, -0.75f}, {dx + 0.12f, -0.5f}, {dx + 0.38f, -0.38f}});
             }
         }},
        {"shot",
         [](const Trazo& t) {
             t.anillo(0, 0, 0.7f, 0.1f);
             t.anillo(0, 0, 0.4f, 0.1f);
             t.disco(0, 0, 0.12f);
             // The four marks run from 0.55 to 0.95 and so cross the outer ring at 0.7.
             t.linea(-0.95f, 0, -0.55f, 0, 0.08f);
             t.linea(0.55f, 0, 0.95f, 0, 0.08f);
             t.linea(0, -0.95f, 0, -0.55f, 0.08f);
             t.linea(0, 0.55f, 0, 0.95f, 0.08f);
         }},
        {"quake",
         [](const Trazo& t) {
             t.rect(-0.85f, 0.35f, 0.85f, 0.55f);
             t.poligono({{-0.1f, 0.35f}, {0.05f, -0.05f}, {-0.15f, -0.3f}, {0.1f, -0.75f}, {0.05f, -0.3f}, {0.25f, -0.05f},
                         {0.1f, 0.35f}});
             for (float x : {-0.6f, 0.6f}) t.poligono({{x - 0.15f, 0.35f}, {x, 0.0f}, {x + 0.15f, 0.35f}});
         }},
        {"fireball",
         [](const Trazo& t) {
             // A ball of fire trailing its flames behind it.
             t.con_color({1, 0.5f, 0.12f, 1})
                 .poligono({{0.47f, 0.17f}, {0.05f, 0.6f}, {-0.25f, 0.5f}, {-0.85f, 0.85f}, {-0.5f, 0.25f},
                            {-0.6f, -0.05f}, {-0.17f, -0.47f}});
             t.con_color({1, 0.78f, 0.3f, 1})
                 .poligono({{0.35f, 0.1f}, {0.0f, 0.4f}, {-0.55f, 0.55f}, {-0.3f, 0.05f}, {-0.1f, -0.35f}});
             // Three discs that shrink and get paler while their centres move up and to the right,
             // away from the tail. All the colours of this glyph are fixed and opaque, so the
             // caller's stroke colour has no effect on it.
             t.con_color({1, 0.62f, 0.16f, 1}).disco(0.15f, -0.15f, 0.45f);
             t.con_color({1, 0.86f, 0.42f, 1}).disco(0.19f, -0.19f, 0.3f);
             t.con_color({1, 0.98f, 0.82f, 1}).disco(0.23f, -0.23f, 0.14f);
         }},
        {"heal",
         [](const Trazo& t) {
             t.anillo(0, 0, 0.78f, 0.08f);
             t.rect(-0.16f, -0.55f, 0.16f, 0.55f);
             t.rect(-0.55f, -0.16f, 0.55f, 0.16f);
             Trazo o = t.con_color({1, 1, 1, 0.55f});
             o.rect(-0.07f, -0.45f, 0.07f, 0.45f);
             o.rect(-0.45f, -0.07f, 0.45f, 0.07f);
         }},
        {"arcane",
         [](const Trazo& t) {
             t.anillo(0, 0, 0.72f, 0.06f);
             // The quarter-pi turn puts the four spikes on the diagonals. The inner radius of 0.22
             // is smaller than the disc of 0.36 that follows, so the disc hides the notches
             // between the spikes.
             estrella(t, 0, 0, 0.92f, 0.22f, 4, PI / 4);
             t.disco(0, 0, 0.36f);
             t.con_color({0.98f, 0.9f, 1, 1}).disco(0, 0, 0.18f);
         }},
        {"pierce",
         [](const Trazo& t) {
             t.rect(-0.85f, 0.45f, 0.85f, 0.65f);
             for (float x : {-0.55f, 0.0f, 0.55f}) {
                 // The middle spike is taller; the highlight below is measured from this tip, so
                 // it follows the height.
                 const float alto = x == 0 ? -0.8f : -0.5f;
                 t.poligono({{x - 0.2f, 0.45f}, {x, alto}, {x + 0.2f, 0.45f}});
                 t.con_color({1, 1, 1, 0.6f}).linea(x, alto + 0.15f, x - 0.08f, 0.4f, 0.04f);
             }
         }},
        {"frost",
         [](const Trazo& t) {
             // A rune stone carved with a frost sign.
             t.poligono({{0, -0.85f}, {0.62f, -0.42f}, {0.62f, 0.42f}, {0, 0.85f}, {-0.62f, 0.42f}, {-0.62f, -0.42f}});
             Trazo o = t.con_color({0.85f, 0.97f, 1, 1});
             for (int i = 0; i < 3; ++i) {
                 // Adding pi / 2 makes the first line upright, towards the top and bottom corners
                 // of the stone; the others follow at 60 degrees.
                 const float a = PI * static_cast<float>(i) / 3 + PI / 2;
                 o.linea(-0.5f * std::cos(a), -0.5f * std::sin(a), 0.5f * std::cos(a), 0.5f * std::sin(a), 0.07f);
             }
             o.anillo(0, 0, 0.2f, 0.06f);
         }},
    };
    return g;
}

}  // namespace

// Names are matched exactly. False means that nothing was painted, so the caller can still draw
// something else in the same place; true means only that the name was found and its function run.
bool dibujar_glifo(const Trazo& t, std::string_view nombre) {
    auto it = glifos().find(nombre);
    if (it == glifos().end()) return false;
    it->second(t);
    return true;
}

// The counterpart for the powers' table, with the same result values. "fire" is found here but not
// by dibujar_glifo, and "atacar" the other way round.
bool dibujar_glifo_poder(const Trazo& t, std::string_view fx) {
    auto it = glifos_poder().find(fx);
    if (it == glifos_poder().end()) return false;
    it->second(t);
    return true;
}

}  // namespace gen::medios
