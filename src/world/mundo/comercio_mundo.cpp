/*
 * Keeps the trade window in step with the server by joining two streams: snapshots, which arrive
 * in vigilar and only say that something changed, and answers, which arrive in _respuesta and
 * carry the trade itself. vigilar asks for a status when the version differs from the last one
 * seen, and pedido numbers every request it sends so that _respuesta can tell late answers apart.
 * The ids, versions and flags shared by these three methods decide what may still be drawn; all of
 * them go back to their start values or are overwritten as trades come and go.
 */
#include "world/mundo/comercio_mundo.h"

#include <algorithm>

#include "core/bus.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/comercio.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {
constexpr const char* ENDPOINT = "api/trade.php";
}

ComercioMundo::ComercioMundo(Mundo& m) : _m(m) {
    // The trade request of the player card and the party finder: {target}.
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) {
        // An opening with a target asks that player for a trade; without one it just shows the
        // window.
        if (a.dato.tiene("target")) return pedir_comercio(a.dato.entero("target", -1));
        abrir_comercio();
    });
    if (Bus* b = Bus::uno()) b->foto_nueva.conectar(&_m, [this](const motor::Valor& f) { vigilar(f.dic("me")); });
}

motor::Valor ComercioMundo::muestra() {
    using V = motor::Valor;
    return V::de({{"trade", V::de({{"id", 1},
                                   {"st", 1},
                                   {"ver", 1},
                                   {"with", V::de({{"n", "Nimue"}, {"lv", 80}, {"c", 1}})},
                                   {"me", V::de({{"items", V::nueva_lista()}, {"zen", 0}, {"ok", 0}})},
                                   {"them", V::de({{"items", V::nueva_lista()}, {"zen", 250000}, {"ok", 1}})}})},
                  {"items_mios", Muestras::bolsa()}});
}

bool ComercioMundo::_mostrada() const { return _ventana && _ventana->visible(); }

void ComercioMundo::abrir_comercio() {
    if (!_ventana) {
        _ventana = _m.paneles().nueva(std::make_unique<Comercio>(), NOMBRE);
        _ventana->pedido.conectar([this](const std::string& a, const motor::Valor& d) { pedido(a, d); });
        _ventana->cerrar_pedido.conectar([this] {
            if (!_m.s.con_servidor) return;
            // Takes a new number as the cut without using it for a request of its own: with _turno
            // at 7 the cut becomes 8, so answers to requests 1 to 7 are dropped. The cancel below
            // goes out with empty callbacks, because the window is already closing.
            _corte = ++_turno;  // whatever was out before is the old trade
            Paneles::Pedido p{ENDPOINT, "cancel", motor::Valor::nuevo_dic()};
            _m.paneles().pedir(
                static_cast<Pantalla*>(nullptr), p, [](const motor::Valor&) {},
                [](const motor::Valor&, const std::string&) {});
        });
    }
    const Ses* ses = Ses::uno();
    // The session's zen is preferred; the latest snapshot's value stands in when there is no
    // session or it has no `zen`.
    _ventana->zen_mio = ses && ses->yo.tiene("zen") ? ses->yo.entero("zen", 0) : _zen_visto;
    if (!_ventana->visible()) _ventana->abrir();
}

void ComercioMundo::pedir_comercio(std::int64_t id) {
    if (!_m.s.con_servidor) {
        abrir_comercio();
        _ventana->poner(muestra());
        return;
    }
    Paneles::Pedido p{ENDPOINT, "request", motor::Valor::de({{"target", id}})};
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), p,
        [this](const motor::Valor& d) {
            _m.notificar("Le pediste comerciar a " + d.texto("n", "?") + ": tiene 30 segundos para aceptar", "sys");
        },
        [this](const motor::Valor&, const std::string& motivo) { _m.notificar(motivo, "malo"); });
}

