/*
 * Runs and paints the closing scenes of the story, chosen by the scene id in the shared state. In
 * each frame paso moves the levels, embers, lightning and sounds on, and dibujar then paints the
 * scene's layers from back to front using what paso left. Most of the motion is worked out
 * directly from the scene's clock, so the painting steps keep no positions between frames. Several
 * delays appear both in a step and in its painting, and must agree for sound, sparks and picture
 * to coincide.
 */
#include "ui/pantallas/historia_final.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "ui/pantallas/historia_medios.h"

namespace velmora {

namespace {
constexpr float PI = 3.14159265f;
using M = MediosHistoria;
using motor::Color;

// Uses floor, so the result stays between 0 and 1 for negative values too: -0.25 gives 0.75.
float frac(double v) { return static_cast<float>(v - std::floor(v)); }

// A missing font or an empty text draws nothing, so callers need not check either.
void centrado(motor::Lienzo& l, const motor::FuentePtr& f, int tam, glm::vec2 p, std::string_view t, const Color& c) {
    if (!f || t.empty()) return;
    motor::EstiloTexto e;
    e.color = c;
    e.alineacion = motor::Alineacion::CENTRO;
    l.texto(*f, tam, p, t, e);
}
}  // namespace

// Positions are fractions of the map's rectangle, not of the screen. The order is the order of
// lighting up, and entry 0 is the home from which all the routes start. The count of 11 is
// repeated in the loops of paso and _profecia.
const EscenasFinal::Lugar EscenasFinal::LUGARES_PROFECIA[11] = {
    {"Derivud", 0.5f, 0.62f}, {"Escarcha", 0.3f, 0.22f}, {"Umbra", 0.22f, 0.48f},   {"Nerith", 0.74f, 0.8f},
    {"Eclipse", 0.66f, 0.42f}, {"Karsh", 0.8f, 0.24f},   {"Aerion", 0.52f, 0.14f},  {"Carmesí", 0.36f, 0.8f},
    {"Glaciar", 0.16f, 0.3f},  {"Vacío", 0.86f, 0.56f},  {"Alba", 0.6f, 0.3f},
};

// The width follows the height at 3 to 2 unless the screen is narrow. At 1280 by 720 the height is
// 446.4 and the width 669.6, under the limit of 896; a screen 600 wide would hold it to 420.
motor::Rect EscenasFinal::rect_mapa(const EstadoHistoria& s) {
    const float h = 0.62f * s.H, w = std::min(0.7f * s.W, 1.5f * h);
    return {(s.W - w) / 2, 0.19f * s.H, w, h};
}

// Used both for the sparks in paso and for the drawing, so they meet at the same point. The index
// must lie within 0 to 10; it is not checked. At 1280 by 720, place 0 falls at x 640 and y about
// 413.6.
glm::vec2 EscenasFinal::pos_lugar(const EstadoHistoria& s, int i) {
    const motor::Rect r = rect_mapa(s);
    const Lugar& l = LUGARES_PROFECIA[i];
    return {r.x + l.x * r.ancho, r.y + l.y * r.alto};
}

// ------------------------------------------------------------------ steps

bool EscenasFinal::paso(EstadoHistoria& s) {
    const float e = s.e;
    if (s.id == "h3") {
        s.negro = 1;
        s.fuego = false;
        M::emitir(s, 14, {0.5f * s.W, 0.5f * s.H}, {0.45f * s.W, 0.4f * s.H}, {0, 0}, {0.62f, 0.3f, 1.0f});
        // Runs the bolt's remaining time down and stops at zero, the value that allows the next
        // one.
        s.rayo_t = std::max(0.0, s.rayo_t - s.dt);
        // Multiplying by dt turns the chance into a rate, about 0.55 bolts per second at any frame
        // rate: at 60 frames a second each frame has roughly 0.9 percent. The tests before it hold
        // lightning back for the first 1.6 seconds and while a bolt is still showing.
        if (s.rayo_t <= 0 && s.t > 1.6 && s.prob(0.55 * s.dt)) {
            // The same 0.22 is the divisor of the fade in dibujar. If only one is changed, the
            // bolt starts too dim or too strong.
            s.rayo_t = 0.22;
            // Takes the larger value so that a stronger flash already under way is not dimmed.
            s.flash = std::max(s.flash, 0.35f);
            const glm::vec2 a{0.5f * s.W, static_cast<float>(s.uniforme(0.2, 0.7)) * s.H};
            const glm::vec2 b{(s.prob(0.5) ? 0.08f : 0.92f) * s.W, static_cast<float>(s.uniforme(0.1, 0.5)) * s.H};
            // The path is made once and kept in the state, so the bolt holds its shape while it
            // fades; the random last argument varies it from bolt to bolt.
            s.rayo = M::quebrada(a, b, 14, 0.03f * s.W, static_cast<float>(s.uniforme(0, 9)));
            s.sonido("trueno", 0.5);
        }
        return true;
    }
    if (s.id == "h3c") {
        s.negro = 1;
        s.fuego = false;
        // Ash drifting down from above the top edge, about 22 flakes a second or 8 at the low
        // graphics level. At most one is born per frame, so at a step of 0.05 seconds, where 22
        // times dt passes 1, the rate tops out at one each frame.
        if (s.prob((s.baja ? 8 : 22) * s.dt)) {
            Brasa b;
            b.pos = {static_cast<float>(s.uniforme(0, s.W)), -10};
            b.vel = glm::vec2(s.uniforme(-35, 10), s.uniforme(25, 60)) * e;
            b.vida = static_cast<float>(s.uniforme(5, 9));
            b.tam = static_cast<float>(s.uniforme(1.5, 3.5)) * e;
            b.color = {0.55f, 0.52f, 0.5f};
            M::agregar(s, b);
        }
        // Sparks rising from the band of the buildings; y grows downwards, hence the negative
        // speeds.
        if (s.prob((s.baja ? 6 : 16) * s.dt)) {
            Brasa b;
            b.pos = {static_cast<float>(s.uniforme(0, s.W)), static_cast<float>(s.uniforme(0.55, 0.75)) * s.H};
            b.vel = glm::vec2(s.uniforme(-15, 15), s.uniforme(-120, -60)) * e;
            b.vida = static_cast<float>(s.uniforme(1.2, 2.4));
            b.tam = static_cast<float>(s.uniforme(1.5, 3.0)) * e;
            b.color = {1.0f, static_cast<float>(s.uniforme(0.35, 0.6)), 0.1f};
            M::agregar(s, b);
        }
        // Two thunderclaps, the second at 3.6 seconds in a scene of 6. If one long frame crosses
        // both moments, a single clap sounds.
        if (s.pasa(1.2) || s.pasa(0.6 * s.duracion)) s.sonido("trueno", 0.45);
        // The wing cycle is 8 pictures long, so this phase drops back towards 0 exactly when
        // _dragon returns to its first picture. A phase smaller than the one before means that a
        // cycle has just closed: at 10 pictures a second, for instance, that is every 0.8 seconds.
        const float antes = frac((s.t - s.dt) * DRAGON_FPS / 8), ahora = frac(s.t * DRAGON_FPS / 8);
        if (s.dt > 0 && ahora < antes && s.t > 0.4) s.sonido("aleteo", 0.55);
        return true;
    }
    if (s.id == "h3d") {
        s.negro = 1;
        s.fuego = false;
        for (int i = 0; i < 11; i++) {
            // Place i lights at 0.7 + 0.32 i seconds, from 0.7 for the first to 3.9 for the last.
            // _profecia uses the same formula for the fade. The loop goes on after a match because
            // a long frame can cross more than one of these moments.
            if (!s.pasa(0.7 + 0.32 * i)) continue;
            // The pitch climbs with each place, from 1.2 to 1.7.
            s.sonido("clic", 0.3, 1.2 + 0.05 * i);
            const int n = s.baja ? 8 : 20;
            for (int j = 0; j < n; j++) {
                Brasa b;
                b.pos = pos_lugar(s, i);
                const float a = static_cast<float>(s.uniforme(0, 2 * PI));
                // Sparks leave in all directions from a circle shifted upwards: the vertical part
                // runs from -1.6 to 0.4, so most of the burst rises.
                b.vel = glm::vec2(std::cos(a), std::sin(a) - 0.6f) * static_cast<float>(s.uniforme(30, 110)) * e;
                b.vida = static_cast<float>(s.uniforme(0.8, 1.6));
                b.tam = static_cast<float>(s.uniforme(1.5, 3.0)) * e;
                b.color = {1.0f, 0.75f, 0.3f};
                M::agregar(s, b);
            }
        }
        return true;
    }
    if (s.id == "h4") {
        // The black lifts in a straight line: 1 at the start, 0.5 at 0.8 seconds, gone at 1.6. The
        // max keeps it from turning negative afterwards.
        s.negro = std::max(0.0f, 1 - static_cast<float>(s.t / 1.6));
        s.fuego = false;
        M::emitir(s, 6, {0.5f * s.W, 0.95f * s.H}, {0.5f * s.W, 10}, glm::vec2(0, -60) * e, {1.0f, 0.7f, 0.3f});
        return true;
    }
    if (s.id == "h5") {
        // Darkens instead of clearing: the level climbs to 0.55 in 1.2 seconds and stays there,
        // while the fire's strength reaches 0.8 after the first second.
        s.negro = std::min(0.55f, 0.55f * static_cast<float>(s.t / 1.2));
        s.fuerza = clamp01(s.t) * 0.8f;
        s.ancho_fuego = 1.0f;
        M::emitir(s, 20, {0.5f * s.W, 0.62f * s.H}, {0.25f * s.W, 20}, glm::vec2(0, -110) * e, {1.0f, 0.75f, 0.3f});
        return true;
    }
    // Tells the caller that the id belongs to none of these scenes; nothing in the state has been
    // changed.
    return false;
}

bool EscenasFinal::dibujar(EstadoHistoria& s, motor::Lienzo& l) {
    if (s.id == "h3") {
        _cielo_vacio(s, l);
        _remolino(s, l);
        _grieta(s, l);
        _jefes(s, l);
        // A path needs two points to be a line. The strength k follows the remaining time, so at
        // 0.11 seconds left the bolt is at half, drawn as a wide violet glow with a thin bright
        // core over it.
        if (s.rayo_t > 0 && s.rayo.size() > 1) {
            const float k = static_cast<float>(s.rayo_t / 0.22);
            l.polilinea(s.rayo, {0.7f, 0.45f, 1.0f, 0.35f * k * s.B}, 14 * s.e);
            l.polilinea(s.rayo, {0.95f, 0.9f, 1.0f, k * s.B}, 3 * s.e);
        }
        return true;
    }
    if (s.id == "h3c") {
        _ruinas(s, l);
        _dragon(s, l);
        return true;
    }
    if (s.id == "h3d") {
        _profecia(s, l);
        return true;
    }
    // These two scenes are claimed as known although nothing is painted for them here; their look
    // comes from the levels and embers set in paso.
    return s.id == "h4" || s.id == "h5";
}

// ------------------------------------------------------------------ the rift

void EscenasFinal::_cielo_vacio(EstadoHistoria& s, motor::Lienzo& l) {
    const float k = clamp01(s.t / 1.0) * s.B, W = s.W, H = s.H, t = static_cast<float>(s.t);
    if (k <= 0) return;
    l.degradado({0, 0, W, H}, {0.13f, 0.04f, 0.22f, k}, {0.02f, 0.01f, 0.05f, k});
    // Clouds circling the centre on flattened orbits. A step of 2.4 radians spreads them without
    // visible spokes, and the remainders of i give three speeds, five distances and four sizes, so
    // the group doesn't turn as one piece.
    for (int i = 0; i < 14; i++) {
        const float fi = static_cast<float>(i);
        const float a = 2.4f * fi + t * (0.1f + 0.03f * static_cast<float>(i % 3));
        const float d = (0.18f + 0.05f * static_cast<float>(i % 5)) * W;
        const glm::vec2 c = glm::vec2(0.5f * W, 0.45f * H) + glm::vec2(std::cos(a), 0.5f * std::sin(a)) * d;
        const float tam = (70 + 25 * static_cast<float>(i % 4)) * s.e;
        // Four faint discs of shrinking radius (1, 0.8, 0.6 and 0.4 of the size) pile up towards
        // the middle, which gives a soft edge without a texture.
        for (int j = 0; j < 4; j++) l.disco(c, tam * (1 - 0.2f * static_cast<float>(j)), {0.32f, 0.16f, 0.45f, 0.07f * k}, 32);
    }
    l.rect({0, 0.86f * H, W, 0.14f * H}, {0.01f, 0.0f, 0.02f, 0.9f * k});
}

void EscenasFinal::_remolino(EstadoHistoria& s, motor::Lienzo& l) {
    const float k = clamp01(s.t / 1.2) * s.B, t = static_cast<float>(s.t);
    if (k <= 0) return;
    // Five spiral arms, a fifth of a turn apart. Each winds through 5 radians from near the centre
    // outwards, and the term with t turns them all together.
    for (int a = 0; a < 5; a++) {
        std::vector<glm::vec2> p;
        for (int i = 0; i < 40; i++) {
            // Divided by 39, not 40, so that the last of the 40 points reaches exactly 1, the end
            // of the arm.
            const float h = static_cast<float>(i) / 39;
            const float ang = 5 * h + static_cast<float>(a) * 2 * PI / 5 - 0.6f * t;
            p.push_back(glm::vec2(0.5f * s.W, 0.45f * s.H) +
                        glm::vec2(std::cos(ang), 0.55f * std::sin(ang)) * (40 * s.e + 0.45f * s.W * h));
        }
        l.polilinea(p, {0.45f, 0.15f, 0.85f, 0.16f * k}, 14 * s.e);
        l.polilinea(p, {0.75f, 0.55f, 1.0f, 0.22f * k}, 2 * s.e);
    }
}

void EscenasFinal::_grieta(EstadoHistoria& s, motor::Lienzo& l) {
    const float o = clamp01(s.t / 1.4), u = 0.75f + 0.25f * std::sin(5 * static_cast<float>(s.t)), e = s.e, B = s.B;
    // The arguments are the same in each frame, with no random draw as for the lightning. The
    // branches below read points 8, 14, 20 and 26 of this path, so it must keep at least 27
    // points.
    const auto tronco = M::quebrada({0.5f * s.W, 0.02f * s.H}, {0.5f * s.W, 0.98f * s.H}, 34, 0.05f * s.W, 1);
    // Draws the first part of a path, v being the share revealed and z the scale of the widths.
    auto trazar = [&](const std::vector<glm::vec2>& linea, float v, float z) {
        // Rounded up, so with 35 points and v at 0.5 the first 18 are drawn. Under two points
        // there is no line yet, and the min below keeps the end iterator inside the path.
        const std::size_t n = static_cast<std::size_t>(std::ceil(v * static_cast<float>(linea.size())));
        if (n < 2) return;
        const std::vector<glm::vec2> p(linea.begin(), linea.begin() + static_cast<std::ptrdiff_t>(std::min(n, linea.size())));
        // Six overlapping strokes from 70 down to 20 wide build the glow. The dark edge, the
        // violet body and the white core follow from wide to narrow; in another order the wide
        // ones would cover the thin.
        for (int j = 0; j < 6; j++) l.polilinea(p, {0.55f, 0.2f, 1.0f, 0.1f * u * B}, (70 - 10 * static_cast<float>(j)) * e * z);
        l.polilinea(p, {0.05f, 0.0f, 0.1f, 0.9f * B}, 13 * e * z);
        l.polilinea(p, {0.78f, 0.45f, 1.0f, B}, 8 * e * z);
        l.polilinea(p, {1.0f, 0.96f, 1.0f, B}, 3 * e * z);
    };
    // The factor of 1.6 has the trunk complete after 0.875 seconds, before the 1.4 of the whole
    // opening are over.
    trazar(tronco, clamp01(1.6 * o), 1);
    // Branches leave to the left and right in turn, each longer than the last, from 0.10 to 0.22
    // of the screen's width. Subtracting 0.5 delays them: they start at about 0.44 seconds and are
    // complete at about 1.31.
    for (int k = 0; k < 4; k++) {
        const glm::vec2 a = tronco[static_cast<std::size_t>(8 + 6 * k)];
        const float lado = k % 2 == 0 ? -1.0f : 1.0f;
        const glm::vec2 b = a + glm::vec2(lado * s.W * (0.1f + 0.04f * static_cast<float>(k)), 0.1f * s.H);
        trazar(M::quebrada(a, b, 10, 0.015f * s.W, 2 + static_cast<float>(k)), clamp01(1.6 * o - 0.5), 0.45f);
    }
}

void EscenasFinal::_jefes(EstadoHistoria& s, motor::Lienzo& l) {
    const float L = 300 * s.e, u = 0.75f + 0.25f * std::sin(5 * static_cast<float>(s.t)), e = s.e, B = s.B;
    // Offsets of the tinted copies drawn behind each figure; together they show as a violet rim
    // around it.
    const glm::vec2 brillo[6] = {{-4, 0}, {4, 0}, {0, -4}, {0, 4}, {-3, -3}, {3, 3}};
    for (int i = 0; i < 6; i++) {
        const auto& img = s.jefes[static_cast<std::size_t>(i)];
        // Figures appear one after another: number i starts at 0.9 + 0.4 i seconds and takes 0.7,
        // so the last one starts at 2.9 and is full at 3.6.
        const float p = clamp01((s.t - 0.9 - 0.4 * i) / 0.7);
        // A missing picture leaves its place empty; the others keep theirs, since positions depend
        // on the index alone.
        if (!img || p <= 0) continue;
        // Pairs share a rank: 0 and 1 are in the first, 2 and 3 in the second, 4 and 5 in the
        // third. Even numbers stand at the left and odd ones at the right, and each rank is
        // farther out, 14 percent smaller and a little higher, which suggests depth.
        const float r = static_cast<float>(i / 2);
        const float cx = i % 2 == 0 ? 0.24f * s.W - 0.085f * s.W * r : 0.76f * s.W + 0.085f * s.W * r;
        const float f = (0.92f + 0.08f * p) * (1 - 0.14f * r);
        const float w = L * f, h = 1.2f * L * f, abajo = 0.86f * s.H - 24 * e * r;
        // The rectangle hangs from the line of the feet, so a figure growing from 0.92 to full
        // size rises from the ground instead of swelling around its centre.
        const motor::Rect base{cx - w / 2, abajo - h, w, h};
        for (const glm::vec2& d : brillo)
            l.textura(img, {base.x + d.x * e, base.y + d.y * e, w, h}, {0.75f, 0.4f, 1.0f, 0.45f * p * u * B});
        l.textura(img, base, {0.34f, 0.2f, 0.48f, p * B});
    }
}

// ------------------------------------------------------------------ the burning city

void EscenasFinal::_ruinas(EstadoHistoria& s, motor::Lienzo& l) {
    const float k = clamp01(s.t / 1.2) * s.B, W = s.W, H = s.H, e = s.e;
    if (k <= 0) return;
    l.degradado({0, 0, W, H}, {0.1f, 0.02f, 0.02f, k}, {0.55f, 0.16f, 0.04f, k});
    const glm::vec2 sol{0.68f * W, 0.36f * H};
    for (int j = 0; j < 6; j++) l.disco(sol, (40 + 26 * static_cast<float>(j)) * e, {1.0f, 0.35f, 0.1f, 0.07f * k}, 40);
    l.disco(sol, 38 * e, {1.0f, 0.55f, 0.25f, 0.85f * k}, 40);
    for (int i = 0; i < 9; i++) {
        // The smoke moves on the story's clock T, not the scene's. The remainder runs from 0 to
        // 1.2 and the 0.1 taken off puts it between -0.1 and 1.1 of the width, so the jump back
        // happens with the cloud's centre outside the screen.
        const double x = std::fmod(0.17 * i + 0.012 * s.T * (1 + 0.4 * (i % 3)), 1.2) - 0.1;
        const glm::vec2 c{static_cast<float>(x) * W, (0.18f + 0.07f * static_cast<float>(i % 4)) * H};
        const float r = (90 + 30 * static_cast<float>(i % 3)) * e;
        for (int j = 0; j < 5; j++) l.disco(c, r * (1 - 0.17f * static_cast<float>(j)), {0.08f, 0.03f, 0.03f, 0.05f * k}, 32);
    }
    _edificios(s, l, k);
    // The flag on its pole.
    const glm::vec2 pie{0.18f * W, 0.8f * H};
    l.linea(pie, pie + glm::vec2(0, -180 * e), {0.05f, 0.02f, 0.02f, k}, 4 * e);
    // One closed outline: the upper edge from pole to tip, then the lower edge back from tip to
    // pole. Going the same way twice would make the polygon cross itself.
    std::vector<glm::vec2> tela;
    const float T = static_cast<float>(s.T);
    for (int i = 0; i <= 8; i++) {
        const float h = static_cast<float>(i) / 8;
        // The wave is multiplied by h, which is 0 at the pole, so the cloth stays fixed there and
        // swings most at the tip.
        tela.push_back(pie + glm::vec2(90 * e * h, -175 * e + 6 * e * h * std::sin(4 * T + 5 * h)));
    }
    for (int i = 8; i >= 0; i--) {
        // The three points nearest the tip are pulled back to 0.7 of their distance, which leaves
        // the lower corner ragged.
        const float h = static_cast<float>(i) / 8, c = i > 5 ? 0.7f : 1.0f;
        tela.push_back(pie + glm::vec2(90 * e * h * c, -125 * e + 6 * e * h * std::sin(4 * T + 5 * h)));
    }
    l.poligono(tela, {0.42f, 0.06f, 0.05f, k});
}

void EscenasFinal::_edificios(EstadoHistoria& s, motor::Lienzo& l, float k) {
    const float W = s.W, H = s.H, e = s.e, T = static_cast<float>(s.T);
    // Three rows from far to near. Each stands lower (0.70, 0.79 and 0.88 of the height) and m
    // takes the colour from a reddish tone to almost black; the nearer ones must come later to
    // cover those behind.
    for (int n = 0; n < 3; n++) {
        const float fn = static_cast<float>(n), base = H * (0.7f + 0.09f * fn), m = fn / 2;
        const Color col{0.3f + (0.03f - 0.3f) * m, 0.08f + (0.01f - 0.08f) * m, 0.05f + (0.01f - 0.05f) * m, k};
        // A fixed seed per row rebuilds the same skyline in each frame; drawing from the story's
        // generator would make the buildings jump. The order of the draws is part of the picture:
        // one more or one fewer inside the loop changes all the buildings after it.
        motor::Azar a(static_cast<std::uint64_t>(31 + 7 * n));
        // The row is a single silhouette that starts and ends on the bottom edge just outside the
        // screen, so no side of it shows.
        std::vector<glm::vec2> p{{-10, H}};
        std::vector<glm::vec2> ventanas;
        float x = -20 * e;
        while (x < W + 40 * e) {
            const float w = static_cast<float>(a.real(40, 110)) * e * (1 + 0.3f * fn);
            const float h = static_cast<float>(a.real(60, 190)) * e * (0.8f + 0.25f * fn);
            const bool roto = a.real01() < 0.45;
            // The farthest row has no windows and makes no draws for them.
            if (n >= 1) {
                const int v = static_cast<int>(a.entero(1, 3));
                for (int i = 0; i < v; i++) {
                    const float vx = x + static_cast<float>(a.real(0.2, 0.8)) * w;
                    ventanas.push_back({vx, base - static_cast<float>(a.real(0.3, 0.8)) * h});
                }
            }
            p.push_back({x, base});
            // A broken building gets a jagged top through five uneven heights; a whole one gets
            // three battlements, each a sixth of the width with a gap as wide after it.
            if (roto) {
                p.push_back({x, base - h});
                p.push_back({x + 0.3f * w, base - 0.86f * h});
                p.push_back({x + 0.55f * w, base - 1.05f * h});
                p.push_back({x + 0.75f * w, base - 0.78f * h});
                p.push_back({x + w, base - 0.9f * h});
            } else {
                for (int j = 0; j < 3; j++) {
                    const float x0 = x + w * static_cast<float>(j) / 3;
                    p.push_back({x0, base - h});
                    p.push_back({x0, base - h - 10 * e});
                    p.push_back({x0 + w / 6, base - h - 10 * e});
                    p.push_back({x0 + w / 6, base - h});
                }
                p.push_back({x + w, base - h});
            }
            p.push_back({x + w, base});
            x += w + static_cast<float>(a.real(10, 50)) * e;
        }
        p.push_back({W + 10, H});
        l.poligono(p, col);
        // Painted after the silhouette, which would otherwise hide them. The index shifts the
        // phase, so the windows flicker between half and full strength out of step with each
        // other.
        for (std::size_t i = 0; i < ventanas.size(); i++) {
            const float u = 0.5f + 0.5f * std::fabs(std::sin(3 * T + 1.7f * static_cast<float>(i)));
            l.disco(ventanas[i], 9 * e, {1.0f, 0.45f, 0.1f, 0.18f * u * k}, 16);
            l.rect({ventanas[i].x - 3 * e, ventanas[i].y - 5 * e, 6 * e, 10 * e}, {1.0f, 0.7f, 0.3f, u * k});
        }
    }
}

void EscenasFinal::_dragon(EstadoHistoria& s, motor::Lienzo& l) {
    if (!s.dragon || s.B <= 0) return;
    // The sheet holds 8 pictures side by side; the remainder restarts the cycle that paso listens
    // to for the wing sound.
    const int cuadro = static_cast<int>(std::floor(s.t * DRAGON_FPS)) % 8;
    const float fw = static_cast<float>(s.dragon->ancho()) / 8, fh = static_cast<float>(s.dragon->alto());
    // The max avoids a division by zero for a picture without height.
    const float h = 0.42f * s.H, w = h * fw / std::max(1.0f, fh);
    // The crossing starts at 0.3 seconds and takes 95 percent of the scene, but at least one
    // second. In a scene of 6 seconds it lasts 5.7 and ends exactly with it.
    const float g = clamp01((s.t - 0.3) / std::max(1.0, 0.95 * s.duracion));
    // Goes from -0.9 w, with just a tenth of the picture inside the left edge, to W + 0.1 w, fully
    // past the right one.
    const float x = -0.9f * w + (s.W + 0.1f * w + 0.9f * w) * g;
    const float y = 0.12f * s.H + 14 * s.e * std::sin(1.7f * static_cast<float>(s.t)) + 0.06f * s.H * g;
    const motor::Rect origen{fw * static_cast<float>(cuadro), 0, fw, fh};
    // The same picture, dark and faint and set off to the lower right, serves as a shadow; it has
    // to come before the dragon itself.
    l.textura_region(s.dragon, {x + 18 * s.e, y + 26 * s.e, w, h}, origen, {0.05f, 0, 0, 0.25f * s.B});
    l.textura_region(s.dragon, {x, y, w, h}, origen, {0.95f, 0.72f, 0.62f, s.B});
}

// ------------------------------------------------------------------ the map

void EscenasFinal::_profecia(EstadoHistoria& s, motor::Lienzo& l) {
    const float k = clamp01(s.t / 0.9) * s.B, e = s.e, t = static_cast<float>(s.t);
    if (k <= 0) return;
    const motor::Rect r = rect_mapa(s);
    const glm::vec2 c = r.centro();
    std::vector<glm::vec2> tierra;
    // An ellipse with an uneven coast. The sines use whole multiples of the angle, so the last
    // point joins the first without a step, and their amplitudes add up to 0.2, which keeps the
    // factor between 0.8 and 1.2.
    for (int i = 0; i < 72; i++) {
        const float a = 2 * PI * static_cast<float>(i) / 72;
        const float f = 1 + 0.1f * std::sin(3 * a + 1) + 0.06f * std::sin(7 * a + 2) + 0.04f * std::sin(13 * a);
        tierra.push_back(c + glm::vec2(0.48f * r.ancho * std::cos(a), 0.46f * r.alto * std::sin(a)) * f);
    }
    l.poligono(tierra, {0.17f, 0.12f, 0.08f, 0.95f * k});
    // Three strokes that get wider and fainter (3, 10 and 17) make the coast glow; the sharp line
    // goes on top.
    for (int j = 0; j < 3; j++)
        l.polilinea(tierra, {0.95f, 0.72f, 0.35f, (0.12f - 0.035f * static_cast<float>(j)) * k},
                    (3 + 7 * static_cast<float>(j)) * e, true);
    l.polilinea(tierra, {0.95f, 0.78f, 0.45f, 0.8f * k}, 1.6f * e, true);
    // A fixed seed, so the relief stands still between frames. The mountains and the waves draw
    // from this one generator in turn: changing the number of mountains also moves the waves.
    motor::Azar a(5);
    for (int i = 0; i < 26; i++) {
        const glm::vec2 p = c + glm::vec2(a.real(-0.38, 0.38) * r.ancho, a.real(-0.34, 0.34) * r.alto);
        const float m = static_cast<float>(a.real(6, 11)) * e;
        const glm::vec2 tri[3] = {p + glm::vec2(-m, 0.6f * m), p + glm::vec2(0, -m), p + glm::vec2(m, 0.6f * m)};
        l.poligono(tri, {0.32f, 0.24f, 0.16f, 0.8f * k});
    }
    for (int i = 0; i < 10; i++) {
        const glm::vec2 p{static_cast<float>(a.real(0.04, 0.96)) * s.W, static_cast<float>(a.real(0.16, 0.8)) * s.H};
        // Dividing by the half axes turns the land's ellipse into a circle of radius 1, so a
        // squared distance under 1 means inside it. The position is drawn before the test, so a
        // skipped wave doesn't shift the next ones.
        const glm::vec2 d = (p - c) / glm::vec2(0.48f * r.ancho, 0.46f * r.alto);
        if (d.x * d.x + d.y * d.y < 1.0f) continue;  // inside the land
        l.arco(p, 10 * e, 1.1f * PI, 1.9f * PI, 8, {0.5f, 0.6f, 0.7f, 0.25f * k}, 1.2f * e);
    }
    const glm::vec2 rosa{r.derecha() - 40 * e, r.y + 40 * e};
    for (int i = 0; i < 8; i++) {
        // Long points alternate with short ones, and the term with t turns the rose slowly.
        const float ang = 2 * PI * static_cast<float>(i) / 8 + 0.15f * t, largo = (i % 2 == 0 ? 34 : 20) * e;
        const glm::vec2 d{std::cos(ang), std::sin(ang)}, n{-d.y, d.x};
        const glm::vec2 tri[3] = {rosa + n * 5.0f * e, rosa + d * largo, rosa - n * 5.0f * e};
        l.poligono(tri, {0.95f, 0.78f, 0.45f, 0.75f * k});
    }
    const glm::vec2 casa = pos_lugar(s, 0);
    for (int i = 0; i < 11; i++) {
        // The same start as in paso, with a fade of 0.4 seconds. Places whose time has not come
        // are skipped together with their route.
        const float p = clamp01((s.t - 0.7 - 0.32 * i) / 0.4) * s.B;
        if (p <= 0) continue;
        const glm::vec2 q = pos_lugar(s, i);
        // The home itself needs no route.
        if (i > 0) {
            const glm::vec2 d = q - casa;
            // The route is cut into pieces of about 12 scaled units, of which every other one is
            // drawn: a distance of 120 gives 10 pieces and 5 dashes. Closer than 12 there are
            // none, and the loop that divides by n doesn't run.
            const int n = static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y) / (12 * e));
            for (int j = 0; j < n; j += 2)
                l.linea(casa + d * (static_cast<float>(j) / static_cast<float>(n)),
                        casa + d * (static_cast<float>(j + 1) / static_cast<float>(n)), {1.0f, 0.8f, 0.45f, 0.35f * p},
                        1.5f * e);
        }
        const float u = 0.75f + 0.25f * std::sin(4 * t + static_cast<float>(i)), g = i == 0 ? 1.6f : 1.0f;
        for (int j = 0; j < 4; j++) l.disco(q, (8 + 7 * static_cast<float>(j)) * e * g, {1.0f, 0.55f, 0.15f, 0.12f * p * u}, 24);
        l.disco(q, 5 * e * g, {1.0f, 0.85f, 0.5f, p}, 16);
        centrado(l, s.ligera, static_cast<int>((i == 0 ? 15 : 12) * e), q + glm::vec2(0, 22 * e * g),
                 LUGARES_PROFECIA[i].nombre, {1.0f, 0.86f, 0.6f, p});
    }
}

