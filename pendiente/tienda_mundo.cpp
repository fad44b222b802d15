/*
 * Opens the shop and vault window, sends what the player does in it to the server and puts the
 * answers back on screen. One Mercado, created on first use, serves both modes. Each opening gets
 * a number, and answers to an opening's requests are dropped when a newer one has begun. The
 * character's id chosen at opening goes along with the later trade requests. An action puts the
 * window in a waiting state, which has to end on success, on failure and when the request was
 * never sent. Without a server the window shows sample goods and refuses actions.
 */
#include "world/mundo/tienda_mundo.h"

#include <algorithm>

#include "core/bus.h"
#include "core/textos.h"
#include "net/ses.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/vender_junk.h"
#include "world/mundo/muestras.h"
#include "world/mundo/oferta_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {
constexpr const char* TIENDA = "api/shop.php";
constexpr const char* BAUL = "api/vault.php";
constexpr const char* REPARAR = "api/reparar.php";

// Lets an answer leave out what did not change: if the key holds no list, the caller's current
// list is used. An empty list still counts as a list and replaces the old one.
motor::Valor lista_o(const motor::Valor& d, const char* clave, const motor::Valor& si_no) {
    const motor::Valor v = d.obtener(clave);
    return v.es_lista() ? v : si_no;
}

bool termina_en(const std::string& s, const std::string& fin) {
    // The length test must come first, because the unsigned subtraction would wrap for a string
    // shorter than the ending.
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}
}  // namespace

TiendaMundo::TiendaMundo(Mundo& m) : _m(m) {
    // The opener keeps this, so the object has to live as long as the panels can call it. Tab "1"
    // means the vault and any other value the shop.
    _m.paneles().poner_abridor("mercado", [this](const Paneles::Apertura& a) {
        abrir_mercado(a.solapa == "1" ? Mercado::Modo::BAUL : Mercado::Modo::TIENDA, a.npc);
    });
}

void TiendaMundo::_crear() {
    // Repeated openings reuse the window; without this exit the signals below would be connected
    // again each time.
    if (_mercado) return;
    auto p = std::make_unique<Mercado>();
    // The reference is taken before p is moved from. It stays valid because moving a unique_ptr
    // does not move the window itself.
    motor::Senal<>& cierre = p->cerrar_pedido;
    _mercado = _m.paneles().propia(std::move(p), "mercado", cierre);
    _mercado->accion_pedida.conectar([this](const std::string& a, std::int64_t f) { _accion(a, f); });
    if (Bus* b = Bus::uno())
        b->zen_cambio.conectar(_mercado, [this](std::int64_t z) {
            _mercado->zen = z;
            _mercado->redibujar();
        });
}

std::string TiendaMundo::_npc_cercano(Mercado::Modo modo) const {
    const bool baul = modo == Mercado::Modo::BAUL;
    const glm::vec3 h = _m.pos_heroe();
    const motor::Valor npcs = _m.s.mapa.lista("npcs");
    std::string mejor;
    // Starting from the squared radius makes one comparison do both jobs: anything at or beyond
    // the radius is rejected, and each match tightens the limit. Of two equally near characters
    // the first in the list wins. With nobody in range the id stays empty.
    double mejor_d2 = RADIO_ENTRADA * RADIO_ENTRADA;
    for (std::size_t i = 0; i < npcs.tam(); i++) {
        const motor::Valor n = npcs.en(i);
        const std::string tipo = n.texto("type"), rol = n.texto("role");
        const bool es =
            baul ? (tipo == "vault" || rol == "vault")
                 : (tipo == "shop" || rol == "smith" || rol == "mage" || rol == "alchemist" || rol == "ranger");
        if (!es) continue;
        // The map's y runs along the world's z axis, hence h.z here.
        const double dx = n.real("x") - h.x, dy = n.real("y") - h.z, d2 = dx * dx + dy * dy;
        if (d2 >= mejor_d2) continue;
        mejor_d2 = d2;
        mejor = n.obtener("id").como_texto();
    }
    return mejor;
}

// ------------------------------------------------------------------ opening

