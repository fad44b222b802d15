/*
 * Connects the friends window to the server's friends service and reports friends coming online.
 * Requests from the window go out through the panel registry, while a frame timer sends its own
 * "list" straight through the network object. Successful answers from both routes end in the same
 * comparison against the remembered online states, so a list fetched by opening the window also
 * counts for the watch. The window is built on first opening, so the watch can run without it.
 */
#include "world/mundo/amigos_mundo.h"

#include "core/audio.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "net/net.h"
#include "net/ses.h"
#include "ui/hud/chat.h"
#include "ui/pantallas/amigos.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr const char* ENDPOINT = "api/amigos.php";

}  // namespace

AmigosMundo::AmigosMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir(); });
}

bool AmigosMundo::_hecho() {
    // The early return also keeps the request handler from being connected twice.
    if (_amigos) return true;
    _amigos = _m.paneles().nueva(std::make_unique<Amigos>(), NOMBRE);
    if (!_amigos) return false;
    _amigos->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { pedido(a, d); });
    _amigos->ahora_ms = [] {
        const Ses* ses = Ses::uno();
        // Milliseconds: without a positive server time, the machine's seconds are multiplied by
        // 1000.
        const std::int64_t srv = ses ? ses->ahora_srv() : 0;
        return srv > 0 ? srv : motor::Reloj::unix_s() * 1000;
    };
    return true;
}

void AmigosMundo::abrir() {
    if (!_hecho()) return;
    // When the inventory is not a list yet, the window keeps the bag it already had.
    if (const Combate* c = _m.actores().combate(); c && c->inventario.es_lista()) _amigos->bolsa = c->inventario;
    _amigos->abrir();
    pedido("list", Valor::nuevo_dic());
}

void AmigosMundo::_decir(const std::string& t, const std::string& tipo) {
    if (t.empty()) return;
    if (_amigos && _amigos->visible()) return _amigos->decir(t);
    _m.notificar(t, tipo);
}

void AmigosMundo::pedido(const std::string& accion, const Valor& datos) {
    if (!_m.s.con_servidor) return;
    if (accion == "mensaje") {
        Paneles::esconder(_amigos);
        if (Chat* chat = _m.superpuesto().chat()) chat->escribir_a(datos.texto("n"));
        return;
    }
    if (accion == "grupo") {
        _m.gente_mundo().party(Valor::de({{"action", "invite"}, {"target", datos.entero("id", 0)}}),
                               "Invitación mandada a " + datos.texto("n"));
        return;
    }
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    p.datos = datos.es_dic() ? datos : Valor::nuevo_dic();
    p.con_items = true;  // the bag after a gift
    // A refusal goes to the friends window when it is shown, else to the status line.
    auto fallo = [this](const std::string& t) {
        if (_amigos && _amigos->visible()) return _amigos->decir(t);
        _m.aviso(t);
    };
    _m.paneles().pedir(_amigos, fallo, std::move(p), [this, accion](const Valor& r) {
            if (_amigos) _amigos->poner(r);
            if (accion == "pedir") {
                const std::string n = r.texto("n");
                // Here "amigos" is read as a number, 1 meaning the friendship is already mutual;
                // an answer without a list is then ignored by avisar.
                _decir(r.obtener("amigos").a_entero(0) == 1 ? "¡" + n + " ahora es tu amigo!"
                                                            : "Le pediste amistad a " + n,
                       "bueno");
            } else if (accion == "regalar") {
                if (Audio* a = Audio::uno()) a->sonar("joya", 0.7);
                const Valor g = r.dic("regalo");
                if (_amigos)
                    _amigos->decir(motor::fmt("Regalaste %d × %s (te quedan %d regalos hoy)", g.ent("q", 0),
                                              g.texto("i").c_str(), g.ent("quedan", 0)));
            }
            avisar(r);
        });
}

// ------------------------------------------------------------------ the watch

void AmigosMundo::cuadro(double dt) {
    _t -= dt;
    // The timer keeps falling below zero while offline or loading, so the request leaves on the
    // first frame that allows it.
    if (_t > 0 || !_m.s.con_servidor || _m.s.cargando) return;
    Net* net = Net::uno();
    if (!net) return;
    // Rearmed before the answer arrives, so a slow or failed request is not repeated every frame.
    _t = CADA;
    net->pedir(ENDPOINT, Valor::de({{"action", "list"}}), ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (!ok) return;
                   avisar(r);
                   if (_amigos && _amigos->visible()) _amigos->poner(r);
               }));
}

void AmigosMundo::avisar(const Valor& r) {
    const Valor l = r.obtener("amigos");
    // Returning before _primera is cleared leaves the silent first pass for a real list.
    if (!l.es_lista()) return;
    const bool primera = _primera;
    _primera = false;
    for (std::size_t i = 0; i < l.tam(); ++i) {
        const Valor a = l.en(i);
        const std::int64_t id = a.entero("id", 0);
        const bool on = a.entero("on", 0) == 1;
        const auto visto = _on.find(id);
        if (on && !primera && visto != _on.end() && !visto->second)
            _m.notificar(motor::fmt("Tu amigo %s se conectó", a.texto("n").c_str()), "bueno");
        // Written after the comparison, which needs the previous state: a friend recorded as false
        // who arrives with on = 1 is announced, then stored as true and silent on the next list. A
        // friend absent from a list keeps the last state.
        _on[id] = on;
    }
}

}  // namespace velmora
