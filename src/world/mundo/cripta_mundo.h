// CriptaMundo: the world scene's part for the crypt's entry.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class CriptaMundo {
public:
    explicit CriptaMundo(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