void TiendaMundo::abrir_mercado(Mercado::Modo que_modo, const std::string& npc) {
    // Has to come first, as the lines below use _mercado without checking it.
    _crear();
    // From here on, list and status answers still on their way for an earlier opening no longer
    // match and are ignored.
    const std::uint64_t apertura = ++_apertura;
    _npc = npc.empty() ? _npc_cercano(que_modo) : npc;
    // Marks the repair cost as not known yet; the status answer replaces it, and if that request
    // fails the -1 stays.
    _mercado->reparar_zen = -1;
    if (const Ses* ses = Ses::uno()) {
        _mercado->clase_propia = std::max(1, ses->yo.ent("class", 1));
        _mercado->nivel = ses->yo.ent("level", 1);
        _mercado->resets = ses->yo.ent("resets", 0);
    }
    if (!_m.s.con_servidor) {
        _mercado->sets = motor::Valor::nueva_lista();
        _mercado->descuento = 0;
        _mercado->mostrar(que_modo, Muestras::tienda(), Muestras::bolsa(), ZEN_PRUEBA);
        return;
    }
    // Must follow the increment of _apertura, because _reparar copies the number to recognise its
    // answer.
    if (que_modo == Mercado::Modo::TIENDA && termina_en(_npc, "_smith")) _reparar("status");
    if (que_modo == Mercado::Modo::BAUL)
        _abrir_baul(apertura);
    else
        _abrir_tienda(apertura);
}

// The window is filled and shown when the answer arrives, not before. A failure gives a notice in
// the world, and just for the latest opening.
void TiendaMundo::_abrir_baul(std::uint64_t apertura) {
    Paneles::Pedido p{BAUL, "list", motor::Valor::nuevo_dic(), _npc};
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), p,
        [this, apertura](const motor::Valor& d) {
            if (apertura != _apertura) return;
            _mercado->zen_baul = d.entero("vault_zen", 0);
            _mercado->mostrar(Mercado::Modo::BAUL, d.lista("vault"), d.lista("items"), d.entero("zen", 0));
        },
        [this, apertura](const motor::Valor&, const std::string&) {
            if (apertura == _apertura) _m.notificar("No se pudo abrir el baúl", "malo");
        });
}

// Two requests in a row: first the goods, then the player's bag. If the goods fail, there is a
// notice and no shop. If the bag fails, the shop opens with an empty bag, so buying stays
// possible.
void TiendaMundo::_abrir_tienda(std::uint64_t apertura) {
    Paneles::Pedido p{TIENDA, "list", motor::Valor::nuevo_dic(), _npc};
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), p,
        [this, apertura](const motor::Valor& d) {
            if (apertura != _apertura) return;
            _mercado->sets = d.lista("sets");
            _mercado->descuento = d.real("discount", 0.0);
            const motor::Valor catalogo = d.lista("items");
            const std::int64_t zen = d.entero("zen", 0);
            Paneles::Pedido b{"api/inventory.php", "list", motor::Valor::nuevo_dic()};
            // Goods and zen are captured by value, since this lambda runs after the first answer's
            // handler has returned. The opening number is tested again because the player may open
            // something else between the two answers.
            auto mostrar = [this, apertura, catalogo, zen](const motor::Valor& bolsa) {
                if (apertura == _apertura) _mercado->mostrar(Mercado::Modo::TIENDA, catalogo, bolsa, zen);
            };
            _m.paneles().pedir(
                static_cast<Pantalla*>(nullptr), b, [mostrar](const motor::Valor& r) { mostrar(r.lista("items")); },
                [mostrar](const motor::Valor&, const std::string&) { mostrar(motor::Valor::nueva_lista()); });
        },
        [this, apertura](const motor::Valor&, const std::string&) {
            if (apertura == _apertura) _m.notificar("No se pudo abrir la tienda", "malo");
        });
}

// ------------------------------------------------------------------ actions

void TiendaMundo::_accion(const std::string& accion, std::int64_t fila) {
    if (!_m.s.con_servidor) {
        _mercado->decir("Sin servidor no se puede " + accion);
        return;
    }
    if (accion == "reparar") return _reparar("repair");
    if (accion == "bulk") return _vender_de_una();
    // Example: "set:abc" calls _set("abc"); the 4 is the length of the prefix.
    if (accion.rfind("set:", 0) == 0) return _set(accion.substr(4));
    if (accion == "zen_in" || accion == "zen_out") return _zen_baul(accion);
    // The actions above work without a row. What remains acts on one item, so a negative row means
    // nothing is selected.
    if (fila < 0) return;
    _accion_fila(accion, fila);
}

