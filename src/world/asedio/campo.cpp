/*
 * Turns a map record into the fixed layout of a siege and answers path queries over it. armar has
 * to run first: it reads the plan, bounds the grid's size, places exits, posts, gates and turrets
 * from them, and ends by filling _dist, which needs _w, _h and _centro already set. The queries d,
 * siguiente and alcanzable only read that field. Walkability is asked only while the field is
 * filled, so a later change of the ground goes unseen until armar runs again.
 */
#include "world/asedio/campo.h"

#include "world/asedio/registros.h"

#include <cmath>
#include <cstdlib>
#include <deque>

namespace velmora {

namespace {

// The bound of ±1e6 is applied before the conversion, so sums such as x1 + x2 stay well inside an
// int.
int entero(const motor::Valor& r, std::string_view k, int def) {
    const motor::Valor v = r.obtener(k);
    return v.es_numero() ? int_de(std::clamp(v.a_real(def), -1e6, 1e6)) : def;
}

int signo(int v) { return (v > 0) - (v < 0); }

// Neighbour order of the next-tile scan: four straight, then four diagonal.
constexpr std::array<glm::ivec2, 8> VECINOS{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};

}  // namespace

FortPlan FortPlan::leer(const motor::Valor& fort) {
    FortPlan p;
    if (!fort.es_dic()) return p;
    p.x1 = entero(fort, "x1", p.x1);
    p.y1 = entero(fort, "y1", p.y1);
    p.x2 = entero(fort, "x2", p.x2);
    p.y2 = entero(fort, "y2", p.y2);
    const int cx = (p.x1 + p.x2) / 2;
    const motor::Valor g = fort.obtener("gates");
    for (std::size_t i = 0; g.es_lista() && i < g.tam(); ++i) {
        const motor::Valor e = g.en(i);
        Puerta pu;
        pu.side = e.obtener("side").es_texto() ? e.texto("side") : "n";
        // A gate without a range gets four tiles about the middle: in the default fort (19 + 43) /
        // 2 = 31 gives 29 to 32.
        pu.a = entero(e, "a", cx - 2);
        pu.b = entero(e, "b", cx + 1);
        p.gates.push_back(pu);
    }
    const motor::Valor t = fort.obtener("towers");
    for (std::size_t i = 0; t.es_lista() && i < t.tam(); ++i) {
        const motor::Valor e = t.en(i);
        // Each entry is pushed, even with unreadable coordinates, because armar picks turret
        // places by index and a dropped one would shift the rest.
        p.towers.push_back(
            {int_de(std::clamp(e.en(0).a_real(0), -1e6, 1e6)), int_de(std::clamp(e.en(1).a_real(0), -1e6, 1e6))});
    }
    return p;
}

glm::ivec2 CampoAsedio::casilla(double x, double z) {
    // floor, not a plain cast, which rounds towards zero: −0.7 becomes floor(−0.2) = −1, where a
    // cast of −0.2 would give 0.
    return {int_de(std::floor(x + 0.5)), int_de(std::floor(z + 0.5))};
}

bool CampoAsedio::es_torre(int x, int y) const { return std::abs(x - _centro.x) <= 1 && std::abs(y - _centro.y) <= 1; }

void CampoAsedio::armar(const motor::Valor& mapa, Caminable caminable, Altura alturas) {
    _plan = FortPlan::leer(mapa.obtener("fort"));
    // At least 1, so that the clamp to 0.._w − 1 in siguiente has a valid range.
    _w = std::clamp(entero(mapa, "w", 63), 1, MAX_LADO);
    _h = std::clamp(entero(mapa, "h", 63), 1, MAX_LADO);
    // Has to be set before the altura() calls below, which read it.
    _altura = std::move(alturas);
    const FortPlan& f = _plan;
    _centro = {(f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2};
    const int cx = _centro.x, cy = _centro.y;
    _pos_torre = {float(cx), altura(float(cx), float(cy)), float(cy)};
    _salidas = {{{cx, 2}, {cx, _h - 3}, {2, cy}, {_w - 3, cy}}};
    _puestos = {{{cx, f.y1 + 4}, {cx, f.y2 - 4}, {f.x1 + 4, cy}, {f.x2 - 4, cy}}};
    _puertas.clear();
    for (const FortPlan::Puerta& g : f.gates) {
        Puerta p;
        p.lado = g.side == "n" || g.side == "s" || g.side == "w" ? g.side : "e";
        // A wall is never longer than the map.
        const int lado = std::max(_w, _h);
        // The bounds keep a huge range from producing a million tiles. With a > b the gate has no
        // tiles but is still added, so later gates keep their slots.
        for (int k = std::max(g.a, -1); k <= std::min(g.b, lado); ++k) {
            if (p.lado == "n")
                p.casillas.push_back({k, f.y1});
            else if (p.lado == "s")
                p.casillas.push_back({k, f.y2});
            else if (p.lado == "w")
                p.casillas.push_back({f.x1, k});
            else
                p.casillas.push_back({f.x2, k});
        }
        _puertas.push_back(std::move(p));
    }
    _lugares.clear();
    for (std::size_t i = 4; i < f.towers.size() && i <= 11; ++i) {
        // Turret places come in pairs per gate: towers 4 and 5 belong to gate 0, 10 and 11 to gate
        // 3.
        const std::size_t g = (i - 4) / 2;
        const std::string lado = g < f.gates.size() ? f.gates[g].side : "n";
        glm::vec2 p(f.towers[i]);
        if (lado == "n")
            p.y += 3.2f;
        else if (lado == "s")
            p.y -= 3.2f;
        else if (lado == "w")
            p.x += 3.2f;
        else if (lado == "e")
            p.x -= 3.2f;
        _lugares.push_back({p.x, altura(p.x, p.y) + float(ALTO_TORRE), p.y});
    }
    _calcular(caminable);
}

void CampoAsedio::_calcular(const Caminable& caminable) {
    auto pisable = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < _w && y < _h && (!caminable || caminable(x, y));
    };
    _dist.assign(static_cast<std::size_t>(_w) * _h, -1);
    std::deque<glm::ivec2> cola;
    auto en = [&](int x, int y) -> int& { return _dist[static_cast<std::size_t>(y) * _w + x]; };
    for (int y = _centro.y - 2; y <= _centro.y + 2; ++y)
        for (int x = _centro.x - 2; x <= _centro.x + 2; ++x) {
            // Keep tiles are not seeded. If walkable they are reached from the ring with 2 or
            // more, so a monster on the ring, at 1, finds nothing lower and stays.
            if (es_torre(x, y) || !pisable(x, y)) continue;
            en(x, y) = 1;
            cola.push_back({x, y});
        }
    while (!cola.empty()) {
        const glm::ivec2 c = cola.front();
        cola.pop_front();
        const int v = en(c.x, c.y);
        for (const glm::ivec2 o : VECINOS) {
            const int x = c.x + o.x, y = c.y + o.y;
            // −1 doubles as "not visited"; marking a tile when it is queued lets it enter the
            // queue once.
            if (!pisable(x, y) || en(x, y) != -1) continue;
            // A diagonal needs both straight neighbours open: (5,5) to (6,6) asks for (6,5) and
            // (5,6).
            if (o.x != 0 && o.y != 0 && (!pisable(c.x + o.x, c.y) || !pisable(c.x, c.y + o.y))) continue;
            en(x, y) = v + 1;
            cola.push_back({x, y});
        }
    }
}

int CampoAsedio::d(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h || _dist.empty()) return -1;
    return _dist[static_cast<std::size_t>(y) * _w + x];
}

