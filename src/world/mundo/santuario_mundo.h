// SantuarioMundo: the world scene's part for the shrine's blessings.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class SantuarioMundo {
public:
    explicit SantuarioMundo(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
