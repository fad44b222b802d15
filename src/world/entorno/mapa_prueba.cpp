/*
 * Paints a whole map from a size and a seed onto one byte grid, then turns the grid into the
 * nested lists of the record. The steps form layers, each drawn over the ones before: noise
 * ground, town, gates, paths, houses and the outer wall. Their order matters, because the paths
 * look at the codes already on the grid to spare walls and floor, and the outer wall has to close
 * whatever was painted at the edge. Ground and paths depend only on the noise fields, while the
 * random generator is drawn from for the houses alone.
 */
#include "world/entorno/mapa_prueba.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "motor/base/azar.h"
#include "motor/base/log.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr double PI = 3.14159265358979323846;

// Both fields share this shape and differ in seed and frequency: at 0.035 the largest features
// span about 1 / 0.035 ≈ 29 tiles, at 0.085 about 12.
motor::AjustesRuido ajustes(std::int64_t semilla, double frecuencia) {
    motor::AjustesRuido a;
    a.tipo = motor::TipoRuido::OPENSIMPLEX2;
    a.semilla = semilla;
    a.frecuencia = frecuencia;
    a.octavas = 5;
    a.lacunaridad = 2.0;
    a.ganancia = 0.5;
    return a;
}

// Runs before the grid is allocated, so a negative side can't wrap to a huge size_t there. A side
// of -5 becomes 2, and 5000 becomes 4096.
int lado(const char* nombre, int v) {
    const int r = std::clamp(v, MapaPrueba::MIN_LADO, MapaPrueba::MAX_LADO);
    if (r != v) motor::avisar(motor::fmt("[mapa_prueba] %s del mapa de prueba fuera de rango (%d): se usa %d", nombre, v, r));
    return r;
}

// The grid being built: rows of codes, writes outside it are left out.
class Rejilla {
public:
    Rejilla(int w, int h) : _w(w), _h(h), _c(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
    bool dentro(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }
    // Outside the grid everything reads as wall, so callers near the edge need no bounds check of
    // their own to read.
    int en(int x, int y) const { return dentro(x, y) ? _c[_i(x, y)] : MapaPrueba::MURALLA; }
    void poner(int x, int y, int c) {
        if (dentro(x, y)) _c[_i(x, y)] = static_cast<std::uint8_t>(c);
    }
    Valor filas() const {
        Valor t = Valor::nueva_lista();
        for (int y = 0; y < _h; ++y) {
            Valor f = Valor::nueva_lista();
            for (int x = 0; x < _w; ++x) f.agregar(static_cast<int>(_c[_i(x, y)]));
            t.agregar(std::move(f));
        }
        return t;
    }

private:
    // Row-major: on a grid 256 wide, (3, 2) is 2 · 256 + 3 = 515. It checks nothing, so callers
    // must stay inside the grid.
    std::size_t _i(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_w) + static_cast<std::size_t>(x);
    }
    int _w, _h;
    std::vector<std::uint8_t> _c;
};

}  // namespace

motor::AjustesRuido MapaPrueba::ajustes_suelo(std::int64_t semilla) { return ajustes(semilla, 0.035); }
motor::AjustesRuido MapaPrueba::ajustes_detalle(std::int64_t semilla) { return ajustes(semilla + 7, 0.085); }

