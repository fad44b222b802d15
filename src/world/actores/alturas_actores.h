// AlturasActores: the ground height under the snapshot actors, from a grid
// of the terrain's own heights kept per block of BLOQUE × BLOQUE tiles at
// PASO tiles apart (the spacing of the near ground mesh), so an actor stands
// on the ground as it is drawn and a snapshot does not work the height out
// from the noise fields for every actor that moved.
//
// A block is filled the first time a point inside it is asked for; the grid
// belongs to one terrain grid snapshot (Terreno::tiles()), and starts over
// when the terrain or its grid changes (a new map, a house door opening).
// At most MAX_BLOQUES blocks are kept: past that the oldest half is dropped.
// Points outside ±LIMITE_LEIDO are read at that edge. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

class RejillaCasillas;
class Terreno;

class AlturasActores {
public:
    static constexpr int BLOQUE = 4;                             // tiles per block side
    static constexpr int PASOS_POR_CASILLA = 2;                  // samples per tile
    static constexpr int LADO = BLOQUE * PASOS_POR_CASILLA + 1;  // samples per block side
    static constexpr std::size_t MAX_BLOQUES = 4096;

    // Height at world point (x, z) on the terrain (0 without one).
    AlturasActores() { limpiar(); }
    float altura(const Terreno* t, double x, double z);

    // Blocks kept now (tests, benchmarks).
    std::size_t bloques() const { return _bloques.size(); }
    void limpiar();

private:
    const float* _bloque(const Terreno& t, std::int64_t bx, std::int64_t bz);

    const Terreno* _terreno = nullptr;
    const RejillaCasillas* _rejilla = nullptr;
    std::shared_ptr<const RejillaCasillas> _retenida;         // keeps the address above from being reused
    std::unordered_map<std::uint64_t, std::size_t> _bloques;  // block key -> first sample in _alturas
    std::vector<float> _alturas;
    std::uint64_t _ultima_clave = ~0ull;
    std::size_t _ultimo = 0;
    // The blocks found last, by a few bits of their key, in front of the map:
    // enough places for a crowded field's blocks to seldom share one.
    static constexpr int BITS_RECIENTES = 12;
    static constexpr std::size_t RECIENTES = std::size_t{1} << BITS_RECIENTES;
    std::array<std::pair<std::uint64_t, std::size_t>, RECIENTES> _recientes;
};

}  // namespace velmora
