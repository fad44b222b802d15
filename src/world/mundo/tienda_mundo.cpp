/*
 * Drives the shop and vault window from the world side: an opening takes a number, sends its list
 * requests and fills the window from the answers, and each button then comes back as a text action
 * that becomes a request. Two routes carry most requests. _de_apertura takes the reads of an
 * opening and compares its number before using an answer; _de_la_ventana takes the window's money
 * requests and brackets them with esperar and terminar. The bulk sale hangs on the junk window
 * instead, but writes its result into the same Mercado, so _crear has to run before any of the
 * handlers.
 */
#include "world/mundo/tienda_mundo.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "core/bus.h"
#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/vender_junk.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/oferta_mundo.h"
#include "world/mundo/rutas.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* TIENDA = "api/shop.php";
constexpr const char* BAUL = "api/vault.php";
constexpr const char* REPARAR = "api/reparar.php";

// Tells a missing list from an empty one: an answer without `items` keeps the rows already shown,
// while an `items` of [] empties them.
Valor lista_o(const Valor& d, const char* clave, const Valor& si_no) {
    const Valor v = d.obtener(clave);
    return v.es_lista() ? v : si_no;
}

}  // namespace

TiendaMundo::TiendaMundo(Mundo& m) : _m(m) {
    // Any tab other than "1", an empty one included, opens the shop.
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) {
        abrir_mercado(a.solapa == "1" ? Mercado::Modo::BAUL : Mercado::Modo::TIENDA, a.npc);
    });
}

void TiendaMundo::_crear() {
    // Built on the first opening and reused: a second pass would make another window and connect
    // the bus again.
    if (_mercado) return;
    auto p = std::make_unique<Mercado>();
    // Taken before the move, because p is empty afterwards. The signal lives inside the Mercado,
    // whose address does not change when its unique_ptr is moved.
    motor::Senal<>& cierre = p->cerrar_pedido;
    _mercado = _m.paneles().propia(std::move(p), NOMBRE, cierre);
    _mercado->accion_pedida.conectar([this](const std::string& a, std::int64_t f) { _accion(a, f); });
    // The carried zen follows Ses, which hears it from answers and snapshots only.
    if (Bus* b = Bus::uno())
        b->zen_cambio.conectar(_mercado, [this](std::int64_t z) {
            _mercado->zen = z;
            _mercado->redibujar();
        });
}

std::string TiendaMundo::_npc_cercano(Mercado::Modo modo) const {
    return _m.rutas().npc_cerca(modo == Mercado::Modo::BAUL ? "vault" : "shop", RADIO_ENTRADA);
}

// Copies _npc at the moment of building, so a request keeps the NPC of its own opening even when a
// later one changes _npc.
Paneles::Pedido TiendaMundo::_pedido(const char* endpoint, const std::string& accion, Valor datos) const {
    Paneles::Pedido p;
    p.endpoint = endpoint;
    p.accion = accion;
    p.datos = std::move(datos);
    p.npc = _npc;
    return p;
}

// ------------------------------------------------------------------ opening

void TiendaMundo::abrir_mercado(Mercado::Modo que_modo, const std::string& npc) {
    _crear();
    // Counted before any request goes out: if opening 4 still has an answer on its way, it finds 5
    // here and is dropped.
    ++_apertura;
    _npc = npc.empty() ? _npc_cercano(que_modo) : npc;
    // Forgets the previous NPC's repair price; otherwise a plain shop opened after a smith would
    // still carry the smith's total.
    _mercado->reparar_zen = -1;
    if (const Ses* ses = Ses::uno()) {
        // A missing or zero class counts as 1.
        _mercado->clase_propia = std::max(1, ses->yo.ent("class", 1));
        _mercado->nivel = ses->yo.ent("level", 1);
        _mercado->resets = ses->yo.ent("resets", 0);
    }
    if (!_m.s.con_servidor) {
        _mercado->sets = Valor::nueva_lista();
        _mercado->descuento = 0;
        _mercado->mostrar(que_modo, Muestras::tienda(), Muestras::bolsa(), ZEN_PRUEBA);
        return;
    }
    // Tests _npc and not the parameter, so a smith found as the nearest NPC for an empty id counts
    // too. The price request goes out first, but the list does not wait for it.
    if (que_modo == Mercado::Modo::TIENDA && _npc.ends_with("_smith")) _reparar("status");
    if (que_modo == Mercado::Modo::BAUL) return _abrir_baul();
    _abrir_tienda();
}

// One answer brings both sides, the vault in `vault` and the bag in `items`, so the vault needs a
// single request where the shop needs two.
void TiendaMundo::_abrir_baul() {
    Paneles::Pedido lista = _pedido(BAUL, "list", Valor::nuevo_dic());
    lista.lectura = true;
    lista.con_items = true;
    _de_apertura({std::move(lista),
                  [this](const Valor& d) {
                      _mercado->zen_baul = d.entero("vault_zen", 0);
                      _mercado->mostrar(Mercado::Modo::BAUL, d.lista("vault"), d.lista("items"), d.entero("zen", 0));
                  },
                  _avisar("No se pudo abrir el baúl")});
}

