// PoderesMundo: the world scene's part for the powers and assistant panel's glue.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class PoderesMundo {
public:
    explicit PoderesMundo(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
