/*
 * Each shape is built by sampling a surface: a lambda turns grid coordinates (u, v) into a vertex,
 * rejilla appends the vertices and joins them into cells, and triangulo settles the winding from
 * the normals. All helpers append to the one ArreglosMalla being built, so several grids or caps
 * can share it as long as indices start from its current vertex count. Tangents come last, because
 * they are accumulated over the finished triangles. calcular_normales is not used by the shapes,
 * which supply exact normals themselves.
 */
#include "motor/escena3d/primitivas.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace motor::primitivas {

namespace {

constexpr float PI = glm::pi<float>();

struct Vertice {
    glm::vec3 p, n;
    glm::vec2 uv;
};

// Keeps the three arrays the same length; calcular_tangentes does nothing when they differ.
void agregar(ArreglosMalla& a, const Vertice& v) {
    a.posiciones.push_back(v.p);
    a.normales.push_back(v.n);
    a.uv.push_back(v.uv);
}

// Appends one triangle, turned so that it faces along its vertices' normals.
void triangulo(ArreglosMalla& a, std::uint32_t i, std::uint32_t j, std::uint32_t k) {
    const auto& p = a.posiciones;
    glm::vec3 g = glm::cross(p[j] - p[i], p[k] - p[i]);
    glm::vec3 n = a.normales[i] + a.normales[j] + a.normales[k];
    // A lambda may therefore run its axes in either direction, but its normals must point
    // outwards, since they alone decide which side is the front.
    if (glm::dot(g, n) < 0.0f) std::swap(j, k);
    a.indices.insert(a.indices.end(), {i, j, k});
}

// A grid of (nu + 1) x (nv + 1) vertices from f(u, v) with u, v in 0..1.
void rejilla(ArreglosMalla& a, int nu, int nv, const std::function<Vertice(float, float)>& f) {
    auto base = static_cast<std::uint32_t>(a.posiciones.size());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) agregar(a, f(static_cast<float>(i) / nu, static_cast<float>(j) / nv));
    // Rows are nu + 1 vertices long: with nu = 2, idx(1, 1) is base + 4.
    auto idx = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (nu + 1) + i); };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            std::uint32_t p00 = idx(i, j), p10 = idx(i + 1, j), p01 = idx(i, j + 1), p11 = idx(i + 1, j + 1);
            // Skip triangles that collapse to a point (sphere poles, cone tips).
            auto area = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
                const auto& p = a.posiciones;
                return glm::length(glm::cross(p[y] - p[x], p[z] - p[x]));
            };
            // The cross product's length is twice the triangle's area, and the limit is absolute,
            // in squared model units.
            if (area(p00, p10, p01) > 1e-10f) triangulo(a, p00, p10, p01);
            if (area(p10, p11, p01) > 1e-10f) triangulo(a, p10, p11, p01);
        }
    }
}

}  // namespace

ArreglosMalla caja(glm::vec3 t) {
    ArreglosMalla a;
    glm::vec3 h = t * 0.5f;
    // Each face: normal, and two axes spanning it.
    const glm::vec3 caras[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : caras) {
        rejilla(a, 1, 1, [&](float u, float v) {
            // A corner of the cube from -1 to 1, scaled by the half size: for t = (2, 4, 6), the
            // +X face at u = 1, v = 0 gives (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
            glm::vec3 p = c[0] + c[1] * (u * 2 - 1) + c[2] * (v * 2 - 1);
            return Vertice{p * h, c[0], {u, 1.0f - v}};
        });
    }
    calcular_tangentes(a);
    return a;
}

ArreglosMalla plano(glm::vec2 t, int dx, int dz) {
    ArreglosMalla a;
    // Divisions are extra cuts: 0 or less gives one cell, 3 gives four cells and five vertices
    // along that side.
    rejilla(a, std::max(dx, 0) + 1, std::max(dz, 0) + 1, [&](float u, float v) {
        return Vertice{{(u - 0.5f) * t.x, 0.0f, (v - 0.5f) * t.y}, {0, 1, 0}, {u, v}};
    });
    calcular_tangentes(a);
    return a;
}