void TiendaMundo::_abrir_tienda() {
    // The answer's `items` is the catalogue, not the bag.
    Paneles::Pedido lista = _pedido(TIENDA, "list", Valor::nuevo_dic());
    lista.lectura = true;
    _de_apertura({std::move(lista),
                  [this](const Valor& d) {
                      _mercado->sets = d.lista("sets");
                      _mercado->descuento = d.real("discount", 0.0);
                      // Copied out of the answer and into the lambda below: the bag answers after
                      // this handler has returned, when `d` can no longer be used.
                      const Valor catalogo = d.lista("items");
                      const std::int64_t zen = d.entero("zen", 0);
                      // The bag goes without the NPC: it is the player's, whoever sells.
                      Paneles::Pedido b;
                      b.endpoint = "api/inventory.php";
                      b.accion = "list";
                      b.lectura = true;
                      b.con_items = true;
                      auto mostrar = [this, catalogo, zen](const Valor& r) {
                          _mercado->mostrar(Mercado::Modo::TIENDA, catalogo, r.lista("items"), zen);
                      };
                      // A failed bag still shows the shop, with an empty bag.
                      _de_apertura({std::move(b), mostrar, [mostrar] { mostrar(Valor::nuevo_dic()); }});
                  },
                  _avisar("No se pudo abrir la tienda")});
}

// The window never showed: the player hears it as a world notice.
TiendaMundo::Fallo TiendaMundo::_avisar(const std::string& texto) {
    return [this, texto] { _m.notificar(texto, "malo"); };
}

// Sends a read and stamps it with the current opening. When pedir refuses it, the request is kept
// under endpoint and action, for example "api/reparar.php|status": a second smith's status waits
// there until the first smith's is answered, and _soltar then sends it. There is one slot per key,
// so a third opening replaces what the second left waiting.
void TiendaMundo::_de_apertura(DeApertura r) {
    r.apertura = _apertura;
    const std::string clave = r.pedido.endpoint + "|" + r.pedido.accion;
    const std::uint64_t a = _apertura;
    // The request is passed without moving it, since `r` may still have to be kept whole below.
    const bool salio = _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), r.pedido,
        [this, a, clave, ok = r.ok](const Valor& d) {
            // The number decides only whether the answer is used. _soltar runs in both cases,
            // because what waits on this key belongs to a later opening than the dropped answer.
            if (a == _apertura && ok) ok(d);
            _soltar(clave);
        },
        [this, a, clave, fallo = r.fallo](const Valor&, const std::string&) {
            if (a == _apertura && fallo) fallo();
            _soltar(clave);
        });
    // The same request of an earlier opening is still out: this one leaves when it answers.
    if (!salio && _m.s.con_servidor) _retenidos[clave] = std::move(r);
}

void TiendaMundo::_soltar(const std::string& clave) {
    auto it = _retenidos.find(clave);
    if (it == _retenidos.end()) return;
    // Moved out and erased before sending: _de_apertura may store a request under the same key
    // again, and erasing afterwards would remove that new one.
    DeApertura r = std::move(it->second);
    _retenidos.erase(it);
    // Has to be tested before the call, because _de_apertura stamps the request with the current
    // number and an outdated one would then pass for new.
    if (r.apertura == _apertura) _de_apertura(std::move(r));
}

// ------------------------------------------------------------------ actions

bool TiendaMundo::_de_la_ventana(Paneles::Pedido p, Ok ok) {
    Mercado& w = *_mercado;
    // Every money request changes the bag and the zen carried.
    p.con_items = true;
    p.con_zen = true;
    p.una_vez = true;
    p.cambia = true;
    w.esperar();
    const bool salio = _m.paneles().pedir(
        _mercado, [this](const std::string& t) { _mercado->decir(t); }, std::move(p),
        [this, ok = std::move(ok)](const Valor& d) {
            _mercado->terminar();
            ok(d);
        },
        [this](const Valor&, const std::string& motivo) {
            _mercado->terminar();
            _mercado->decir(motivo);
        });
    // No handler runs for a request that did not leave, so the wait ends here; otherwise
    // esperando() would stay true and _accion would drop every later tap.
    if (!salio) w.terminar();
    return salio;
}

