/*
 * Steps and draws the scenes "h1", "h1b" and "h2", picked by comparing `s.id` in both `paso` and
 * `dibujar`, so a new scene needs a branch in each. `paso` writes the fire levels, embers, sounds
 * and blow flags into the shared state, while the private drawing methods work out their positions
 * and fades from `s.t` and keep no animation state of their own. Timings are therefore written
 * twice: the medallion schedule stands in `paso` and in `_ordenes`, and `golpe` ties the blow to
 * both the crown and the wave.
 */
#include "ui/pantallas/historia_inicio.h"

#include <algorithm>
#include <cmath>

#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"
#include "ui/pantallas/historia_medios.h"

namespace velmora {

namespace {
constexpr float PI = 3.14159265f;
using M = MediosHistoria;

// A string that fails to parse gives white instead of an error.
motor::Color hex(const char* h) { return motor::Color::desde_hex(h).value_or(motor::Color{1, 1, 1}); }

// A null font or an empty text draws nothing; the check must come before `*f` is dereferenced.
void texto_centrado(motor::Lienzo& l, const motor::FuentePtr& f, int tam, glm::vec2 p, std::string_view t,
                    const motor::Color& c) {
    if (!f || t.empty()) return;
    motor::EstiloTexto e;
    e.color = c;
    e.alineacion = motor::Alineacion::CENTRO;
    l.texto(*f, tam, p, t, e);
}
}  // namespace

// Filled through calls to `hex` at start-up, so static initializers in other files must not count
// on it. Class c reads entry c - 1.
const motor::Color EscenasInicio::COLOR_ORDEN[7] = {hex("#f2d27a"), hex("#8a9cff"), hex("#6fe39a"), hex("#ff7aa0"),
                                                    hex("#ff8a3e"), hex("#c07aff"), hex("#4fe6d6")};

// Spreads classes 1 to 7 evenly from 1.12 PI to 1.88 PI, where the sine is negative and so lifts
// the point, as y grows downwards. Class 4 gets 1.5 PI and stands at the top, at 0.5 W and 0.3 H;
// class 1 lands near 0.165 W and 0.553 H.
glm::vec2 EscenasInicio::pos_orden(const EstadoHistoria& s, int c) {
    const float a = 1.12f * PI + 0.76f * PI * static_cast<float>(c - 1) / 6;
    return glm::vec2(0.5f * s.W, 0.7f * s.H) + glm::vec2(0.36f * s.W * std::cos(a), 0.4f * s.H * std::sin(a));
}

bool EscenasInicio::paso(EstadoHistoria& s) {
    const float t = static_cast<float>(s.t), e = s.e;
    const glm::vec2 P = s.P();
    const float A = s.A(), D = s.D();
    if (s.id == "h1") {
        s.negro = 1;
        // Grows over 2.2 s under a flicker between 0.84 and 1, so the strength never passes 1.
        s.fuerza = clamp01(t / 2.2) * (0.92f + 0.08f * std::sin(3 * t));
        s.ancho_fuego = 1.0f;
        M::emitir(s, 26, P + glm::vec2(0, -0.25f * A), {0.35f * D, 10}, glm::vec2(0, -90) * e, {1.0f, 0.6f, 0.15f});
        if (!s.baja)
            M::emitir(s, 3, P + glm::vec2(0, -0.6f * A), {0.2f * D, 10}, glm::vec2(0, -170) * e, {1.0f, 0.9f, 0.6f});
        return true;
    }
    if (s.id == "h1b") {
        s.negro = 1;
        s.fuerza = 0.85f + 0.1f * std::sin(2.4f * t);
        s.ancho_fuego = 0.8f;
        M::emitir(s, 14, P + glm::vec2(0, -0.22f * A), {0.28f * D, 10}, glm::vec2(0, -80) * e, {1.0f, 0.62f, 0.18f});
        for (int c = 1; c <= 7; c++) {
            // The same start times are used in `_ordenes`; change both together or the bursts part
            // from their medallions. Class 7 comes at 0.6 + 3.3 = 3.9 s.
            if (!s.pasa(0.6 + 0.55 * (c - 1))) continue;
            s.sonido("clic", 0.35, 0.8 + 0.08 * c);
            const int n = s.baja ? 10 : 26;
            for (int i = 0; i < n; i++) {
                Brasa b;
                b.pos = pos_orden(s, c);
                const float ang = static_cast<float>(s.uniforme(0, 2 * PI));
                b.vel = glm::vec2(std::cos(ang), std::sin(ang)) * static_cast<float>(s.uniforme(40, 160)) * e;
                b.vida = static_cast<float>(s.uniforme(0.8, 1.6));
                b.tam = static_cast<float>(s.uniforme(1.5, 3.5)) * e;
                b.color = COLOR_ORDEN[c - 1];
                M::agregar(s, b);
            }
        }
        return true;
    }
    if (s.id == "h2") {
        s.negro = 1;
        const double G = golpe(s);
        if (s.t < G) {
            s.fuerza = 1 + 0.1f * std::sin(9 * t);
            M::emitir(s, 18, P + glm::vec2(0, -0.25f * A), {0.3f * D, 10}, glm::vec2(0, -90) * e, {1.0f, 0.6f, 0.15f});
            return true;
        }
        // `golpe_dado` lets the blow happen once, though this branch runs on each later step. A
        // flash still above zero holds the blow back until it has faded.
        if (!s.golpe_dado && s.flash <= 0) {
            s.golpe_dado = true;
            s.flash = 1;
            s.sacudida = 1;
            s.sonido("fuego", 1.0, 0.7);
            s.sonido("trueno", 0.9, 1.0);
            const int n = s.baja ? 70 : 170;
            for (int i = 0; i < n; i++) {
                Brasa b;
                b.pos = P + glm::vec2(0, -0.45f * A);
                const float ang = static_cast<float>(s.uniforme(0, 2 * PI));
                // The -0.35 tilts the burst upwards; without it the embers would leave evenly in
                // all directions.
                b.vel = glm::vec2(std::cos(ang), std::sin(ang) - 0.35f) * static_cast<float>(s.uniforme(120, 620)) * e;
                b.vida = static_cast<float>(s.uniforme(1.6, 3.4));
                b.tam = static_cast<float>(s.uniforme(2.0, 5.5)) * e;
                b.color = {1.0f, static_cast<float>(s.uniforme(0.45, 0.85)), 0.15f};
                b.cae = true;
                M::agregar(s, b);
            }
        }
        // The flame dies within 0.4 s of the blow, passing 0.5 at 0.2 s, so it is out before the
        // rain starts at 0.6 s.
        s.fuerza = std::max(0.0f, 1 - 2.5f * static_cast<float>(s.t - G));
        if (s.t >= G + 0.6) M::lluvia(s, 22);
        return true;
    }
    return false;
}

// The sky and rings go first because the later calls paint over them.
bool EscenasInicio::dibujar(EstadoHistoria& s, motor::Lienzo& l) {
    if (s.id == "h1") {
        M::cielo(s, l, s.B * clamp01(s.t / 1.5));
        M::anillos(s, l);
        _runas(s, l);
        return true;
    }
    if (s.id == "h1b") {
        M::cielo(s, l, s.B);
        M::anillos(s, l);
        _ordenes(s, l);
        return true;
    }
    if (s.id == "h2") {
        M::cielo(s, l, s.B);
        M::anillos(s, l);
        _corona(s, l);
        _onda(s, l);
        return true;
    }
    return false;
}

void EscenasInicio::_runas(EstadoHistoria& s, motor::Lienzo& l) {
    // Fades in from 0.8 s to 2.3 s; before that nothing is drawn.
    const float k = clamp01((s.t - 0.8) / 1.5) * s.B;
    if (k <= 0) return;
    const float t = static_cast<float>(s.t), e = s.e;
    const glm::vec2 c{0.5f * s.W, 0.5f * s.H};
    const float R = 0.36f * s.H;
    l.circulo(c, R, {1.0f, 0.75f, 0.35f, 0.55f * k}, 2 * e, 96);
    l.circulo(c, 0.9f * R, {1.0f, 0.75f, 0.35f, 0.3f * k}, 1 * e, 96);
    for (int i = 0; i < 12; i++) {
        const float a = 2 * PI * static_cast<float>(i) / 12 + 0.18f * t;
        const glm::vec2 p = c + glm::vec2(std::cos(a), std::sin(a)) * (0.95f * R);
        // Adding i to the phase keeps the runes from pulsing in unison; h stays between 4.9 and
        // 7.7 times e.
        const float h = 7 * e * (0.9f + 0.2f * std::sin(3 * t + static_cast<float>(i)));
        const glm::vec2 rombo[4] = {p + glm::vec2(0, -h), p + glm::vec2(0.6f * h, 0), p + glm::vec2(0, h),
                                    p + glm::vec2(-0.6f * h, 0)};
        l.poligono(rombo, {1.0f, 0.82f, 0.45f, 0.7f * k});
        l.linea(p + glm::vec2(-h, 0.2f * h), p + glm::vec2(h, -0.2f * h), {0.3f, 0.1f, 0.02f, 0.8f * k}, 1.5f * e);
    }
}

void EscenasInicio::_ordenes(EstadoHistoria& s, motor::Lienzo& l) {
    const float t = static_cast<float>(s.t), e = s.e;
    const glm::vec2 llama{0.5f * s.W, 0.62f * s.H};
    for (int c = 1; c <= 7; c++) {
        // Each medallion takes 0.5 s to appear and the next starts 0.55 s after it, so one is
        // complete before another begins. Class 3 runs from 1.7 s to 2.2 s.
        const float u = clamp01((s.t - 0.6 - 0.55 * (c - 1)) / 0.5) * s.B;
        if (u <= 0) continue;
        const float w = 0.8f + 0.2f * std::sin(3 * t + static_cast<float>(c));
        const motor::Color K = COLOR_ORDEN[c - 1];
        const glm::vec2 p = pos_orden(s, c);
        l.linea(llama, p, con_alfa(K, 0.18f * u * w), 10 * e);
        l.linea(llama, p, con_alfa(aclarar(K, 0.4f), 0.55f * u), 2 * e);
        const float R = 58 * e * (0.7f + 0.3f * u);
        // Painted from the outside in: faint halos, a coloured disc, then a dark disc 4 e smaller
        // that leaves only a rim of colour. The portrait goes on top, and without one the dark
        // disc and the name still show.
        for (int j = 0; j < 4; j++) l.disco(p, R + (10 + 9 * static_cast<float>(j)) * e, con_alfa(K, 0.07f * u * w), 40);
        l.disco(p, R + 4 * e, con_alfa(K, u), 40);
        l.disco(p, R, {0.08f, 0.05f, 0.06f, u}, 40);
        if (const auto& img = s.clases[static_cast<std::size_t>(c - 1)])
            l.textura(img, {p.x - 0.93f * R, p.y - 0.93f * R, 1.86f * R, 1.86f * R}, {1, 1, 1, u});
        texto_centrado(l, s.ligera, static_cast<int>(15 * e), p + glm::vec2(0, R + 24 * e),
                       s.nombres_clase[static_cast<std::size_t>(c - 1)], con_alfa(aclarar(K, 0.3f), u));
    }
}

void EscenasInicio::_corona(EstadoHistoria& s, motor::Lienzo& l) {
    const double G = golpe(s);
    // The crown outlasts the blow by 0.15 s, held at its lowest point because k is clamped to 1.
    if (s.t >= G + 0.15) return;
    const float t = static_cast<float>(s.t), e = s.e, B = s.B;
    // The floor of 0.001 avoids a division by zero when the scene has no duration.
    const float k = clamp01(s.t / std::max(0.001, G));
    // Squaring k makes the fall speed up and the tremble swell towards the blow. Halfway, k * k is
    // 0.25 and the crown is only at 0.26 H on its way from 0.22 H to 0.38 H.
    const glm::vec2 p{0.5f * s.W + std::sin(40 * t) * 4 * e * k * k, 0.22f * s.H + (0.38f * s.H - 0.22f * s.H) * k * k};
    const float w = std::min(0.34f * s.W, 380 * e);
    for (int j = 0; j < 4; j++)
        l.disco(p, (70 + 40 * static_cast<float>(j)) * e * (1 + 0.4f * k),
                {1.0f, 0.72f, 0.25f, (0.05f + 0.04f * k) * (1 - 0.2f * static_cast<float>(j)) * B}, 40);
    for (int r = 0; r < 10; r++)
        M::rayo_luz(l, p, 2 * PI * static_cast<float>(r) / 10 + 0.5f * t, 0.12f, w * (0.75f + 0.35f * k),
                    {1.0f, 0.82f, 0.4f, (0.06f + 0.06f * k) * B});
    // Without the texture the glow and rays drawn above remain.
    if (!s.corona) return;
    const float iw = static_cast<float>(s.corona->ancho()), ih = static_cast<float>(s.corona->alto());
    const float h = w * ih / std::max(1.0f, iw);
    // A dark, half-transparent copy set 6 e lower serves as the shadow, so it must precede the
    // crown itself.
    l.textura(s.corona, {p.x - w / 2, p.y - h / 2 + 6 * e, w, h}, {0.5f, 0.15f, 0.05f, 0.5f * B});
    const float b = 1 + 0.25f * k * (0.5f + 0.5f * std::sin(12 * t));
    l.textura(s.corona, {p.x - w / 2, p.y - h / 2, w, h}, {b, b, 0.92f * b, B});
}

void EscenasInicio::_onda(EstadoHistoria& s, motor::Lienzo& l) {
    const double G = golpe(s);
    if (s.t < G) return;
    const float e = s.e, B = s.B;
    // Counts time since the blow in units of 1.2 s; the two rings widen and fade until q reaches
    // 1.
    const float q = static_cast<float>((s.t - G) / 1.2);
    if (q < 1) {
        l.circulo(s.C(), 0.9f * s.W * q, {1.0f, 0.8f, 0.45f, 0.8f * (1 - q) * B}, 10 * e * (1 - q) + 1, 96);
        l.circulo(s.C(), 0.72f * s.W * q, {1.0f, 0.5f, 0.15f, 0.4f * (1 - q) * B}, 22 * e * (1 - q) + 1, 96);
    }
    // The cracks reach full length at q = 1 / 1.4, about 0.86 s after the blow, and then stay for
    // the rest of the scene.
    const float o = clamp01(1.4 * q);
    if (o <= 0) return;
    for (int i = 0; i < 6; i++) {
        // Fans the six cracks around straight up, from -1.05 to +1.05 radians, about 60 degrees to
        // each side.
        const float a = -PI / 2 + (static_cast<float>(i) - 2.5f) * 0.42f;
        const glm::vec2 fin = s.C() + glm::vec2(std::cos(a), std::sin(a)) * (0.75f * s.H * o);
        const auto p = M::quebrada(s.C(), fin, 9, 0.02f * s.W, 3.1f * static_cast<float>(i));
        // The wide dim stroke goes under the thin bright one on the same points, which gives a
        // glowing edge.
        l.polilinea(p, {1.0f, 0.6f, 0.2f, 0.25f * B}, 9 * e);
        l.polilinea(p, {1.0f, 0.92f, 0.7f, 0.85f * B}, 2 * e);
    }
}

}  // namespace velmora
