// SalidaEvento: the question behind the leave-event button (shown online on
// a map whose record has an `event`). During a siege run it asks "¿Dejar el
// castillo?" and a yes ends the run through the siege's own hook (nothing is
// posted here); otherwise it asks "¿Salir del evento?" and a yes posts
// api/events.php "leave": the notice "Saliste del evento" and the next
// snapshot on success (the move back to town comes with the snapshots), the
// reason on the status line on failure. "Me quedo" and closing the dialog
// do nothing.
//
// It also owns the button (SalirEvento, node "salir_evento"), made at the
// first world build and, after every build, shown exactly when a server is
// in use and the map record names an `event`. Main thread only.
#pragma once
#include <functional>

namespace velmora {

class Mundo;
class SalirEvento;

class SalidaEvento {
public:
    explicit SalidaEvento(Mundo& m);

    // Connected to the leave-event button's pedido.
    void preguntar_salir_evento();

    // ---- the siege's hooks: set by AsedioPedidos when it is made (the
    // scene's wiring test checks them); empty: the leave flow knows no siege.
    std::function<bool()> asedio_activo;  // a siege run is fighting, paused or being paid
    std::function<void()> asedio_salir;   // ends the run ("salir") and reports it

    // The button (null before the first world build).
    SalirEvento* boton() const { return _boton; }

private:
    void _salir();
    void _armado();

    Mundo& _m;
    SalirEvento* _boton = nullptr;
};

}  // namespace velmora
