/*
 * Builds the simple solids of the town's models as loose triangles added to a caller's Parte, each
 * with a tone. The shape functions work out corner points and hand them to cara or tri together
 * with a reference point; those two compare the face's normal with that point and pick the
 * winding. A face to be seen from the other side, such as a roof's underside, gets a reference
 * point beyond it. Nothing is kept between calls, and the round shapes repeat one segment lados
 * times, so zero sides add nothing.
 */
#include "generador/ciudad/piezas.h"

#include <cmath>

namespace gen::ciudad {

namespace {

constexpr float PI = 3.14159265358979f;

// A quad a-b-c-d whose front faces away from `dentro`.
void cara(Parte& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 dentro, float tono) {
    // Only a, b and c set the normal, so they must not lie on one line; a zero normal leaves the
    // given order as it is. The corners have to run round the edge of the quad, because it is
    // split along a-c.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const glm::vec3 medio = (a + b + c + d) * 0.25f;
    if (glm::dot(n, medio - dentro) < 0.0f) {
        p.triangulo(a, c, b, tono);
        p.triangulo(a, d, c, tono);
    } else {
        p.triangulo(a, b, c, tono);
        p.triangulo(a, c, d, tono);
    }
}

void tri(Parte& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 dentro, float tono) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - dentro) < 0.0f)
        p.triangulo(a, c, b, tono);
    else
        p.triangulo(a, b, c, tono);
}

// One slope of a roof from its eave edge (e0, e1) to its top edge (t0, t1;
// one point for a hipped face), laid in HILERAS courses: each course's lower
// edge stands a little off the slope over the course below, with a dark
// riser under it and a tone of its own, so that a slope seen face-on shows
// its rows of tiles rather than one flat slab.
constexpr int HILERAS = 5;
void faldon(Parte& p, glm::vec3 e0, glm::vec3 e1, glm::vec3 t0, glm::vec3 t1, glm::vec3 dentro, float tono) {
    glm::vec3 n = glm::cross(e1 - e0, t0 - e0);
    // When t0 falls on e0 the first product vanishes and the corner at e1 supplies the normal. An
    // eave of no length defeats both, so e0 and e1 must differ.
    if (glm::length(n) < 1e-6f) n = glm::cross(t1 - e1, e0 - e1);
    n = glm::normalize(n);
    if (glm::dot(n, (e0 + e1 + t0 + t1) * 0.25f - dentro) < 0.0f) n = -n;
    const float largo = glm::length((t0 + t1) * 0.5f - (e0 + e1) * 0.5f);
    // The lift is 4% of the slope's length, capped at 0.045: a slope 1 long gets 0.04, and from
    // 1.125 on the cap holds.
    const glm::vec3 salto = n * std::min(0.045f, 0.04f * largo);
    auto en = [&](float t, bool izq) { return izq ? glm::mix(e0, t0, t) : glm::mix(e1, t1, t); };
    for (int k = 0; k < HILERAS; ++k) {
        const float a = static_cast<float>(k) / HILERAS, b = static_cast<float>(k + 1) / HILERAS;
        const float tk = tono * (k % 2 == 0 ? 1.0f : 0.87f);
        // Only the lower edge is lifted; the upper one lies on the bare slope. The next course
        // starts at the same t but lifted, which leaves a step of salto for its riser to close.
        const glm::vec3 a0 = en(a, true) + salto, a1 = en(a, false) + salto, b0 = en(b, true), b1 = en(b, false);
        // The course: a quad, or the last triangle under a hipped face's point.
        if (glm::length(b1 - b0) < 1e-4f)
            tri(p, a0, a1, b0, dentro, tk);
        else
            cara(p, a0, a1, b1, b0, dentro, tk);
        // Its riser, facing down the slope, from the course below up to its edge.
        const glm::vec3 arriba_pendiente = (en(a + 0.5f / HILERAS, true) + en(a + 0.5f / HILERAS, false)) * 0.5f;
        // The reference point lies on the slope half a course higher, at t = 0.1 for the first
        // riser, and so turns it toward the eave.
        cara(p, en(a, true), en(a, false), a1, a0, arriba_pendiente, tono * 0.45f);
    }
}

