/*
 * Turns drawing calls into a ListaDibujo: vertices, indices and glyphs, split into commands that
 * are drawn in order. Shapes build their points in reused scratch vectors and pass them to
 * _emitir, which applies the transformation and extends the last command when _comando_para finds
 * it compatible. Text is resolved to glyph indices and positions only, leaving the rasterising for
 * later. Public shape calls open a Nivel and then call _anotar, so a shape built out of another is
 * recorded once, under the outer call. LienzoGrabador searches those recorded calls.
 */
#include "motor/dibujo2d/lienzo.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"

namespace motor {

namespace {

constexpr float PI = 3.14159265358979f;
// Negative coordinates set untextured vertices apart, which matters because plain and textured
// triangles may share one command.
const glm::vec2 SIN_UV{-1.0f, -1.0f};

glm::vec4 v4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Aims at about 3 pixels of arc per segment, with at least 16 and at most 256 for a full turn. A
// circle of radius 30 is 188.5 pixels round and gets 63 segments; radius 5 would get 11 and is
// raised to 16. A quarter turn has a floor of 4.
int segmentos_para(float radio, float angulo = 2 * PI) {
    const float vuelta = std::abs(angulo) / (2 * PI);
    int n = static_cast<int>(std::ceil(std::max(1.0f, radio) * 2 * PI * vuelta / 3.0f));
    return std::clamp(n, std::max(2, static_cast<int>(std::ceil(16 * vuelta))), 256);
}

Rect limites(std::span<const glm::vec2> p) {
    if (p.empty()) return {};
    glm::vec2 a = p[0], b = p[0];
    for (auto& q : p) {
        a = glm::min(a, q);
        b = glm::max(b, q);
    }
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Twice the signed area. The unit square (0,0), (1,0), (1,1), (0,1) gives 2, so a positive result
// means clockwise on a screen whose y grows downwards.
float area_doble(std::span<const glm::vec2> p) {
    float s = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += p[j].x * p[i].y - p[i].x * p[j].y;
    return s;
}

bool en_triangulo(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto lado = [](glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    float d1 = lado(p, a, b), d2 = lado(p, b, c), d3 = lado(p, c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // A zero counts for neither side, so a point on an edge is inside, and an ear that touches
    // another vertex is refused.
    return !(neg && pos);
}

// Ear clipping of a simple polygon; indices into p.
void triangular(std::span<const glm::vec2> p, std::vector<std::uint32_t>& salida, std::vector<std::uint32_t>& v) {
    const std::size_t n = p.size();
    if (n < 3) return;
    v.resize(n);
    const bool ccw = area_doble(p) > 0;
    // v is the ring of vertices still to be cut. It is reversed when the area is negative, so that
    // a convex corner always has a positive cruz below.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint32_t>(ccw ? i : n - 1 - i);
    std::size_t guardia = 0;
    while (v.size() > 3 && guardia++ < n * n) {
        bool cortado = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            glm::vec2 pa = p[a], pb = p[b], pc = p[c];
            float cruz = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            if (cruz <= 0) continue;  // reflex (or flat) vertex
            bool vacia = true;
            for (std::uint32_t k : v) {
                if (k == a || k == b || k == c) continue;
                if (en_triangulo(p[k], pa, pb, pc)) {
                    vacia = false;
                    break;
                }
            }
            if (!vacia) continue;
            // In the unit square, vertex 0 is the first ear and gives (3, 0, 1); the ring left
            // over, 1, 2, 3, is closed by the fan after the loop.
            salida.insert(salida.end(), {a, b, c});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            cortado = true;
            break;
        }
        if (!cortado) break;  // not simple: the rest goes as a fan
    }
    // Three vertices left give the one last triangle.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) salida.insert(salida.end(), {v[0], v[i], v[i + 1]});
}

// The outline of a rounded rectangle, clockwise on screen from the top-left
// corner's arc; each corner gets n + 1 points (radii may differ per axis).
void contorno_redondeado(const Rect& r, const float rx[4], const float ry[4], int n, std::vector<glm::vec2>& p) {
    const glm::vec2 esquinas[4] = {{r.x, r.y}, {r.derecha(), r.y}, {r.derecha(), r.abajo()}, {r.x, r.abajo()}};
    const glm::vec2 hacia[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};  // into the box
    const float inicio[4] = {PI, 1.5f * PI, 0.0f, 0.5f * PI};
    for (int k = 0; k < 4; ++k) {
        // The centre of each arc is the corner moved inwards by its radii. With y downwards, the
        // angles from PI to 1.5 PI run from the left edge up to the top one. n must be at least 1,
        // as it divides the angle.
        glm::vec2 c = esquinas[k] + hacia[k] * glm::vec2(rx[k], ry[k]);
        for (int s = 0; s <= n; ++s) {
            float a = inicio[k] + 0.5f * PI * static_cast<float>(s) / static_cast<float>(n);
            // With zero radii the n + 1 points all fall on the corner. The count stays the same,
            // which lets caja pair two outlines point by point.
            p.push_back(c + glm::vec2(std::cos(a) * rx[k], std::sin(a) * ry[k]));
        }
    }
}

}  // namespace

// ------------------------------------------------------------ uniforms

UniformeLienzo& UniformesLienzo::_buscar(std::string_view nombre) {
    // Setting a name again overwrites its value and count in place, so each name appears once, in
    // the order first set.
    for (auto& u : _lista)
        if (u.nombre == nombre) return u;
    _lista.push_back({std::string(nombre), 1, {0, 0, 0, 0}});
    // The reference holds only until the next name is added; each poner uses it at once.
    return _lista.back();
}
UniformesLienzo& UniformesLienzo::poner(std::string_view n, float x) {
    auto& u = _buscar(n);
    u.n = 1;
    u.v[0] = x;
    return *this;
}
UniformesLienzo& UniformesLienzo::poner(std::string_view n, glm::vec2 v) {
    auto& u = _buscar(n);
    u.n = 2;
    u.v[0] = v.x, u.v[1] = v.y;
    return *this;
}
UniformesLienzo& UniformesLienzo::poner(std::string_view n, glm::vec4 v) {
    auto& u = _buscar(n);
    u.n = 4;
    u.v[0] = v.x, u.v[1] = v.y, u.v[2] = v.z, u.v[3] = v.w;
    return *this;
}

void ListaDibujo::limpiar() {
    vertices.clear();
    indices.clear();
    glifos.clear();
    comandos.clear();
    fuentes.clear();
}

const char* nombre_llamada(TipoLlamada t) {
    static const char* const N[] = {"rect",     "rect_borde", "degradado", "caja",      "linea",
                                    "polilinea", "arco",      "disco",     "abanico",   "poligono",
                                    "triangulos", "textura",  "nueve",     "sombreador", "texto"};
    // The table is indexed by the enumerator's value, so it must keep the order of TipoLlamada.
    return N[static_cast<int>(t)];
}

// ------------------------------------------------------------ canvas state

void Lienzo::limpiar() {
    _lista.limpiar();
    _recortes.clear();
    quitar_transformacion();
    _profundidad = 0;
}

void Lienzo::poner_transformacion(glm::vec2 d, float rot, glm::vec2 esc) {
    const float c = std::cos(rot), s = std::sin(rot);
    // Column-major: scale, then rotate, then move.
    glm::mat3 m(1.0f);
    // Each column is where an axis ends up. With scale (2, 1) and a quarter turn, (1, 0) goes to
    // (0, 2) before the move, which is clockwise on screen.
    m[0] = glm::vec3(c * esc.x, s * esc.x, 0);
    m[1] = glm::vec3(-s * esc.y, c * esc.y, 0);
    m[2] = glm::vec3(d.x, d.y, 1);
    poner_transformacion(m);
}

void Lienzo::recortar(const Rect& r) {
    // Each entry is already cut by the ones below it, so the last one alone is the clip in force.
    // The rectangle is taken as given, without the transformation.
    Rect n = _recortes.empty() ? r : _recortes.back().interseccion(r);
    _recortes.push_back(n);
}

void Lienzo::quitar_recorte() {
    if (!_recortes.empty()) _recortes.pop_back();
}

glm::vec2 Lienzo::_aplicar(glm::vec2 p) const {
    // Skips the matrix product in the common untransformed case.
    if (_identidad) return p;
    glm::vec3 q = _transf * glm::vec3(p, 1.0f);
    return {q.x, q.y};
}

// Counts how deep the calls are nested. The destructor lowers the count on early returns too. It
// must be created before _anotar, which records only at depth 1.
struct Lienzo::Nivel {
    Lienzo& l;
    bool externo;
    explicit Nivel(Lienzo& l_) : l(l_), externo(l_._profundidad == 0) { ++l._profundidad; }
    ~Nivel() { --l._profundidad; }
};

void Lienzo::_anotar(TipoLlamada t, const Rect& r, const Color& c, std::string_view texto, int tam, float ancho) {
    // For instance, degradado_radial is recorded at depth 1, while the abanico it calls runs at
    // depth 2 and leaves no record.
    if (!_grabando || _profundidad != 1) return;
    _registrar(LlamadaLienzo{t, r, c, std::string(texto), tam, ancho});
}

ComandoLista& Lienzo::_comando_para(ComandoLista::Tipo tipo, const TexturaPtr& t) {
    const bool recorte = !_recortes.empty();
    const Rect rc = recorte ? _recortes.back() : Rect{};
    if (!_lista.comandos.empty()) {
        ComandoLista& u = _lista.comandos.back();
        // The rectangles are compared only when there is a clip; without one, recorte is just the
        // default.
        bool mismo_recorte = u.con_recorte == recorte && (!recorte || u.recorte == rc);
        if (u.tipo == tipo && mismo_recorte) {
            if (tipo == ComandoLista::Tipo::TRIANGULOS) {
                // Untextured triangles join any batch; textured ones join an
                // untextured batch or one of the same texture.
                if (!t || !u.textura || u.textura == t) {
                    // The batch takes on the texture from here; the plain triangles already in it
                    // are told apart by their SIN_UV coordinates.
                    if (t && !u.textura) u.textura = t;
                    return u;
                }
            } else if (tipo == ComandoLista::Tipo::GLIFOS && u.transformacion == _transf) {
                return u;
            }
        }
    }
    ComandoLista c;
    c.tipo = tipo;
    c.textura = t;
    c.con_recorte = recorte;
    c.recorte = rc;
    c.transformacion = _transf;
    // A command starts where the shared vectors end now. As only the last command can grow, each
    // one's data stays in one unbroken run.
    c.v0 = static_cast<std::uint32_t>(_lista.vertices.size());
    c.i0 = static_cast<std::uint32_t>(_lista.indices.size());
    c.g0 = static_cast<std::uint32_t>(_lista.glifos.size());
    _lista.comandos.push_back(std::move(c));
    return _lista.comandos.back();
}

void Lienzo::_emitir(const TexturaPtr& t, const Vertice2D* v, std::size_t nv, const std::uint32_t* idx,
                     std::size_t ni) {
    if (nv == 0 || ni == 0) return;
    if (!_recortes.empty() && _recortes.back().vacio()) return;
    // This must come before the vertices are appended, because a new command takes the current
    // sizes as its start.
    ComandoLista& c = _comando_para(ComandoLista::Tipo::TRIANGULOS, t);
    // Indices count from the command's first vertex. For a second quad in a batch the base is 4,
    // so 0, 1, 2 become 4, 5, 6.
    const std::uint32_t base = c.nv;
    const std::size_t v0 = _lista.vertices.size(), i0 = _lista.indices.size();
    _lista.vertices.insert(_lista.vertices.end(), v, v + nv);
    if (!_identidad) {
        Vertice2D* q = _lista.vertices.data() + v0;
        for (std::size_t i = 0; i < nv; ++i) q[i].pos = _aplicar(q[i].pos);
    }
    _lista.indices.resize(i0 + ni);
    std::uint32_t* k = _lista.indices.data() + i0;
    for (std::size_t i = 0; i < ni; ++i) k[i] = base + idx[i];
    c.nv += static_cast<std::uint32_t>(nv);
    c.ni += static_cast<std::uint32_t>(ni);
}

void Lienzo::_emitir_quad(const TexturaPtr& t, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& c) {
    if (r.ancho == 0 || r.alto == 0) return;
    const Vertice2D v[4] = {{{r.x, r.y}, uv0, c},
                            {{r.derecha(), r.y}, {uv1.x, uv0.y}, c},
                            {{r.derecha(), r.abajo()}, uv1, c},
                            {{r.x, r.abajo()}, {uv0.x, uv1.y}, c}};
    static constexpr std::uint32_t I[6] = {0, 1, 2, 0, 2, 3};
    _emitir(t, v, 4, I, 6);
}

// ------------------------------------------------------------ shapes

void Lienzo::rect(const Rect& r, const Color& c) {
    Nivel n(*this);
    _anotar(TipoLlamada::RECT, r, c);
    _emitir_quad(nullptr, r, SIN_UV, SIN_UV, v4(c));
}

void Lienzo::rect_borde(const Rect& r, const Color& c, float w) {
    Nivel n(*this);
    _anotar(TipoLlamada::RECT_BORDE, r, c, {}, 0, w);
    if (w <= 0) return;
    // Four bands inside the rectangle, no overlap at the corners.
    const float wx = std::min(w, r.ancho / 2), wy = std::min(w, r.alto / 2);
    const glm::vec4 k = v4(c);
    _emitir_quad(nullptr, {r.x, r.y, r.ancho, wy}, SIN_UV, SIN_UV, k);
    _emitir_quad(nullptr, {r.x, r.abajo() - wy, r.ancho, wy}, SIN_UV, SIN_UV, k);
    _emitir_quad(nullptr, {r.x, r.y + wy, wx, r.alto - 2 * wy}, SIN_UV, SIN_UV, k);
    _emitir_quad(nullptr, {r.derecha() - wx, r.y + wy, wx, r.alto - 2 * wy}, SIN_UV, SIN_UV, k);
}

void Lienzo::degradado(const Rect& r, const Color& a, const Color& b, bool horizontal) {
    Nivel n(*this);
    _anotar(TipoLlamada::DEGRADADO, r, a);
    const glm::vec4 ca = v4(a), cb = v4(b);
    // The corners carry the two colours and the blend comes from interpolation: a to b goes left
    // to right when horizontal, otherwise top to bottom.
    const Vertice2D v[4] = {{{r.x, r.y}, SIN_UV, ca},
                            {{r.derecha(), r.y}, SIN_UV, horizontal ? cb : ca},
                            {{r.derecha(), r.abajo()}, SIN_UV, cb},
                            {{r.x, r.abajo()}, SIN_UV, horizontal ? ca : cb}};
    static constexpr std::uint32_t I[6] = {0, 1, 2, 0, 2, 3};
    _emitir(nullptr, v, 4, I, 6);
}

void Lienzo::caja(const Rect& r, const EstiloCaja& e) {
    Nivel nivel(*this);
    _anotar(TipoLlamada::CAJA, r, e.fondo);
    if (r.vacio()) return;
    // Radii limited to half the shorter side.
    const float lim = std::min(r.ancho, r.alto) / 2;
    float R[4];
    float rmax = 0;
    for (int k = 0; k < 4; ++k) {
        R[k] = std::clamp(e.radio[k], 0.0f, lim);
        rmax = std::max(rmax, R[k]);
    }
    // Segments per corner: radius 12 gives 12 / 1.5 + 2 = 10, kept between 3 and 16. Square
    // corners need only 1.
    const int n = rmax <= 0 ? 1 : (e.segmentos_esquina > 0 ? e.segmentos_esquina
                                                          : std::clamp(static_cast<int>(rmax / 1.5f) + 2, 3, 16));
    // The slots 0 to 3 used in this method must differ, since the outer outline is still needed
    // after the shadow and inner outlines have been built.
    std::vector<glm::vec2>& exterior = _tmp_puntos(0);
    contorno_redondeado(r, R, R, n, exterior);
    const std::size_t m = exterior.size();

    // A fan from the average of the points, which covers the shape without overlap because a
    // rounded rectangle is convex. The modulo closes it: with 8 points the last triangle is 0, 8,
    // 1.
    auto relleno = [&](const std::vector<glm::vec2>& p, const glm::vec4& c) {
        std::vector<Vertice2D>& v = _tmp_vertices();
        std::vector<std::uint32_t>& idx = _tmp_indices();
        glm::vec2 centro{0, 0};
        for (auto& q : p) centro += q;
        centro /= static_cast<float>(p.size());
        const auto k = static_cast<std::uint32_t>(p.size());
        v.resize(k + 1);
        idx.resize(3 * std::size_t{k});
        v[0] = {centro, SIN_UV, c};
        for (std::uint32_t i = 0; i < k; ++i) {
            v[1 + i] = {p[i], SIN_UV, c};
            std::uint32_t* t = &idx[3 * i];
            t[0] = 0, t[1] = 1 + i, t[2] = 1 + (i + 1) % k;
        }
        _emitir(nullptr, v.data(), v.size(), idx.data(), idx.size());
    };
    // A band between two outlines with the same number of points.
    auto banda = [&](const std::vector<glm::vec2>& a, const glm::vec4& ca, const std::vector<glm::vec2>& b,
                     const glm::vec4& cb) {
        std::vector<Vertice2D>& v = _tmp_vertices();
        std::vector<std::uint32_t>& idx = _tmp_indices();
        const auto k = static_cast<std::uint32_t>(a.size());
        v.resize(2 * std::size_t{k});
        idx.resize(6 * std::size_t{k});
        // Point i of one outline is joined to point i of the other, so both must be built with the
        // same n. Each step adds two triangles, and the last one joins up with the first.
        for (std::uint32_t i = 0; i < k; ++i) {
            v[2 * i] = {a[i], SIN_UV, ca};
            v[2 * i + 1] = {b[i], SIN_UV, cb};
            const std::uint32_t j = (i + 1) % k;
            std::uint32_t* t = &idx[6 * i];
            t[0] = 2 * i, t[1] = 2 * j, t[2] = 2 * i + 1, t[3] = 2 * i + 1, t[4] = 2 * j, t[5] = 2 * j + 1;
        }
        _emitir(nullptr, v.data(), v.size(), idx.data(), idx.size());
    };

    // Drop shadow: the box moved by the offset, solid inside, fading to
    // nothing over tam_sombra outside.
    if (e.color_sombra.a > 0) {
        // The shadow is emitted before the fill and the border, so they cover it. It is solid
        // under the box too and shows through a translucent background.
        const Rect rs = r.movido(e.desplazamiento_sombra);
        const float t = std::max(0.0f, e.tam_sombra);
        std::vector<glm::vec2>& dentro = _tmp_puntos(1);
        std::vector<glm::vec2>& fuera = _tmp_puntos(2);
        float Rd[4], Rf[4];
        for (int k = 0; k < 4; ++k) {
            Rd[k] = R[k];
            // Growing the radii together with the rectangle keeps the fade the same width around
            // the corners as along the sides.
            Rf[k] = R[k] + t;
        }
        contorno_redondeado(rs, Rd, Rd, n, dentro);
        const glm::vec4 cs = v4(e.color_sombra);
        relleno(dentro, cs);
        if (t > 0) {
            contorno_redondeado(rs.crecido(t), Rf, Rf, n, fuera);
            // Only the alpha falls to zero; keeping the colour stops the edge from drifting
            // towards another tone.
            banda(dentro, cs, fuera, {cs.r, cs.g, cs.b, 0.0f});
        }
    }

    // Inner outline: inset by the borders, radii shrunk per axis.
    const float bl = std::max(0.0f, e.borde[0]), bt = std::max(0.0f, e.borde[1]);
    const float br = std::max(0.0f, e.borde[2]), bb = std::max(0.0f, e.borde[3]);
    const bool con_borde = (bl + bt + br + bb) > 0 && e.color_borde.a > 0;
    const Rect ri{r.x + bl, r.y + bt, std::max(0.0f, r.ancho - bl - br), std::max(0.0f, r.alto - bt - bb)};
    const float bx[4] = {bl, br, br, bl}, by[4] = {bt, bt, bb, bb};
    float rx[4], ry[4];
    for (int k = 0; k < 4; ++k) {
        // A radius of 10 with a left border of 4 and a top border of 2 leaves an inner corner of 6
        // by 8. A border wider than the radius leaves a square inner corner.
        rx[k] = std::max(0.0f, R[k] - bx[k]);
        ry[k] = std::max(0.0f, R[k] - by[k]);
    }
    std::vector<glm::vec2>& interior = _tmp_puntos(3);
    contorno_redondeado(ri, rx, ry, n, interior);

    // Under a visible border the fill stops at the inner edge, so a translucent border is not
    // tinted by the background. Without one it reaches the outer edge.
    if (e.dibujar_fondo && e.fondo.a > 0) relleno(con_borde ? interior : exterior, v4(e.fondo));
    if (con_borde && interior.size() == m) banda(exterior, v4(e.color_borde), interior, v4(e.color_borde));
}

// Builds a strip along the points: each point gets a joint normal and a stretch factor, then a row
// of 2 or 4 vertices across the line, and neighbouring rows are joined by triangles.
void Lienzo::_franja(std::span<const glm::vec2> p, const Color& c, float ancho, bool cerrada, bool suave) {
    const std::size_t n = p.size();
    if (n < 2 || ancho <= 0) return;
    // Per-point miter normals.
    std::vector<glm::vec2>& normal = _tmp_normales;
    std::vector<float>& largo = _tmp_largos;
    normal.assign(n, glm::vec2(0.0f));
    largo.assign(n, 1.0f);
    auto dir = [&](std::size_t i, std::size_t j) {
        glm::vec2 d = p[j] - p[i];
        float l = glm::length(d);
        // Two equal points have no direction; a fixed one avoids dividing by zero.
        return l > 1e-6f ? d / l : glm::vec2(1, 0);
    };
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 n0(0.0f), n1(0.0f);
        // The ends of an open line have a single neighbour, and its normal serves for both sides,
        // so the end is cut square.
        bool hay0 = cerrada || i > 0, hay1 = cerrada || i + 1 < n;
        if (hay0) {
            glm::vec2 d = dir((i + n - 1) % n, i);
            n0 = {-d.y, d.x};
        }
        if (hay1) {
            glm::vec2 d = dir(i, (i + 1) % n);
            n1 = {-d.y, d.x};
        }
        if (!hay0) n0 = n1;
        if (!hay1) n1 = n0;
        glm::vec2 m = n0 + n1;
        float l = glm::length(m);
        // The line turns straight back on itself and the two normals cancel out; normalising their
        // sum would divide by almost nothing.
        if (l < 1e-4f) {
            normal[i] = n1;
        } else {
            m /= l;
            normal[i] = m;
            // Stretches the joint so that the strip keeps its width around a corner. At a right
            // angle the dot product is 0.707 and the factor 1.41; the cap of 4 keeps sharp corners
            // from growing long spikes.
            largo[i] = std::min(4.0f, 1.0f / std::max(0.25f, glm::dot(m, n1)));
        }
    }
    const glm::vec4 k = v4(c);
    const glm::vec4 k0{k.r, k.g, k.b, 0.0f};
    const float h = ancho / 2;
    // Rows across the line: with smoothing, a 1-pixel fringe fading out on each side.
    const float filas_suave[4] = {-(h + 1), -h, h, h + 1};
    const float filas_duras[2] = {-h, h};
    const float* filas = suave ? filas_suave : filas_duras;
    const int nf = suave ? 4 : 2;
    std::vector<Vertice2D>& v = _tmp_vertices();
    std::vector<std::uint32_t>& idx = _tmp_indices();
    v.resize(n * nf);
    for (std::size_t i = 0; i < n; ++i) {
        for (int f = 0; f < nf; ++f) {
            bool borde = suave && (f == 0 || f == nf - 1);
            v[i * nf + f] = {p[i] + normal[i] * (filas[f] * largo[i]), SIN_UV, borde ? k0 : k};
        }
    }
    // A closed line has one more stretch, from the last point back to the first. Three points,
    // open and smooth, give 2 stretches of 3 quads, so 36 indices.
    const std::size_t tramos = cerrada ? n : n - 1;
    idx.resize(tramos * (nf - 1) * 6);
    std::uint32_t* t = idx.data();
    for (std::size_t s = 0; s < tramos; ++s) {
        auto a = static_cast<std::uint32_t>(s * nf), b = static_cast<std::uint32_t>(((s + 1) % n) * nf);
        for (std::uint32_t f = 0; f + 1 < static_cast<std::uint32_t>(nf); ++f, t += 6)
            t[0] = a + f, t[1] = b + f, t[2] = a + f + 1, t[3] = a + f + 1, t[4] = b + f, t[5] = b + f + 1;
    }
    _emitir(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

void Lienzo::linea(glm::vec2 a, glm::vec2 b, const Color& c, float ancho, bool suave) {
    Nivel n(*this);
    const glm::vec2 p[2] = {a, b};
    _anotar(TipoLlamada::LINEA, limites(p), c, {}, 0, ancho);
    _franja(p, c, ancho, false, suave);
}

void Lienzo::linea_degradada(glm::vec2 a, glm::vec2 b, const Color& ca, const Color& cb, float wa, float wb) {
    Nivel n(*this);
    const glm::vec2 p[2] = {a, b};
    // Recorded as a plain line, with the first colour and the larger of the two widths.
    _anotar(TipoLlamada::LINEA, limites(p), ca, {}, 0, std::max(wa, wb));
    glm::vec2 d = b - a;
    float l = glm::length(d);
    // Without a length there is no direction to widen across. The call has already been recorded.
    if (l < 1e-6f) return;
    glm::vec2 nn = glm::vec2(-d.y, d.x) / l;
    const Vertice2D v[4] = {{a + nn * (wa / 2), SIN_UV, v4(ca)},
                            {b + nn * (wb / 2), SIN_UV, v4(cb)},
                            {b - nn * (wb / 2), SIN_UV, v4(cb)},
                            {a - nn * (wa / 2), SIN_UV, v4(ca)}};
    static constexpr std::uint32_t I[6] = {0, 1, 2, 0, 2, 3};
    _emitir(nullptr, v, 4, I, 6);
}

void Lienzo::polilinea(std::span<const glm::vec2> p, const Color& c, float ancho, bool cerrada, bool suave) {
    Nivel n(*this);
    _anotar(TipoLlamada::POLILINEA, limites(p), c, {}, 0, ancho);
    _franja(p, c, ancho, cerrada, suave);
}

void Lienzo::arco(glm::vec2 centro, float radio, float desde, float hasta, int segmentos, const Color& c,
                  float ancho, bool suave) {
    Nivel n(*this);
    _anotar(TipoLlamada::ARCO, Rect(centro.x - radio, centro.y - radio, 2 * radio, 2 * radio), c, {}, 0, ancho);
    if (radio <= 0) return;
    const float barrido = hasta - desde;
    // A full turn is drawn as a closed line without repeating its first point: 16 segments take 16
    // points, while a partial arc of 16 takes 17. The small margin absorbs rounding in the angles.
    const bool completo = std::abs(barrido) >= 2 * PI - 1e-4f;
    const int s = segmentos > 0 ? segmentos : segmentos_para(radio, barrido);
    std::vector<glm::vec2>& p = _tmp_puntos(0);
    const int puntos = completo ? s : s + 1;
    for (int i = 0; i < puntos; ++i) {
        float a = desde + barrido * static_cast<float>(i) / static_cast<float>(s);
        p.push_back(centro + radio * glm::vec2(std::cos(a), std::sin(a)));
    }
    _franja(p, c, ancho, completo, suave);
}

void Lienzo::circulo(glm::vec2 centro, float radio, const Color& c, float ancho, int segmentos, bool suave) {
    Nivel n(*this);
    _anotar(TipoLlamada::ARCO, Rect(centro.x - radio, centro.y - radio, 2 * radio, 2 * radio), c, {}, 0, ancho);
    arco(centro, radio, 0, 2 * PI, segmentos, c, ancho, suave);
}

void Lienzo::disco(glm::vec2 centro, float radio, const Color& c, int segmentos) {
    // A radial gradient of one colour: the same fan, recorded as a disc.
    degradado_radial(centro, radio, c, c, segmentos);
}

void Lienzo::degradado_radial(glm::vec2 centro, float radio, const Color& cc, const Color& cb, int segmentos) {
    Nivel n(*this);
    _anotar(TipoLlamada::DISCO, Rect(centro.x - radio, centro.y - radio, 2 * radio, 2 * radio), cc);
    if (radio <= 0) return;
    // Fewer than 3 segments enclose no area, so such a count is treated as not given.
    const int s = segmentos > 2 ? segmentos : segmentos_para(radio);
    std::vector<glm::vec2>& borde = _tmp_puntos(0);
    for (int i = 0; i < s; ++i) {
        float a = 2 * PI * static_cast<float>(i) / static_cast<float>(s);
        borde.push_back(centro + radio * glm::vec2(std::cos(a), std::sin(a)));
    }
    // borde lives in a point slot, which abanico leaves alone: it fills only the vertex and index
    // scratch vectors.
    abanico(centro, borde, cc, cb, true);
}

void Lienzo::abanico(glm::vec2 centro, std::span<const glm::vec2> borde, const Color& cc, const Color& cb,
                     bool cerrado) {
    Nivel n(*this);
    _anotar(TipoLlamada::ABANICO, limites(borde), cc);
    if (borde.size() < 2) return;
    std::vector<Vertice2D>& v = _tmp_vertices();
    std::vector<std::uint32_t>& idx = _tmp_indices();
    const auto k = static_cast<std::uint32_t>(borde.size());
    const glm::vec4 kb = v4(cb);
    v.resize(std::size_t{k} + 1);
    v[0] = {centro, SIN_UV, v4(cc)};
    for (std::uint32_t i = 0; i < k; ++i) v[1 + i] = {borde[i], SIN_UV, kb};
    // With two border points the closing triangle would only cover the first one again.
    const bool cierra = cerrado && k > 2;
    // Four border points make 3 triangles when open and 4 when closed, so 9 or 12 indices.
    idx.resize(3 * (std::size_t{k} - 1 + (cierra ? 1 : 0)));
    std::uint32_t* t = idx.data();
    for (std::uint32_t i = 0; i + 1 < k; ++i, t += 3) t[0] = 0u, t[1] = 1 + i, t[2] = 2 + i;
    // t has moved past the open triangles to the last three indices. Vertex k is the last border
    // point and 1 the first.
    if (cierra) t[0] = 0u, t[1] = k, t[2] = 1u;
    _emitir(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

void Lienzo::poligono(std::span<const glm::vec2> p, const Color& c) {
    Nivel n(*this);
    _anotar(TipoLlamada::POLIGONO, limites(p), c);
    if (p.size() < 3) return;
    std::vector<Vertice2D>& v = _tmp_vertices();
    for (auto& q : p) v.push_back({q, SIN_UV, v4(c)});
    std::vector<std::uint32_t>& idx = _tmp_indices();
    // The vertices are in the same order as p, so the indices into p that triangular gives serve
    // for them directly. The polygon may be concave.
    triangular(p, idx, _tmp_anillo);
    _emitir(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

void Lienzo::poligono(std::span<const glm::vec2> p, std::span<const Color> colores) {
    Nivel n(*this);
    _anotar(TipoLlamada::POLIGONO, limites(p), colores.empty() ? Color{} : colores[0]);
    if (p.size() < 3 || colores.empty()) return;
    std::vector<Vertice2D>& v = _tmp_vertices();
    // With fewer colours than points the last colour repeats: two colours on four points go 0, 1,
    // 1, 1.
    for (std::size_t i = 0; i < p.size(); ++i) v.push_back({p[i], SIN_UV, v4(colores[std::min(i, colores.size() - 1)])});
    std::vector<std::uint32_t>& idx = _tmp_indices();
    triangular(p, idx, _tmp_anillo);
    _emitir(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

void Lienzo::triangulos(std::span<const Vertice2D> v, std::span<const std::uint32_t> idx, const TexturaPtr& t) {
    Nivel n(*this);
    std::vector<glm::vec2>& p = _tmp_puntos(0);
    for (auto& q : v) p.push_back(q.pos);
    _anotar(TipoLlamada::TRIANGULOS, limites(p), v.empty() ? Color{} : Color(v[0].color.r, v[0].color.g,
                                                                               v[0].color.b, v[0].color.a));
    // One bad index drops the whole call, though it has been recorded by then.
    for (auto i : idx)
        if (i >= v.size()) return;  // a bad index would read past the vertices
    if (t) {
        _emitir(t, v.data(), v.size(), idx.data(), idx.size());
    } else {
        std::vector<Vertice2D>& w = _tmp_vertices();
        w.assign(v.begin(), v.end());
        // The caller's coordinates are replaced in a copy, because this batch may take on a
        // texture that these triangles must not show.
        for (auto& q : w) q.uv = SIN_UV;
        _emitir(nullptr, w.data(), w.size(), idx.data(), idx.size());
    }
}

// ------------------------------------------------------------ textures

void Lienzo::textura(const TexturaPtr& t, const Rect& d, const Color& tinte) {
    Nivel n(*this);
    _anotar(TipoLlamada::TEXTURA, d, tinte);
    if (!t) return;
    _emitir_quad(t, d, {0, 0}, {1, 1}, v4(tinte));
}

void Lienzo::textura_en(const TexturaPtr& t, glm::vec2 pos, const Color& tinte) {
    if (!t) {
        // A Nivel is opened only on this path, where textura is never reached. Opening it before
        // the call below would put textura at depth 2 and lose its record.
        Nivel n(*this);
        _anotar(TipoLlamada::TEXTURA, Rect(pos.x, pos.y, 0, 0), tinte);
        return;
    }
    textura(t, Rect(pos.x, pos.y, static_cast<float>(t->ancho()), static_cast<float>(t->alto())), tinte);
}

void Lienzo::textura_region(const TexturaPtr& t, const Rect& d, const Rect& o, const Color& tinte) {
    Nivel n(*this);
    _anotar(TipoLlamada::TEXTURA, d, tinte);
    if (!t || t->ancho() <= 0 || t->alto() <= 0) return;
    const float w = static_cast<float>(t->ancho()), h = static_cast<float>(t->alto());
    // The source rectangle is in texture pixels and is scaled to 0..1: x = 32 in a texture 128
    // wide gives 0.25.
    _emitir_quad(t, d, {o.x / w, o.y / h}, {o.derecha() / w, o.abajo() / h}, v4(tinte));
}

void Lienzo::nueve(const TexturaPtr& t, const Rect& d, float izq, float arr, float der, float aba,
                   const Color& tinte, bool centro) {
    Nivel n(*this);
    _anotar(TipoLlamada::NUEVE, d, tinte);
    if (!t || t->ancho() <= 0 || t->alto() <= 0 || d.vacio()) return;
    const float tw = static_cast<float>(t->ancho()), th = static_cast<float>(t->alto());
    // The left and top margins are served first. In a texture 32 wide, 20 and 20 become 20 and 12,
    // so the cuts never cross.
    izq = std::clamp(izq, 0.0f, tw), der = std::clamp(der, 0.0f, tw - izq);
    arr = std::clamp(arr, 0.0f, th), aba = std::clamp(aba, 0.0f, th - arr);
    // On screen the margins keep their size unless the box is too small for them.
    float kx = (izq + der) > d.ancho ? d.ancho / (izq + der) : 1.0f;
    float ky = (arr + aba) > d.alto ? d.alto / (arr + aba) : 1.0f;
    const float xs[4] = {d.x, d.x + izq * kx, d.derecha() - der * kx, d.derecha()};
    const float ys[4] = {d.y, d.y + arr * ky, d.abajo() - aba * ky, d.abajo()};
    // The same cuts in texture coordinates use the unscaled margins, so a small box shows whole
    // corners, only shrunk.
    const float us[4] = {0, izq / tw, 1 - der / tw, 1};
    const float vs[4] = {0, arr / th, 1 - aba / th, 1};
    const glm::vec4 k = v4(tinte);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (!centro && i == 1 && j == 1) continue;
            _emitir_quad(t, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]},
                         {us[i + 1], vs[j + 1]}, k);
        }
}

void Lienzo::sombreador(const Rect& r, const std::shared_ptr<ProgramaGL>& programa, const UniformesLienzo& u,
                        const Color& c, const TexturaPtr& t) {
    Nivel n(*this);
    _anotar(TipoLlamada::SOMBREADOR, r, c);
    if (!programa || r.vacio()) return;
    if (!_recortes.empty() && _recortes.back().vacio()) return;
    // The command is pushed directly, since each program call needs its own uniforms.
    // _comando_para does not merge into it either, because its kind differs, so later triangles
    // start a new command.
    ComandoLista cmd;
    cmd.tipo = ComandoLista::Tipo::SOMBREADOR;
    cmd.textura = t;
    cmd.programa = programa;
    cmd.uniformes = u.lista();
    cmd.con_recorte = !_recortes.empty();
    if (cmd.con_recorte) cmd.recorte = _recortes.back();
    cmd.v0 = static_cast<std::uint32_t>(_lista.vertices.size());
    cmd.i0 = static_cast<std::uint32_t>(_lista.indices.size());
    cmd.g0 = static_cast<std::uint32_t>(_lista.glifos.size());
    const glm::vec4 k = v4(c);
    const glm::vec2 esq[4] = {{r.x, r.y}, {r.derecha(), r.y}, {r.derecha(), r.abajo()}, {r.x, r.abajo()}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // This path skips _emitir, so the transformation is applied here. The indices below count from
    // the command's own first vertex and need no base.
    for (int i = 0; i < 4; ++i) _lista.vertices.push_back({_aplicar(esq[i]), uv[i], k});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _lista.indices.push_back(i);
    cmd.nv = 4;
    cmd.ni = 6;
    _lista.comandos.push_back(std::move(cmd));
}

// ------------------------------------------------------------ text

void Lienzo::texto(const Fuente& f, int tam, glm::vec2 pos, std::string_view t, const Color& c, float ancho_max) {
    EstiloTexto e;
    e.color = c;
    e.ancho_max = ancho_max;
    texto(f, tam, pos, t, e);
}

void Lienzo::texto(const Fuente& f, int tam, glm::vec2 pos, std::string_view t, const EstiloTexto& e) {
    Nivel n(*this);
    if (tam <= 0) {
        // An unusable size draws nothing but is still recorded, with an empty rectangle.
        _anotar(TipoLlamada::TEXTO, Rect(pos.x, pos.y, 0, 0), e.color, t, tam);
        return;
    }
    // One line: the text up to its first newline, cut at the width.
    std::string_view linea = t.substr(0, std::min(t.size(), t.find('\n')));
    if (e.ancho_max > 0) linea = linea.substr(0, cortar_texto(f, linea, tam, e.ancho_max));
    const float w = medir_texto(f, linea, tam);
    float x = pos.x;
    if (e.alineacion == Alineacion::CENTRO) x -= w / 2;
    else if (e.alineacion == Alineacion::DERECHA) x -= w;
    const MetricasFuente m = f.metricas(tam);
    // The record keeps the full text given, not the cut line, so buscar_texto finds it by the
    // original string.
    _anotar(TipoLlamada::TEXTO, Rect(x, pos.y - m.ascenso, w, m.ascenso + m.descenso), e.color, t, tam);
    _texto_linea(f, tam, {x, pos.y}, linea, e);
}

float Lienzo::parrafo(const Fuente& f, int tam, glm::vec2 pos, float ancho, std::string_view t, const EstiloTexto& e,
                      float interlineado) {
    Nivel n(*this);
    if (tam <= 0) return 0;
    const MetricasFuente m = f.metricas(tam);
    const float paso = m.alto_linea + interlineado;
    auto lineas = envolver_texto(f, t, tam, ancho);
    // The spacing is counted after every line, the last included: 3 lines of 20 with an
    // interlineado of 4 give 72.
    const float alto = static_cast<float>(lineas.size()) * paso;
    _anotar(TipoLlamada::TEXTO, Rect(pos.x, pos.y - m.ascenso, ancho, alto), e.color, t, tam);
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        std::string_view l = t.substr(lineas[i].inicio, lineas[i].fin - lineas[i].inicio);
        // Here pos.x is the left edge of a column of the given width and lines are aligned inside
        // it, unlike texto, where it is the anchor itself.
        float x = pos.x;
        if (e.alineacion == Alineacion::CENTRO) x += (ancho - lineas[i].ancho) / 2;
        else if (e.alineacion == Alineacion::DERECHA) x += ancho - lineas[i].ancho;
        EstiloTexto el = e;
        el.ancho_max = -1;
        _texto_linea(f, tam, {x, pos.y + paso * static_cast<float>(i)}, l, el);
    }
    return alto;
}

void Lienzo::_texto_linea(const Fuente& f, int tam, glm::vec2 pos, std::string_view t, const EstiloTexto& e) {
    const auto* ft = dynamic_cast<const FuenteFT*>(&f);
    if (!ft || t.empty()) return;  // fixed-metric fonts only lay out
    if (!_recortes.empty() && _recortes.back().vacio()) return;
    // The glyphs below hold plain font pointers, so the list keeps the font alive, and its
    // fall-backs with it. The lock gives null for a font not owned by a shared_ptr. Checking the
    // last entry avoids repeats for consecutive texts in one font.
    if (auto vivo = f.weak_from_this().lock()) {
        if (_lista.fuentes.empty() || _lista.fuentes.back() != vivo) _lista.fuentes.push_back(std::move(vivo));
    }
    // Each character resolved once, then drawn in up to three passes.
    std::vector<PiezaTexto>& piezas = _tmp_piezas;
    piezas.clear();
    float x = pos.x;
    for (std::size_t i = 0; i < t.size();) {
        char32_t c = siguiente_utf8(t, i);
        unsigned idx = 0;
        const FuenteFT* quien = ft->resolver(c, idx);
        if (!quien) quien = ft, idx = 0;  // the font's missing-glyph box
        // A space puts down no glyph, yet still moves the pen by its advance.
        if (c != U' ') piezas.push_back({quien, idx, x});
        x += f.avance(c, tam);
    }
    // The reference stays valid through the passes because they add glyphs and no commands.
    ComandoLista& cmd = _comando_para(ComandoLista::Tipo::GLIFOS, nullptr);
    auto pasada = [&](glm::vec2 d, const Color& col, int contorno) {
        const glm::vec4 k = v4(col);
        for (auto& p : piezas) _lista.glifos.push_back({p.fuente, p.indice, {p.x + d.x, pos.y + d.y}, k, tam, contorno});
        cmd.ng += static_cast<std::uint32_t>(piezas.size());
    };
    // The order is the stacking: shadow, outline, then the plain letters on top. The shadow takes
    // the outline's width, so it matches the shape that casts it.
    if (e.color_sombra.a > 0) pasada(e.desplazamiento_sombra, e.color_sombra, e.contorno);
    if (e.contorno > 0 && e.color_contorno.a > 0) pasada({0, 0}, e.color_contorno, e.contorno);
    pasada({0, 0}, e.color, 0);
}

// ------------------------------------------------------------ recording

void LienzoGrabador::limpiar() {
    Lienzo::limpiar();
    _llamadas.clear();
}

// Returns copies, which stay valid after limpiar.
std::vector<LlamadaLienzo> LienzoGrabador::de_tipo(TipoLlamada t) const {
    std::vector<LlamadaLienzo> r;
    for (auto& l : _llamadas)
        if (l.tipo == t) r.push_back(l);
    return r;
}

// Finds the first exact match. The pointer leads into _llamadas and does not survive limpiar.
const LlamadaLienzo* LienzoGrabador::buscar_texto(std::string_view t) const {
    for (auto& l : _llamadas)
        if (l.tipo == TipoLlamada::TEXTO && l.texto == t) return &l;
    return nullptr;
}

}  // namespace motor