// ------------------------------------------------------------------ the final title

void EscenasFinal::titulo_final(EstadoHistoria& s, motor::Lienzo& l, float a) {
    // The strength a comes from the caller and scales all that is drawn here, on top of the
    // title's own timing by s.t.
    if (!s.titulo || a <= 0) return;
    const float e = s.e, t = static_cast<float>(s.t);
    // Without the text hook the key itself is shown.
    const std::string texto = s.txt ? s.txt("arriba") : std::string("arriba");
    const int n = std::max(8, TextoHistoria::largo(texto));
    // Fits the size to the length of the text, up to 78 scaled units: at a width of 1280 and scale
    // 1, 30 characters give 61, while 20 would give 92 and are held to 78. Counting at least 8
    // keeps a very short title from growing too large on a narrow screen.
    int tam = static_cast<int>(std::min(78 * e, s.W / static_cast<float>(n) * 1.45f));
    // The title grows from 85 percent to full size in 0.8 seconds. It is measured after this, so
    // it stays centred while growing.
    tam = static_cast<int>(static_cast<float>(tam) * (0.85f + 0.15f * clamp01(t / 0.8)));
    const float w = motor::medir_texto(*s.titulo, texto, tam);
    const float x = 0.5f * s.W - w / 2, base = 0.42f * s.H;
    // Dark copies stepped downwards give the letters depth; the orange and gold layers must follow
    // to stay on top.
    for (int i = 0; i < 5; i++)
        l.texto(*s.titulo, tam, {x, base + 2 * static_cast<float>(i) * e}, texto, {0.55f, 0.12f, 0.02f, 0.35f * a});
    l.texto(*s.titulo, tam, {x, base + e}, texto, {1.0f, 0.45f, 0.08f, a});
    l.texto(*s.titulo, tam, {x, base}, texto, {1.0f, 0.86f, 0.5f, a});
    // A band of light sweeps from 0.3 of the width before the text to 1.3 of it, and starts again
    // about every 2.3 seconds.
    const float bx = x + w * (std::fmod(0.7f * t, 1.6f) - 0.3f);
    l.rect({bx, base - static_cast<float>(tam), 18 * e, 1.15f * static_cast<float>(tam)}, {1, 1, 1, 0.12f * a});
    // Without a hero's name the class is left out as well.
    if (s.nombre.empty()) return;
    // The name and the class come in after the title, between 0.9 and 1.6 seconds.
    const float an = clamp01((t - 0.9) / 0.7) * a;
    if (an <= 0) return;
    centrado(l, s.ligera, static_cast<int>(30 * e), {0.5f * s.W, base + 56 * e}, "— " + s.nombre + " —",
             {1.0f, 0.95f, 0.85f, an});
    centrado(l, s.cuerpo, static_cast<int>(17 * e), {0.5f * s.W, base + 84 * e}, s.nombre_clase, {1.0f, 0.8f, 0.45f, an});
}

}  // namespace velmora
