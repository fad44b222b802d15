/*
 * Links another player's card and the party finder to the rest of the world: a button arrives as
 * an action name and either acts locally or becomes a server request. Card requests share one
 * helper that writes the result on the card. Finder requests go through grupos_pedido, whose
 * answers pass to the replaceable respuesta handler and then, by default, to the finder and a
 * notice. Trades from either panel meet in one opener. Both panels are made on first use and owned
 * elsewhere, so their pointers are null before that.
 */
#include "world/mundo/tarjeta_mundo.h"

#include <memory>

#include "core/catalogo/elenco.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/hud/chat.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/tarjeta.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/amigos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

using motor::Valor;

Valor persona(int id, const char* n, int c, int lv, int r, const char* map, int pt, int lfg) {
    return Valor::de({{"id", id}, {"n", n}, {"c", c}, {"lv", lv}, {"r", r}, {"map", map}, {"pt", pt}, {"lfg", lfg}});
}

}  // namespace

// Only the finder gets an opener by name; the card can't open without a player's record, so it
// goes through abrir_tarjeta. The default handler is set here so that other glue can replace it
// afterwards.
TarjetaMundo::TarjetaMundo(Mundo& m) : _m(m) {
    respuesta = [this](const std::string& accion, const Valor& d) { _grupos_respuesta(accion, d); };
    _m.paneles().poner_abridor(GRUPOS, [this] { abrir_grupos(); });
}

// ------------------------------------------------------------------ the card

Tarjeta& TarjetaMundo::_hecha_tarjeta() {
    if (_tarjeta) return *_tarjeta;
    _tarjeta = _m.paneles().nueva(std::make_unique<Tarjeta>(), TARJETA);
    _tarjeta->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { tarjeta_pedido(a, d); });
    return *_tarjeta;
}

bool TarjetaMundo::abrir_tarjeta(const Valor& jugador) {
    const Combate* c = _m.actores().combate();
    // The attack permission is worked out once, at opening, and is false when there is no combat
    // controller.
    _hecha_tarjeta().abrir_con(jugador, c && c->puede_pegar(jugador));
    return true;
}

void TarjetaMundo::tarjeta_pedido(const std::string& accion, const Valor& jugador) {
    if (!_tarjeta) return;
    const std::int64_t id = jugador.entero("id");
    const std::string n = jugador.texto("n");
    Tarjeta& t = *_tarjeta;
    if (accion == "atacar") {
        Paneles::esconder(&t);
        // With no combat controller the card still hides and no target is chosen.
        if (Combate* c = _m.actores().combate()) c->elegir(id, true);
    } else if (accion == "grupo") {
        _tarjeta_a("api/party.php", "invite", id, "Le mandaste la invitación a " + n, "No se pudo invitar",
                   "Sin servidor no hay grupo");
    } else if (accion == "comerciar") {
        Paneles::esconder(&t);
        _comerciar(id, "tarjeta");
    } else if (accion == "amigo") {
        // Told at once on the card (offline too); the friends handling sends it and tells its answer.
        t.decir("Le pediste amistad a " + n);
        _m.amigos_mundo().pedido("pedir", Valor::de({{"target", id}}));
    } else if (accion == "seguir") {
        Paneles::esconder(&t);
        _m.paneles().abrir("seguir", Paneles::Apertura{"tarjeta", {}, {}, Valor::de({{"id", id}, {"n", n}})});
    } else if (accion == "mensaje") {
        Paneles::esconder(&t);
        if (Chat* chat = _m.superpuesto().chat()) chat->escribir_a(n);
    } else if (accion == "duelo") {
        const Elenco* e = Elenco::uno();
        // The seconds fall back to RETO_S both without a catalogue and when the constant is
        // absent: a catalogue value of 45 puts 45 in the text, no catalogue puts 30. The text is
        // built before sending and shown only if the challenge succeeds.
        const int s = e ? e->constante("PVP_CHALLENGE_S", Valor(RETO_S)).a_int(RETO_S) : RETO_S;
        const std::string listo =
            Textos::texto("people.duel_sent", Valor::de({{"n", n}, {"s", s}}), "Le propusiste un duelo a " + n);
        _tarjeta_a("api/pvp.php", "challenge", id, listo, "No se pudo retar", "Sin servidor no hay duelos");
    }
}

// A request of the card about its player: the text on success, the reason on failure.
void TarjetaMundo::_tarjeta_a(const std::string& endpoint, const std::string& accion, std::int64_t id,
                              const std::string& listo, const std::string& por_defecto,
                              const std::string& sin_servidor) {
    // Callers must have made the card: tarjeta_pedido returns early without one, so t is not null
    // here. The success handler keeps that pointer and its own copy of the text, because the
    // answer can arrive after this function has returned; the card must therefore outlive the
    // request.
    Paneles::Pedido p;
    p.endpoint = endpoint;
    p.accion = accion;
    p.datos = Valor::de({{"target", id}});
    p.por_defecto = por_defecto;
    p.sin_servidor = sin_servidor;
    p.una_vez = true;
    Tarjeta* t = _tarjeta;
    _m.paneles().pedir(t, std::move(p), [t, listo](const Valor&) { t->decir(listo); });
}