ArreglosMalla cuadro(glm::vec2 t) {
    ArreglosMalla a;
    rejilla(a, 1, 1, [&](float u, float v) {
        // The second UV coordinate is flipped so that 0 lies on the upper edge.
        return Vertice{{(u - 0.5f) * t.x, (v - 0.5f) * t.y, 0.0f}, {0, 0, 1}, {u, 1.0f - v}};
    });
    calcular_tangentes(a);
    return a;
}

ArreglosMalla esfera(float r, float h, int radiales, int anillos) {
    ArreglosMalla a;
    radiales = std::max(radiales, 3);
    anillos = std::max(anillos, 2);
    // Stretch along y relative to a round sphere: r = 0.5 with h = 2 gives 2, so the poles land at
    // y = 1 and -1. The fallback divisor avoids dividing by a zero radius.
    float escala_y = h * 0.5f / (r > 0 ? r : 1.0f);
    rejilla(a, radiales, anillos, [&](float u, float v) {
        float th = v * PI, ph = u * 2 * PI;
        glm::vec3 d(std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph));
        glm::vec3 p(d.x * r, d.y * r * escala_y, d.z * r);
        // A stretched sphere's normal divides by the scale where the position multiplies by it;
        // reusing d would tilt the shading. A flat sphere (scale 0) keeps the round one's normal.
        glm::vec3 n = glm::normalize(glm::vec3(d.x, d.y / (escala_y > 0 ? escala_y : 1.0f), d.z));
        return Vertice{p, n, {u, v}};
    });
    calcular_tangentes(a);
    return a;
}

