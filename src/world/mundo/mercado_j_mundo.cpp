/*
 * Connects the player market panel to the server and to the world. The panel's signal enters
 * through pedido, which answers some actions on the spot and passes the others to _mandar; the
 * answer returns through _respuesta or _fallo, and then _despues sends the read that was held back
 * meanwhile. _leyendo marks the kinds of read that are out, _esperan holds one waiting request for
 * each kind, and _lista_n tells the newest list from older ones. The panel is created by the first
 * opening, which must come before any request.
 */
#include "world/mundo/mercado_j_mundo.h"

#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/hud.h"
#include "ui/pantallas/mercado_jugadores.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/lugares.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {
constexpr const char* ENDPOINT = "api/mercado.php";
}

MercadoJMundo::MercadoJMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor("mercado_j", [this](const Paneles::Apertura& a) { abrir_mercado_j(a.npc); });
}

motor::Valor MercadoJMundo::muestra() {
    return motor::Valor::de({{"ok", true},
                             {"gemas", 540},
                             {"comision", 10},
                             {"horas", 72},
                             {"max", 8},
                             {"nivel", 30},
                             {"puede", 1},
                             {"lista", motor::Valor::nueva_lista()},
                             {"mias", motor::Valor::nueva_lista()}});
}

void MercadoJMundo::abrir_mercado_j(const std::string& npc_id) {
    // The panel is built and wired once and reused by later openings; connecting again would send
    // each of its requests twice.
    if (!_panel) {
        _panel = _m.paneles().nueva(std::make_unique<MercadoJugadores>(), "mercado_j");
        _panel->pedido.conectar([this](const std::string& a, const motor::Valor& d) { pedido(a, d); });
        _panel->elegir_solo = _m.s.op.mercado_elegir;
        _panel->reloj_srv = [] { return Ses::uno() ? Ses::uno()->ahora_srv() : std::int64_t{0}; };
        // Offline the sample character stands in for the player record the server never sent.
        _panel->nivel_jugador = [this] {
            const Ses* s = Ses::uno();
            const motor::Valor yo = _m.s.con_servidor ? (s ? s->yo : motor::Valor()) : Muestras::yo();
            // Each reset counts as 400 levels: level 30 with 2 resets gives 830.
            return yo.entero("level", 0) + 400 * yo.entero("resets", 0);
        };
    }
    _panel->abrir_con(npc_id);
    pedido("info", motor::Valor::nuevo_dic());
}

void MercadoJMundo::pedido(const std::string& accion, const motor::Valor& datos) {
    // This action and the next are handled before the offline test, so they work without a server
    // too.
    if (accion == "bolsa") {
        const Combate* c = _m.actores().combate();
        motor::Valor items = c ? c->inventario : motor::Valor::nueva_lista();
        // Offline nothing fills the combat's copy: the sample bag is the bag the bag window shows.
        if (!_m.s.con_servidor && (!items.es_lista() || items.vacio())) items = Muestras::bolsa();
        _panel->poner(motor::Valor::de({{"items", items}}));
        return;
    }
    if (accion == "ir_npc") {
        // The panel is hidden whether or not this map has a merchant; the walk goes to the first
        // NPC with the market role, and without one a notice appears instead.
        Paneles::esconder(_panel);
        const motor::Valor npcs = _m.s.mapa.lista("npcs");
        for (std::size_t i = 0; i < npcs.tam(); i++)
            if (npcs.en(i).texto("role") == "market") {
                Lugares::ir_al_npc(_m, npcs.en(i).obtener("id").como_texto());
                return;
            }
        _m.notificar("Tobías, el Mercader, está en la plaza de Derivud: viajá con el Portal", "sys");
        return;
    }
    if (!_m.s.con_servidor) {
        _panel->poner(muestra());
        return;
    }
    // The number rises when a list is asked, even if _mandar then holds it back. With list 1 out
    // and lists 2 and 3 asked, the counter is 3: answer 1 is dropped as old, and the held request,
    // now with the fields of list 3, leaves as number 3 and is shown.
    if (accion == "lista") ++_lista_n;
    _mandar(accion, datos);
}

