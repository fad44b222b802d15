/*
 * Turns a list of simple solids into a skinned triangle mesh by sampling one combined distance
 * field, negative inside and positive outside. The field is sampled on a grid, each cell with a
 * sign change gets one vertex, and quads join the cells around each crossed edge. Vertices then
 * get normal, material, label and bone weights, and only after that are triangles cut where
 * materials meet, because the cut compares materials already assigned. The box UVs come last,
 * since they copy vertices and rewrite the final indices. The capped variant repeats the whole run
 * on a wider grid while the triangle count is too high.
 */
#include "generador/modelos/sdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace gen::modelos {

namespace {

// Smooth minimum: where a and b differ by less than k, the result dips below the smaller one, by
// k/4 at most when they are equal. With a = b = 0.1 and k = 0.04, h is 1 and the result is 0.09;
// with a difference of 0.04 or more it is the plain minimum. The division by k is why k <= 0
// returns early.
float smin(float a, float b, float k) {
    if (k <= 0.0f) return std::min(a, b);
    float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// Negating inputs and result turns the dip into a rise, so a carved edge is rounded with the same
// profile as a blend.
float smax(float a, float b, float k) { return -smin(-a, -b, k); }

// Starts inside out (min huge, max hugely negative), so the first ball added sets both corners
// whatever its position.
struct Caja {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};
    void sumar(glm::vec3 p, float r) {
        min = glm::min(min, p - glm::vec3(r));
        max = glm::max(max, p + glm::vec3(r));
    }
};

// Central differences over ±e on each axis. The result is normalised, so the division by 2e is
// left out. Where the field is flat or its slopes cancel, +y is returned instead of dividing by
// almost zero, so callers get a unit vector.
glm::vec3 gradiente(const Cuerpo& c, glm::vec3 p, float e) {
    glm::vec3 g(c.distancia(p + glm::vec3(e, 0, 0)) - c.distancia(p - glm::vec3(e, 0, 0)),
                c.distancia(p + glm::vec3(0, e, 0)) - c.distancia(p - glm::vec3(0, e, 0)),
                c.distancia(p + glm::vec3(0, 0, e)) - c.distancia(p - glm::vec3(0, 0, e)));
    float l = glm::length(g);
    return l > 1e-8f ? g / l : glm::vec3(0, 1, 0);
}

// The axis a box projection takes for a surface facing `n`: 0 x, 1 y, 2 z.
int eje_de(glm::vec3 n) {
    // Ties go to x, then y, so a diagonal normal such as (1, 1, 1) gives the same axis each time.
    const glm::vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

glm::vec2 proyeccion(glm::vec3 p, int eje) {
    // Both side projections put y in the second coordinate, so a texture stands the same way up on
    // x-facing and z-facing walls.
    if (eje == 0) return {p.z, p.y};
    if (eje == 1) return {p.x, p.z};
    return {p.x, p.y};
}

// Box-projected UVs in metres times `escala`, the axis chosen per triangle:
// a triangle whose corners took different planes would squeeze the whole
// texture between them into a streak. A vertex shared by triangles of two
// planes is copied (skin, normal and label alike), so both sides of the seam
// keep their own picture.
void proyectar_uv(MallaGlb& m, float escala, std::vector<int>* etiquetas) {
    const std::size_t nv = m.posiciones.size();
    m.uv.resize(nv);
    std::vector<int> eje(nv);
    for (std::size_t v = 0; v < nv; ++v) {
        eje[v] = eje_de(m.normales[v]);
        m.uv[v] = proyeccion(m.posiciones[v], eje[v]) * escala;
    }
    // copia holds, per original vertex and axis, the index of the copy made for that plane, so
    // triangles sharing a vertex and a plane also share its copy.
    constexpr std::uint32_t NINGUNA = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::array<std::uint32_t, 3>> copia(nv, {NINGUNA, NINGUNA, NINGUNA});
    // Returns a vertex whose UV lies in plane e: v itself if that is its own axis, else its one
    // copy. v must be an index below nv, because eje and copia do not grow with the mesh; the loop
    // below keeps to this by replacing each index slot once. Every per-vertex array is extended
    // together, so they stay the same length.
    auto en_eje = [&](std::uint32_t v, int e) {
        if (eje[v] == e) return v;
        std::uint32_t& c = copia[v][static_cast<std::size_t>(e)];
        if (c != NINGUNA) return c;
        c = static_cast<std::uint32_t>(m.posiciones.size());
        m.posiciones.push_back(m.posiciones[v]);
        m.normales.push_back(m.normales[v]);
        m.huesos.push_back(m.huesos[v]);
        m.pesos.push_back(m.pesos[v]);
        m.uv.push_back(proyeccion(m.posiciones[v], e) * escala);
        if (etiquetas) etiquetas->push_back((*etiquetas)[v]);
        return c;
    };
    for (auto& s : m.superficies)
        for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            std::uint32_t* i = &s.indices[t];
            // The summed corner normals pick one axis for the whole triangle, even when the
            // corners would each choose differently.
            const int e = eje_de(m.normales[i[0]] + m.normales[i[1]] + m.normales[i[2]]);
            for (int k = 0; k < 3; ++k) i[k] = en_eje(i[k], e);
        }
}

}  // namespace

