/*
 * Makes the people window when it is first needed and carries its traffic: signals become party or
 * clan requests, and the answers come back as redraws and notice texts. _hecha() builds the window
 * and wires its signals, and the rest share the pointer it leaves in _gente, which stays null
 * until then. The two kinds of answer are shown differently: party() merges the answer into a copy
 * of the player record, while clan() hands a usable answer whole to the window and otherwise asks
 * for the status.
 */
#include "world/mundo/gente_mundo.h"

#include "core/bus.h"
#include "net/ses.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/gente.h"
#include "world/mundo/clan_panel_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* PARTY = "api/party.php";
constexpr const char* CLAN = "api/clan.php";

}  // namespace

// Registers the opener without making the window, which waits for _hecha(). With no Bus the
// snapshots do not reach _foto(), and the window then changes only on openings and answers.
GenteMundo::GenteMundo(Mundo& m) : _m(m), _clan_panel(std::make_unique<ClanPanelMundo>(m)) {
    Paneles& p = _m.paneles();
    p.poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) { abrir(a); });
    if (Bus* bus = Bus::uno()) bus->foto_nueva.conectar(&_m, [this](const Valor& f) { _foto(f); });
}

// Defaulted here and not in the header because the unique_ptr needs the complete ClanPanelMundo to
// delete it, and the header only declares that class.
GenteMundo::~GenteMundo() = default;

Valor GenteMundo::yo_actual() {
    const Ses* ses = Ses::uno();
    // A copy is handed out so that party() can write `party` and `pinv` into it without altering
    // the record held by Ses.
    if (ses && ses->yo.es_dic() && !ses->yo.vacio()) return ses->yo.copia();
    return Muestras::yo();
}

Valor GenteMundo::estado_clan() const { return _gente ? _gente->clan : Valor::nuevo_dic(); }

Gente* GenteMundo::_hecha() {
    if (_gente) return _gente;
    auto g = std::make_unique<Gente>();
    // Taken before the move: the arguments of one call have no fixed order, so g could already be
    // empty when read there. The reference stays good because moving the unique_ptr leaves the
    // window at its address.
    motor::Senal<>& cerrar = g->cerrar_pedido;
    _gente = _m.paneles().propia(std::move(g), NOMBRE, cerrar);
    if (!_gente) return nullptr;
    Gente& v = *_gente;
    v.invitar_pedido.conectar(&_m, [this](const std::string& n) {
        party(Valor::de({{"action", "invite"}, {"name", n}}), "Invitación mandada a " + n);
    });
    v.salir_grupo_pedido.conectar(&_m, [this] { party(Valor::de({{"action", "leave"}}), "Saliste del grupo"); });
    v.echar_pedido.conectar(&_m, [this](std::int64_t id) {
        party(Valor::de({{"action", "kick"}, {"char", id}}), "Lo sacaste del grupo");
    });
    v.mando_pedido.conectar(&_m, [this](std::int64_t id) {
        party(Valor::de({{"action", "lead"}, {"char", id}}), "Ahora manda él");
    });
    v.responder_grupo.conectar(&_m, [this](bool si) {
        party(Valor::de({{"action", "answer"}, {"yes", si ? 1 : 0}}),
              si ? "Entraste al grupo" : "Rechazaste la invitación");
    });
    v.clan_pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { clan(a, d); });
    return _gente;
}

void GenteMundo::abrir(const Paneles::Apertura& a) {
    Gente* g = _hecha();
    if (!g) return;
    // The key and the menu toggle the window; a talk with the clan NPC keeps it up on the clan tab.
    if (a.npc.empty() && Paneles::esconder(g)) return;
    g->mostrar(yo_actual());
    if (a.solapa != "clan") return;
    // The window is already shown at this point, so the change of tab needs its own redraw; the
    // status asked next fills it in later.
    g->solapa = Gente::Solapa::CLAN;
    g->redibujar();
    clan("status", Valor());
}

void GenteMundo::_foto(const Valor& foto) {
    // A hidden window skips snapshots and catches up in abrir(), which reads the record afresh. A
    // snapshot with no usable `me` leaves the shown record as it is.
    if (!_gente || !_gente->visible()) return;
    const Valor me = foto.obtener("me");
    if (me.es_dic() && !me.vacio()) _gente->refrescar(me);
}

// The window's notice line while it is shown; else a world notice, which the player sees.
void GenteMundo::_decir(const std::string& t, const std::string& tipo) {
    if (t.empty()) return;
    if (_gente && _gente->visible()) return _gente->decir(t);
    _m.notificar(t, tipo);
}

