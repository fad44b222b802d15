// AspectoMundo: the world scene's side of the appearance change
// (CambiarAspecto) and the one way a new look reaches the hero's figure.
// It makes the panel on first use (the side menu's "aspecto", the settings
// panel's button, the switch --aspecto), opens it on the hero's class and
// look, asks the server what the account owns, and sends the chosen look.
//
// cambiar_cuerpo() applies a look to the hero: when the body model stays
// the figure is re-dressed in place; when it changes (another whole-body
// style, or the other base body) a new figure is built at the same place
// and heading, and everything that follows the hero (camera, minimap,
// overlay, the underwater wake) is pointed at it. Snapshots bring their
// looks here too. A change that answers without a look keeps the current
// one until a snapshot brings it.
//
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class CambiarAspecto;
class Mundo;

class AspectoMundo {
public:
    static constexpr const char* PANEL = "aspecto";

    explicit AspectoMundo(Mundo& m);

    void abrir();
    // The panel's request: the chosen look string.
    void cambiar(const std::string& ax);
    // A look for the hero, from a change or a snapshot.
    void cambiar_cuerpo(const motor::Valor& mirada);
    // A snapshot's look: applied when its text differs from the last one seen.
    void look_de_foto(const motor::Valor& look);

    CambiarAspecto* panel() const { return _panel; }
    int rearmados() const { return _rearmados; }  // hero figures built again for a new body

private:
    void _rearmar_heroe(const motor::Valor& mirada);

    Mundo& _m;
    CambiarAspecto* _panel = nullptr;
    int _rearmados = 0;
};

}  // namespace velmora
