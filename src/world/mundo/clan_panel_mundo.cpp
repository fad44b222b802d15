/*
 * Carries the clan panel's actions to the server and sorts the answers back into it by action
 * name. pedido() sends and marks the action as waiting, and respuesta() takes the mark off and
 * draws or tells the result. Answers that hold the clan's status also go to the people window, so
 * both show the same clan. Starting or claiming a mission leads to a fresh "missions" request.
 */
#include "world/mundo/clan_panel_mundo.h"

#include "core/textos.h"
#include "motor/base/reloj.h"
#include "net/ses.h"
#include "ui/pantallas/clan_panel.h"
#include "ui/pantallas/gente.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/mundo.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* CLAN = "api/clan.php";

// The actions that make the panel wait and are sent with una_vez and cambia. pedido() sets the
// mark and respuesta() removes it by this same test, so one list has to serve both.
bool espera(const std::string& a) { return a == "donar" || a == "bendecir" || a == "llamar" || a == "mission_claim"; }

}  // namespace

ClanPanelMundo::ClanPanelMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) {
        // A tab text that is not a number gives 0, the first tab.
        abrir(a.solapa.empty() ? 0 : std::atoi(a.solapa.c_str()));
    });
}

bool ClanPanelMundo::_hecho() {
    if (_panel) return true;
    _panel = _m.paneles().nueva(std::make_unique<ClanPanel>(), NOMBRE);
    if (!_panel) return false;
    _panel->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { pedido(a, d); });
    _panel->ahora_ms = [] {
        const Ses* ses = Ses::uno();
        const std::int64_t srv = ses ? ses->ahora_srv() : 0;
        // The server's clock in milliseconds; while it is unknown (0), the local seconds times
        // 1000 keep the same unit.
        return srv > 0 ? srv : motor::Reloj::unix_s() * 1000;
    };
    return true;
}

void ClanPanelMundo::abrir(int cual) {
    if (!_hecho()) return;
    // The state already held by the people window is shown at once, and the "status" answer then
    // replaces it.
    _panel->abrir_con(_m.gente_mundo().estado_clan(), cual);
    pedido("status", Valor::nuevo_dic());
}

void ClanPanelMundo::pedido(const std::string& accion, const Valor& datos) {
    if (!_hecho()) return;
    ClanPanel* c = _panel;
    Paneles::Pedido p;
    p.endpoint = CLAN;
    p.accion = accion;
    p.datos = datos.es_dic() ? datos : Valor::nuevo_dic();
    p.sin_servidor = "Sin servidor no hay clanes";
    p.pronto = accion == "donar" || accion == "bendecir" || accion == "llamar";
    p.con_items = accion == "mission_claim";
    p.una_vez = espera(accion);
    p.cambia = espera(accion);
    const bool salio = _m.paneles().pedir(
        c, std::move(p), [this, accion](const Valor& d) { respuesta(accion, true, d); },
        [this, accion](const Valor& d, const std::string&) { respuesta(accion, false, d); });
    // Marked only when the request really left.
    if (salio && espera(accion)) c->poner_esperando(accion, true);
}

void ClanPanelMundo::respuesta(const std::string& accion, bool ok, const Valor& d) {
    ClanPanel* c = _panel;
    if (!c) return;
    // Comes before the check of `ok`, so a failure releases the button too.
    if (espera(accion)) c->poner_esperando(accion, false);
    if (!ok) return c->decir(Paneles::motivo(d, Textos::texto(d.texto("code"))));
    // These three answer with the whole clan status, which is why no second request is needed.
    if (accion == "donar" || accion == "bendecir" || accion == "llamar") {
        c->poner("status", d);
        if (Gente* g = _m.gente_mundo().gente()) g->poner_clan(d);
        c->decir(accion == "donar"      ? "¡Gracias por la donación!"
                 : accion == "bendecir" ? "Bendición del clan activada"
                                        : "Llamaste al clan");
    } else if (accion == "missions") {
        c->poner("missions", d);
    } else if (accion == "events") {
        c->poner("events", d.lista("events"));
    } else if (accion == "rank") {
        c->poner("rank", d.lista("rank"));
    } else if (accion == "mission_start") {
        c->decir("Empezó la misión");
        // The answer itself is not drawn; the list is asked for again. The "missions" branch sends
        // nothing, so this ends there.
        pedido("missions", Valor::nuevo_dic());
    } else if (accion == "mission_claim") {
        c->decir(Textos::texto("clan.claimed", Valor::de({{"r", "zen, gemas y objetos"}})));
        pedido("missions", Valor::nuevo_dic());
    } else {
        // For the remaining actions an answer is taken as a status only if it has `me`; otherwise
        // the panel keeps its record. A plain "status" is drawn without a message.
        if (d.tiene("me")) {
            c->poner("status", d);
            if (Gente* g = _m.gente_mundo().gente()) g->poner_clan(d);
        }
        if (accion == "apply")
            c->decir("Pediste entrar. Te avisan cuando respondan.");
        else if (accion == "disband")
            c->decir(Textos::texto("clan.disbanded"));
        else if (accion != "status")
            c->decir("Listo");
    }
}

}  // namespace velmora
