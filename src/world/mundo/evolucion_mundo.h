// EvolucionMundo: the world scene's glue of the evolution window
// "evolucion" (an NPC of type "evolve", the side menu's "evolucion",
// --evolucion, --capas and --demonio): the class evolution and the wings on
// api/evolve.php, the capes and the demon wings on api/capas.php.
//
// Each opening shows the window's waiting state and asks "info" {kind "c"};
// offline the window gets the sample status. The window's actions post with
// `action` and `kind`, a craft also with `offers` (the offered item ids; no
// field when none is offered); while an action other than "info" is out the
// notice reads "…". Each answer replaces the status first, then its notice
// and sound (and a world notice for an evolution and new wings). Capes
// actions (the window's "capas_…") post "status", "armar" {capa},
// "unir" {fila} and "demonio"; the last three ask for the next snapshot.
// Offline every evolution action says "Sin servidor no se puede evolucionar"
// and the capes tabs get empty lists. A refusal keeps the last record and
// shows its text. --capas and --demonio put the window on that tab 9 s after
// the opening they caused. Main thread only.
#pragma once
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Evolucion;
class Mundo;

class EvolucionMundo {
public:
    static constexpr const char* NOMBRE = "evolucion";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no se puede evolucionar";
    static constexpr double SOLAPA_S = 9.0;

    explicit EvolucionMundo(Mundo& m);

    void abrir(const Paneles::Apertura& a = {});
    // The window's request.
    void evolucionar(const std::string& accion, const std::string& tipo, const motor::Valor& ofertas);
    // A capes request: the action without its prefix and the window's datum.
    void capas_pedido(const std::string& accion, const std::string& dato);
    // The offline status: the first evolution's quest taken, the wings' not yet.
    static motor::Valor de_prueba();
    Evolucion* panel() const { return _panel; }

private:
    Evolucion& _hecho();
    void _respuesta(const std::string& accion, const motor::Valor& r);
    void _respuesta_capas(const std::string& accion, const motor::Valor& r);

    Mundo& _m;
    Evolucion* _panel = nullptr;
};

}  // namespace velmora
