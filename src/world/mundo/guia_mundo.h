// GuiaMundo: the world scene's openers of the game guide (node "guia": the
// side menu's "guia", F1, a guide NPC, --guia) and of the town directory
// (node "lugares": the side menu's "ciudad", M, --ciudad). The guide opens
// with the player record once the guide catalogue is there (offline at once,
// with the sample record); the directory with the map's NPCs, its id and
// the hero's tile, and its choice walks the hero to that NPC.
// Main thread only.
#pragma once
#include "motor/base/valor.h"

namespace velmora {

class Guia;
class LugaresCiudad;
class Mundo;

class GuiaMundo {
public:
    explicit GuiaMundo(Mundo& m);

    void abrir_guia();
    void abrir_lugares();
    // The offline player record the guide shows: class 1, level 80, 2 resets.
    static motor::Valor yo_de_prueba();

    Guia* guia() const { return _guia; }
    LugaresCiudad* lugares() const { return _lugares; }

private:
    Mundo& _m;
    Guia* _guia = nullptr;
    LugaresCiudad* _lugares = nullptr;
};

}  // namespace velmora