void ComercioMundo::pedido(const std::string& accion, const motor::Valor& datos) {
    if (!_m.s.con_servidor) {
        if (_ventana) _ventana->fallo("Sin servidor no se comercia");
        if (accion == "answer") _m.notificar("Sin servidor no se comercia", "sys");
        return;
    }
    // Without an invitation in the latest snapshot, or after one was already answered, the answer
    // is logged and not sent.
    if (accion == "answer" && !_invitado) {
        motor::imprimir("[mundo] comercio: la invitación ya no está; no se contesta");
        return;
    }
    if (accion == "status") {
        // At most one status is out. Further ones collapse into a single flag, so five asked
        // during the wait cause one more request, not five.
        if (_status_fuera) {
            _status_otra = true;
            return;
        }
        _status_fuera = true;
    }
    const std::uint64_t turno = ++_turno;
    // The cancel's own number is the cut, and the test in _respuesta is strictly lower, so its own
    // answer still gets through while earlier ones do not.
    if (accion == "cancel") _corte = turno;
    if (accion == "answer") _invitado = false;  // one answer per invitation
    Paneles::Pedido p{ENDPOINT, accion, datos.es_dic() ? datos.copia() : motor::Valor::nuevo_dic()};
    const bool salio = _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), p,
        [this, accion, turno](const motor::Valor& d) { _respuesta(accion, turno, true, d); },
        [this, accion, turno](const motor::Valor& d, const std::string&) { _respuesta(accion, turno, false, d); });
    // With nothing sent there is no answer to lower the flag, and a flag left up would hold back
    // every later status.
    if (!salio && accion == "status") _status_fuera = false;
    if (!salio && _ventana) _ventana->fallo("");
}

void ComercioMundo::_status() { pedido("status", motor::Valor::nuevo_dic()); }

void ComercioMundo::_respuesta(const std::string& accion, std::uint64_t turno, bool ok, const motor::Valor& d) {
    if (accion == "status") {
        // Done before the cut is tested, because a status dropped as too old must still free the
        // slot and let the remembered one go.
        _status_fuera = false;
        if (_status_otra) {
            _status_otra = false;
            _status();
        }
    }
    if (turno < _corte) return;  // sent before the player cancelled
    if (!ok) {
        const std::string motivo = Paneles::motivo(d, "No se pudo");
        if (_mostrada()) {
            _ventana->fallo(motivo);
            // The step was refused because the trade had moved on, so the current state is fetched
            // for the player to decide again.
            if (d.texto("code") == "err.trade_changed") _status();
        } else {
            _m.notificar(motivo, "malo");
        }
        return;
    }
    const motor::Valor bolsa = d.obtener("items_mios");
    // The bag is handed on before the branches below, so a finished trade, which returns early,
    // updates it too.
    if (bolsa.es_lista())
        if (Combate* c = _m.actores().combate()) c->poner_inventario(bolsa);
    if (d.ent("done", 0) == 1) {
        if (_ventana) Paneles::esconder(_ventana);
        Pantalla::sonar("nivel", 0.8);
        _m.notificar(Textos::texto("ev.trade_done"), "bueno");
        return;
    }
    const motor::Valor t = d.obtener("trade");
    if (t.es_dic()) {
        const std::int64_t id = t.entero("id", -1), ver = t.entero("ver", 0);
        // Only a lower version of the same trade is dropped. With 7 shown, 6 is ignored and 7 is
        // drawn again; another id is accepted whatever its version.
        if (id == _id && ver < _ver_puesto) return;  // an older state of the trade shown
        _id = id;
        _ver_puesto = ver;
        // Raising the seen version here keeps the next snapshot with this same version from
        // fetching it again; max keeps a newer one already announced by a snapshot.
        _ver = std::max(_ver, ver);
        if (t.ent("st", 0) == 1) {
            abrir_comercio();
            _ventana->poner(d);
        }
        return;
    }
    if (_ventana) _ventana->fallo("");  // the step's wait ends
    // An answer without a trade closes the window after a step, but not after a status; there the
    // closing is left to vigilar.
    if (_mostrada() && accion != "status") Paneles::esconder(_ventana);
}

void ComercioMundo::vigilar(const motor::Valor& yo) {
    if (yo.tiene("zen")) _zen_visto = yo.entero("zen", 0);
    const motor::Valor t = yo.obtener("trade");
    if (t.es_dic()) {
        // Missing fields count against an invitation: `mine` defaults to 1, so only a record that
        // says 0 can be answered.
        _invitado = t.ent("st", 0) == 0 && t.ent("mine", 1) == 0;
        // The version is noted before asking, so the following snapshots with the same one do not
        // ask again while the answer is on its way.
        if (t.ent("st", 0) == 1 && t.entero("ver", 0) != _ver) {
            _ver = t.entero("ver", 0);
            _status();
        }
        if (_mostrada() && yo.tiene("zen")) {
            _ventana->zen_mio = yo.entero("zen", 0);
            _ventana->redibujar();
        }
        return;
    }
    _invitado = false;
    // No version was held, so there is nothing to close. An invitation that lapses, seen only in
    // snapshots with `st` 0, ends here without a notice.
    if (_ver == -1) return;
    _ver = _ver_puesto = -1;
    _id = -1;
    if (_mostrada()) {
        Paneles::esconder(_ventana);
        _m.notificar("El comercio se cerró", "sys");
    }
}

}  // namespace velmora
