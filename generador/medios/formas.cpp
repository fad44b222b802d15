/*
 * Paints one item shape, picked by its kind name, into a rectangle of a canvas with three shades.
 * dibujar_forma walks a chain of name tests and runs the first that matches; where the pieces of a
 * shape overlap, the later call covers the earlier one, so the order inside a branch decides which
 * shade shows. En turns fractions of the rectangle into canvas coordinates, while bows, rings and
 * other stroked curves go straight to the canvas with sizes worked out from the rectangle's width.
 * Nothing is kept between calls.
 */
#include "generador/medios/formas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace gen::medios {

namespace {

// Drawing in fractions of the rectangle: x of its width, y of its height,
// radii and line widths of its width.
struct En {
    // Held by reference: an En must not outlive its canvas. dibujar_forma builds one on the stack
    // for each call.
    motor::Lienzo& l;
    motor::Rect r;
    // y runs downwards, so small fractions are near the top. With r at (10, 20), 100 wide and 50
    // high, p(0.5, 0.06) gives (60, 23).
    glm::vec2 p(float x, float y) const { return {r.x + x * r.ancho, r.y + y * r.alto}; }
    void pol(std::initializer_list<glm::vec2> ps, const motor::Color& c) const {
        std::vector<glm::vec2> v;
        for (glm::vec2 q : ps) v.push_back(p(q.x, q.y));
        l.poligono(v, c);
    }
    // Takes both x values first and then both y values, not two corners, with the smaller of each
    // pair first so that the size stays positive. In a 100 by 100 rectangle at the origin,
    // caja(0.26, 0.74, 0.62, 0.7) starts at (26, 62) and measures 48 by 8.
    void caja(float x0, float x1, float y0, float y1, const motor::Color& c) const {
        l.rect({p(x0, y0).x, p(x0, y0).y, (x1 - x0) * r.ancho, (y1 - y0) * r.alto}, c);
    }
    // The radius follows the width alone, so the disc stays round in a rectangle that is not
    // square, while its centre still moves with the height.
    void disco(float x, float y, float radio, const motor::Color& c) const { l.disco(p(x, y), radio * r.ancho, c, 40); }
};

}  // namespace

