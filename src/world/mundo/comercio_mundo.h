// ComercioMundo: the world scene's side of a trade between two players
// (the window Comercio). A trade lives on the server, numbered by a version
// `ver` that changes on every change of either side; each snapshot says
// whether a trade exists and at which version, and an open trade at a
// version not seen yet is fetched once ("status"). So both windows follow
// each other within one poll, without a timer of their own.
//
// Guards over the plain protocol:
// - a trade never goes back: an answer carrying a lower `ver` of the same
//   trade id than the one shown is dropped (the version a snapshot showed
//   only decides whether to fetch);
// - after the player cancels, answers to requests sent before the cancel
//   are dropped;
// - a "status" asked while one is out is sent once the first answers;
// - an invitation is answered only while the latest snapshot still shows it;
// - texts of a hidden window go out as world notices.
// Offline, asking for a trade opens the window on a sample and every step
// says "Sin servidor no se comercia". Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Comercio;
class Mundo;

class ComercioMundo {
public:
    static constexpr const char* NOMBRE = "comercio";

    explicit ComercioMundo(Mundo& m);

    // Asks the player with this character id for a trade (the card's and the
    // finder's "comerciar", through the opener "comercio" with {target}).
    void pedir_comercio(std::int64_t id);
    // Makes the window on first use and shows it.
    void abrir_comercio();
    // A step of the window, or of the overlay ("answer" {yes}); "status" from the watch.
    void pedido(const std::string& accion, const motor::Valor& datos);
    // Each snapshot's own record.
    void vigilar(const motor::Valor& yo);

    Comercio* ventana() const { return _ventana; }
    std::int64_t ver_visto() const { return _ver; }
    bool invitado() const { return _invitado; }

    // The offline sample: the other side ready with 250.000 zen.
    static motor::Valor muestra();

private:
    void _respuesta(const std::string& accion, std::uint64_t turno, bool ok, const motor::Valor& d);
    void _status();
    bool _mostrada() const;

    Mundo& _m;
    Comercio* _ventana = nullptr;
    std::int64_t _ver = -1;          // version of the open trade last seen; -1 none
    std::int64_t _ver_puesto = -1;   // version of the record shown
    std::int64_t _id = -1;           // id of the trade shown
    std::int64_t _zen_visto = 0;     // the carried zen of the latest snapshot
    std::uint64_t _turno = 0;  // numbers every request
    std::uint64_t _corte = 0;  // requests numbered below this were sent before a cancel
    bool _status_fuera = false;
    bool _status_otra = false;
    bool _invitado = false;  // the latest snapshot shows an invitation to answer
};

}  // namespace velmora
