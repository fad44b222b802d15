// CreditosMundo: the world scene's opener of the credits (node "creditos").
// The title screen's credits button, the side menu's "creditos" and the
// switch --creditos all reach it through the registry; the panel is made
// once and opened at its first row. Opened while the title screen is shown,
// it stands above that screen and takes the presses until it is closed;
// opened in the world, it keeps the panels' own layer order. It sends
// nothing to the server. Main thread only.
#pragma once

namespace velmora {

class Creditos;
class Mundo;

class CreditosMundo {
public:
    explicit CreditosMundo(Mundo& m);

    void abrir();
    Creditos* creditos() const { return _creditos; }

private:
    Mundo& _m;
    Creditos* _creditos = nullptr;
};

}  // namespace velmora
