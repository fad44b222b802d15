/*
 * Supplies the moving parts that the story's scenes step and draw: a fixed star field, embers,
 * jagged lines, sky with hills, glow, the fire's rectangle and a round portrait. The functions
 * hold no state of their own; embers live in the `brasas` list of the EstadoHistoria passed in.
 * emitir and lluvia append to that list, mover_brasas ages and drops entries, and dibujar_brasas
 * paints the survivors. Random draws come from the same state, except for the stars, which use
 * their own seeded generator. Screen y grows downward throughout.
 */
#include "ui/pantallas/historia_medios.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"

namespace velmora {

namespace {
constexpr float PI = 3.14159265f;
}

// The fixed seed gives the same field on each call. All stars draw from one sequence, so adding or
// reordering a draw changes every star after it. `x` and `y` are fractions of the canvas, which
// cielo multiplies by the current size.
std::vector<Estrella> MediosHistoria::estrellas() {
    motor::Azar a(7);
    std::vector<Estrella> r(EstadoHistoria::ESTRELLAS);
    for (Estrella& s : r) {
        s.x = static_cast<float>(a.real(0, 1));
        s.y = static_cast<float>(a.real(0, 0.62));
        s.tam = static_cast<float>(a.real(0.6, 2.2));
        s.fase = static_cast<float>(a.real(0, 2 * PI));
        s.vel = static_cast<float>(a.real(0.8, 2.6));
    }
    return r;
}

// Keeps no remainder between frames: the whole part is certain and the fraction becomes a chance,
// so the average still matches the rate. With a rate of 90 and `dt` 0.02, n is 1.8: one item for
// sure and a second with a chance of 0.8.
int MediosHistoria::cuantas(EstadoHistoria& s, double tasa) {
    const double n = tasa * s.dt;
    int k = static_cast<int>(std::floor(n));
    if (s.prob(n - k)) k++;
    return k;
}

void MediosHistoria::emitir(EstadoHistoria& s, double tasa, glm::vec2 c, glm::vec2 d, glm::vec2 v,
                            const motor::Color& color) {
    const int n = cuantas(s, s.baja ? tasa * 0.5 : tasa);
    for (int i = 0; i < n; i++) {
        // Tested before each ember, so a large batch stops partway once the list has grown past
        // the limit.
        if (static_cast<int>(s.brasas.size()) > EstadoHistoria::TOPE_BRASAS) return;
        Brasa b;
        b.pos = c + glm::vec2(s.uniforme(-d.x, d.x), s.uniforme(-d.y, d.y));
        b.vel = v + glm::vec2(s.uniforme(-25, 25), s.uniforme(-30, 10)) * s.e;
        b.vida = static_cast<float>(s.uniforme(1.2, 2.8));
        b.tam = static_cast<float>(s.uniforme(1.5, 4.0)) * s.e;
        b.color = color;
        s.brasas.push_back(b);
    }
}

void MediosHistoria::lluvia(EstadoHistoria& s, double tasa) {
    const int n = cuantas(s, tasa);
    for (int i = 0; i < n; i++) {
        if (static_cast<int>(s.brasas.size()) > EstadoHistoria::TOPE_BRASAS) return;
        Brasa b;
        b.pos = {static_cast<float>(s.uniforme(0, s.W)), -10.0f};
        // The vertical speed is always downward, so drops born 10 units above the top edge fall
        // into view instead of popping up inside it.
        b.vel = glm::vec2(s.uniforme(-30, 30), s.uniforme(60, 160)) * s.e;
        b.vida = static_cast<float>(s.uniforme(3, 5));
        b.tam = static_cast<float>(s.uniforme(1.5, 4.0)) * s.e;
        b.color = {1.0f, static_cast<float>(s.uniforme(0.45, 0.8)), 0.15f};
        // Makes mover_brasas apply gravity to this ember instead of the sideways sway.
        b.cae = true;
        s.brasas.push_back(b);
    }
}

// Compacts the list in place: `j` never runs ahead of `i`, so each survivor is written to a slot
// already read, and the order is kept. The final resize cuts off the leftover tail.
void MediosHistoria::mover_brasas(EstadoHistoria& s) {
    const float dt = static_cast<float>(s.dt);
    const bool atraer = s.en_historia && s.id == "h3";
    const glm::vec2 centro{0.5f * s.W, 0.45f * s.H};
    std::size_t j = 0;
    for (std::size_t i = 0; i < s.brasas.size(); i++) {
        Brasa b = s.brasas[i];
        b.edad += dt;
        // Dropping embers here keeps `edad` below `vida` for the survivors, so the fade in
        // dibujar_brasas stays above zero.
        if (b.edad >= b.vida) continue;
        if (b.cae) {
            b.vel.y += 260 * s.e * dt;
            b.vel *= 0.995f;
        } else {
            b.vel.x += std::sin(3 * b.edad + 0.02f * b.pos.y) * 30 * dt;
        }
        if (atraer) {
            const glm::vec2 d = centro - b.pos;
            const float l = std::sqrt(d.x * d.x + d.y * d.y);
            // An ember sitting on the centre has no direction to be pulled in; the test avoids
            // dividing by zero.
            if (l > 0.0001f) b.vel += d / l * (120 * s.e * dt);
        }
        b.pos += b.vel * dt;
        s.brasas[j++] = b;
    }
    s.brasas.resize(j);
}

void MediosHistoria::dibujar_brasas(const EstadoHistoria& s, motor::Lienzo& l) {
    for (const Brasa& b : s.brasas) {
        // Runs from 1 at birth towards 0 at the end of life and fades both discs, the wide faint
        // halo and the lighter core over it.
        const float q = 1 - b.edad / b.vida;
        l.disco(b.pos, 1.8f * b.tam, con_alfa(b.color, 0.18f * q * s.B), 10);
        l.disco(b.pos, b.tam, con_alfa(aclarar(b.color, 0.35f), q * s.B), 8);
    }
}

std::vector<glm::vec2> MediosHistoria::quebrada(glm::vec2 a, glm::vec2 b, int n, float m, float sem) {
    std::vector<glm::vec2> r;
    // At least one segment, because `n` divides below.
    if (n < 1) n = 1;
    glm::vec2 d = b - a;
    const float l = std::sqrt(d.x * d.x + d.y * d.y);
    // When both ends coincide there is no direction, so an arbitrary one is used to keep the
    // normal finite.
    const glm::vec2 u = l > 0 ? d / l : glm::vec2(1, 0);
    const glm::vec2 N{u.y, -u.x};
    for (int i = 0; i <= n; i++) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        // The three weights add up to 1, so `z` stays within -1 and 1 and no point strays more
        // than `m` from the straight line. `sem` only shifts the phases, which is why the same
        // arguments repeat the same shape.
        const float z = 0.55f * std::sin(7.3f * k + sem) + 0.3f * std::sin(19.1f * k + 2 * sem) +
                        0.15f * std::sin(43.7f * k + 3 * sem);
        // The last factor is 1 in the middle and 0.7 at both ends. The end points are displaced
        // too, by up to 0.7 of `m`, so a caller cannot count on the line touching `a` and `b`
        // exactly.
        r.push_back(a + d * k + N * (z * m * (1 - 0.6f * std::fabs(k - 0.5f))));
    }
    return r;
}