// Handles buying as well as the other row actions, which go to the server under their own name.
// The mode picks the address: shop or vault.
void TiendaMundo::_accion_fila(const std::string& accion, std::int64_t fila) {
    Mercado& w = *_mercado;
    const bool tienda = w.modo == Mercado::Modo::TIENDA;
    const bool compra = accion == "buy" || accion == "buy100";
    motor::Valor campos = motor::Valor::de({{"row", fila}});
    std::int64_t precio = 0;
    // Kept as a copy because the answer comes later, when the record behind o may have been
    // replaced by a refresh.
    std::string codigo;
    if (compra) {
        const ItemRecord* o = w.fila(fila, true);
        if (!o) return;
        codigo = o->code;
        campos.poner("code", o->code);
        // A buy100 is sent without comparing prices here and reserves 0, leaving the decision to
        // the server.
        if (accion == "buy100") {
            campos.poner("qty", 100);
        } else if (o->price > w.zen_mostrado()) {
            w.sin_dinero(o->price - w.zen_mostrado());
            return;
        } else {
            precio = o->price;
        }
    }
    Paneles::Pedido p{tienda ? TIENDA : BAUL, compra ? "buy" : accion, campos, _npc};
    p.err_es_fallo = true;
    // Opens the waiting state before sending. Its partner terminar is called in both answer
    // handlers and, when pedir returns false, at the end; a new exit path needs it too.
    w.esperar();
    w.reservar(precio);
    auto decir = [this](const std::string& t) { _mercado->decir(t); };
    const bool salio = _m.paneles().pedir(
        _mercado, decir, p,
        [this, compra, codigo](const motor::Valor& d) {
            Mercado& v = *_mercado;
            v.terminar();
            Pantalla::sonar("juntar", 0.8);
            v.refrescar(lista_o(d, "vault", v.crudos_ajenos()), lista_o(d, "items", v.crudos_mios()),
                        d.entero("zen", v.zen));
            // Offering to use the purchase needs the bag as it is after buying, so it is skipped
            // when the answer brings no item list.
            if (compra && !codigo.empty() && d.obtener("items").es_lista())
                _m.oferta_mundo().ofrecer_lo_levantado(
                    motor::Valor::de({{"code", codigo}, {"plus", 0}, {"exc", 0}}), d.obtener("items"));
        },
        [this](const motor::Valor&, const std::string& motivo) {
            _mercado->terminar();
            _mercado->decir(motivo);
        });
    if (!salio) w.terminar();
}

void TiendaMundo::_zen_baul(const std::string& accion) {
    Mercado& w = *_mercado;
    // Moves the whole amount: depositing sends all the zen carried, withdrawing all the zen
    // stored. Both balances change with the answer and not here.
    const std::int64_t cuanto = accion == "zen_in" ? w.zen : w.zen_baul;
    Paneles::Pedido p{BAUL, accion, motor::Valor::de({{"amount", cuanto}}), _npc};
    w.esperar();
    const bool salio = _m.paneles().pedir(
        _mercado, [this](const std::string& t) { _mercado->decir(t); }, p,
        [this](const motor::Valor& d) {
            Mercado& v = *_mercado;
            v.terminar();
            Pantalla::sonar("juntar", 0.8);
            v.zen_baul = d.entero("vault_zen", v.zen_baul);
            v.refrescar(lista_o(d, "vault", v.crudos_ajenos()), lista_o(d, "items", v.crudos_mios()),
                        d.entero("zen", v.zen));
        },
        [this](const motor::Valor&, const std::string& motivo) {
            _mercado->terminar();
            _mercado->decir(motivo);
        });
    if (!salio) w.terminar();
}

void TiendaMundo::_set(const std::string& set) {
    Mercado& w = *_mercado;
    Paneles::Pedido p{TIENDA, "buy_set", motor::Valor::de({{"set", set}}), _npc};
    w.esperar();
    const bool salio = _m.paneles().pedir(
        _mercado, [this](const std::string& t) { _mercado->decir(t); }, p,
        [this](const motor::Valor& d) {
            Mercado& v = *_mercado;
            v.terminar();
            Pantalla::sonar("equipar", 0.9);
            // Buying a set does not alter the goods on sale, so the current list is passed back
            // unchanged.
            v.refrescar(v.crudos_ajenos(), lista_o(d, "items", v.crudos_mios()), d.entero("zen", v.zen));
            v.decir("¡Compraste el set completo! Está en tu bolsa");
            _m.oferta_mundo().preguntar_lo_levantado("Set nuevo", "¿Te ponés el set que compraste?", "Ponérmelo",
                                                     "auto_equip", -1);
        },
        [this](const motor::Valor&, const std::string& motivo) {
            _mercado->terminar();
            _mercado->decir(motivo);
        });
    if (!salio) w.terminar();
}