void TiendaMundo::_accion(const std::string& accion, std::int64_t fila) {
    if (!_m.s.con_servidor) {
        _mercado->decir("Sin servidor no se puede " + accion);
        return;
    }
    // One money request at a time: a second tap while one is out sends nothing.
    if (_mercado->esperando()) {
        motor::imprimir("[mundo] mercado: \"" + accion + "\" espera la respuesta anterior");
        return;
    }
    if (accion == "reparar") return _reparar("repair");
    if (accion == "bulk") return _vender_de_una();
    // The set travels inside the action text: "set:abc" gives "abc", 4 being the length of "set:".
    if (accion.starts_with("set:")) return _set(accion.substr(4));
    if (accion == "zen_in" || accion == "zen_out") return _zen_baul(accion);
    // The actions above work without a row; those below need one, so a negative row sends nothing.
    if (fila < 0) return;
    _accion_fila(accion, fila);
}

// Turns a tap on a row into a request. In the shop "buy" and "buy100" both go out as "buy" and
// differ by `qty`; other actions, and everything in the vault, keep their own name.
void TiendaMundo::_accion_fila(const std::string& accion, std::int64_t fila) {
    Mercado& w = *_mercado;
    const bool tienda = w.modo == Mercado::Modo::TIENDA;
    const bool compra = tienda && (accion == "buy" || accion == "buy100");
    Valor campos = Valor::de({{"row", fila}});
    std::int64_t precio = 0;
    std::string codigo;
    if (compra) {
        const ItemRecord* o = w.fila(fila, true);
        if (!o) return;
        codigo = o->code;
        campos.poner("code", o->code);
        if (accion == "buy100") {
            // precio stays 0 for a hundred, so nothing is shown taken off and the price is not
            // compared with the zen here.
            campos.poner("qty", 100);
        } else if (o->price > w.zen_mostrado()) {
            // With a price of 500 and 320 zen shown, the window is told that 180 are missing and
            // no request leaves.
            w.sin_dinero(o->price - w.zen_mostrado());
            return;
        } else {
            precio = std::max<std::int64_t>(0, o->price);
        }
    }
    // A sale tells what went and what it brought (the zen it added, when the answer says).
    std::string vendido;
    // The name is read before sending, because refrescar replaces the rows and the same number may
    // then be another item.
    if (tienda && accion == "sell")
        if (const ItemRecord* o = w.fila(fila, false)) vendido = o->name.empty() ? "algo" : o->name;
    // Kept from before the request, since the bus may already have put the new zen in the window
    // when the handler runs. From 1000 to an answer of 1250 the sale tells +250; without `zen` the
    // difference is 0 and only the name is told.
    const std::int64_t zen_antes = w.zen;
    Paneles::Pedido p = _pedido(tienda ? TIENDA : BAUL, compra ? "buy" : accion, campos);
    p.err_es_fallo = true;
    // Shown taken off only while the purchase is out; the answer's zen replaces it.
    if (_de_la_ventana(std::move(p), [this, compra, codigo, vendido, zen_antes](const Valor& d) {
            Mercado& v = *_mercado;
            Pantalla::sonar("juntar", 0.8);
            if (!vendido.empty()) {
                const std::int64_t gano = d.entero("zen", zen_antes) - zen_antes;
                v.decir(gano > 0 ? "Vendiste " + vendido + ": +" + Textos::miles(gano) + " zen"
                                 : "Vendiste " + vendido);
            }
            // The other side is the catalogue or the vault, depending on the mode: a shop answer
            // without `vault` keeps the catalogue rows.
            v.refrescar(lista_o(d, "vault", v.crudos_ajenos()), lista_o(d, "items", v.crudos_mios()),
                        d.entero("zen", v.zen));
            // The offer to wear the item works on the bag of this same answer, so without an
            // `items` list none is made, although the purchase stands.
            if (compra && !codigo.empty() && d.obtener("items").es_lista())
                _m.oferta_mundo().ofrecer_lo_levantado(Valor::de({{"code", codigo}, {"plus", 0}, {"exc", 0}}),
                                                       d.obtener("items"));
        }))
        w.reservar(precio);
}

void TiendaMundo::_zen_baul(const std::string& accion) {
    Mercado& w = *_mercado;
    // The whole amount moves: with 700 carried and 300 in the vault, "zen_in" sends 700 and
    // "zen_out" sends 300.
    const std::int64_t cuanto = accion == "zen_in" ? w.zen : w.zen_baul;
    _de_la_ventana(_pedido(BAUL, accion, Valor::de({{"amount", cuanto}})), [this](const Valor& d) {
        Mercado& v = *_mercado;
        Pantalla::sonar("juntar", 0.8);
        v.zen_baul = d.entero("vault_zen", v.zen_baul);
        v.refrescar(lista_o(d, "vault", v.crudos_ajenos()), lista_o(d, "items", v.crudos_mios()),
                    d.entero("zen", v.zen));
    });
}