void MediosHistoria::cielo(const EstadoHistoria& s, motor::Lienzo& l, float g) {
    if (g <= 0) return;
    const float W = s.W, H = s.H;
    l.degradado({0, 0, W, 0.75f * H}, {0.02f, 0.02f, 0.07f, g}, {0.1f, 0.04f, 0.05f, g});
    for (const Estrella& e : s.estrellas) {
        // The twinkle moves between 0.45 and 1, so a star never goes out: its alpha stays between
        // 0.36 and 0.8 of `g`.
        const float a = 0.8f * g * (0.45f + 0.55f * std::fabs(std::sin(static_cast<float>(s.T) * e.vel + e.fase)));
        l.disco({e.x * W, e.y * H}, e.tam * s.e * 0.8f, {1.0f, 0.95f, 0.85f, a}, 8);
    }
    const float cs[3] = {0.1f, 0.06f, 0.025f};
    // Painted from the farthest ridge to the nearest, each lower and darker than the one before,
    // so the order of `cs` and of the loop matters.
    for (int k = 0; k < 3; k++) {
        std::vector<glm::vec2> p{{0, H}};
        for (int i = 0; i <= 24; i++) {
            const float fi = static_cast<float>(i), fk = static_cast<float>(k);
            // The waves lower the first ridge to 0.69 H at most, which is above the gradient's
            // bottom edge at 0.75 H, so that edge stays hidden. The last term lifts the middle of
            // the ridge by 0.04 H and fades to nothing at both sides.
            const float y = H * (0.6f + 0.08f * fk) - H * (0.06f * std::sin(0.9f * fi + 2.1f * fk) + 0.03f * std::sin(2.3f * fi + fk)) -
                            0.04f * H * (1 - std::fabs(fi / 12 - 1));
            p.push_back({W * fi / 24, y});
        }
        p.push_back({W, H});
        const float c = cs[k];
        l.poligono(p, {1.4f * c, 0.8f * c, 0.9f * c, g});
    }
}

