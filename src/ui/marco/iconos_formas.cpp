// The drawn shapes of the item kinds, the last step of the icon fall-backs.
// Coordinates are fractions of the cell from its top-left corner; radii and
// line widths are fractions of its width.
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"

namespace velmora {

namespace {

// Turns cell fractions into canvas pixels, so that each shape is written once for any size. It
// holds the canvas by reference and must not outlive it; _forma makes one per call.
struct Celda {
    motor::Lienzo& l;
    motor::Rect r;

    // In a cell at x = 100 with a width of 50, the fraction 0.5 lands on 125. Fractions outside 0
    // to 1 are not clamped.
    glm::vec2 p(float x, float y) const { return {r.x + x * r.ancho, r.y + y * r.alto}; }
    // Takes edges, not sizes, and both x values before the y values: (0.26, 0.74, 0.62, 0.7) is a
    // bar 0.48 wide and 0.08 high.
    void caja(float x0, float x1, float y0, float y1, const motor::Color& c) const {
        l.rect({r.x + x0 * r.ancho, r.y + y0 * r.alto, (x1 - x0) * r.ancho, (y1 - y0) * r.alto}, c);
    }
    void poli(std::initializer_list<glm::vec2> fr, const motor::Color& c) const {
        std::vector<glm::vec2> v;
        v.reserve(fr.size());
        for (glm::vec2 q : fr) v.push_back(p(q.x, q.y));
        l.poligono(v, c);
    }
    // The radius follows the width alone, so a disc stays round in a cell that is not square.
    void disco(float x, float y, float radio, const motor::Color& c) const { l.disco(p(x, y), radio * r.ancho, c); }
};

}  // namespace

// Chooses the shape by the exact kind name and paints it back to front: later calls cover earlier
// ones, so the order within a branch matters. All the tones come from the one colour given, which
// keeps an item's shape in its own hue.
void Iconos::_forma(motor::Lienzo& l, std::string_view k, const motor::Rect& r, const motor::Color& color) {
    const motor::Color base = color, claro = color.aclarado(0.35f), oscuro = color.oscurecido(0.45f);
    const Celda c{l, r};
    const float w = r.ancho;
    constexpr float PI = std::numbers::pi_v<float>;
    if (k == "sword" || k == "greatsword") {
        c.poli({{0.4f, 0.62f}, {0.5f, 0.06f}, {0.6f, 0.62f}}, base);
        // The light strip ends at 0.508, just past the middle line, so only the left half of the
        // blade shines.
        c.poli({{0.465f, 0.6f}, {0.5f, 0.1f}, {0.508f, 0.6f}}, claro);
        c.caja(0.26f, 0.74f, 0.62f, 0.7f, oscuro);
        c.caja(0.45f, 0.55f, 0.7f, 0.9f, oscuro);
        // Starts at 0.88 while the grip ends at 0.9; the overlap leaves no gap between them.
        c.caja(0.41f, 0.59f, 0.88f, 0.96f, claro);
    } else if (k == "fist") {
        c.poli({{0.24f, 0.34f}, {0.76f, 0.34f}, {0.8f, 0.66f}, {0.2f, 0.66f}}, base);
        // Four boxes 0.1 wide at steps of 0.13, which leaves 0.03 of the hand showing between
        // them.
        for (float x : {0.28f, 0.41f, 0.54f, 0.67f}) c.caja(x, x + 0.1f, 0.36f, 0.5f, oscuro);
        c.caja(0.18f, 0.82f, 0.62f, 0.74f, oscuro);
    } else if (k == "staff" || k == "scepter") {
        // Top of the shaft, and the head hangs on it: 0.16 puts the disc's centre at 0.10 for a
        // staff, 0.3 puts it at 0.24 for the shorter scepter. Changing t moves both together.
        const float t = k == "staff" ? 0.16f : 0.3f;
        c.caja(0.46f, 0.54f, t, 0.94f, oscuro);
        c.disco(0.5f, t - 0.06f, 0.16f, base);
        c.disco(0.47f, t - 0.09f, 0.06f, claro);
    } else if (k == "bow") {
        std::vector<glm::vec2> arco;
        for (int i = 0; i <= 12; i++) {
            // Thirteen points from -1.15 to 1.15 radians. The middle one (a = 0) lies at x = 0.32
            // and the ends near x = 0.50, so the bow bulges to the left and spans about 0.12 to
            // 0.88 in height.
            const float a = -1.15f + 2.3f * static_cast<float>(i) / 12;
            arco.push_back(c.p(0.62f - 0.3f * std::cos(a), 0.5f + 0.42f * std::sin(a)));
        }
        // The floors keep thin lines visible in small cells: the bow stays 2 pixels thick below a
        // width of 25, the string 1 pixel below about 33.
        l.polilinea(arco, base, std::max(2.0f, 0.08f * w), false, true);
        l.linea(arco.front(), arco.back(), oscuro, std::max(1.0f, 0.03f * w));
    } else if (k == "book") {
        c.caja(0.18f, 0.82f, 0.2f, 0.8f, oscuro);
        c.caja(0.22f, 0.5f, 0.24f, 0.76f, base);
        c.caja(0.52f, 0.78f, 0.24f, 0.76f, claro);
    } else if (k == "shield") {
        c.poli({{0.5f, 0.12f}, {0.84f, 0.26f}, {0.8f, 0.62f}, {0.5f, 0.9f}, {0.2f, 0.62f}, {0.16f, 0.26f}}, base);
        // A smaller dark copy of the outline, which leaves a rim of the base colour around it.
        c.poli({{0.5f, 0.2f}, {0.74f, 0.3f}, {0.71f, 0.58f}, {0.5f, 0.78f}, {0.29f, 0.58f}, {0.26f, 0.3f}}, oscuro);
        c.disco(0.5f, 0.46f, 0.1f, claro);
    } else if (k == "armor2") {
        c.poli({{0.28f, 0.72f}, {0.28f, 0.4f}, {0.5f, 0.18f}, {0.72f, 0.4f}, {0.72f, 0.72f}}, base);
        c.caja(0.36f, 0.64f, 0.48f, 0.58f, oscuro);
    } else if (k == "armor3") {
        c.poli({{0.24f, 0.26f}, {0.4f, 0.2f}, {0.6f, 0.2f}, {0.76f, 0.26f}, {0.72f, 0.82f}, {0.28f, 0.82f}}, base);
        c.caja(0.44f, 0.56f, 0.3f, 0.74f, claro);
    } else if (k == "armor4") {
        // The point at {0.5, 0.48} cuts the gap between the two legs. It makes the outline
        // concave, so the points must stay in this order around the edge.
        c.poli({{0.28f, 0.16f},
                {0.72f, 0.16f},
                {0.66f, 0.86f},
                {0.54f, 0.86f},
                {0.5f, 0.48f},
                {0.46f, 0.86f},
                {0.34f, 0.86f}},
               base);
    } else if (k == "armor5") {
        c.caja(0.26f, 0.74f, 0.38f, 0.7f, base);
        // Both upper boxes reach down to 0.4, past the body's top at 0.38, so they join it without
        // a seam.
        c.caja(0.3f, 0.44f, 0.24f, 0.4f, oscuro);
        c.caja(0.56f, 0.7f, 0.24f, 0.4f, oscuro);
    } else if (k == "armor6") {
        c.poli({{0.34f, 0.18f}, {0.62f, 0.18f}, {0.62f, 0.62f}, {0.82f, 0.62f}, {0.82f, 0.82f}, {0.34f, 0.82f}}, base);
        // Runs from 0.74 to 0.84, slightly below the outline's bottom at 0.82, and so covers that
        // edge entirely.
        c.caja(0.34f, 0.82f, 0.74f, 0.84f, oscuro);
    } else if (k == "ring") {
        l.circulo(c.p(0.5f, 0.5f), 0.26f * w, base, std::max(2.0f, 0.1f * w), 28, true);
        // The ring's top lies at 0.24 in a square cell, so this disc sits over the band and has to
        // be drawn after it.
        c.disco(0.5f, 0.2f, 0.11f, claro);
    } else if (k == "pendant") {
        l.arco(c.p(0.5f, 0.4f), 0.28f * w, PI, 2 * PI, 20, base, std::max(1.5f, 0.06f * w), true);
        c.poli({{0.5f, 0.46f}, {0.66f, 0.64f}, {0.5f, 0.86f}, {0.34f, 0.64f}}, claro);
    } else if (k == "wings") {
        c.poli({{0.48f, 0.3f}, {0.1f, 0.24f}, {0.2f, 0.54f}, {0.06f, 0.58f}, {0.3f, 0.76f}, {0.48f, 0.62f}}, base);
        // The mirror image of the first wing about x = 0.5 (0.48 becomes 0.52, 0.1 becomes 0.9); a
        // change to one needs the same change in the other.
        c.poli({{0.52f, 0.3f}, {0.9f, 0.24f}, {0.8f, 0.54f}, {0.94f, 0.58f}, {0.7f, 0.76f}, {0.52f, 0.62f}}, claro);
    } else if (k == "potion") {
        c.caja(0.42f, 0.58f, 0.16f, 0.34f, oscuro);
        c.poli({{0.34f, 0.34f}, {0.66f, 0.34f}, {0.74f, 0.6f}, {0.66f, 0.88f}, {0.34f, 0.88f}, {0.26f, 0.6f}}, base);
        c.caja(0.38f, 0.46f, 0.44f, 0.74f, claro);
    } else if (k == "jewel") {
        c.poli({{0.5f, 0.12f}, {0.84f, 0.42f}, {0.5f, 0.88f}, {0.16f, 0.42f}}, base);
        // Shares the top point and the 0.42 line with the outline, so it reads as the jewel's lit
        // upper facet.
        c.poli({{0.5f, 0.12f}, {0.66f, 0.42f}, {0.5f, 0.5f}, {0.34f, 0.42f}}, claro);
    } else if (k == "scroll" || k == "scrollsk") {
        c.caja(0.22f, 0.78f, 0.2f, 0.8f, base);
        c.caja(0.16f, 0.84f, 0.16f, 0.26f, oscuro);
        c.caja(0.16f, 0.84f, 0.74f, 0.84f, oscuro);
        // Both scroll kinds share the sheet and its rolled ends; these two dark lines are all that
        // tells them apart.
        if (k == "scrollsk") {
            c.caja(0.4f, 0.6f, 0.38f, 0.44f, oscuro);
            c.caja(0.4f, 0.6f, 0.52f, 0.58f, oscuro);
        }
    } else if (k == "orb") {
        c.disco(0.5f, 0.5f, 0.3f, base);
        c.disco(0.42f, 0.4f, 0.1f, claro);
    } else if (k == "box") {
        c.caja(0.18f, 0.82f, 0.38f, 0.84f, base);
        c.caja(0.14f, 0.86f, 0.26f, 0.4f, oscuro);
        c.caja(0.44f, 0.56f, 0.26f, 0.84f, claro);
    } else if (k == "ticket") {
        c.caja(0.14f, 0.86f, 0.32f, 0.68f, base);
        // Five marks 0.06 wide at steps of 0.14; the last ends at 0.84, just inside the ticket's
        // edge at 0.86.
        for (float x : {0.22f, 0.36f, 0.5f, 0.64f, 0.78f}) c.caja(x, x + 0.06f, 0.42f, 0.58f, oscuro);
    } else if (k == "evomat") {
        motor::Color brillo = base;
        // The alpha is replaced, not scaled, so the glow has a strength of 0.22 whatever alpha the
        // colour came with.
        brillo.a = 0.22f;
        c.disco(0.5f, 0.56f, 0.36f, brillo);
        c.poli({{0.18f, 0.86f}, {0.24f, 0.5f}, {0.34f, 0.4f}, {0.4f, 0.86f}}, oscuro);
        c.poli({{0.6f, 0.86f}, {0.66f, 0.44f}, {0.76f, 0.52f}, {0.82f, 0.86f}}, oscuro);
        // Drawn after the side crystals because it overlaps their inner edges (0.36 to 0.4 on the
        // left, 0.6 to 0.64 on the right) and must stand in front.
        c.poli({{0.36f, 0.88f}, {0.4f, 0.3f}, {0.5f, 0.1f}, {0.6f, 0.3f}, {0.64f, 0.88f}}, base);
        c.poli({{0.44f, 0.86f}, {0.46f, 0.32f}, {0.5f, 0.16f}, {0.52f, 0.86f}}, claro);
    } else if (k == "qmat") {
        c.poli({{0.26f, 0.44f}, {0.74f, 0.44f}, {0.84f, 0.72f}, {0.74f, 0.86f}, {0.26f, 0.86f}, {0.16f, 0.72f}}, base);
        c.poli({{0.36f, 0.3f}, {0.64f, 0.3f}, {0.7f, 0.44f}, {0.3f, 0.44f}}, oscuro);
        // Covers the line at 0.44 where the dark lid and the body meet, so it comes after both.
        c.caja(0.26f, 0.74f, 0.42f, 0.48f, claro);
        c.disco(0.4f, 0.62f, 0.06f, claro);
    } else {
        // Any kind not named above ends here, among them "misc", which dibujar_objeto uses for a
        // record without an icon. The inner square leaves a frame 0.08 wide.
        c.caja(0.24f, 0.76f, 0.24f, 0.76f, base);
        c.caja(0.32f, 0.68f, 0.32f, 0.68f, oscuro);
    }
}

}  // namespace velmora
