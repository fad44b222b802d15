/*
 * Runs the gem shop: its status, purchases paid with gems, and gem packs bought through the Play
 * store or a web payment page. The window's signal enters `gemas`, which sends packs and payment
 * checks to their own methods and posts the rest to the premium endpoint. Server requests share
 * `_pedir`, which sets the flags and holds `_fuera` while a purchase waits for its answer. Play
 * purchases do not pass through it; their results arrive by signals connected at construction.
 */
#include "world/mundo/gemas_mundo.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"
#include "net/ses.h"
#include "ui/pantallas/gemas.h"
#include "ui/pantallas/pagos_play.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {
using motor::Valor;

// The list decides which actions wait for an earlier purchase, and in `_pedir` which ones raise
// the lock and are flagged as a change. A new buying action has to be added here to get that
// treatment.
bool GemasTextos::compra(const std::string& accion) {
    return accion == "pack" || accion == "buy_vip" || accion == "buy_item" || accion == "buy_exc" ||
           accion == "buy_set" || accion == "buy_junta";
}

// A missing `opts` counts as one option. Actions without a text give an empty string.
std::string GemasTextos::listo(const std::string& accion, const Valor& d) {
    if (accion == "buy_exc") {
        const int n = d.ent("opts", 1);
        // The plural loses the accent: "opción", "opciones".
        return n == 1 ? std::string("¡Salió con 1 opción excelente! Está en tu bolsa")
                      : motor::fmt("¡Salió con %d opciones excelentes! Está en tu bolsa", n);
    }
    if (accion == "buy_junta") return "¡Listo! Ya junta solo. Elegí qué en Ajustes → Juntar solo";
    if (accion == "buy_vip") return "¡VIP activado!";
    if (accion == "buy_item" || accion == "buy_set") return "¡Listo! Está en tu bolsa";
    return {};
}

Valor GemasTextos::de_prueba() {
    // Parsed at run time, so a slip in this text does not stop the build. Plans and packs are
    // records keyed by text, whereas items and sets are lists.
    return Valor::desde_json(R"({
        "gems": 540, "vip": 0, "vip_until": 0, "pay": 1, "currency": "ARS",
        "plans": {
          "1": {"color": "#7fb2ff", "exp": 1.2, "drop": 1.1, "zen": 1.2, "reset_level": 390, "reset_cost": 0.9,
                "vault": 10, "price7": 90, "price30": 300},
          "2": {"color": "#ffcf5a", "exp": 1.5, "drop": 1.25, "zen": 1.5, "reset_level": 380, "reset_cost": 0.75,
                "vault": 20, "price7": 180, "price30": 600, "free_warp": true},
          "3": {"color": "#ff7a5a", "exp": 2.0, "drop": 1.5, "zen": 2.0, "reset_level": 370, "reset_cost": 0.5,
                "vault": 40, "price7": 350, "price30": 1100, "free_warp": true}},
        "packs": {
          "g100": {"gems": 100, "bonus": 0, "price": 10000},
          "g550": {"gems": 500, "bonus": 50, "price": 45000}},
        "items": [
          {"code": "pot_hp_4", "name": "Poción grande de vida", "gems": 3},
          {"code": "jw_bless", "name": "Joya de la bendición", "gems": 25}],
        "sets": []})");
}

// ------------------------------------------------------------------ the glue

GemasMundo::GemasMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(GemasTextos::NOMBRE, [this](const Paneles::Apertura& a) { abrir(a.solapa); });
    if (PagosPlay::es_play()) _escuchar_tienda();
}

// The store's purchases reach the player through the shop while it is shown.
void GemasMundo::_escuchar_tienda() {
    PagosPlay& pp = PagosPlay::uno();
    // Evaluated when a signal arrives, because a purchase can be reported before the shop was ever
    // opened or after it was closed.
    auto visible = [this] { return _panel && _panel->visible(); };
    pp.aviso.conectar(&_m, [this, visible](const std::string& t) {
        if (visible()) return _panel->decir(t);
        _m.notificar(t, "sys");
    });
    pp.productos_listos.conectar(&_m, [this, visible] {
        if (visible()) _panel->redibujar();
    });
    pp.acreditado.conectar(&_m, [this, visible](std::int64_t gemas, std::int64_t total) {
        // Sound and notice do not depend on the shop being shown. With `gemas` at 0 the notice is
        // skipped, but a visible shop still receives the new total.
        if (Audio* a = Audio::uno()) a->sonar("nivel", 0.9);
        if (gemas > 0) _m.notificar(motor::fmt("¡Se acreditaron %s gemas!", Textos::miles(gemas).c_str()), "bueno");
        if (visible()) _panel->poner(Valor::de({{"gems", total}}));
    });
}

// Everything is wired once, when the window is made. The three functions set below let the shop
// ask for the time, the platform and store prices when it needs them.
Gemas& GemasMundo::_hacer() {
    if (_panel) return *_panel;
    _panel = _m.paneles().nueva(std::make_unique<Gemas>(), GemasTextos::NOMBRE);
    _panel->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { gemas(a, d); });
    // Remaining VIP and pickup days run on the server's clock (seconds); the device's until it is known.
    _panel->reloj_srv = [] {
        const Ses* s = Ses::uno();
        const std::int64_t ms = s ? s->ahora_srv() : 0;
        // Turns milliseconds into whole seconds: 5400 gives 5. A clock at 0 counts as not known
        // yet.
        return ms > 0 ? ms / 1000 : Pantalla::ahora();
    };
    _panel->es_play = [] { return PagosPlay::es_play(); };
    _panel->precio_tienda = [](const std::string& id) { return PagosPlay::uno().precio(id); };
    return *_panel;
}

