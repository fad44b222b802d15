/*
 * Paints the landscapes used as backgrounds and the two pieces of the logo. hacer_fondos looks up
 * a scene by name in escenas(), wraps the canvas in a Paisaje and lets the scene stack its layers
 * from the sky to the nearest ridge, ending with the vignette. Order matters twice: a later layer
 * covers the earlier ones, and the random details of a scene come from one shared Dado, so adding
 * or moving a call that draws numbers changes the random shapes after it.
 */
#include "generador/medios/fondos.h"

#include <cmath>
#include <functional>
#include <map>

#include "generador/medios/pintor.h"
#include "generador/medios/sintesis.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/salida_imagen.h"
#include "ui/marco/carga.h"

namespace gen::medios {

namespace {

using motor::Color;
constexpr float PI = 3.14159265f;

// Channel by channel blend, alpha included, with t = 0 giving a and t = 1 giving b; t is not
// clamped.
Color mezclar(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A painted landscape, layer by layer, on a canvas of the background's size.
class Paisaje {
public:
    // The size is read once here, so the canvas must not change its size while the landscape is
    // being painted. The seed fixes where the sequence of random numbers starts.
    Paisaje(motor::Lienzo& l, std::uint64_t semilla) : _l(l), _d(semilla), _w(l.tam().x), _h(l.tam().y) {}

    // A gradient down to the horizon and flat colour below it, so the whole canvas is covered
    // before any ridge is drawn.
    void cielo(const Color& arriba, const Color& horizonte, float y_horizonte) {
        _l.degradado({0, 0, _w, _h * y_horizonte}, arriba, horizonte);
        _l.rect({0, _h * y_horizonte, _w, _h * (1 - y_horizonte)}, horizonte);
    }
    // The position is a fraction of the canvas but r is in pixels, and halo is a multiple of r: r
    // = 90 with halo = 3.5 gives a glow 315 pixels in radius. The disc goes over the glow.
    void astro(float x, float y, float r, const Color& c, float halo) {
        _l.degradado_radial({_w * x, _h * y}, r * halo, {c.r, c.g, c.b, 0.45f}, {c.r, c.g, c.b, 0.0f}, 96);
        _l.disco({_w * x, _h * y}, r, c, 96);
    }
    // Scatters n stars between the top and the fraction hasta_y of the height; alfa scales the
    // random brightness of them all.
    void estrellas(int n, float hasta_y, float alfa) {
        for (int i = 0; i < n; ++i)
            _l.disco({static_cast<float>(_d.entre(0, _w)), static_cast<float>(_d.entre(0, _h * hasta_y))},
                     static_cast<float>(_d.entre(0.6, 1.8)), {1, 1, 1, static_cast<float>(_d.entre(0.3, 1.0)) * alfa}, 8);
    }
    // A ridge whose height wanders around `base` (fraction of the height) by `alto`.
    std::vector<float> cresta(float base, float alto, float rugosidad, const Color& c, const Color* nieve = nullptr) {
        // Height of the ridge in canvas pixels, one per sample. It is returned so a scene can
        // stand something on the ridge; sample i is at x = _w * i / 160.
        std::vector<float> ys;
        // 160 stretches, hence 161 samples. The montura scene repeats this number to find its
        // rider's footing, so both have to change together.
        const int n = 160;
        // Waves across the width for each of the four sines, from broad hills to small teeth. The
        // random phases are what make one ridge differ from another.
        double fases[4], frec[4] = {1.3, 3.1, 7.7, 17.0};
        for (double& f : fases) f = _d.entre(0, 6.283);
        std::vector<glm::vec2> poli;
        for (int i = 0; i <= n; ++i) {
            double x = static_cast<double>(i) / n;
            double y = 0;
            // Finer waves weigh less, and rugosidad sets how much less. At 1.2 the divisors are 1,
            // 2, 3 and 4; at 1.6 they are 1, 1.6, 2.2 and 2.8, a more jagged ridge. Keep it below
            // 2.2, where the finer waves would weigh as much as the broad one.
            for (int k = 0; k < 4; ++k) y += std::sin(x * frec[k] * 6.283 + fases[k]) / (1 + k * (2.2 - rugosidad));
            // Subtracted because canvas y grows downwards. With rugosidad 1.2 the sines add up to
            // 2.08 at most, so a peak can rise about 1.04 times alto above base.
            float py = _h * (base - alto * static_cast<float>(y) * 0.5f);
            ys.push_back(py);
            poli.push_back({static_cast<float>(x) * _w, py});
        }
        // Closing through the bottom corners fills everything under the ridge, which hides the
        // lower part of the layers behind it.
        poli.push_back({_w, _h});
        poli.push_back({0, _h});
        _l.poligono(poli, c);
        if (nieve) {
            // Snow on the higher parts of the ridge.
            float cumbre = *std::min_element(ys.begin(), ys.end());
            for (int i = 0; i < n; ++i) {
                // The limit lies a quarter of alto under the highest sample, and smaller y means
                // higher. A stretch gets snow when both its ends are above the limit.
                float limite = cumbre + _h * alto * 0.25f;
                if (ys[i] < limite && ys[i + 1] < limite) {
                    // The snow line follows the ridge, deeper under the peaks.
                    float x0 = _w * i / n, x1 = _w * (i + 1) / n;
                    // The snow covers 70% of the way down to the limit: with the ridge at 100 and
                    // the limit at 150 it ends at 135. It thins out to nothing as the ridge nears
                    // the limit, so the patches have no abrupt sides.
                    float b0 = ys[i] + (limite - ys[i]) * 0.7f, b1 = ys[i + 1] + (limite - ys[i + 1]) * 0.7f;
                    std::vector<glm::vec2> q = {{x0, ys[i]}, {x1, ys[i + 1]}, {x1, b1}, {x0, b0}};
                    _l.poligono(q, *nieve);
                }
            }
        }
        return ys;
    }
    // Two gradients that meet at y with the full colour and fade away above and below, so the band
    // is twice alto: y = 0.58 and alto = 0.08 cover from 0.50 to 0.66.
    void bruma(float y, float alto, const Color& c) {
        _l.degradado({0, _h * y - _h * alto, _w, _h * alto}, {c.r, c.g, c.b, 0}, c);
        _l.degradado({0, _h * y, _w, _h * alto}, c, {c.r, c.g, c.b, 0});
    }
    // Plants n trees at random along the width. Here y and alto are fractions of the height, while
    // the jitter of the foot, from -8 to 18, is in pixels.
    void pinos(float y, int n, float alto, const Color& c) {
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(_d.entre(0, _w));
            float a = alto * static_cast<float>(_d.entre(0.6, 1.2)) * _h;
            float yb = _h * y + static_cast<float>(_d.entre(-8, 18));
            for (int k = 0; k < 3; ++k) {
                float t = k / 3.0f;
                // Three stacked triangles, each narrower and higher. For a tree of size a the
                // bases are at 0, 0.25a and 0.5a and the tips at 0.45a, 0.65a and 0.85a, so they
                // overlap and the trunk shows no gaps between them.
                std::vector<glm::vec2> tri = {{x - a * (0.32f - 0.07f * k), yb - a * t * 0.75f},
                                              {x, yb - a * (0.45f + t * 0.6f)},
                                              {x + a * (0.32f - 0.07f * k), yb - a * t * 0.75f}};
                _l.poligono(tri, c);
            }
            _l.rect({x - a * 0.03f, yb - a * 0.05f, a * 0.06f, a * 0.12f}, c);
        }
    }
    // Sparks or flakes, each a small disc over a halo three times as wide with 30% of its alpha.
    // desde_y keeps them under that fraction of the height: 0.3 leaves the top 30% without
    // centres.
    void motas(int n, const Color& c, float r0, float r1, float desde_y = 0) {
        for (int i = 0; i < n; ++i) {
            glm::vec2 p{static_cast<float>(_d.entre(0, _w)), static_cast<float>(_d.entre(_h * desde_y, _h))};
            float r = static_cast<float>(_d.entre(r0, r1));
            _l.degradado_radial(p, r * 3, {c.r, c.g, c.b, c.a * 0.3f}, {c.r, c.g, c.b, 0}, 16);
            _l.disco(p, r, c, 10);
        }
    }
    // Darkens the four edges with gradients. They overlap in the corners, which end up darker than
    // the sides. The scenes call it last so that it also dims the motes and the figures.
    void vineta(float fuerza) {
        const Color negro{0, 0, 0, fuerza}, nada{0, 0, 0, 0};
        _l.degradado({0, 0, _w, _h * 0.25f}, negro, nada);
        _l.degradado({0, _h * 0.7f, _w, _h * 0.3f}, nada, negro);
        _l.degradado({0, 0, _w * 0.2f, _h}, negro, nada, true);
        _l.degradado({_w * 0.8f, 0, _w * 0.2f, _h}, nada, negro, true);
    }
    motor::Lienzo& l() { return _l; }
    // Returned by reference so that castles, houses and lava continue the landscape's own
    // sequence; a copy would repeat the same numbers.
    Dado& dado() { return _d; }
    float w() const { return _w; }
    float h() const { return _h; }

private:
    // Not owned: the canvas must outlive the landscape, which hacer_fondos creates inside the
    // painting callback.
    motor::Lienzo& _l;
    Dado _d;
    float _w, _h;
};

// A castle centred on x with its foot at yb, both in pixels, unlike the fractions that Paisaje
// takes. The sizes are multiplied by s, so s = 1 gives a wall 300 wide.
void castillo(motor::Lienzo& l, float x, float yb, float s, const Color& c, const Color& ventana, Dado& d) {
    // One tower with its roof and up to three windows, each lit with probability 0.7. The number
    // is drawn whether or not the window is lit, so a castle always takes fifteen numbers from the
    // Dado.
    auto torre = [&](float cx, float ancho, float alto) {
        l.rect({cx - ancho / 2, yb - alto, ancho, alto}, c);
        std::vector<glm::vec2> techo = {{cx - ancho * 0.65f, yb - alto}, {cx, yb - alto - ancho * 1.1f},
                                        {cx + ancho * 0.65f, yb - alto}};
        l.poligono(techo, c);
        for (int k = 0; k < 3; ++k)
            if (d.uniforme() < 0.7)
                l.rect({cx - ancho * 0.1f, yb - alto * (0.35f + 0.22f * k), ancho * 0.2f, ancho * 0.3f}, ventana);
    };
    l.rect({x - 150 * s, yb - 70 * s, 300 * s, 70 * s}, c);
    // Eleven battlements of 16 every 28 units end at 296, within the wall's 300. They go 2 units
    // into the wall so that no seam shows.
    for (int k = 0; k < 11; ++k) l.rect({x - 150 * s + k * 28 * s, yb - 82 * s, 16 * s, 14 * s}, c);
    torre(x - 150 * s, 44 * s, 130 * s);
    torre(x + 150 * s, 44 * s, 130 * s);
    torre(x - 60 * s, 50 * s, 190 * s);
    torre(x + 55 * s, 40 * s, 160 * s);
    torre(x, 64 * s, 250 * s);
}

// Fills a street from the left edge until it passes w; y and w are in pixels. Each turn advances
// at least 42 pixels, so the loop ends, and the last house may stick out on the right.
void casas(motor::Lienzo& l, float y, float w, const Color& c, const Color& ventana, Dado& d) {
    float x = 0;
    while (x < w) {
        float ancho = static_cast<float>(d.entre(40, 90)), alto = static_cast<float>(d.entre(40, 80));
        // The extra 200 pixels carry the walls below the street line, so the ground under the
        // houses does not show what is behind.
        l.rect({x, y - alto, ancho, alto + 200}, c);
        std::vector<glm::vec2> techo = {{x - 6, y - alto}, {x + ancho / 2, y - alto - ancho * 0.5f}, {x + ancho + 6, y - alto}};
        l.poligono(techo, c);
        for (int k = 0; k < 2; ++k)
            if (d.uniforme() < 0.6) l.rect({x + ancho * (0.2f + 0.4f * k), y - alto * 0.6f, 9, 12}, ventana);
        x += ancho + static_cast<float>(d.entre(2, 14));
    }
}

// A rider's silhouette around p, in units scaled by s, with negative y upwards. The hooves reach
// 40 units below p: at 1.3 that is 52 pixels into the ridge, which the montura scene paints in the
// same colour so they merge.
void jinete(motor::Lienzo& l, glm::vec2 p, float s, const Color& c) {
    // Moves and scales a list of offsets from p, so the figure can be written in its own units.
    auto pol = [&](std::initializer_list<glm::vec2> ps) {
        std::vector<glm::vec2> v;
        for (glm::vec2 q : ps) v.push_back(p + q * s);
        l.poligono(v, c);
    };
    pol({{-60, -40}, {40, -45}, {62, -70}, {78, -95}, {96, -92}, {90, -70}, {70, -40}, {62, -10}, {-52, -8}, {-72, -30}});
    pol({{-72, -35}, {-110, -20}, {-118, 10}, {-100, -10}, {-70, -22}});  // tail
    for (float x : {-48.0f, -30.0f, 40.0f, 56.0f}) pol({{x, -15}, {x + 10, -15}, {x + 8, 40}, {x - 1, 40}});
    pol({{-10, -45}, {18, -45}, {20, -90}, {4, -110}, {-12, -90}});  // rider
    l.disco(p + glm::vec2(6, -122) * s, 13 * s, c, 24);
    pol({{14, -100}, {70, -170}, {74, -166}, {20, -94}});  // lance
}

// A winged demon standing on p and growing upwards: 430 units to the horns and 380 to each side
// with the wings. At scale 1.1 that is 473 pixels high. The eyes come last because the body is one
// flat colour that would hide them.
void demonio(motor::Lienzo& l, glm::vec2 p, float s, const Color& c, const Color& ojos) {
    auto pol = [&](std::initializer_list<glm::vec2> ps) {
        std::vector<glm::vec2> v;
        for (glm::vec2 q : ps) v.push_back(p + q * s);
        l.poligono(v, c);
    };
    pol({{-120, 0}, {-90, -180}, {-150, -260}, {-60, -250}, {-30, -300}, {30, -300}, {60, -250}, {150, -260},
         {90, -180}, {120, 0}});  // shoulders and body
    pol({{-40, -290}, {-30, -360}, {0, -380}, {30, -360}, {40, -290}});  // head
    pol({{-30, -360}, {-80, -420}, {-50, -430}, {-15, -375}});            // horns
    pol({{30, -360}, {80, -420}, {50, -430}, {15, -375}});
    pol({{-150, -260}, {-330, -380}, {-260, -250}, {-380, -240}, {-250, -160}, {-120, -180}});  // wings
    pol({{150, -260}, {330, -380}, {260, -250}, {380, -240}, {250, -160}, {120, -180}});
    l.degradado_radial(p + glm::vec2(-14, -340) * s, 18 * s, ojos, {ojos.r, ojos.g, ojos.b, 0}, 16);
    l.degradado_radial(p + glm::vec2(14, -340) * s, 18 * s, ojos, {ojos.r, ojos.g, ojos.b, 0}, 16);
}

using Escena = std::function<void(Paisaje&)>;

// The scenes by background name, built on the first call and kept for the rest of the run. The
// names have to match those in velmora::Carga::FONDOS. "carga" must stay in the map, since
// pintar_escena uses it for names that have no scene.
const std::map<std::string, Escena>& escenas() {
    static const std::map<std::string, Escena> e = {
        {"jefe",
         [](Paisaje& p) {
             p.cielo({0.08f, 0.02f, 0.04f}, {0.55f, 0.12f, 0.08f}, 0.72f);
             p.astro(0.5f, 0.42f, 90, {0.95f, 0.45f, 0.25f}, 3.5f);
             p.cresta(0.7f, 0.16f, 1.2f, {0.22f, 0.05f, 0.05f});
             // Between the far and the near ridge, so that the near one is painted in front of the
             // demon.
             demonio(p.l(), {p.w() * 0.5f, p.h() * 0.82f}, 1.1f, {0.06f, 0.02f, 0.03f}, {1.0f, 0.35f, 0.1f, 1});
             p.cresta(0.86f, 0.08f, 1.6f, {0.04f, 0.01f, 0.02f});
             p.motas(70, {1.0f, 0.5f, 0.15f, 0.9f}, 1.2f, 3.0f, 0.3f);
             p.vineta(0.7f);
         }},
        {"volcan",
         [](Paisaje& p) {
             p.cielo({0.12f, 0.06f, 0.08f}, {0.65f, 0.25f, 0.1f}, 0.65f);
             p.cresta(0.62f, 0.1f, 1.0f, {0.3f, 0.12f, 0.1f});
             auto& l = p.l();
             const float cx = p.w() * 0.55f;
             std::vector<glm::vec2> cono = {{cx - 520, p.h()}, {cx - 90, p.h() * 0.32f}, {cx + 90, p.h() * 0.32f},
                                            {cx + 560, p.h()}};
             l.poligono(cono, {0.14f, 0.06f, 0.06f});
             // Painted after the cone so that the glow also lights the rim of the crater.
             l.degradado_radial({cx, p.h() * 0.3f}, 260, {1.0f, 0.55f, 0.15f, 0.85f}, {1.0f, 0.3f, 0.05f, 0}, 64);
             for (int i = 0; i < 5; ++i) {  // lava down the slopes
                 float x0 = cx + static_cast<float>(p.dado().entre(-70, 70));
                 glm::vec2 a{x0, p.h() * 0.33f};
                 for (int k = 0; k < 8; ++k) {
                     // Each step goes 50 pixels down and sideways by half the stream's starting
                     // distance from the centre, plus a random ±40. One that starts 60 pixels to
                     // the right drifts 30 more per step, so the streams open out with the slopes.
                     glm::vec2 b = a + glm::vec2(static_cast<float>(p.dado().entre(-40, 40)) + (x0 - cx) * 0.5f, 50);
                     // From first to last step the green rises from 0.45 to 0.80 and the width
                     // falls from 7 to 2.8: the lava turns yellower and thinner.
                     l.linea(a, b, {1.0f, 0.45f + 0.05f * k, 0.1f, 0.9f}, 7 - 0.6f * k, true);
                     a = b;
                 }
             }
             p.cresta(0.88f, 0.08f, 1.5f, {0.06f, 0.02f, 0.02f});
             p.motas(120, {1.0f, 0.6f, 0.2f, 0.9f}, 1.0f, 2.6f, 0.0f);
             p.vineta(0.6f);
         }},
        {"nieve",
         [](Paisaje& p) {
             p.cielo({0.2f, 0.3f, 0.5f}, {0.75f, 0.84f, 0.92f}, 0.7f);
             p.astro(0.78f, 0.22f, 40, {1.0f, 0.98f, 0.9f}, 4.0f);
             const Color blanco{0.95f, 0.97f, 1.0f};
             // Passing a colour by address is what turns the snow on; the ridges without this
             // argument get none.
             p.cresta(0.52f, 0.3f, 1.1f, {0.55f, 0.62f, 0.75f}, &blanco);
             p.bruma(0.58f, 0.08f, {0.85f, 0.9f, 0.96f, 0.6f});
             p.cresta(0.7f, 0.18f, 1.3f, {0.4f, 0.47f, 0.6f}, &blanco);
             p.pinos(0.8f, 26, 0.16f, {0.12f, 0.2f, 0.24f});
             p.cresta(0.9f, 0.05f, 0.8f, {0.9f, 0.93f, 0.98f});
             p.motas(160, {1, 1, 1, 0.9f}, 1.0f, 2.6f);
             p.vineta(0.45f);
         }},
        {"montura",
         [](Paisaje& p) {
             p.cielo({0.25f, 0.18f, 0.38f}, {1.0f, 0.62f, 0.32f}, 0.68f);
             p.astro(0.3f, 0.6f, 70, {1.0f, 0.85f, 0.55f}, 4.5f);
             p.cresta(0.62f, 0.14f, 1.0f, {0.55f, 0.32f, 0.35f});
             p.bruma(0.66f, 0.06f, {1.0f, 0.7f, 0.5f, 0.5f});
             p.cresta(0.76f, 0.12f, 1.1f, {0.3f, 0.16f, 0.2f});
             auto ys = p.cresta(0.86f, 0.1f, 0.7f, {0.08f, 0.05f, 0.08f});
             const float x = p.w() * 0.62f;
             // 160 is cresta's number of stretches: 160 * 0.62 truncates to sample 99, which lies
             // at 0.619 of the width, practically under the rider at 0.62. The 4 pixels sink him
             // slightly into the ridge.
             const float y = ys[static_cast<std::size_t>(160 * 0.62f)] + 4;
             jinete(p.l(), {x, y}, 1.3f, {0.08f, 0.05f, 0.08f});
             p.vineta(0.5f);
         }},
        {"ciudad",
         [](Paisaje& p) {
             p.cielo({0.08f, 0.1f, 0.25f}, {0.85f, 0.5f, 0.4f}, 0.7f);
             p.estrellas(120, 0.45f, 0.8f);
             p.astro(0.82f, 0.2f, 34, {1.0f, 0.96f, 0.85f}, 3.0f);
             p.cresta(0.62f, 0.12f, 1.0f, {0.3f, 0.25f, 0.38f});
             castillo(p.l(), p.w() * 0.45f, p.h() * 0.7f, 1.2f, {0.12f, 0.1f, 0.18f}, {1.0f, 0.78f, 0.4f}, p.dado());
             // In front of the castle and darker, with the street a tenth of the height lower.
             casas(p.l(), p.h() * 0.8f, p.w(), {0.07f, 0.06f, 0.11f}, {1.0f, 0.75f, 0.35f}, p.dado());
             p.motas(30, {1.0f, 0.8f, 0.4f, 0.7f}, 1.0f, 2.0f, 0.6f);
             p.vineta(0.55f);
         }},
        {"carga",
         [](Paisaje& p) {
             p.cielo({0.07f, 0.12f, 0.2f}, {0.45f, 0.55f, 0.6f}, 0.66f);
             p.astro(0.5f, 0.34f, 50, {1.0f, 0.92f, 0.75f}, 5.0f);
             p.cresta(0.55f, 0.2f, 1.0f, {0.28f, 0.36f, 0.42f});
             p.bruma(0.6f, 0.08f, {0.6f, 0.68f, 0.72f, 0.6f});
             castillo(p.l(), p.w() * 0.7f, p.h() * 0.66f, 0.55f, {0.18f, 0.24f, 0.3f}, {1.0f, 0.8f, 0.45f}, p.dado());
             p.cresta(0.74f, 0.14f, 1.2f, {0.14f, 0.2f, 0.22f});
             p.pinos(0.84f, 30, 0.14f, {0.05f, 0.09f, 0.1f});
             p.cresta(0.92f, 0.05f, 0.9f, {0.04f, 0.06f, 0.07f});
             p.vineta(0.6f);
         }},
    };
    return e;
}

// The flame of the logo: four nested tongues from deep orange to a white core.
void llama_logo(motor::Lienzo& l) {
    const float w = l.tam().x, h = l.tam().y;
    const Color capas[] = {{0.75f, 0.18f, 0.04f, 1}, {0.98f, 0.42f, 0.08f, 1}, {1.0f, 0.72f, 0.2f, 1}, {1.0f, 0.95f, 0.7f, 1}};
    // Each tongue is 20% of the full size smaller than the one before and its base sits a little
    // higher, so painting them in this order leaves a rim of the outer colour around each.
    for (int k = 0; k < 4; ++k) {
        const float s = 1.0f - 0.2f * k;
        const float cx = w * 0.5f, base = h * (0.97f - 0.02f * k);
        const float alto = h * 0.92f * s, ancho = w * 0.46f * s;
        std::vector<glm::vec2> v;
        std::vector<Color> c;
        for (int i = 0; i <= 48; ++i) {
            float t = static_cast<float>(i) / 48;  // around the flame, from the tip down the right side and back up
            float a = t * 2 * PI;
            float y = 0.5f - 0.5f * std::cos(a);        // 0 at the tip, 1 at the base
            float ensancha = std::pow(std::sin(PI * std::pow(y, 0.8f)), 1.2f);
            // The sway grows towards the tip, and as it has the same sign on both sides it bends
            // the tongue instead of widening it. k shifts the wave so the four tongues do not bend
            // alike.
            float ondula = 0.08f * std::sin(y * 9 + k) * (1 - y);
            float x = (std::sin(a) >= 0 ? 1 : -1) * ensancha * (1 - 0.25f * (1 - y)) + ondula;
            v.push_back({cx + x * ancho, base - alto * (1 - y)});
            // One colour per vertex: up to 25% lighter at the tip and the plain layer colour at
            // the base.
            c.push_back(mezclar(capas[k], {1, 1, 0.85f, 1}, 0.25f * (1 - y)));
        }
        l.poligono(v, c);
    }
}

// Paints the title from back to front: shadow, gold, and the light on the upper part. If neither
// font loads, the ornament is still drawn and the picture carries no letters.
void titulo_logo(motor::Lienzo& l) {
    const float w = l.tam().x, h = l.tam().y;
    auto fuente = motor::FuentesInterfaz::cargar("fonts/cinzel.woff2", 700);
    if (!fuente) fuente = motor::FuentesInterfaz::titulos();
    const std::string texto = "VELMORA";
    // Starting size, lowered in steps of 4 until the text fits in 90% of the width. The loop also
    // stops once the size is no longer above 40, so at worst it ends at 38.
    int tam = 150;
    if (fuente) {
        while (tam > 40 && motor::medir_texto(*fuente, texto, tam) > w * 0.9f) tam -= 4;
        const float ancho = motor::medir_texto(*fuente, texto, tam);
        const glm::vec2 pos{(w - ancho) / 2, h * 0.66f};
        motor::EstiloTexto sombra;
        sombra.color = {0.05f, 0.02f, 0.0f, 0.85f};
        sombra.contorno = 8;
        sombra.color_contorno = {0.05f, 0.02f, 0.0f, 0.7f};
        // Six pixels lower and with a wider outline than the gold text, so the shadow shows around
        // and beneath it.
        l.texto(*fuente, tam, pos + glm::vec2(0, 6), texto, sombra);
        motor::EstiloTexto oro;
        oro.color = {0.78f, 0.52f, 0.2f};
        oro.contorno = 4;
        oro.color_contorno = {0.25f, 0.12f, 0.03f};
        l.texto(*fuente, tam, pos, texto, oro);
        // The upper half brighter: the same text clipped, a metal's light.
        l.recortar({0, 0, w, pos.y - tam * 0.38f});
        motor::EstiloTexto luz;
        luz.color = {1.0f, 0.88f, 0.55f};
        l.texto(*fuente, tam, pos, texto, luz);
        // Needed before the ornament, which lies lower than the clipped area and would not appear.
        l.quitar_recorte();
    }
    // An ornament under the title: a line with a diamond at its centre.
    const float y = h * 0.84f;
    l.linea({w * 0.18f, y}, {w * 0.82f, y}, {0.85f, 0.62f, 0.28f, 0.9f}, 3, true);
    std::vector<glm::vec2> rombo = {{w / 2, y - 12}, {w / 2 + 16, y}, {w / 2, y + 12}, {w / 2 - 16, y}};
    l.poligono(rombo, {1.0f, 0.82f, 0.45f});
}

}  // namespace

// Has to name the same files that hacer_fondos writes. Both walk Carga::FONDOS, so a new
// background there needs no change here.
std::vector<std::string> rutas_fondos() {
    std::vector<std::string> r = {"ui_iconos/logo_llama.png", "ui_iconos/logo_titulo.png",
                                  velmora::Carga::FONDO_UNICO};
    for (const char* n : velmora::Carga::FONDOS) r.push_back(velmora::Carga::ruta_fondo(n));
    return r;
}

// False when there is no Pintor or any picture failed. The calls stand before `&& ok`, so a
// failure does not keep the remaining pictures from being painted.
bool hacer_fondos(const Contexto& c) {
    Pintor* pintor = Pintor::uno();
    if (!pintor) return false;
    bool ok = escribir_imagen(c, "ui_iconos/logo_llama.png", pintor->pintar(224, 256, llama_logo));
    ok = escribir_imagen(c, "ui_iconos/logo_titulo.png", pintor->pintar(1024, 240, titulo_logo, 1)) && ok;
    // Quick mode lowers this factor for the scenes while asking for the same picture size; the
    // logo pieces do not depend on it.
    const int ss = c.rapido ? 1 : 2;
    auto pintar_escena = [&](const std::string& nombre, const std::string& ruta) {
        auto it = escenas().find(nombre);
        if (it == escenas().end()) {
            // A name without a scene is a warning, not a failure. The picture still goes to its
            // own path, and its seed comes from its own name, so its random details follow a
            // different seed from those of the real loading picture.
            motor::avisar("[generador] el fondo " + nombre + " no tiene escena propia: se pinta el de carga");
            it = escenas().find("carga");
        }
        auto img = pintor->pintar(ANCHO_FONDO, ALTO_FONDO, [&](motor::Lienzo& l) {
            // Built anew for each picture with a seed taken from its name, so one background's
            // random numbers do not depend on which others were painted before.
            Paisaje p(l, semilla_de(nombre));
            it->second(p);
        }, ss, {0, 0, 0, 1});
        return escribir_imagen(c, ruta, img);
    };
    for (const char* n : velmora::Carga::FONDOS) ok = pintar_escena(n, velmora::Carga::ruta_fondo(n)) && ok;
    // The single background is the loading scene under another path, painted in addition to those
    // in the list.
    ok = pintar_escena("carga", velmora::Carga::FONDO_UNICO) && ok;
    return ok;
}

GEN_FAMILIA_GL("fondos", hacer_fondos);

}  // namespace gen::medios
