// GuiaMundo: the world scene's opener of the game guide (node "guia": the
// side menu's "guia", F1, a guide NPC, --guia). The guide opens with the
// player record once the guide catalogue is there (offline at once, with
// the sample record). The town directory is the talk part's (Charla).
// Main thread only.
#pragma once
#include "motor/base/valor.h"

namespace velmora {

class Guia;
class Mundo;

class GuiaMundo {
public:
    explicit GuiaMundo(Mundo& m);

    void abrir_guia();
    // The offline player record the guide shows: class 1, level 80, 2 resets.
    static motor::Valor yo_de_prueba();

    Guia* guia() const { return _guia; }

private:
    Mundo& _m;
    Guia* _guia = nullptr;
};

}  // namespace velmora
