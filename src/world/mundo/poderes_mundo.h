// PoderesMundo: the world scene's part for the powers and assistant panel
// (Poderes, the registry's "poderes"). Its opener is reached by the action
// bar's "poderes", the side menu's "poderes" (tab Poderes) and "ayudante"
// (tab Ayudante, the opening's tab "1"), the --poderes and --ayudante
// switches and a press on a power button that holds no power.
//
// The panel is made on first use and kept; it edits the combat component's
// state and sends nothing itself (the assistant's save is the combat
// component's). With a server each opening makes sure the guide catalogue
// is there (bajar_guia of Elenco) and redraws the panel once it arrived; the
// panel opens at once either way. A scene without a combat component (no
// hero yet) opens nothing and logs one line.
// Main thread only; lives as long as one load of the scene.
#pragma once

namespace velmora {

class Mundo;
class Poderes;

class PoderesMundo {
public:
    static constexpr const char* NOMBRE = "poderes";

    explicit PoderesMundo(Mundo& m);

    // Opens the panel on a tab (0 the powers, 1 the assistant).
    void abrir(int cual = 0);
    Poderes* panel() const { return _panel; }

private:
    Mundo& _m;
    Poderes* _panel = nullptr;
};

}  // namespace velmora
