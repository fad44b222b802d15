/*
 * Turns the terrain's cells into square chunks of coloured mesh around a moving centre. preparar
 * sets the terrain and drops the old chunks; actualizar, meant to be called repeatedly, frees
 * distant chunks and builds missing ones through _armar, a limited number per call. Each chunk is
 * one node with a ground mesh and, if it has any objects, a second mesh holding them all. _trozos,
 * keyed by chunk coordinates, decides what is still to be built.
 */
#include "world/mundo/provisional/suelo_mundo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "world/entorno/terreno.h"

namespace velmora {
namespace {

std::shared_ptr<motor::MaterialEstandar> material_color() {
    // One material serves all chunks, so an edit here would show on all of them. The vertex
    // colours carry the differences between cells.
    static auto m = [] {
        auto r = std::make_shared<motor::MaterialEstandar>();
        r->editar().color_vertice = true;
        r->editar().aspereza = 0.95f;
        return r;
    }();
    return m;
}

glm::vec4 color_de(const Terreno& t, int x, int y) {
    const ThemeColours& c = t.tema();
    // The mix depends only on cell and seed, so a vertex on a chunk border gets the same colour
    // from both neighbours.
    float s = Terreno::sal(x, y, t.semilla());
    switch (static_cast<Casilla>(t.casilla_vista(x, y))) {
        case Casilla::PASTO: return c.pasto_a.mezcla(c.pasto_b, s).vec4();
        case Casilla::CAMINO: return c.camino.vec4();
        case Casilla::VACIO: return c.seco.vec4();
        case Casilla::ROCA: case Casilla::MURALLA: return c.roca.vec4();
        case Casilla::PLANTA: return c.pasto_b.oscurecido(0.2f).vec4();
        default: return c.piso.mezcla(c.roca, 0.15f * s).vec4();
    }
}

// Appends a primitive's arrays, moved and coloured.
void sumar(motor::ArreglosMalla& a, const motor::ArreglosMalla& p, glm::vec3 en, glm::vec4 color) {
    // Indices of the added piece count from its own first vertex and must be shifted: with 24
    // vertices already present, index 3 becomes 27. The piece needs one normal per position.
    auto base = static_cast<std::uint32_t>(a.posiciones.size());
    for (std::size_t i = 0; i < p.posiciones.size(); ++i) {
        a.posiciones.push_back(p.posiciones[i] + en);
        a.normales.push_back(p.normales[i]);
        a.colores.push_back(color);
    }
    for (std::uint32_t i : p.indices) a.indices.push_back(base + i);
}

}  // namespace

SueloMundo::SueloMundo() : motor::Nodo3D("suelo") {}

void SueloMundo::preparar(const Terreno* t) {
    for (auto& [k, n] : _trozos) n->liberar();
    _trozos.clear();
    // A centre no real position is expected to match, so the next actualizar treats its chunk as
    // new.
    _centro = {-9999, -9999};
    _piezas = 0;
    // Only the pointer is kept: the terrain must stay alive until preparar is given another one or
    // null.
    _t = t;
}

int SueloMundo::total_trozos() const {
    if (!_t) return 1;
    // Rounds up, so a partly filled edge chunk counts: if LADO were 16, a side of 33 cells would
    // take 3 chunks.
    return std::max(1, ((_t->ancho() + LADO - 1) / LADO) * ((_t->alto() + LADO - 1) / LADO));
}

void SueloMundo::actualizar(glm::vec3 centro) {
    if (!_t || _t->ancho() <= 0 || _t->alto() <= 0) return;
    // floor, not a plain cast, which would put positions just below 0 into chunk 0 instead of -1.
    const int ccx = static_cast<int>(std::floor(centro.x / LADO)), ccz = static_cast<int>(std::floor(centro.z / LADO));
    if (std::pair(ccx, ccz) != _centro) {
        _centro = {ccx, ccz};
        for (auto it = _trozos.begin(); it != _trozos.end();) {
            // Chunks are built up to RADIO but kept one ring further, so walking back and forth
            // over a border does not free and rebuild the same ones.
            if (std::abs(it->first.first - ccx) > RADIO + 1 || std::abs(it->first.second - ccz) > RADIO + 1) {
                it->second->liberar();
                it = _trozos.erase(it);
            } else {
                ++it;
            }
        }
    }
    const int mx = (_t->ancho() - 1) / LADO, mz = (_t->alto() - 1) / LADO;
    int hechos = 0;
    // Nearest rings first.
    for (int r = 0; r <= RADIO; ++r) {
        for (int dz = -r; dz <= r; ++dz) {
            for (int dx = -r; dx <= r; ++dx) {
                // Takes only the rim of the square; the inside belongs to smaller rings already
                // visited.
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                int cx = ccx + dx, cz = ccz + dz;
                if (cx < 0 || cz < 0 || cx > mx || cz > mz || _trozos.count({cx, cz})) continue;
                // The rest waits for later calls, which skip the chunks already in _trozos. With
                // apurado set, the whole area is built in this one call.
                if (!apurado && hechos >= POR_CUADRO) return;
                _armar(cx, cz);
                ++hechos;
            }
        }
    }
    // Reached only after a full pass, so a request made while there is no terrain stays set until
    // one can be served.
    apurado = false;
}

void SueloMundo::_armar(int cx, int cz) {
    const Terreno& t = *_t;
    motor::ArreglosMalla suelo;
    const int x0 = cx * LADO, z0 = cz * LADO;
    // One vertex more than cells per side: neighbouring chunks compute their shared edge at the
    // same positions and meet without a gap. The extra row, and a partly filled last chunk, ask
    // for cells beyond the terrain's edge, so its lookups must answer there.
    const int n = LADO + 1;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // The half-unit shift puts cell (x, z) around its whole-number position, where the
            // objects below are placed.
            float x = static_cast<float>(x0 + i) - 0.5f, z = static_cast<float>(z0 + j) - 0.5f;
            suelo.posiciones.push_back({x, t.altura(x, z), z});
            suelo.colores.push_back(color_de(t, x0 + i, z0 + j));
        }
    }
    for (int j = 0; j < LADO; ++j) {
        for (int i = 0; i < LADO; ++i) {
            auto a = static_cast<std::uint32_t>(j * n + i);
            // Both triangles run counter-clockwise seen from above, which makes their normals
            // point up.
            suelo.indices.insert(suelo.indices.end(), {a, a + static_cast<std::uint32_t>(n), a + 1, a + 1,
                                                       a + static_cast<std::uint32_t>(n),
                                                       a + static_cast<std::uint32_t>(n) + 1});
        }
    }
    // Needs the finished positions and indices, so it comes after both loops.
    motor::primitivas::calcular_normales(suelo);

    motor::ArreglosMalla cosas;
    static const motor::ArreglosMalla bloque = motor::primitivas::caja({1.0f, 1.0f, 1.0f});
    static const motor::ArreglosMalla copa = motor::primitivas::cilindro(0.0f, 0.55f, 1.6f, 7, 0, false, true);
    static const motor::ArreglosMalla tronco = motor::primitivas::cilindro(0.1f, 0.12f, 0.6f, 5, 0, false, false);
    static const motor::ArreglosMalla agua = motor::primitivas::plano({1.0f, 1.0f});
    const ThemeColours& c = t.tema();
    int piezas = 0;
    for (int y = z0; y < z0 + LADO; ++y) {
        for (int x = x0; x < x0 + LADO; ++x) {
            const glm::vec3 p(static_cast<float>(x), t.altura(static_cast<float>(x), static_cast<float>(y)),
                              static_cast<float>(y));
            // A different seed from the ground's shade, so tree and rock placement does not follow
            // the grass mottling.
            float s = Terreno::sal(x, y, t.semilla() + 7);
            switch (static_cast<Casilla>(t.casilla_vista(x, y))) {
                case Casilla::VACIO:
                    // Water lies at its fixed level, not at the height of the ground below it.
                    sumar(cosas, agua, {p.x, static_cast<float>(Terreno::NIVEL_AGUA), p.z}, c.agua.vec4());
                    break;
                case Casilla::PLANTA:
                    // Thins the trees out: below 0.55 the cell keeps only its darker ground. Above
                    // it the same value lifts the crown, to 1.75 at 0.8.
                    if (s < 0.55f) break;
                    sumar(cosas, tronco, p + glm::vec3(0, 0.3f, 0), c.roca.mezcla(c.seco, 0.5f).vec4());
                    sumar(cosas, copa, p + glm::vec3(0, 1.35f + s * 0.5f, 0), c.pasto_b.oscurecido(0.35f).vec4());
                    ++piezas;
                    break;
                case Casilla::ROCA:
                    if (s < 0.7f) break;
                    // Raised by 0.2 only, the unit block sits partly sunk and shows about 0.7;
                    // walls, raised by 0.5, stand at full height.
                    sumar(cosas, bloque, p + glm::vec3(0, 0.2f, 0), c.roca.aclarado(0.1f).vec4());
                    ++piezas;
                    break;
                case Casilla::MURALLA:
                    sumar(cosas, bloque, p + glm::vec3(0, 0.5f, 0), c.roca.vec4());
                    break;
                case Casilla::CASA: {
                    motor::ArreglosMalla casa = motor::primitivas::caja({1.0f, 2.4f, 1.0f});
                    sumar(cosas, casa, p + glm::vec3(0, 1.2f, 0), motor::Color(0.62f, 0.5f, 0.38f).vec4());
                    ++piezas;
                    break;
                }
                default: break;
            }
        }
    }
    auto* trozo = crear<motor::Nodo3D>("trozo");
    auto* mi = trozo->crear<motor::InstanciaMalla>("suelo");
    mi->poner_malla(motor::Malla::desde(std::move(suelo), material_color()));
    // Chunks without objects get no second mesh. Water and walls fill this mesh too, though they
    // are not counted in piezas.
    if (!cosas.vacio()) {
        auto* mc = trozo->crear<motor::InstanciaMalla>("cosas");
        mc->poner_malla(motor::Malla::desde(std::move(cosas), material_color()));
    }
    _piezas += piezas;
    _trozos[{cx, cz}] = trozo;
}

}  // namespace velmora
