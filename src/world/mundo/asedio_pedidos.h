// AsedioPedidos: the world scene's part for the siege panel's requests and the siege HUD's presses.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;

class AsedioPedidos {
public:
    explicit AsedioPedidos(Mundo& m) : _m(m) {}

private:
    [[maybe_unused]] Mundo& _m;
};

}  // namespace velmora
