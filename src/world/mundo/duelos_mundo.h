// DuelosMundo: the world scene's part for the duels panel's glue and the watchers that go with it (the duel queue, damage over time, town music).
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class DuelosMundo {
public:
    explicit DuelosMundo(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
