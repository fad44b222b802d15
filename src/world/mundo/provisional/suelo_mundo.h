// SueloMundo: the ground of the world while the streamed terrain chunks are
// not part of the build. It draws the chunks of 16 × 16 tiles within a
// radius of a centre from the terrain's heights and tile codes: the ground
// coloured by the map's theme, flat water on void tiles, and simple blocks
// for rock, walls and houses and cones for plant tiles. Chunks are built on
// the main thread, a few per frame (all at once while hurried), and the far
// ones are let go. It keeps the terrain's calls (`actualizar`, `apurado`,
// `cuantos`, `total_trozos`, `frenar`) so the scene drives either alike.
#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include <glm/vec3.hpp>

#include "motor/escena3d/nodo3d.h"

namespace velmora {

class Terreno;

class SueloMundo : public motor::Nodo3D {
public:
    static constexpr int LADO = 16;
    static constexpr int RADIO = 4;       // chunks around the centre's chunk
    static constexpr int POR_CUADRO = 3;  // chunks built per frame when not hurried

    SueloMundo();

    // Drops every chunk and takes the terrain (configured with its map).
    void preparar(const Terreno* t);
    // Asks for the chunks around a world point; builds within the budget.
    void actualizar(glm::vec3 centro);
    // While true every missing chunk is built in the next update.
    bool apurado = false;
    int cuantos() const { return static_cast<int>(_trozos.size()); }
    int total_trozos() const;
    int piezas() const { return _piezas; }
    void frenar() {}

private:
    void _armar(int cx, int cz);

    const Terreno* _t = nullptr;
    std::map<std::pair<int, int>, motor::Nodo3D*> _trozos;
    std::pair<int, int> _centro{-9999, -9999};
    int _piezas = 0;
};

}  // namespace velmora