glm::ivec2 CampoAsedio::siguiente(glm::ivec2 c, double off) const {
    const int propio = d(c);
    // From a tile in the field only a strictly lower neighbour counts; from one outside it nearly
    // any field tile will do, which leads a stray monster back.
    int mejor = propio >= 0 ? propio : 99999;
    glm::ivec2 iguales[8];
    int n = 0;
    bool alguno = false;
    for (const glm::ivec2 o : VECINOS) {
        const glm::ivec2 v = c + o;
        const int dv = d(v);
        if (dv < 0) continue;
        if (o.x != 0 && o.y != 0 && (d(c.x + o.x, c.y) < 0 || d(c.x, c.y + o.y) < 0)) continue;
        alguno = true;
        if (dv < mejor) {
            mejor = dv;
            n = 0;
            iguales[n++] = v;
        } else if (dv == mejor && n > 0) {
            // n > 0 tells a rival of a better tile from one merely level with c: at 7 with
            // neighbours 7, 6, 6, the 7 is passed over and both 6s are kept.
            iguales[n++] = v;
        }
    }
    if (!alguno && propio < 0) {
        return {std::clamp(c.x + signo(_centro.x - c.x), 0, _w - 1),
                std::clamp(c.y + signo(_centro.y - c.y), 0, _h - 1)};
    }
    if (n == 0) return c;
    // The sign of off picks the first or last of the equals, so monsters on different sides part
    // ways.
    return off < 0 ? iguales[0] : iguales[n - 1];
}

bool CampoAsedio::alcanzable(glm::vec2 a, glm::vec2 b) const {
    const glm::ivec2 ca = casilla(a.x, a.y), cb = casilla(b.x, b.y);
    const int da = d(ca), db = d(cb);
    // Off the field only straight distance is left: 1.3 takes in a direct neighbour (1.0) but not
    // a diagonal one (1.41).
    if (da < 0 || db < 0) {
        const glm::vec2 v = b - a;
        return std::sqrt(v.x * v.x + v.y * v.y) <= 1.3f;
    }
    // Compares steps to the keep, not closeness: 5 against 12 across a wall is refused, but two
    // far tiles with like counts pass, so range is the caller's to check.
    return std::abs(da - db) <= 3;
}

}  // namespace velmora
