#include "world/actores/ruta.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <unordered_map>

#include "world/entorno/terreno.h"

namespace velmora {

namespace {

std::uint64_t clave(glm::ivec2 c) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.y)) << 32) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x));
}

struct Nodo {
    double costo = 0.0;
    glm::ivec2 padre{0, 0};
    bool con_padre = false;
};

// An entry of the open list. Entries come out lowest estimate first and,
// among equal estimates, in the order they went in: the same order as
// scanning a plain list for a strictly lower estimate, without the scan.
struct Entrada {
    double estimacion;
    std::uint32_t orden;
    glm::ivec2 casilla;
};
struct DespuesDe {
    bool operator()(const Entrada& a, const Entrada& b) const {
        if (a.estimacion != b.estimacion) return a.estimacion > b.estimacion;
        return a.orden > b.orden;
    }
};

// The eight neighbours, row above first (y − 1), each row left to right.
constexpr int VECINOS[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

double Ruta::estimacion(glm::ivec2 a, glm::ivec2 b) {
    const double dx = std::abs(static_cast<double>(a.x) - b.x);
    const double dy = std::abs(static_cast<double>(a.y) - b.y);
    return std::max(dx, dy) + (DIAGONAL - 1.0) * std::min(dx, dy);
}

bool Ruta::meta_caminable(const Terreno& t, glm::ivec2 inicio, glm::ivec2 meta, glm::ivec2& salida) {
    for (int r = 1; r <= 4; ++r) {
        bool hay = false;
        std::int64_t mejor = 0;
        for (int dy = -r; dy <= r; ++dy) {
            const bool borde = dy == -r || dy == r;
            for (int dx = -r; dx <= r; dx += borde ? 1 : 2 * r) {
                const glm::ivec2 c{meta.x + dx, meta.y + dy};
                if (!t.caminable(c.x, c.y)) continue;
                const std::int64_t ex = static_cast<std::int64_t>(c.x) - inicio.x;
                const std::int64_t ey = static_cast<std::int64_t>(c.y) - inicio.y;
                const std::int64_t d2 = ex * ex + ey * ey;
                if (!hay || d2 < mejor) {
                    hay = true;
                    mejor = d2;
                    salida = c;
                }
            }
        }
        if (hay) return true;
    }
    return false;
}

Ruta::Camino Ruta::buscar(const Terreno& t, glm::ivec2 inicio, glm::ivec2 meta, int max_pasos) {
    if (inicio == meta) return {};
    // Tiles this far out are never walkable; stopping here keeps the
    // neighbour arithmetic inside the integers.
    constexpr int LEJOS = 1 << 30;
    auto lejos = [](int v) { return v > LEJOS || v < -LEJOS; };
    if (lejos(inicio.x) || lejos(inicio.y) || lejos(meta.x) || lejos(meta.y)) return {};
    if (!t.caminable(meta.x, meta.y) && !meta_caminable(t, inicio, meta, meta)) return {};

    // Best known cost and parent of every tile reached. Tiles are keyed by
    // both coordinates, so rows longer than the map's width and a start
    // outside the grid are told apart from every other tile.
    std::unordered_map<std::uint64_t, Nodo> nodos;
    nodos.reserve(1024);
    std::priority_queue<Entrada, std::vector<Entrada>, DespuesDe> abierta;
    std::uint32_t orden = 0;
    nodos[clave(inicio)] = Nodo{};
    abierta.push({estimacion(inicio, meta), orden++, inicio});

    int expandidos = 0;
    while (!abierta.empty() && expandidos < MAX_NODOS) {
        const Entrada e = abierta.top();
        abierta.pop();
        if (e.casilla == meta) {
            // From the goal back to the start, the start left out.
            Camino camino;
            glm::ivec2 c = meta;
            while (c != inicio) {
                const auto it = nodos.find(clave(c));
                if (it == nodos.end() || !it->second.con_padre || camino.size() > nodos.size()) return {};
                camino.push_back(c);
                c = it->second.padre;
            }
            std::reverse(camino.begin(), camino.end());
            if (camino.size() > static_cast<std::size_t>(std::max(max_pasos, 0))) {
                camino.resize(static_cast<std::size_t>(std::max(max_pasos, 0)));
            }
            return camino;
        }
        ++expandidos;
        const glm::ivec2 c = e.casilla;
        const double g = nodos[clave(c)].costo;
        for (const auto& d : VECINOS) {
            const glm::ivec2 n{c.x + d[0], c.y + d[1]};
            if (!t.caminable(n.x, n.y)) continue;
            const bool diagonal = d[0] != 0 && d[1] != 0;
            if (diagonal && !(t.caminable(c.x + d[0], c.y) && t.caminable(c.x, c.y + d[1]))) continue;
            const double nuevo = g + (diagonal ? DIAGONAL : 1.0);
            auto [it, creado] = nodos.try_emplace(clave(n));
            if (!creado && it->second.costo <= nuevo) continue;
            it->second = Nodo{nuevo, c, true};
            abierta.push({nuevo + estimacion(n, meta), orden++, n});
        }
    }
    return {};
}

motor::Valor Ruta::a_pares(const Camino& camino) {
    motor::Valor lista = motor::Valor::nueva_lista();
    for (const glm::ivec2& c : camino) lista.agregar(motor::Valor::lista_de({c.x, c.y}));
    return lista;
}

}  // namespace velmora