float distancia_solido(const Solido& s, glm::vec3 p) {
    switch (s.tipo) {
        case Solido::Tipo::CAPSULA: {
            glm::vec3 ba = s.b - s.a;
            float l2 = glm::dot(ba, ba);
            // t is the nearest point along the axis, clamped to the ends, and the radius is
            // interpolated with it. For a = (0,0,0), b = (0,1,0), ra = 0.1, rb = 0.05 and p =
            // (0.3,0.5,0), t is 0.5 and the distance is 0.3 - 0.075 = 0.225. When both ends
            // coincide, t stays 0 and the solid is a ball of radius ra.
            float t = l2 > 1e-10f ? std::clamp(glm::dot(p - s.a, ba) / l2, 0.0f, 1.0f) : 0.0f;
            return glm::length(p - (s.a + ba * t)) - (s.ra + (s.rb - s.ra) * t);
        }
        case Solido::Tipo::ELIPSOIDE: {
            glm::vec3 q = glm::inverse(s.giro) * (p - s.a);
            float k0 = glm::length(q / s.radios);
            float k1 = glm::length(q / (s.radios * s.radios));
            // An estimate, not the true distance, though its sign is right; with three equal radii
            // r it reduces to |q| - r exactly. At the centre k1 is zero, so the smallest radius,
            // negated, stands in for the quotient. The radii must be non-zero, as they divide
            // above.
            return k1 > 1e-10f ? k0 * (k0 - 1.0f) / k1 : -std::min({s.radios.x, s.radios.y, s.radios.z});
        }
        case Solido::Tipo::CAJA: {
            // The box is shrunk by the rounding here and the rounding is subtracted again below,
            // so the flat faces stay at `radios` and only edges and corners are rounded off.
            glm::vec3 q = glm::abs(glm::inverse(s.giro) * (p - s.a)) - (s.radios - glm::vec3(s.ra));
            // The first term measures outside the inner box and is zero within it; the second is
            // negative within it and zero outside.
            return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - s.ra;
        }
    }
    return 1e9f;
}

// Solids are folded in list order, so the order is part of the shape: a carving solid cuts only
// what was added before it, and one placed ahead of the first added solid has no effect. Each step
// uses the blend radius of the solid being folded in. An empty body reads as far outside
// everywhere.
float Cuerpo::distancia(glm::vec3 p) const {
    float d = 1e9f;
    bool primero = true;
    for (const auto& s : solidos) {
        float ds = distancia_solido(s, p);
        if (s.resta) d = smax(d, -ds, s.suave);
        else if (primero) d = ds;
        else d = smin(d, ds, s.suave);
        if (!s.resta) primero = false;
    }
    return d;
}