// A set purchase changes the bag and the zen, so the catalogue rows are handed back to refrescar
// as they were. The question about wearing the set comes last, once the window has the new bag.
void TiendaMundo::_set(const std::string& set) {
    _de_la_ventana(_pedido(TIENDA, "buy_set", Valor::de({{"set", set}})), [this](const Valor& d) {
        Mercado& v = *_mercado;
        Pantalla::sonar("equipar", 0.9);
        v.refrescar(v.crudos_ajenos(), lista_o(d, "items", v.crudos_mios()), d.entero("zen", v.zen));
        v.decir("¡Compraste el set completo! Está en tu bolsa");
        _m.oferta_mundo().preguntar_lo_levantado("Set nuevo", "¿Te ponés el set que compraste?", "Ponérmelo",
                                                 "auto_equip", -1);
    });
}

// Serves two kinds of request: "repair" is a money request of the window, and any other action is
// a read that belongs to the opening.
void TiendaMundo::_reparar(const std::string& accion) {
    Paneles::Pedido p = _pedido(REPARAR, accion, Valor::nuevo_dic());
    p.por_defecto = "No se pudo reparar";
    if (accion != "repair") {
        p.lectura = true;
        // Asked beside the opening's list: its answer holds before or after the window shows;
        // a failed status leaves the repair button hidden.
        _de_apertura({std::move(p),
                      [this](const Valor& d) {
                          _mercado->reparar_zen = d.entero("total", 0);
                          _mercado->redibujar();
                      },
                      {}});
        return;
    }
    p.pronto = true;
    _de_la_ventana(std::move(p), [this](const Valor& d) {
        Mercado& v = *_mercado;
        v.reparar_zen = d.entero("total", 0);
        Pantalla::sonar("equipar", 0.9);
        const std::int64_t zen = d.entero("zen", v.zen);
        if (d.obtener("items").es_lista()) v.refrescar(v.crudos_ajenos(), d.obtener("items"), zen);
        v.decir("¡Tu equipo quedó como nuevo! (" + Textos::miles(d.entero("reparado", 0)) + " zen)");
    });
}

// ------------------------------------------------------------------ junk

void TiendaMundo::_vender_de_una() {
    if (!_junk) {
        _junk = _m.paneles().nueva(std::make_unique<VenderJunk>(), NOMBRE_JUNK);
        _junk->vender_pedido.conectar([this](const std::vector<std::string>& c) { _vender_lo_marcado(c); });
    }
    // Opened before the count is asked for, so the player sees the waiting text until poner or
    // fallo replaces it.
    _junk->abrir();
    _junk->decir("Contando…");
    Paneles::Pedido cuenta = _pedido(TIENDA, "venta_cuenta", Valor::nuevo_dic());
    cuenta.lectura = true;
    _m.paneles().pedir(
        _junk, std::move(cuenta), [this](const Valor& d) { _junk->poner(d.obtener("cats")); },
        [this](const Valor&, const std::string& motivo) { _junk->fallo(motivo); });
}

void TiendaMundo::_vender_lo_marcado(const std::vector<std::string>& cats) {
    std::string claves;
    // Joins the categories with commas and none in front: "a" and "b" give "a,b", and an empty
    // selection gives an empty text.
    for (const std::string& c : cats) claves += (claves.empty() ? "" : ",") + c;
    Paneles::Pedido p = _pedido(TIENDA, "venta", Valor::de({{"cats", claves}}));
    p.por_defecto = "No se pudo vender";
    // The same flags that _de_la_ventana sets, repeated because this request belongs to the junk
    // window: failures are told there and Mercado does not enter its wait.
    p.con_items = true;
    p.con_zen = true;
    p.una_vez = true;
    p.cambia = true;
    const bool salio = _m.paneles().pedir(
        _junk, std::move(p),
        [this](const Valor& d) {
            Mercado& v = *_mercado;
            Pantalla::sonar("juntar", 0.9);
            const std::int64_t ganado = d.entero("zen_gain", 0);
            // Without `zen` the answer still says what the sale brought.
            const std::int64_t zen = d.tiene("zen") ? d.entero("zen", 0) : motor::sumar_sat(v.zen, ganado);
            // A `zen` in the answer reaches Ses through con_zen. A computed one, say 1000 carried
            // plus a gain of 250, has to be handed over here, or Ses would stay at 1000.
            if (!d.tiene("zen"))
                if (Ses* s = Ses::uno()) s->poner_zen(zen);
            v.refrescar(v.crudos_ajenos(), lista_o(d, "items", v.crudos_mios()), zen);
            v.decir("Vendiste " + std::to_string(d.entero("sold", 0)) + " objetos: +" + Textos::miles(ganado) + " zen");
            _junk->vendido();
            Paneles::esconder(_junk);
        },
        [this](const Valor&, const std::string& motivo) { _junk->fallo(motivo); });
    // Neither handler runs for a request that did not leave, so the junk window gets here the same
    // call that a finished sale makes.
    if (!salio) _junk->vendido();
}

}  // namespace velmora