// ------------------------------------------------------------------ the party

void GenteMundo::party(Valor campos, const std::string& listo) {
    if (!_m.s.con_servidor) return _decir("Sin servidor no hay grupo");
    Paneles::Pedido p;
    p.endpoint = PARTY;
    // The action must be read before it is erased from the fields: {"action": "kick", "char": 7}
    // goes out as action "kick" with the data {"char": 7}.
    p.accion = campos.texto("action");
    campos.borrar("action");
    p.datos = std::move(campos);
    p.una_vez = true;
    // _gente can still be null here, since party() does not call _hecha(); the answer therefore
    // checks it again, and the texts go through _decir(), which copes with either case.
    _m.paneles().pedir(
        _gente, [this](const std::string& t) { _decir(t, "malo"); }, std::move(p),
        [this, listo](const Valor& d) {
            if (_gente) {
                // The record is read when the answer arrives, not when the request left. An answer
                // without `party` still refreshes the window, with that record unchanged.
                Valor copia = yo_actual();
                if (d.tiene("party")) {
                    copia["party"] = d.obtener("party");
                    copia["pinv"] = Valor();
                }
                _gente->refrescar(copia);
            }
            _decir(listo);
        });
}

// ------------------------------------------------------------------ the clan tab

void GenteMundo::clan(const std::string& accion, const Valor& dato) {
    // The opening actions are dealt with before _hecha(), so they do not make the people window.
    // The type of `dato` depends on the action: a dictionary here, a clan or character number or a
    // name further down.
    if (accion == "abrir_fundar") {
        _m.paneles().abrir(FUNDAR, Paneles::Apertura{"gente", {}, {}, dato.es_dic() ? dato : Valor::nuevo_dic()});
        return;
    }
    if (accion == "abrir_guerras") {
        _m.paneles().abrir(GUERRAS, Paneles::Apertura{"gente", {}, {}, Valor::de({{"id", dato.a_entero(0)}})});
        return;
    }
    if (accion == "abrir_panel") {
        // The number travels as text in the tab field, 12 as "12", whereas the wars panel above
        // gets it as {"id": 12} in the data.
        _m.paneles().abrir("clan_panel", Paneles::Apertura{"gente", {}, std::to_string(dato.a_entero(0)), {}});
        return;
    }
    if (accion == "abrir_grupos") {
        _m.paneles().abrir("grupos", std::string("gente"));
        return;
    }
    Gente* g = _hecha();
    if (!g) return;
    if (!_m.s.con_servidor) return g->poner_clan(Muestras::clan());
    Paneles::Pedido p;
    p.endpoint = CLAN;
    std::string listo;
    if (accion == "status") {
        p.accion = "status";
    } else if (accion == "leave") {
        p.accion = "leave";
        listo = "Saliste del clan";
    } else if (accion == "invite") {
        p.accion = "invite";
        p.datos = Valor::de({{"name", dato.a_texto()}});
        listo = "Invitación mandada a " + dato.a_texto();
    } else if (accion == "apply_yes" || accion == "apply_no") {
        p.accion = "apply_answer";
        // Two window actions share one request and differ in `yes`: "apply_yes" with 7 sends
        // {"char": 7, "yes": 1}, "apply_no" sends 0.
        p.datos = Valor::de({{"char", dato.a_entero(0)}, {"yes", accion == "apply_yes" ? 1 : 0}});
        listo = "Listo";
    } else if (accion == "invite_yes" || accion == "invite_no") {
        p.accion = "invite_answer";
        p.datos = Valor::de({{"clan", dato.a_entero(0)}, {"yes", accion == "invite_yes" ? 1 : 0}});
        listo = "Listo";
    } else {
        return;
    }
    // "status" is the one action flagged as a reading; the others change something and carry
    // una_vez instead.
    p.lectura = p.accion == "status";
    p.una_vez = !p.lectura;
    _m.paneles().pedir(
        g, [g](const std::string& t) { g->decir(t); }, std::move(p),
        [this, listo](const Valor& d) { _clan_respuesta(d, listo); });
}

// The action's text is told at once, without waiting for the follow-up status. That second request
// carries an empty `listo`, so its answer does not tell the text again.
void GenteMundo::_clan_respuesta(const Valor& d, const std::string& listo) {
    if (!_gente) return;
    if (d.tiene("me") || d.tiene("clan"))
        _gente->poner_clan(d);
    else
        clan("status", Valor());
    if (!listo.empty()) _gente->decir(listo);
}

}  // namespace velmora