void MediosHistoria::anillos(const EstadoHistoria& s, motor::Lienzo& l) {
    const float f = s.fuerza;
    if (f <= 0) return;
    // The discs share a centre and overlap, with base radii from 60 to 335 in steps of 55. The
    // middle lies under all six and the outer band under one, which builds the falloff out of a
    // single faint alpha.
    for (int k = 0; k < 6; k++)
        l.disco(s.C(), (60 + 55 * static_cast<float>(k)) * s.e * (0.8f + 0.2f * f), {1.0f, 0.45f, 0.1f, 0.045f * f * s.B},
                40);
}

// `base` is the middle of the bottom edge, so resizing for a scene keeps the foot of the fire in
// place. The shake moves the whole rectangle by up to 14 scaled units per axis when `sacudida` is
// 1.
void MediosHistoria::poner_fuego(EstadoHistoria& s) {
    glm::vec2 tam{s.D(), s.A()}, base = s.P();
    if (s.id == "h5") {
        tam = {1.4f * s.D(), 0.45f * s.A()};
        base = {0.5f * s.W, 0.7f * s.H};
    } else if (s.id == "h1b") {
        tam = {0.8f * s.D(), 0.7f * s.A()};
    }
    const glm::vec2 temblor = glm::vec2(s.uniforme(-1, 1), s.uniforme(-1, 1)) * (14 * s.e * s.sacudida);
    s.rect_fuego = {base.x - tam.x / 2 + temblor.x, base.y - tam.y + temblor.y, tam.x, tam.y};
}

void MediosHistoria::rayo_luz(motor::Lienzo& l, glm::vec2 o, float a, float ancho, float largo,
                              const motor::Color& c) {
    const glm::vec2 p[3] = {o, o + glm::vec2(std::cos(a - ancho / 2), std::sin(a - ancho / 2)) * largo,
                            o + glm::vec2(std::cos(a + ancho / 2), std::sin(a + ancho / 2)) * largo};
    l.poligono(p, c);
}

void MediosHistoria::retrato_en_disco(motor::Lienzo& l, const std::shared_ptr<motor::Textura>& t,
                                      const motor::Rect& d, const motor::Rect& o, glm::vec2 centro, float radio,
                                      const motor::Color& tinte) {
    if (!t || t->ancho() <= 0 || t->alto() <= 0 || d.ancho <= 0 || d.alto <= 0 || radio <= 0) return;
    const float tw = static_cast<float>(t->ancho()), th = static_cast<float>(t->alto());
    // Maps a screen point to its fraction of `d`, then to a texel of `o`, then to 0..1 of the
    // texture. With d.x 100, d.ancho 200, o.x 0, o.ancho 64 and a texture 128 wide, x 150 gives
    // 0.25, texel 16 and u 0.125. The clamp is to the whole texture, not to `o`.
    auto uv = [&](glm::vec2 p) {
        const float u = (o.x + (p.x - d.x) / d.ancho * o.ancho) / tw, v = (o.y + (p.y - d.y) / d.alto * o.alto) / th;
        return glm::vec2(std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
    };
    constexpr int N = 48;
    const glm::vec4 k{tinte.r, tinte.g, tinte.b, tinte.a};
    std::vector<motor::Vertice2D> v;
    std::vector<std::uint32_t> idx;
    v.reserve(N + 1);
    idx.reserve(3 * N);
    v.push_back({centro, uv(centro), k});
    for (int i = 0; i < N; i++) {
        const float a = 2 * PI * static_cast<float>(i) / N;
        const glm::vec2 p = centro + glm::vec2(std::cos(a), std::sin(a)) * radio;
        v.push_back({p, uv(p), k});
        // A fan around vertex 0, with the rim at 1 to 48. The modulo closes the circle: the last
        // triangle joins 48 back to 1.
        idx.insert(idx.end(), {0u, static_cast<std::uint32_t>(1 + i), static_cast<std::uint32_t>(1 + (i + 1) % N)});
    }
    l.triangulos(v, idx, t);
}

}  // namespace velmora