// Turns v about the y axis by g radians; a quarter turn takes +x to −z.
glm::vec3 girar(glm::vec3 v, float g) {
    const float c = std::cos(g), s = std::sin(g);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

}  // namespace

void caja(Parte& p, glm::vec3 base, glm::vec3 tam, float giro, float tono) {
    const glm::vec3 h(tam.x * 0.5f, 0.0f, tam.z * 0.5f);
    glm::vec3 v[8];
    // The bits of i choose the corner: 1 is +x, 2 is the top, 4 is +z, so v[5] is the bottom
    // corner at +x, +z. The face lists below depend on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 l((i & 1) ? h.x : -h.x, (i & 2) ? tam.y : 0.0f, (i & 4) ? h.z : -h.z);
        v[i] = base + girar(l, giro);
    }
    const glm::vec3 c = base + glm::vec3(0.0f, tam.y * 0.5f, 0.0f);
    cara(p, v[0], v[1], v[3], v[2], c, tono * 0.9f);   // −z
    cara(p, v[4], v[5], v[7], v[6], c, tono * 0.95f);  // +z
    cara(p, v[0], v[4], v[6], v[2], c, tono * 0.85f);  // −x
    cara(p, v[1], v[5], v[7], v[3], c, tono * 0.92f);  // +x
    cara(p, v[2], v[3], v[7], v[6], c, tono * 1.05f);  // top
    cara(p, v[0], v[1], v[5], v[4], c, tono * 0.6f);   // bottom
}

void tejado(Parte& p, glm::vec3 c, float w, float d, float alto, float alero, float grueso) {
    const float x0 = c.x - w * 0.5f - alero, x1 = c.x + w * 0.5f + alero;
    const float z0 = c.z - d * 0.5f - alero, z1 = c.z + d * 0.5f + alero;
    // The slope runs on in a straight line past the wall: with d = 4, alto = 2 and alero = 0.5 the
    // eave lies 0.5 · 2 / 2 = 0.5 below c.y. d must not be zero.
    const float bajo = c.y - alero * alto / (d * 0.5f);
    const glm::vec3 cima0(x0, c.y + alto, c.z), cima1(x1, c.y + alto, c.z);
    const glm::vec3 dentro = c + glm::vec3(0, alto * 0.3f, 0);
    // Slopes, their undersides and the slab edges.
    for (float zs : {z0, z1}) {
        const glm::vec3 a(x0, bajo, zs), b(x1, bajo, zs);
        faldon(p, a, b, cima0, cima1, dentro, zs < c.z ? 0.9f : 1.0f);
        const glm::vec3 ga = a - glm::vec3(0, grueso, 0), gb = b - glm::vec3(0, grueso, 0);
        const glm::vec3 g0 = cima0 - glm::vec3(0, grueso, 0), g1 = cima1 - glm::vec3(0, grueso, 0);
        // Measured from a point 2.3 · alto above c.y, higher than the ridge, so that the underside
        // faces down.
        cara(p, ga, gb, g1, g0, dentro + glm::vec3(0, alto * 2, 0), 0.55f);
        cara(p, a, b, gb, ga, c, 0.7f);
    }
    // The ridge cap along the top.
    caja(p, {c.x, c.y + alto - 0.07f, c.z}, {x1 - x0 + 0.04f, 0.14f, 0.18f}, 0.0f, 0.7f);
    // Gable ends, under the slabs.
    for (float xs : {c.x - w * 0.5f, c.x + w * 0.5f}) {
        // The apex is lowered by grueso to end at the underside of the ridge.
        tri(p, {xs, c.y, c.z - d * 0.5f}, {xs, c.y, c.z + d * 0.5f}, {xs, c.y + alto - grueso, c.z}, c, 0.85f);
    }
}

