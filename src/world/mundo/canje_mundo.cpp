/*
 * Connects the exchange panel's three signals to server requests and puts the answers back into
 * the panel. A request method makes the panel if needed, fills it with empty data when there is no
 * server, and otherwise goes through _pedir(), which marks the request as a read or as a spending
 * action. After a spending action fails, the matching read is sent again. The answer handlers use
 * _panel directly, which holds because _hecho() has run before any request leaves.
 */
#include "world/mundo/canje_mundo.h"

#include "core/audio.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/pantallas/canje.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* ENDPOINT = "api/canje.php";

void sonar_nivel() {
    if (Audio* a = Audio::uno()) a->sonar("nivel", 0.9);
}

// The player's own record; without Ses an empty one that lives as long as any panel.
const Valor& yo_de_ses() {
    static const Valor nadie = Valor::nuevo_dic();
    const Ses* ses = Ses::uno();
    return ses ? ses->yo : nadie;
}

}  // namespace

CanjeMundo::CanjeMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
}

// The signals are connected in the same pass that makes the panel, so later calls do not connect
// them twice.
Canje& CanjeMundo::_hecho() {
    if (_panel) return *_panel;
    _panel = _m.paneles().nueva(std::make_unique<Canje>(yo_de_ses()), NOMBRE);
    _panel->pedido.conectar(&_m, [this](const std::string& a, const Valor& ids) { pedido(a, ids); });
    _panel->pedido_mascota.conectar(&_m, [this](const std::string& a, const std::string& c) { pedido_mascota(a, c); });
    _panel->pedido_trueque.conectar(
        &_m, [this](const std::string& a, const std::string& id, int veces) { pedido_trueque(a, Valor(id), veces); });
    return *_panel;
}

void CanjeMundo::abrir() {
    Canje& c = _hecho();
    c.abrir_con();
    // The flag serves one opening and is cleared before the tab is chosen.
    if (en_comida) {
        en_comida = false;
        c.elegir_solapa(Canje::TRUEQUES, "comida");
    }
    // These choices come after the food tab and override it; with several, the last one stays.
    for (int n : _m.s.op.solapas) c.elegir_solapa(n);
}

bool CanjeMundo::_pedir(const std::string& accion, Valor datos, bool con_pronto, Paneles::AlOk al_ok,
                        Paneles::AlFallo al_fallo) {
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    p.datos = std::move(datos);
    p.pronto = con_pronto;
    // The tabs' reads are records; the rest spends pieces, materials or zen.
    p.lectura = accion == "status" || accion == "mascotas" || accion == "trueques";
    p.una_vez = !p.lectura;
    p.cambia = !p.lectura;
    return _m.paneles().pedir(_panel, std::move(p), std::move(al_ok), std::move(al_fallo));
}

// "status" and "trade" answers both go to poner(). Anything but a list in `ids` is sent as an
// empty list.
void CanjeMundo::pedido(const std::string& accion, const Valor& ids) {
    Canje& c = _hecho();
    if (!_m.s.con_servidor) return c.poner(Valor::de({{"piezas", Valor::nueva_lista()}, {"pide", 5}}));
    _pedir(
        accion, Valor::de({{"ids", ids.es_lista() ? ids : Valor::nueva_lista()}}), accion == "trade",
        [this](const Valor& d) { _panel->poner(d); },
        [this, accion](const Valor&, const std::string& motivo) {
            _panel->fallo(motivo);
            // This cannot loop: the repeated request is a "status", whose own failure asks for
            // nothing more.
            if (accion == "trade") pedido("status", Valor::nueva_lista());
        });
}

void CanjeMundo::pedido_mascota(const std::string& accion, const std::string& codigo) {
    Canje& c = _hecho();
    if (!_m.s.con_servidor) return c.poner_mascotas(Valor::nuevo_dic());
    // After a purchase or a level-up, whatever the answer, the tab shows the server's state again.
    auto despues = [this, accion] {
        // Ends the chain, as the re-read below comes back through here when it fails.
        if (accion == "mascotas") return;
        Ses::pronto_de_uno();
        pedido_mascota("mascotas", "");
    };
    // con_pronto is false here because `despues` asks for the snapshot itself, after success and
    // failure alike.
    _pedir(
        accion, Valor::de({{"pet", codigo}}), false,
        [this, accion, despues](const Valor& d) {
            if (accion == "mascotas") return _panel->poner_mascotas(d);
            if (accion == "mat_buy") {
                const Valor mat = d.dic("mat");
                _panel->decir(motor::fmt("¡%d %s a tu bolsa! La mascota se arma con la Domadora.", mat.ent("qty"),
                                         mat.texto("name").c_str()));
                sonar_nivel();
            } else if (accion == "pet_up") {
                _panel->decir(motor::fmt("¡Tu mascota subió al nivel %d!", d.ent("nivel")));
                sonar_nivel();
            }
            despues();
        },
        [this, despues](const Valor&, const std::string& motivo) {
            _panel->fallo(motivo);
            despues();
        });
}

// A "trocar" answer is drawn like a "trueques" one, so both must carry the barter tab's record.
void CanjeMundo::pedido_trueque(const std::string& accion, const Valor& id, int veces) {
    Canje& c = _hecho();
    if (!_m.s.con_servidor) return c.poner_trueques(Valor::de({{"trueques", Valor::nueva_lista()}}));
    _pedir(
        accion, Valor::de({{"id", id}, {"veces", veces}}), accion == "trocar",
        [this](const Valor& d) { _panel->poner_trueques(d); },
        [this, accion](const Valor&, const std::string& motivo) {
            _panel->fallo(motivo);
            if (accion == "trocar") pedido_trueque("trueques", Valor(""), 0);
        });
}

}  // namespace velmora
