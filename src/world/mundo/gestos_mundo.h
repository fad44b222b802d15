// GestosMundo: the world scene's part for gesture playback and the world-boss board.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class GestosMundo {
public:
    explicit GestosMundo(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