// Serves two requests. "status" asks for the cost quietly, without the waiting state, and ignores
// a late answer. "repair" carries out the work and blocks the window until it ends.
void TiendaMundo::_reparar(const std::string& accion) {
    const bool arreglar = accion == "repair";
    const std::uint64_t apertura = _apertura;
    Paneles::Pedido p{REPARAR, accion, motor::Valor::nuevo_dic(), _npc};
    p.por_defecto = "No se pudo reparar";
    p.pronto = arreglar;
    if (!arreglar) {
        // The status is asked beside the opening's list: its answer holds before or after the window shows.
        _m.paneles().pedir(static_cast<Pantalla*>(nullptr), p, [this, apertura](const motor::Valor& d) {
            if (apertura != _apertura) return;
            _mercado->reparar_zen = d.entero("total", 0);
            _mercado->redibujar();
        });
        return;
    }
    _mercado->esperar();
    const bool salio = _m.paneles().pedir(
        _mercado, [this](const std::string& t) { _mercado->decir(t); }, p,
        [this](const motor::Valor& d) {
            Mercado& v = *_mercado;
            v.terminar();
            v.reparar_zen = d.entero("total", 0);
            Pantalla::sonar("equipar", 0.9);
            const std::int64_t zen = d.entero("zen", v.zen);
            // If the answer has no bag list, the lists on screen stay as they are and just the
            // repair cost and message change.
            if (d.obtener("items").es_lista()) v.refrescar(v.crudos_ajenos(), d.obtener("items"), zen);
            v.decir("¡Tu equipo quedó como nuevo! (" + Textos::miles(d.entero("reparado", 0)) + " zen)");
        },
        [this](const motor::Valor&, const std::string& motivo) {
            _mercado->terminar();
            _mercado->decir(motivo);
        });
    if (!salio) _mercado->terminar();
}

// ------------------------------------------------------------------ junk

void TiendaMundo::_vender_de_una() {
    // Created once and then reused, so vender_pedido is connected a single time and one click
    // cannot sell twice.
    if (!_junk) {
        _junk = _m.paneles().nueva(std::make_unique<VenderJunk>(), "vender_junk");
        _junk->vender_pedido.conectar([this](const std::vector<std::string>& c) { _vender_lo_marcado(c); });
    }
    _junk->abrir();
    // Placeholder text until the count per category arrives or the request fails.
    _junk->decir("Contando…");
    Paneles::Pedido p{TIENDA, "venta_cuenta", motor::Valor::nuevo_dic(), _npc};
    _m.paneles().pedir(
        _junk, p, [this](const motor::Valor& d) { _junk->poner(d.obtener("cats")); },
        [this](const motor::Valor&, const std::string& motivo) { _junk->fallo(motivo); });
}

void TiendaMundo::_vender_lo_marcado(const std::vector<std::string>& cats) {
    std::string claves;
    // Joins the keys with commas and no trailing one: "a" and "b" become "a,b", and an empty
    // selection gives an empty string.
    for (const std::string& c : cats) claves += (claves.empty() ? "" : ",") + c;
    Paneles::Pedido p{TIENDA, "venta", motor::Valor::de({{"cats", claves}}), _npc};
    p.por_defecto = "No se pudo vender";
    const bool salio = _m.paneles().pedir(
        _junk, p,
        [this](const motor::Valor& d) {
            Mercado& v = *_mercado;
            Pantalla::sonar("juntar", 0.9);
            const std::int64_t ganado = d.entero("zen_gain", 0);
            // The balance in the answer takes precedence. If it is missing, the new one is worked
            // out from the window's zen plus the gain, and then the session is given that figure
            // as well.
            const std::int64_t zen = d.tiene("zen") ? d.entero("zen", 0) : Mercado::por(1, v.zen) + ganado;
            if (!d.tiene("zen"))
                if (Ses* s = Ses::uno()) s->poner_zen(zen);
            v.refrescar(v.crudos_ajenos(), lista_o(d, "items", v.crudos_mios()), zen);
            v.decir("Vendiste " + std::to_string(d.entero("sold", 0)) + " objetos: +" + Textos::miles(ganado) + " zen");
            _junk->vendido();
            Paneles::esconder(_junk);
        },
        [this](const motor::Valor&, const std::string& motivo) { _junk->fallo(motivo); });
    // The request never left, so no handler will run; the sale window has to be released here.
    if (!salio) _junk->vendido();
}

}  // namespace velmora