// The returned reference lets the caller set the remaining fields, such as `resta`, `sobre` or
// `hueso_b`. It points into `solidos`, so adding another solid may invalidate it.
Solido& Cuerpo::capsula(glm::vec3 a, glm::vec3 b, float ra, float rb, int hueso, int material, float suave) {
    Solido s;
    s.tipo = Solido::Tipo::CAPSULA;
    s.a = a;
    s.b = b;
    s.ra = ra;
    s.rb = rb;
    s.hueso = hueso;
    s.material = material;
    s.suave = suave;
    solidos.push_back(s);
    return solidos.back();
}

Solido& Cuerpo::elipsoide(glm::vec3 c, glm::vec3 r, int hueso, int material, float suave, glm::quat giro) {
    Solido s;
    s.tipo = Solido::Tipo::ELIPSOIDE;
    s.a = c;
    s.radios = r;
    s.giro = giro;
    s.hueso = hueso;
    s.material = material;
    s.suave = suave;
    solidos.push_back(s);
    return solidos.back();
}

Solido& Cuerpo::caja(glm::vec3 c, glm::vec3 medios, float redondeo, int hueso, int material, float suave,
                     glm::quat giro) {
    Solido s;
    s.tipo = Solido::Tipo::CAJA;
    s.a = c;
    s.radios = medios;
    // Capped at the smallest half size so that the inner box used for the distance never gets a
    // negative side: half sizes (0.2, 0.3, 0.01) with rounding 0.05 give 0.01.
    s.ra = std::min(redondeo, std::min({medios.x, medios.y, medios.z}));
    s.giro = giro;
    s.hueso = hueso;
    s.material = material;
    s.suave = suave;
    solidos.push_back(s);
    return solidos.back();
}

namespace {

// The body as this grid can catch it: boxes with a least thickness in grid
// steps grown to it, each face staying where it was unless `crece` sends the
// added thickness its way.
Cuerpo para_rejilla(const Cuerpo& c, float paso) {
    // Works on a copy, so the caller's body keeps its real thickness and can be meshed again with
    // another spacing.
    Cuerpo r = c;
    for (Solido& s : r.solidos) {
        if (s.tipo != Solido::Tipo::CAJA || s.grosor_pasos <= 0.0f) continue;
        const glm::vec3 antes = s.radios;
        // With a spacing of 0.1 and 2 steps, the least half size is 0.1. A half size of 0.01 grows
        // by 0.09, and `crece` = 1 moves the centre by 0.09 along that axis of the box's frame,
        // leaving the back face at -0.01 from the old centre.
        s.radios = glm::max(s.radios, glm::vec3(0.5f * s.grosor_pasos * paso));
        s.a += s.giro * ((s.radios - antes) * s.crece);
    }
    return r;
}

}  // namespace