void GemasMundo::abrir(const std::string& solapa) {
    Gemas& g = _hacer();
    // Set before the window opens. "2" selects tab 2, text that is not a number gives 0, and an
    // empty text leaves the tab number alone.
    if (!solapa.empty()) g.solapa = std::atoi(solapa.c_str());
    const Ses* ses = Ses::uno();
    Valor yo = ses ? ses->yo : Valor();
    // Without a session, or with an empty record, the shop opens on the sample player.
    if (!yo.es_dic() || yo.vacio()) yo = Muestras::yo();
    g.abrir_gemas(yo);
    if (!_m.s.con_servidor) return g.poner(GemasTextos::de_prueba());
    _pedir("api/premium.php", "status", Valor::nuevo_dic(), [this](const Valor& d) { _panel->poner(d); });
}

void GemasMundo::gemas(const std::string& accion, const Valor& datos) {
    Gemas& g = _hacer();
    if (!_m.s.con_servidor) return g.decir(GemasTextos::SIN_SERVIDOR);
    // Only purchases are held back; a status request or a payment check still goes out while one
    // is pending. The refusal goes to the log alone, as the buying buttons already show the wait.
    if (GemasTextos::compra(accion) && _fuera) {
        motor::imprimir("[mundo] gemas: \"" + accion + "\" espera la compra anterior");
        return;
    }
    if (accion == "pack") return _pack(datos);
    if (accion == "check") return _check(datos);
    _pedir("api/premium.php", accion, datos, [this, accion](const Valor& d) {
        // The shop takes `junta_until` with the answer.
        _panel->poner(d);
        // A listing only fills the window, so it ends without the purchase sound or text.
        if (accion == "exc_list") return;
        if (accion == "buy_junta")
            if (Ses* s = Ses::uno()) s->yo["aj"] = d.entero("junta_until", 0);
        if (Audio* a = Audio::uno()) a->sonar("juntar", 0.9);
        _panel->decir(GemasTextos::listo(accion, d));
    });
}

// Needs the window to exist, since the callbacks use `_panel` unchecked; `abrir` and `gemas` make
// it before any request.
void GemasMundo::_pedir(const std::string& endpoint, const std::string& accion, const Valor& datos,
                        std::function<void(const Valor&)> al_ok) {
    Paneles::Pedido p;
    p.endpoint = endpoint;
    p.accion = accion;
    // The request gets its own copy of the data, and anything that is not a record becomes an
    // empty one.
    p.datos = datos.es_dic() ? datos.copia() : Valor::nuevo_dic();
    p.sin_servidor = GemasTextos::SIN_SERVIDOR;
    const bool compra = GemasTextos::compra(accion);
    p.con_items = compra && endpoint == "api/premium.php";  // the bag after the purchase
    p.lectura = accion == "status";
    p.cambia = compra;
    const bool salio = _m.paneles().pedir(
        _panel, std::move(p),
        [this, compra, al_ok = std::move(al_ok)](const Valor& d) {
            // The lock is lifted before `al_ok` runs, so the shop is redrawn with its buttons
            // usable. The failure callback lifts it too; otherwise one refused purchase would
            // block all later ones.
            if (compra) _compra_fuera(false);
            al_ok(d);
        },
        [this, compra](const Valor&, const std::string& motivo) {
            if (compra) _compra_fuera(false);
            _panel->decir(motivo);
        });
    // Raised only when the request really went out. If it did not, no answer would come to lift
    // the lock.
    if (salio && compra) _compra_fuera(true);
}

// While a purchase is out the shop's buying buttons read "…", greyed.
void GemasMundo::_compra_fuera(bool fuera) {
    // Both flags must change together: `_fuera` stops a second purchase in `gemas`, while
    // `comprando` tells the window how to draw its buttons.
    _fuera = fuera;
    _panel->comprando = fuera;
    _panel->redibujar();
}

void GemasMundo::_pack(const Valor& datos) {
    // On Play the store takes over from here, and the outcome comes back through the signals of
    // `_escuchar_tienda`. The web order below is for the other platforms.
    if (PagosPlay::es_play()) return PagosPlay::uno().comprar(datos.texto("pack"));
    _panel->decir("Abriendo Mercado Pago…");
    _pedir("api/pay.php", "create", Valor::de({{"pack", datos.obtener("pack")}}), [this](const Valor& d) {
        _panel->orden = d.texto("ref");
        // The order stays either way: "Ya pagué" checks it even when the page did not open.
        if (!motor::Sistema::abrir_url(d.texto("url")))
            _panel->decir("No se pudo abrir la página de pago");
        else
            _panel->decir("Cuando termines de pagar, tocá «Ya pagué»");
    });
}

void GemasMundo::_check(const Valor& datos) {
    _pedir("api/pay.php", "check", Valor::de({{"ref", datos.obtener("ref")}}), [this](const Valor& d) {
        if (d.entero("credited", 0) > 0) {
            // The order is forgotten only once credited. While the payment is pending it stays, so
            // the player can check again.
            _panel->orden.clear();
            if (Audio* a = Audio::uno()) a->sonar("juntar", 0.9);
            // Reopened first (that clears the notice line), then told: the text stays over the fresh status.
            abrir();
            _panel->decir("¡Se acreditaron las gemas!");
            return;
        }
        // Shows the server's own status word, for example "(pending)", or "?" when the answer has
        // none.
        _panel->decir(motor::fmt("Todavía no se aprobó el pago (%s)", d.texto("status", "?").c_str()));
    });
}

}  // namespace velmora