ArreglosMalla cilindro(float ra, float rb, float h, int radiales, int anillos, bool tapa_a, bool tapa_b) {
    ArreglosMalla a;
    radiales = std::max(radiales, 3);
    anillos = std::max(anillos, 0);
    float hh = h * 0.5f;
    // Side normal leans by the slope of the side.
    float pendiente = h > 0 ? (rb - ra) / h : 0.0f;
    rejilla(a, radiales, anillos + 1, [&](float u, float v) {
        float ph = u * 2 * PI;
        float r = ra + (rb - ra) * v;
        glm::vec3 d(std::sin(ph), 0.0f, std::cos(ph));
        glm::vec3 n = glm::normalize(glm::vec3(d.x, pendiente, d.z));
        return Vertice{{d.x * r, hh - v * h, d.z * r}, n, {u, v}};
    });
    // Caps get their own vertices because their normals differ from the side's. The rim repeats
    // its first point at the end, so the last triangle's centro + 2 + i is still a valid index.
    auto tapa = [&](float y, float r, float ny) {
        if (r <= 0.0f) return;
        auto centro = static_cast<std::uint32_t>(a.posiciones.size());
        agregar(a, {{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
        for (int i = 0; i <= radiales; ++i) {
            float ph = static_cast<float>(i) / radiales * 2 * PI;
            float s = std::sin(ph), c = std::cos(ph);
            agregar(a, {{s * r, y, c * r}, {0, ny, 0}, {0.5f + s * 0.5f, 0.5f + c * 0.5f * ny}});
        }
        for (int i = 0; i < radiales; ++i)
            triangulo(a, centro, centro + 1 + static_cast<std::uint32_t>(i), centro + 2 + static_cast<std::uint32_t>(i));
    };
    if (tapa_a) tapa(hh, ra, 1.0f);
    if (tapa_b) tapa(-hh, rb, -1.0f);
    calcular_tangentes(a);
    return a;
}

ArreglosMalla toro(float ri, float re, int anillos, int segs) {
    ArreglosMalla a;
    anillos = std::max(anillos, 3);
    segs = std::max(segs, 3);
    // Radii 1 and 1.5 give a tube of radius 0.25 around a circle of radius 1.25; swapped radii
    // give the same torus.
    float centro = (ri + re) * 0.5f, tubo = std::abs(re - ri) * 0.5f;
    rejilla(a, anillos, segs, [&](float u, float v) {
        float ph = u * 2 * PI, th = v * 2 * PI;
        glm::vec3 radial(std::sin(ph), 0.0f, std::cos(ph));
        glm::vec3 n = radial * std::cos(th) + glm::vec3(0, std::sin(th), 0);
        return Vertice{radial * centro + n * tubo, n, {u, v}};
    });
    calcular_tangentes(a);
    return a;
}

// Replaces any existing normals, so tangents computed earlier no longer match and need computing
// again. Only vertices shared by index are smoothed; coincident duplicates, as along a seam, keep
// separate normals.
void calcular_normales(ArreglosMalla& a) {
    std::size_t n = a.posiciones.size();
    a.normales.assign(n, glm::vec3(0.0f));
    auto tri = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        // Left unnormalised on purpose: its length is twice the area, which is what weights the
        // sum.
        glm::vec3 g = glm::cross(a.posiciones[j] - a.posiciones[i], a.posiciones[k] - a.posiciones[i]);
        a.normales[i] += g;
        a.normales[j] += g;
        a.normales[k] += g;
    };
    if (a.indices.empty()) {
        for (std::uint32_t i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
    } else {
        for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3) tri(a.indices[t], a.indices[t + 1], a.indices[t + 2]);
    }
    // A vertex in no triangle, or whose contributions cancel out, gets the up vector, because
    // normalising zero would give NaN.
    for (auto& v : a.normales) v = glm::length(v) > 0 ? glm::normalize(v) : glm::vec3(0, 1, 0);
}

void calcular_tangentes(ArreglosMalla& a) {
    std::size_t n = a.posiciones.size();
    // On a mismatch the existing tangents are left as they were.
    if (a.uv.size() != n || a.normales.size() != n) return;
    std::vector<glm::vec3> tan(n, glm::vec3(0.0f)), bit(n, glm::vec3(0.0f));
    auto tri = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
        glm::vec3 e1 = a.posiciones[j] - a.posiciones[i], e2 = a.posiciones[k] - a.posiciones[i];
        glm::vec2 d1 = a.uv[j] - a.uv[i], d2 = a.uv[k] - a.uv[i];
        float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) return;
        float f = 1.0f / det;
        // Solves e1 = d1.x * t + d1.y * b and e2 = d2.x * t + d2.y * b, giving the directions in
        // which each UV coordinate grows. A near-zero determinant, such as three equal UVs, has no
        // solution and is skipped above.
        glm::vec3 t = (e1 * d2.y - e2 * d1.y) * f;
        glm::vec3 b = (e2 * d1.x - e1 * d2.x) * f;
        for (auto v : {i, j, k}) {
            tan[v] += t;
            bit[v] += b;
        }
    };
    if (a.indices.empty()) {
        for (std::uint32_t i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
    } else {
        for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3) tri(a.indices[t], a.indices[t + 1], a.indices[t + 2]);
    }
    a.tangentes.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        glm::vec3 nn = a.normales[v];
        // Removes the part along the normal, so the tangent lies in the surface even where
        // averaging tilted it.
        glm::vec3 t = tan[v] - nn * glm::dot(nn, tan[v]);
        if (glm::length(t) < 1e-8f) {
            // No UV gradient: any direction across the normal.
            t = glm::cross(std::abs(nn.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), nn);
        }
        t = glm::normalize(t);
        // The sign lets the bitangent be rebuilt as cross(normal, tangent) * w. On plano the
        // tangent is +X and UV grows along +Z, while cross(+Y, +X) is -Z, so w is -1.
        float w = glm::dot(glm::cross(nn, t), bit[v]) < 0.0f ? -1.0f : 1.0f;
        a.tangentes[v] = glm::vec4(t, w);
    }
}

}  // namespace motor::primitivas