MallaGlb mallar(const Cuerpo& cuerpo, const std::string& nombre, const OpcionesMalla& o, std::vector<int>* etiquetas) {
    MallaGlb m;
    m.nombre = nombre;
    // An empty body gives a mesh with just its name, and `etiquetas` is left as it was.
    if (cuerpo.solidos.empty()) return m;
    const Cuerpo c = para_rejilla(cuerpo, o.paso);
    Caja caja;
    for (const auto& s : c.solidos) {
        // Carving can only take volume away, so these solids do not widen the bounds. The others
        // are padded by `suave` because a blend swells the surface past both solids.
        if (s.resta) continue;
        switch (s.tipo) {
            case Solido::Tipo::CAPSULA:
                caja.sumar(s.a, s.ra + s.suave);
                caja.sumar(s.b, s.rb + s.suave);
                break;
            case Solido::Tipo::ELIPSOIDE:
                caja.sumar(s.a, std::max({s.radios.x, s.radios.y, s.radios.z}) + s.suave);
                break;
            // The half diagonal covers the box at any rotation.
            case Solido::Tipo::CAJA: caja.sumar(s.a, glm::length(s.radios) + s.suave); break;
        }
    }
    const float h = o.paso;
    const glm::vec3 origen = caja.min - glm::vec3(2.0f * h);
    // With the two-step margin at the low side, five extra samples leave at least two steps free
    // at the high side too: a size of 9.5 steps gives 10 + 5 = 15 samples spanning 14 steps. The
    // surface thus stays off the border, where quads would lack neighbouring cells. Halving the
    // spacing costs about eight times the samples.
    const glm::ivec3 n = glm::ivec3(glm::ceil((caja.max - caja.min) / h)) + glm::ivec3(5);
    auto idx = [&](int i, int j, int k) {
        return (static_cast<std::size_t>(k) * static_cast<std::size_t>(n.y) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(n.x) +
               static_cast<std::size_t>(i);
    };
    auto punto = [&](int i, int j, int k) { return origen + glm::vec3(i, j, k) * h; };
    std::vector<float> d(static_cast<std::size_t>(n.x) * static_cast<std::size_t>(n.y) * static_cast<std::size_t>(n.z));
    for (int k = 0; k < n.z; ++k)
        for (int j = 0; j < n.y; ++j)
            for (int i = 0; i < n.x; ++i) d[idx(i, j, k)] = c.distancia(punto(i, j, k));

    // One vertex per cell the surface crosses.
    std::vector<int> vertice(d.size(), -1);
    // Corner pairs of a cell's twelve edges. Bit 0 of a corner number is its x offset, bit 1 its y
    // and bit 2 its z, so the rows run along x, then y, then z.
    static const std::array<std::array<int, 2>, 12> ARISTAS = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    for (int k = 0; k + 1 < n.z; ++k)
        for (int j = 0; j + 1 < n.y; ++j)
            for (int i = 0; i + 1 < n.x; ++i) {
                std::array<float, 8> v;
                std::array<glm::vec3, 8> p;
                int dentro = 0;
                for (int e = 0; e < 8; ++e) {
                    int di = e & 1, dj = (e >> 1) & 1, dk = (e >> 2) & 1;
                    v[static_cast<std::size_t>(e)] = d[idx(i + di, j + dj, k + dk)];
                    p[static_cast<std::size_t>(e)] = punto(i + di, j + dj, k + dk);
                    if (v[static_cast<std::size_t>(e)] < 0.0f) ++dentro;
                }
                // All corners on one side means no crossing. Past this point at least one edge
                // changes sign, so `cuenta` cannot be zero below.
                if (dentro == 0 || dentro == 8) continue;
                glm::vec3 suma(0.0f);
                int cuenta = 0;
                for (const auto& a : ARISTAS) {
                    float va = v[static_cast<std::size_t>(a[0])], vb = v[static_cast<std::size_t>(a[1])];
                    if ((va < 0.0f) == (vb < 0.0f)) continue;
                    // Linear zero crossing: va = -0.01 and vb = 0.03 give t = 0.25. The signs
                    // differ, so the divisor is not zero.
                    float t = va / (va - vb);
                    suma += glm::mix(p[static_cast<std::size_t>(a[0])], p[static_cast<std::size_t>(a[1])], t);
                    ++cuenta;
                }
                glm::vec3 q = suma / static_cast<float>(cuenta);
                // One step onto the surface.
                glm::vec3 g = gradiente(c, q, h * 0.5f);
                q -= g * c.distancia(q);
                // A cell is filed under its lowest corner, with the same indexing as the samples;
                // -1 marks a cell without a vertex.
                vertice[idx(i, j, k)] = static_cast<int>(m.posiciones.size());
                m.posiciones.push_back(q);
            }

    // Quads across every grid edge the surface crosses.
    std::vector<std::array<std::uint32_t, 3>> tris;
    auto quad = [&](int a, int b, int cc, int dd, bool invertir) {
        if (a < 0 || b < 0 || cc < 0 || dd < 0) return;
        std::array<std::uint32_t, 4> q = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                          static_cast<std::uint32_t>(cc), static_cast<std::uint32_t>(dd)};
        // Reversing the corner order depends on which end of the grid edge is inside, so
        // neighbouring quads wind consistently.
        if (invertir) std::swap(q[1], q[3]);
        const auto& P = m.posiciones;
        // Splitting along the shorter diagonal avoids long thin triangles.
        if (glm::length(P[q[0]] - P[q[2]]) <= glm::length(P[q[1]] - P[q[3]])) {
            tris.push_back({q[0], q[1], q[2]});
            tris.push_back({q[0], q[2], q[3]});
        } else {
            tris.push_back({q[0], q[1], q[3]});
            tris.push_back({q[1], q[2], q[3]});
        }
    };
    // Starts at 1 because each edge reads the cells one step back on the two other axes.
    for (int k = 1; k + 1 < n.z; ++k)
        for (int j = 1; j + 1 < n.y; ++j)
            for (int i = 1; i + 1 < n.x; ++i) {
                const bool s0 = d[idx(i, j, k)] < 0.0f;
                if (s0 != (d[idx(i + 1, j, k)] < 0.0f))
                    quad(vertice[idx(i, j - 1, k - 1)], vertice[idx(i, j, k - 1)], vertice[idx(i, j, k)],
                         vertice[idx(i, j - 1, k)], !s0);
                if (s0 != (d[idx(i, j + 1, k)] < 0.0f))
                    quad(vertice[idx(i - 1, j, k - 1)], vertice[idx(i - 1, j, k)], vertice[idx(i, j, k)],
                         vertice[idx(i, j, k - 1)], !s0);
                if (s0 != (d[idx(i, j, k + 1)] < 0.0f))
                    quad(vertice[idx(i - 1, j - 1, k)], vertice[idx(i, j - 1, k)], vertice[idx(i, j, k)],
                         vertice[idx(i - 1, j, k)], !s0);
            }

    // Per vertex: normal, material, label, skin, UV.
    const std::size_t nv = m.posiciones.size();
    m.normales.resize(nv);
    m.uv.resize(nv);
    m.huesos.resize(nv);
    m.pesos.resize(nv);
    std::vector<int> material(nv, 0);
    if (etiquetas) etiquetas->assign(nv, -1);
    // Scratch distances, refilled for each vertex. Entries of carving solids are not written, so
    // readers must skip those solids first.
    std::vector<float> ds(c.solidos.size());
    // The material a point takes: the nearest solid's, a trim winning within its `sobre`.
    auto material_en = [&](glm::vec3 p) {
        float mejor = 1e9f;
        int r = 0;
        for (const auto& so : c.solidos) {
            if (so.resta) continue;
            const float x = distancia_solido(so, p) - so.sobre;
            if (x < mejor) {
                mejor = x;
                r = so.material;
            }
        }
        return r;
    };
    auto atributos = [&](std::size_t v) {
        const glm::vec3 p = m.posiciones[v];
        const glm::vec3 nn = gradiente(c, p, h * 0.5f);
        m.normales[v] = nn;
        float dmin = 1e9f, mejor_mat = 1e9f;
        int cercano = -1;
        for (std::size_t s = 0; s < c.solidos.size(); ++s) {
            if (c.solidos[s].resta) continue;
            ds[s] = distancia_solido(c.solidos[s], p);
            if (ds[s] < dmin) {
                dmin = ds[s];
                cercano = static_cast<int>(s);
            }
            if (ds[s] - c.solidos[s].sobre < mejor_mat) {
                mejor_mat = ds[s] - c.solidos[s].sobre;
                material[v] = c.solidos[s].material;
            }
        }
        // The label goes by plain distance, without `sobre`, so a vertex may take its material
        // from one solid and its label from another.
        if (etiquetas && cercano >= 0) (*etiquetas)[v] = c.solidos[static_cast<std::size_t>(cercano)].etiqueta;
        std::vector<std::pair<int, float>> pesos;
        auto sumar = [&](int hueso, float w) {
            if (w <= 0.0f || hueso < 0) return;
            for (auto& x : pesos)
                if (x.first == hueso) {
                    x.second += w;
                    return;
                }
            pesos.emplace_back(hueso, w);
        };
        for (std::size_t s = 0; s < c.solidos.size(); ++s) {
            const auto& so = c.solidos[s];
            if (so.resta || ds[s] > dmin + o.mezcla_piel) continue;
            // The nearest solid gets 1 and the weight falls to 0 at the limit, so a bone fades in
            // without a jump. With `mezcla_piel` 0.05, a solid 0.025 farther gets 0.5² = 0.25; two
            // such bones end up at 0.8 and 0.2. `mezcla_piel` must be above zero, as it divides.
            float w = 1.0f - (ds[s] - dmin) / o.mezcla_piel;
            w *= w;
            if (so.tipo == Solido::Tipo::CAPSULA && so.hueso_b >= 0) {
                glm::vec3 ba = so.b - so.a;
                float t = std::clamp(glm::dot(p - so.a, ba) / std::max(1e-8f, glm::dot(ba, ba)), 0.0f, 1.0f);
                sumar(so.hueso, w * (1.0f - t));
                sumar(so.hueso_b, w * t);
            } else {
                sumar(so.hueso, w);
            }
        }
        std::sort(pesos.begin(), pesos.end(), [](auto& a, auto& b) { return a.second > b.second; });
        // Cut before the total is taken, so the weights kept still add up to 1. `max_huesos` must
        // not exceed 4, the size of hj and wj.
        if (static_cast<int>(pesos.size()) > o.max_huesos) pesos.resize(static_cast<std::size_t>(o.max_huesos));
        float total = 0.0f;
        for (auto& x : pesos) total += x.second;
        glm::u16vec4 hj(0);
        glm::vec4 wj(0.0f);
        for (std::size_t k = 0; k < pesos.size(); ++k) {
            hj[static_cast<int>(k)] = static_cast<std::uint16_t>(pesos[k].first);
            wj[static_cast<int>(k)] = pesos[k].second / total;
        }
        // With no usable bone the vertex hangs fully on index 0, rather than having weights that
        // sum to zero.
        if (pesos.empty()) wj.x = 1.0f;
        m.huesos[v] = hj;
        m.pesos[v] = wj;
    };
    for (std::size_t v = 0; v < nv; ++v) atributos(v);

    // A new vertex on the edge a-b where the material changes (found by
    // halving), moved onto the surface, on the side of material `lado`; one
    // per edge and side, so both sides meet without a crack.
    std::map<std::tuple<std::uint32_t, std::uint32_t, int>, std::uint32_t> cortes;
    auto corte = [&](std::uint32_t a, std::uint32_t b, int lado) {
        // The ends are ordered so that two triangles walking the edge in opposite directions find
        // the same vertex. Both sides also run the same search from `lo`, which puts their two
        // vertices at the same position.
        const auto clave = std::make_tuple(std::min(a, b), std::max(a, b), lado);
        if (auto it = cortes.find(clave); it != cortes.end()) return it->second;
        const std::uint32_t lo = std::min(a, b), hi = std::max(a, b);
        const glm::vec3 pa = m.posiciones[lo], pb = m.posiciones[hi];
        const int ma = material[lo];
        float t0 = 0.0f, t1 = 1.0f;
        // Five halvings leave 1/32 of the edge, so the midpoint taken is within 1/64 of its length
        // from the change found.
        for (int i = 0; i < 5; ++i) {
            const float tm = 0.5f * (t0 + t1);
            (material_en(glm::mix(pa, pb, tm)) == ma ? t0 : t1) = tm;
        }
        glm::vec3 q = glm::mix(pa, pb, 0.5f * (t0 + t1));
        q -= gradiente(c, q, h * 0.5f) * c.distancia(q);
        const auto v = static_cast<std::uint32_t>(m.posiciones.size());
        m.posiciones.push_back(q);
        m.normales.emplace_back();
        m.uv.emplace_back();
        m.huesos.emplace_back();
        m.pesos.emplace_back();
        material.push_back(lado);
        if (etiquetas) etiquetas->push_back(-1);
        atributos(v);
        // `atributos` has just overwritten the material with the nearest solid's, which right at
        // the border could be either one; the side asked for is put back.
        material[v] = lado;
        cortes.emplace(clave, v);
        return v;
    };
    auto poner = [&](int mat, std::array<std::uint32_t, 3> t) {
        SuperficieGlb* s = nullptr;
        for (auto& x : m.superficies)
            if (x.material == mat) s = &x;
        if (!s) {
            m.superficies.push_back({mat, {}});
            s = &m.superficies.back();
        }
        s->indices.insert(s->indices.end(), {t[0], t[1], t[2]});
    };
    // Triangles by material, each facing the way the field grows. A triangle
    // with one corner of another material is cut where the material changes,
    // so the edge between two materials follows the solids, not the grid.
    for (auto t : tris) {
        const auto& P = m.posiciones;
        glm::vec3 cara = glm::cross(P[t[1]] - P[t[0]], P[t[2]] - P[t[0]]);
        glm::vec3 nm = m.normales[t[0]] + m.normales[t[1]] + m.normales[t[2]];
        // The summed normals point outwards, so a face looking the other way is turned. This comes
        // before the corner materials are read, which keeps them matched to the final order.
        if (glm::dot(cara, nm) < 0.0f) std::swap(t[1], t[2]);
        const int a = material[t[0]], b = material[t[1]], cc = material[t[2]];
        const int mat = (b == cc) ? b : a;
        int solo = -1;  // the corner of the other material, when exactly one
        if (a != b || b != cc) {
            if (b == cc && a != b) solo = 0;
            else if (a == cc && b != a) solo = 1;
            else if (a == b && cc != a) solo = 2;
        }
        // Reached with three equal corners or three different ones; in the latter case the whole
        // triangle takes the first corner's material.
        if (solo < 0) {
            poner(mat, t);
            continue;
        }
        const std::uint32_t v = t[static_cast<std::size_t>(solo)], p1 = t[static_cast<std::size_t>((solo + 1) % 3)],
                            p2 = t[static_cast<std::size_t>((solo + 2) % 3)];
        const int mv = material[v], mp = material[p1];
        // The lone corner keeps a small triangle, and the rest, a quad c1-p1-p2-c2, becomes two.
        // Taking the corners in cyclic order preserves the winding.
        poner(mv, {v, corte(v, p1, mv), corte(v, p2, mv)});
        const std::uint32_t c1 = corte(v, p1, mp), c2 = corte(v, p2, mp);
        poner(mp, {c1, p1, p2});
        poner(mp, {c1, p2, c2});
    }
    proyectar_uv(m, o.escala_uv, etiquetas);
    return m;
}

MallaGlb mallar_con_tope(const Cuerpo& c, const std::string& nombre, OpcionesMalla o, std::size_t max_triangulos,
                         std::vector<int>* etiquetas) {
    MallaGlb m = mallar(c, nombre, o, etiquetas);
    // Each retry starts from the original body, so boxes are thickened for the new spacing and the
    // labels are rebuilt. After three retries the last mesh is returned whatever its count.
    // `max_triangulos` must be above zero.
    for (int intento = 0; intento < 3 && m.triangulos() > max_triangulos; ++intento) {
        // Triangles go with the square of the grid's spacing.
        o.paso *= std::sqrt(static_cast<float>(m.triangulos()) / static_cast<float>(max_triangulos)) * 1.05f;
        // Keeps the skin blend at least one and a half steps wide, so that bending joints still
        // have vertices with mixed weights on a coarse grid.
        o.mezcla_piel = std::max(o.mezcla_piel, o.paso * 1.5f);
        m = mallar(c, nombre, o, etiquetas);
    }
    return m;
}

}  // namespace gen::modelos
