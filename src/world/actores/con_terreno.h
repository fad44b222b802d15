// ConTerreno: what a node that holds figures (the world scene, the snapshot
// actors) offers them: the terrain of the current map, so that a pet made
// beside its owner stands on the ground. Nodes without one leave pets at
// their owner's height.
#pragma once

namespace velmora {

class Terreno;

class ConTerreno {
public:
    virtual ~ConTerreno() = default;
    virtual const Terreno* terreno() const = 0;
};

}  // namespace velmora