// The reads of the panel: a second one of a kind while one is out waits for it.
bool MercadoJMundo::es_lectura(const std::string& accion) {
    return accion == "lista" || accion == "sugerir" || accion == "mias" || accion == "info";
}

void MercadoJMundo::_mandar(const std::string& accion, const motor::Valor& datos) {
    const bool lectura = es_lectura(accion);
    if (lectura && _leyendo.count(accion)) {
        // Overwrites any read of this kind already waiting, so at most one follows, with the
        // newest fields.
        _esperan[accion] = datos.es_dic() ? datos.copia() : motor::Valor::nuevo_dic();
        return;
    }
    const std::uint64_t n = accion == "lista" ? _lista_n : 0;
    const std::int64_t fila = accion == "sugerir" ? datos.entero("row", -1) : -1;
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    p.datos = datos.es_dic() ? datos.copia() : motor::Valor::nuevo_dic();
    p.pronto = accion == "comprar";
    p.con_items = true;  // the bag after the action
    const bool salio = _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), p,
        [this, accion, n, fila](const motor::Valor& d) {
            // The mark goes before _despues runs; otherwise the held read would find its kind
            // still out and be held again. The failure path keeps the same order, so an error does
            // not strand a waiting read.
            _leyendo.erase(accion);
            _respuesta(accion, n, fila, d);
            _despues(accion);
        },
        [this, accion, n](const motor::Valor&, const std::string& motivo) {
            _leyendo.erase(accion);
            _fallo(accion, n, motivo);
            _despues(accion);
        });
    // Marked only when the request really left: with no answer to come, nothing would remove the
    // mark and later reads of this kind would wait for good.
    if (salio && lectura) _leyendo.insert(accion);
}

void MercadoJMundo::_despues(const std::string& accion) {
    auto it = _esperan.find(accion);
    if (it == _esperan.end()) return;
    // Taken out before the erase, which ends the iterator, and erased before sending, so that the
    // same request is not sent again after its own answer.
    const motor::Valor datos = it->second;
    _esperan.erase(it);
    _mandar(accion, datos);
}

void MercadoJMundo::_respuesta(const std::string& accion, std::uint64_t n, std::int64_t fila, const motor::Valor& d) {
    if (accion == "lista" && n != _lista_n) return;  // a later list was asked meanwhile
    _panel->decir("");
    _panel->poner(d, fila);
    // After a purchase the list is asked again with the player's own group, search and order.
    if (accion == "comprar") pedido("lista", _panel->campos_lista());
}

void MercadoJMundo::_fallo(const std::string& accion, std::uint64_t n, const std::string& motivo) {
    // The failure of an outdated list is ignored as its answer would be, so it puts no error over
    // the newer request.
    if (accion == "lista" && n != _lista_n) return;
    _panel->fallo(motivo);
    if (accion != "comprar") return;
    _panel->poner(motor::Valor::de({{"lista", motor::Valor::nueva_lista()}}));
    pedido("lista", _panel->campos_lista());
}

// The gesture shows at once, without waiting for the server. With no HUD the display is skipped,
// but online the request still goes out.
void MercadoJMundo::hacer_gesto(const std::string& g) {
    if (Hud* h = _m.s.hud) {
        // Over the figure the HUD takes for the own one (offline, its built-in sample record's).
        const Ses* s = Ses::uno();
        const motor::Valor* yo = h->yo ? h->yo() : (s ? &s->yo : nullptr);
        if (yo) h->gesto_sobre(yo->entero("id", 0), g);
    }
    if (!_m.s.con_servidor) return;
    Paneles::Pedido p{"api/gesto.php", "", motor::Valor::de({{"g", g}})};
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), p, [](const motor::Valor&) {}, [](const motor::Valor&, const std::string&) {});
}

}  // namespace velmora