void tejado_punta(Parte& p, glm::vec3 c, float w, float d, float alto, float alero) {
    // Unlike in tejado, the eaves stay at c.y, so a wider alero makes the slopes flatter.
    const float x0 = c.x - w * 0.5f - alero, x1 = c.x + w * 0.5f + alero;
    const float z0 = c.z - d * 0.5f - alero, z1 = c.z + d * 0.5f + alero;
    const glm::vec3 cima(c.x, c.y + alto, c.z);
    const glm::vec3 e[4] = {{x0, c.y, z0}, {x1, c.y, z0}, {x1, c.y, z1}, {x0, c.y, z1}};
    const glm::vec3 dentro = c + glm::vec3(0, alto * 0.3f, 0);
    for (int i = 0; i < 4; ++i)
        faldon(p, e[i], e[(i + 1) % 4], cima, cima, dentro, 0.88f + 0.05f * static_cast<float>(i));
    cara(p, e[0], e[1], e[2], e[3], cima, 0.55f);
}

void anillo(Parte& p, glm::vec3 base, float r_dentro, float r_fuera, float alto, int lados) {
    for (int i = 0; i < lados; ++i) {
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(lados);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(lados);
        const glm::vec3 u0(std::cos(a0), 0, std::sin(a0)), u1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 arriba(0, alto, 0);
        const glm::vec3 f0 = base + u0 * r_fuera, f1 = base + u1 * r_fuera;
        const glm::vec3 d0 = base + u0 * r_dentro, d1 = base + u1 * r_dentro;
        // Three waves of light and dark round the ring, between 0.84 and 1.0.
        const float tono = 0.92f + 0.08f * std::sin(a0 * 3.0f);
        cara(p, f0, f1, f1 + arriba, f0 + arriba, base + arriba * 0.5f, tono);
        // A point far outside, about 4 · r_fuera from the axis, makes the inner wall face the
        // axis.
        const glm::vec3 medio_fuera = base + (u0 + u1) * (r_fuera * 2.0f) + arriba * 0.5f;
        cara(p, d0, d1, d1 + arriba, d0 + arriba, medio_fuera, tono * 0.8f);
        cara(p, d0 + arriba, d1 + arriba, f1 + arriba, f0 + arriba, base, tono * 1.05f);
    }
}

void disco(Parte& p, glm::vec3 c, float radio, int lados) {
    for (int i = 0; i < lados; ++i) {
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(lados);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(lados);
        tri(p, c, c + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radio,
            c + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radio, c - glm::vec3(0, 1, 0), 1.0f);
    }
}

void rueda(Parte& p, glm::vec3 c, float radio, float ancho, int lados) {
    const glm::vec3 mx(ancho * 0.5f, 0, 0);
    for (int i = 0; i < lados; ++i) {
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(lados);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(lados);
        const glm::vec3 u0(0, std::cos(a0) * radio, std::sin(a0) * radio),
            u1(0, std::cos(a1) * radio, std::sin(a1) * radio);
        cara(p, c + u0 - mx, c + u1 - mx, c + u1 + mx, c + u0 + mx, c, 0.9f);
        tri(p, c + mx, c + u0 + mx, c + u1 + mx, c, 1.0f);
        tri(p, c - mx, c + u0 - mx, c + u1 - mx, c, 0.95f);
    }
}

void columna(Parte& p, glm::vec3 base, float alto, float r0, float r1, int lados) {
    const glm::vec3 cima = base + glm::vec3(0, alto, 0);
    const glm::vec3 dentro = base + glm::vec3(0, alto * 0.5f, 0);
    for (int i = 0; i < lados; ++i) {
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(lados);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(lados);
        const glm::vec3 u0(std::cos(a0), 0, std::sin(a0)), u1(std::cos(a1), 0, std::sin(a1));
        // Brightest (1.0) at 0.8 radians from +x toward +z and darkest (0.85) opposite, as if lit
        // from one side.
        const float tono = 0.85f + 0.15f * (0.5f + 0.5f * std::cos(a0 - 0.8f));
        cara(p, base + u0 * r0, base + u1 * r0, cima + u1 * r1, cima + u0 * r1, dentro, tono);
        // With r1 near zero the post is a cone and its lid triangles would have no area.
        if (r1 > 0.001f) tri(p, cima, cima + u0 * r1, cima + u1 * r1, dentro, 1.05f);
    }
}

}  // namespace gen::ciudad