Valor MapaPrueba::generar(int ancho, int alto, std::int64_t semilla, std::string_view tema) {
    ancho = lado("ancho", ancho);
    alto = lado("alto", alto);
    const int cx = ancho / 2, cy = alto / 2;
    constexpr int R = RADIO_PUEBLO;

    // 1. The generator and the two noise fields.
    motor::Azar azar(static_cast<std::uint64_t>(semilla));
    const motor::Ruido n(ajustes_suelo(semilla));
    const motor::Ruido d(ajustes_detalle(semilla));

    // 2. Ground.
    Rejilla g(ancho, alto);
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            const double v = n.muestra(x, y), w = d.muestra(x, y);
            int c = PASTO;
            // The order of the tests decides overlaps: v = 0.45 with w = 0.5 meets both the rock
            // and the plant condition and becomes rock, while v = 0.1 with w = 0.5 becomes a
            // plant.
            if (v < -0.46) {
                c = VACIO;
            } else if (v > 0.4 && w > 0.18) {
                c = ROCA;
            } else if (w > 0.44) {
                c = PLANTA;
            }
            g.poner(x, y, c);
        }
    }

    // 3. The town: paved floor inside the wall square, the wall lines run
    // over the whole 49-tile square, and no water or rock in the margin.
    for (int y = cy - R - 2; y <= cy + R + 2; ++y) {
        for (int x = cx - R - 2; x <= cx + R + 2; ++x) {
            if (!g.dentro(x, y)) continue;
            const int ax = std::abs(x - cx), ay = std::abs(y - cy);
            if (ax < R && ay < R) {
                g.poner(x, y, PISO);
            } else if (ax == R || ay == R) {
                g.poner(x, y, MURALLA);
            } else if (g.en(x, y) == VACIO || g.en(x, y) == ROCA) {
                g.poner(x, y, PASTO);
            }
        }
    }

    // 4. Gates (north, south, west, east) three tiles wide, and 5. a path
    // out of each that wanders sideways with the ground noise.
    struct Puerta {
        int x, y, dx, dy;
    };
    const Puerta puertas[4] = {{cx, cy - R, 0, -1}, {cx, cy + R, 0, 1}, {cx - R, cy, -1, 0}, {cx + R, cy, 1, 0}};
    for (const Puerta& p : puertas) {
        g.poner(p.x, p.y, PISO);
        // Swapping dx and dy turns the outward step sideways: the north gate (0, -1) opens cx + 1
        // and cx - 1 on its own row.
        g.poner(p.x - p.dy, p.y - p.dx, PISO);  // the two neighbours across the step
        g.poner(p.x + p.dy, p.y + p.dx, PISO);
    }
    for (const Puerta& p : puertas) {
        double px = p.x, py = p.y;
        for (int k = 0; k < PASOS_CAMINO; ++k) {
            px += p.dx;
            py += p.dy;
            // The offset is added to the running position, so the drift builds up from step to
            // step. Only the sideways axis wanders; the outward one moves exactly one tile a step,
            // so on a 256-tile map the north path runs from row 106 to row 10.
            const double lado_paso = 0.55 * n.muestra(2.0 * px, 2.0 * py);
            if (p.dx != 0) {
                py += lado_paso;
            } else {
                px += lado_paso;
            }
            const int tx = static_cast<int>(std::round(px)), ty = static_cast<int>(std::round(py));
            for (int y = ty - 1; y <= ty + 1; ++y) {
                for (int x = tx - 1; x <= tx + 1; ++x) {
                    // The 3 × 3 brush of the first step still touches the gate's row, so without
                    // the wall and floor tests it would eat into both. Water, rock and plants are
                    // overwritten, which keeps the path unbroken.
                    if (g.dentro(x, y) && g.en(x, y) != MURALLA && g.en(x, y) != PISO) g.poner(x, y, CAMINO);
                }
            }
        }
    }

    // 6. Houses: every attempt draws both corners, kept or not.
    Valor casas = Valor::nueva_lista();
    std::vector<std::pair<int, int>> puestas;
    for (int k = 0; k < INTENTOS_CASA; ++k) {
        // The corner is at most cx + 17, so a house ends at cx + 19 or before, inside the wall at
        // cx + 22.
        const int hx = cx - 19 + static_cast<int>(azar.entero(0, 36));
        const int hy = cy - 19 + static_cast<int>(azar.entero(0, 36));
        // Keeps the centre tile and its eight neighbours free of houses.
        if (std::abs(hx - cx) < 4 && std::abs(hy - cy) < 4) continue;
        const bool junto = std::any_of(puestas.begin(), puestas.end(), [&](const std::pair<int, int>& c) {
            // Corners must differ by 5 on at least one axis, which leaves two free tiles between
            // 3-wide houses: corners 10 and 15 cover 10–12 and 15–17.
            return std::abs(c.first - hx) < 5 && std::abs(c.second - hy) < 5;
        });
        if (junto) continue;
        for (int y = hy; y < hy + 3; ++y) {
            for (int x = hx; x < hx + 3; ++x) g.poner(x, y, CASA);
        }
        puestas.emplace_back(hx, hy);
        casas.agregar(Valor::lista_de({hx, hy, "s"}));
    }

    // 7. The outer wall, two tiles deep.
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            if (x < 2 || y < 2 || x >= ancho - 2 || y >= alto - 2) g.poner(x, y, MURALLA);
        }
    }

    // 8. The service NPCs in a ring of radius 7 (their tiles stay as they are).
    Valor npcs = Valor::nueva_lista();
    for (std::size_t i = 0; i < OFICIOS.size(); ++i) {
        // Twelve roles stand 30° apart: i = 0 lands on (cx + 7, cy) and i = 3 on (cx, cy + 7).
        // Rounding comes before the cast because the cast alone would cut towards zero and pull
        // the ring inwards.
        const double a = 2.0 * PI * static_cast<double>(i) / static_cast<double>(OFICIOS.size());
        npcs.agregar(Valor::de({
            {"id", static_cast<int>(i) + 1},
            {"x", cx + static_cast<int>(std::round(7.0 * std::cos(a)))},
            {"y", cy + static_cast<int>(std::round(7.0 * std::sin(a)))},
            {"role", OFICIOS[i]},
            {"type", "npc"},
        }));
    }

    return Valor::de({
        {"id", "prueba"},
        {"w", ancho},
        {"h", alto},
        {"seed", static_cast<long long>(semilla)},
        {"theme", tema},
        {"tiles", g.filas()},
        {"houses", casas},
        {"npcs", npcs},
        {"spawn", Valor::lista_de({cx, cy + 4})},
    });
}

}  // namespace velmora