void TarjetaMundo::_comerciar(std::int64_t id, const std::string& desde) {
    _m.paneles().abrir("comercio", Paneles::Apertura{desde, {}, {}, Valor::de({{"target", id}})});
}

// ------------------------------------------------------------------ the party finder

Valor TarjetaMundo::muestra_grupos() {
    return Valor::de({
        {"me", Valor::de({{"lfg", 0}, {"open", 0}, {"map", "derivud"}})},
        {"people", Valor::lista_de({persona(3, "Nimue", 2, 346, 10, "derivud", 0, 1),
                                    persona(5, "Seren", 5, 292, 8, "derivud", 0, 1),
                                    persona(8, "Torvald", 6, 265, 7, "umbra", 0, 0)})},
        {"groups", Valor::lista_de({Valor::de({{"leader", 1},
                                               {"n", "Kaelen"},
                                               {"map", "derivud"},
                                               {"lv", 400},
                                               {"r", 12},
                                               {"size", 3},
                                               {"max", 5},
                                               {"cls", Valor::lista_de({1, 2, 4})}})})},
        {"reqs", Valor::nueva_lista()},
    });
}

void TarjetaMundo::abrir_grupos() {
    // The signal is connected once, when the panel is made and before it opens, so a request
    // raised during opening already reaches grupos_pedido and later openings don't send it twice.
    if (!_grupos) {
        _grupos = _m.paneles().nueva(std::make_unique<Grupos>(), GRUPOS);
        _grupos->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { grupos_pedido(a, d); });
    }
    _grupos->abrir_grupos();
}

void TarjetaMundo::grupos_pedido(const std::string& accion, const Valor& datos) {
    // Trading is taken out before the offline test, otherwise an offline trade would merely refill
    // the finder with the sample.
    if (accion == "comerciar") return _comerciar(datos.entero("target"), "grupos");
    if (!_m.s.con_servidor) {
        if (_grupos) _grupos->poner(muestra_grupos());
        return;
    }
    Paneles::Pedido p;
    p.endpoint = "api/party.php";
    p.accion = accion;
    p.datos = datos;
    p.una_vez = true;
    // A notice function is passed along with the panel because this path also runs when the finder
    // was never made or is hidden. respuesta is read when the answer arrives, so a handler
    // replaced meanwhile receives it, and an emptied one is skipped instead of throwing.
    _m.paneles().pedir(
        _grupos, [this](const std::string& t) { _grupos_decir(t); }, std::move(p),
        [this, accion](const Valor& d) {
            if (respuesta) respuesta(accion, d);
        });
}

// The finder's notice line while it is shown, else a world notice.
void TarjetaMundo::_grupos_decir(const std::string& t) {
    // An empty text means there is nothing to tell: a "finder" answer sets none, so refreshing the
    // lists leaves the current notice in place.
    if (t.empty()) return;
    if (_grupos && _grupos->visible()) return _grupos->decir(t);
    _m.notificar(t, "sys");
}

void TarjetaMundo::_grupos_respuesta(const std::string& accion, const Valor& d) {
    // These three answers fill the panel before any text is told. For "lfg" and "open" the text
    // follows the value the server returned, not the one requested: lfg = 1 tells that the search
    // is on, while 0 or a missing field tells that it is off.
    if ((accion == "finder" || accion == "lfg" || accion == "open") && _grupos) _grupos->poner(d);
    std::string t;
    if (accion == "lfg") {
        t = d.entero("lfg", 0) == 1 ? "Listo: los que arman grupo te ven primero" : "Ya no figurás buscando grupo";
    } else if (accion == "open") {
        t = d.entero("open", 0) == 1 ? "Tu grupo aparece en Grupos abiertos" : "Tu grupo ya no acepta pedidos";
    } else if (accion == "invite") {
        t = "Le mandaste la invitación a " + d.texto("n");
    } else if (accion == "ask") {
        t = motor::fmt("Le pediste entrar a %s: te avisamos cuando conteste", d.texto("n").c_str());
    } else if (accion == "ask_answer") {
        t = "Listo";
        // An answered request changes the lists, so a visible finder asks for them again. This
        // can't loop: the new answer arrives as "finder", which asks nothing further and has no
        // text to replace "Listo".
        if (_grupos && _grupos->visible()) grupos_pedido("finder", Valor::nuevo_dic());
    }
    _grupos_decir(t);
}

}  // namespace velmora