void dibujar_forma(motor::Lienzo& l, std::string_view k, const motor::Rect& r, const motor::Color& b,
                   const motor::Color& cl, const motor::Color& os) {
    En e{l, r};
    // For the calls that skip En and need their radii and line widths in canvas units.
    const float w = r.ancho;
    if (k == "sword" || k == "greatsword") {
        e.pol({{0.4f, 0.62f}, {0.5f, 0.06f}, {0.6f, 0.62f}}, b);
        e.pol({{0.465f, 0.6f}, {0.5f, 0.1f}, {0.508f, 0.6f}}, cl);
        e.caja(0.26f, 0.74f, 0.62f, 0.7f, os);
        e.caja(0.45f, 0.55f, 0.7f, 0.9f, os);
        e.caja(0.41f, 0.59f, 0.88f, 0.96f, cl);
    } else if (k == "fist") {
        e.pol({{0.24f, 0.34f}, {0.76f, 0.34f}, {0.8f, 0.66f}, {0.2f, 0.66f}}, b);
        for (float x : {0.28f, 0.41f, 0.54f, 0.67f}) e.caja(x, x + 0.1f, 0.36f, 0.5f, os);
        e.caja(0.18f, 0.82f, 0.62f, 0.74f, os);
    } else if (k == "staff" || k == "scepter") {
        // Top of the shaft; the head hangs from it, so one number moves both. The staff's head is
        // centred at 0.10 and the scepter's at 0.24, which makes the scepter shorter.
        const float t = k == "staff" ? 0.16f : 0.3f;
        e.caja(0.46f, 0.54f, t, 0.94f, os);
        e.disco(0.5f, t - 0.06f, 0.16f, b);
        e.disco(0.47f, t - 0.09f, 0.06f, cl);
    } else if (k == "bow") {
        std::vector<glm::vec2> arco;
        for (int i = 0; i < 13; ++i) {
            // Thirteen points from -1.15 to 1.15 radians. The middle one (i = 6, a = 0) lands at
            // (0.32, 0.5) and the ends near x = 0.5, so the bow bulges to the left and its string
            // closes it on the right.
            float a = -1.15f + 2.3f * i / 12.0f;
            arco.push_back(e.p(0.62f - 0.3f * std::cos(a), 0.5f + 0.42f * std::sin(a)));
        }
        // The lower bounds keep thin strokes visible in small icons: here 0.08 of the width falls
        // under 2 once the rectangle is narrower than 25.
        l.polilinea(arco, b, std::max(2.0f, 0.08f * w), false, true);
        l.linea(arco.front(), arco.back(), os, std::max(1.0f, 0.03f * w), true);
    } else if (k == "book") {
        e.caja(0.18f, 0.82f, 0.2f, 0.8f, os);
        e.caja(0.22f, 0.5f, 0.24f, 0.76f, b);
        e.caja(0.52f, 0.78f, 0.24f, 0.76f, cl);
    } else if (k == "shield") {
        e.pol({{0.5f, 0.12f}, {0.84f, 0.26f}, {0.8f, 0.62f}, {0.5f, 0.9f}, {0.2f, 0.62f}, {0.16f, 0.26f}}, b);
        // Smaller than the outline before it, so a rim of the base shade stays visible all round.
        e.pol({{0.5f, 0.2f}, {0.74f, 0.3f}, {0.71f, 0.58f}, {0.5f, 0.78f}, {0.29f, 0.58f}, {0.26f, 0.3f}}, os);
        e.disco(0.5f, 0.46f, 0.1f, cl);
    } else if (k == "armor2") {
        e.pol({{0.28f, 0.72f}, {0.28f, 0.4f}, {0.5f, 0.18f}, {0.72f, 0.4f}, {0.72f, 0.72f}}, b);
        e.caja(0.36f, 0.64f, 0.48f, 0.58f, os);
    } else if (k == "armor3") {
        e.pol({{0.24f, 0.26f}, {0.4f, 0.2f}, {0.6f, 0.2f}, {0.76f, 0.26f}, {0.72f, 0.82f}, {0.28f, 0.82f}}, b);
        e.caja(0.44f, 0.56f, 0.3f, 0.74f, cl);
    } else if (k == "armor4") {
        // One outline with a notch up to (0.5, 0.48) that parts the two legs, so it depends on
        // poligono filling concave shapes.
        e.pol({{0.28f, 0.16f},
               {0.72f, 0.16f},
               {0.66f, 0.86f},
               {0.54f, 0.86f},
               {0.5f, 0.48f},
               {0.46f, 0.86f},
               {0.34f, 0.86f}},
              b);
    } else if (k == "armor5") {
        e.caja(0.26f, 0.74f, 0.38f, 0.7f, b);
        e.caja(0.3f, 0.44f, 0.24f, 0.4f, os);
        e.caja(0.56f, 0.7f, 0.24f, 0.4f, os);
    } else if (k == "armor6") {
        e.pol({{0.34f, 0.18f}, {0.62f, 0.18f}, {0.62f, 0.62f}, {0.82f, 0.62f}, {0.82f, 0.82f}, {0.34f, 0.82f}}, b);
        e.caja(0.34f, 0.82f, 0.74f, 0.84f, os);
    } else if (k == "ring") {
        l.circulo(e.p(0.5f, 0.5f), 0.26f * w, b, std::max(2.0f, 0.1f * w), 28, true);
        e.disco(0.5f, 0.2f, 0.11f, cl);
    } else if (k == "pendant") {
        // From pi to 2 pi the arc passes over the top, because y runs downwards.
        l.arco(e.p(0.5f, 0.4f), 0.28f * w, 3.14159265f, 6.2831853f, 20, b, std::max(1.5f, 0.06f * w), true);
        e.pol({{0.5f, 0.46f}, {0.66f, 0.64f}, {0.5f, 0.86f}, {0.34f, 0.64f}}, cl);
    } else if (k == "wings") {
        e.pol({{0.48f, 0.3f}, {0.1f, 0.24f}, {0.2f, 0.54f}, {0.06f, 0.58f}, {0.3f, 0.76f}, {0.48f, 0.62f}}, b);
        // Mirror image of the left wing about x = 0.5: each x here is 1 minus its partner, so a
        // change to one wing needs the same change in the other.
        e.pol({{0.52f, 0.3f}, {0.9f, 0.24f}, {0.8f, 0.54f}, {0.94f, 0.58f}, {0.7f, 0.76f}, {0.52f, 0.62f}}, cl);
    } else if (k == "potion") {
        e.caja(0.42f, 0.58f, 0.16f, 0.34f, os);
        e.pol({{0.34f, 0.34f}, {0.66f, 0.34f}, {0.74f, 0.6f}, {0.66f, 0.88f}, {0.34f, 0.88f}, {0.26f, 0.6f}}, b);
        e.caja(0.38f, 0.46f, 0.44f, 0.74f, cl);
    } else if (k == "jewel") {
        e.pol({{0.5f, 0.12f}, {0.84f, 0.42f}, {0.5f, 0.88f}, {0.16f, 0.42f}}, b);
        e.pol({{0.5f, 0.12f}, {0.66f, 0.42f}, {0.5f, 0.5f}, {0.34f, 0.42f}}, cl);
    } else if (k == "scroll" || k == "scrollsk") {
        e.caja(0.22f, 0.78f, 0.2f, 0.8f, b);
        e.caja(0.16f, 0.84f, 0.16f, 0.26f, os);
        e.caja(0.16f, 0.84f, 0.74f, 0.84f, os);
        // Both scroll kinds share the drawing; only this one gets the two marks on the sheet.
        if (k == "scrollsk") {
            e.caja(0.4f, 0.6f, 0.38f, 0.44f, os);
            e.caja(0.4f, 0.6f, 0.52f, 0.58f, os);
        }
    } else if (k == "orb") {
        e.disco(0.5f, 0.5f, 0.3f, b);
        e.disco(0.42f, 0.4f, 0.1f, cl);
    } else if (k == "box") {
        e.caja(0.18f, 0.82f, 0.38f, 0.84f, b);
        e.caja(0.14f, 0.86f, 0.26f, 0.4f, os);
        e.caja(0.44f, 0.56f, 0.26f, 0.84f, cl);
    } else if (k == "ticket") {
        e.caja(0.14f, 0.86f, 0.32f, 0.68f, b);
        for (float x : {0.22f, 0.36f, 0.5f, 0.64f, 0.78f}) e.caja(x, x + 0.06f, 0.42f, 0.58f, os);
    } else if (k == "evomat") {
        // A faint halo with its own opacity, which replaces that of the base colour. It comes
        // first so that the crystals stand in front of it.
        e.disco(0.5f, 0.56f, 0.36f, {b.r, b.g, b.b, 0.22f});
        e.pol({{0.18f, 0.86f}, {0.24f, 0.5f}, {0.34f, 0.4f}, {0.4f, 0.86f}}, os);
        e.pol({{0.6f, 0.86f}, {0.66f, 0.44f}, {0.76f, 0.52f}, {0.82f, 0.86f}}, os);
        e.pol({{0.36f, 0.88f}, {0.4f, 0.3f}, {0.5f, 0.1f}, {0.6f, 0.3f}, {0.64f, 0.88f}}, b);
        e.pol({{0.44f, 0.86f}, {0.46f, 0.32f}, {0.5f, 0.16f}, {0.52f, 0.86f}}, cl);
    } else if (k == "qmat") {
        e.pol({{0.26f, 0.44f}, {0.74f, 0.44f}, {0.84f, 0.72f}, {0.74f, 0.86f}, {0.26f, 0.86f}, {0.16f, 0.72f}}, b);
        e.pol({{0.36f, 0.3f}, {0.64f, 0.3f}, {0.7f, 0.44f}, {0.3f, 0.44f}}, os);
        e.caja(0.26f, 0.74f, 0.42f, 0.48f, cl);
        e.disco(0.4f, 0.62f, 0.06f, cl);
    } else if (k == "pet") {
        // A paw: the pad and four toes.
        e.pol(
            {{0.32f, 0.62f}, {0.42f, 0.5f}, {0.58f, 0.5f}, {0.68f, 0.62f}, {0.66f, 0.8f}, {0.5f, 0.86f}, {0.34f, 0.8f}},
            b);
        e.disco(0.5f, 0.68f, 0.06f, cl);
        const glm::vec2 dedos[] = {{0.26f, 0.44f}, {0.4f, 0.3f}, {0.6f, 0.3f}, {0.74f, 0.44f}};
        for (const glm::vec2 d : dedos) e.disco(d.x, d.y, 0.085f, b);
    } else if (k == "mount") {
        // A horseshoe with its nails.
        l.arco(e.p(0.5f, 0.46f), 0.27f * w, 3.14159265f * 0.82f, 3.14159265f * 2.18f, 24, b, std::max(2.0f, 0.13f * w),
               true);
        const glm::vec2 clavos[] = {{0.28f, 0.5f}, {0.36f, 0.28f}, {0.64f, 0.28f}, {0.72f, 0.5f}};
        for (const glm::vec2 d : clavos) e.disco(d.x, d.y, 0.025f, os);
        // The heels at the two ends of the arc.
        e.caja(0.19f, 0.35f, 0.58f, 0.67f, cl);
        // The arc ends at about (0.27, 0.60) and (0.73, 0.60) in a square rectangle, inside these
        // boxes. The arc's height comes from the width and the boxes' from the height, so the
        // match holds for rectangles close to square.
        e.caja(0.65f, 0.81f, 0.58f, 0.67f, cl);
    } else {
        // Reached by "misc" and by any name not tested above, so an unknown or empty kind still
        // paints something.
        e.caja(0.24f, 0.76f, 0.24f, 0.76f, b);
        e.caja(0.32f, 0.68f, 0.32f, 0.68f, os);
    }
}

}  // namespace gen::medios
