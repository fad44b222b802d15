// CompartirMundo: the world scene's part for invitations, celebrations of other players' milestones and the welcome back.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class CompartirMundo {
public:
    explicit CompartirMundo(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
