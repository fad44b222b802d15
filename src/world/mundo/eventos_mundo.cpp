/*
 * Builds the herald panel the first time it is opened and carries an event entry from the press to
 * its result. The panel's signals lead back here: an entry request runs through entrar(), whose
 * answer ends in _entro() on success or _decir() on refusal. Both release the panel's entry state,
 * so a press that fails leaves the herald usable again. The panel pointer stays null until the
 * first opening, and entering works without it.
 */
#include "world/mundo/eventos_mundo.h"

#include <vector>

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/heraldo.h"
#include "world/mundo/avisos_mundo.h"
#include "world/mundo/consejos.h"
#include "world/mundo/habla.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace velmora {

using motor::Valor;

EventosMundo::EventosMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) { abrir_heraldo(a.npc); });
}

// Creates the panel once and keeps it, so its three signals are connected a single time. If
// creation yields null, nothing is stored and the next opening tries again.
Heraldo* EventosMundo::_hecho() {
    if (_heraldo) return _heraldo;
    _heraldo = _m.paneles().nueva(std::make_unique<Heraldo>(), NOMBRE);
    if (!_heraldo) return nullptr;
    _heraldo->entrar_pedido.conectar(&_m, [this](const std::string& c) { entrar(c); });
    _heraldo->escuchar_pedido.conectar(&_m, [this](const std::string& c) { _m.consejos().decir_evento(c); });
    _heraldo->avisar_pedido.conectar(&_m, [this](const std::string&, bool si) { _avisar(si); });
    return _heraldo;
}

void EventosMundo::abrir_heraldo(const std::string& npc) {
    Heraldo* h = _hecho();
    if (!h) return;
    h->abrir_con(npc);
    _m.avisos_mundo().heraldo_avisos(h);
    if (!_m.s.con_servidor) return h->poner(Muestras::eventos(Pantalla::ahora()));
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "status";
    p.lectura = true;
    _m.paneles().pedir(h, std::move(p), [h](const Valor& d) { h->poner(d); });
}

// The signal's own code is dropped: the full set of marked events is gathered again, in list
// order. With events a, b, c and marks a=true, b=false, the list is just a, since c has no mark.
void EventosMundo::_avisar(bool si) {
    if (!_heraldo) return;
    std::vector<std::string> codigos;
    for (std::size_t i = 0; i < _heraldo->eventos().tam(); i++) {
        const std::string c = _heraldo->eventos().en(i).texto("code");
        if (const auto it = _heraldo->avisar.find(c); it != _heraldo->avisar.end() && it->second) codigos.push_back(c);
    }
    _m.avisos_mundo().heraldo_avisar(codigos, si);
}

void EventosMundo::_decir(const std::string& texto) {
    // Comes before the visibility test so that a hidden herald is released too, as are refusals
    // decided before any request goes out.
    if (_heraldo) _heraldo->entrada_lista();
    if (_heraldo && _heraldo->visible()) return _heraldo->decir(texto);
    _m.aviso(texto);
    _m.notificar(texto, "malo");
}

void EventosMundo::entrar(const std::string& codigo) {
    if (!_m.s.con_servidor) return _decir(SIN_SERVIDOR);
    const std::string npc = _m.rutas().npc_cerca("events", RADIO_ENTRADA);
    if (npc.empty())
        return _decir(Textos::texto("event.talk_herald", Valor(), "Hablá con el Heraldo de eventos para entrar"));
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "enter";
    p.datos = Valor::de({{"code", codigo}});
    p.npc = npc;
    p.por_defecto = "No se pudo entrar";
    p.una_vez = true;
    p.cambia = true;
    // Tied to the herald when it is up, so that its second press is not sent; else to no panel.
    Heraldo* h = _heraldo && _heraldo->visible() ? _heraldo : nullptr;
    const bool salio = _m.paneles().pedir(
        static_cast<motor::Nodo*>(h), Paneles::Decir{}, std::move(p),
        [this, codigo](const Valor& d) { _entro(codigo, d); },
        [this](const Valor&, const std::string& motivo) { _decir(motivo); });
    // A request that was not sent is only logged; the player gets no text from here.
    if (!salio) motor::imprimir("[mundo] la entrada a " + codigo + " no salió");
}

void EventosMundo::_entro(const std::string& codigo, const Valor& d) {
    if (_heraldo) {
        _heraldo->entrada_lista();
        Paneles::esconder(_heraldo);
    }
    if (Audio* a = Audio::uno()) a->sonar("puerta", 0.8);
    std::string texto;
    // The order decides: `prueba` 1 wins over everything, and "clanwar" over the payment. A
    // clanwar entry with `paid` "ticket" shows the clan text; a missing `paid` falls through to
    // the zen text.
    if (d.entero("prueba", 0) == 1)
        texto = ADENTRO_TORRE;
    else if (codigo == "clanwar")
        texto = Textos::texto("event.in_clan", Valor(), "¡Adentro! Entraste con tu clan");
    else if (d.texto("paid") == "ticket")
        texto = Textos::texto("event.in_ticket", Valor(), "¡Adentro! Usaste una entrada");
    else
        texto = Textos::texto("event.in_zen", Valor(), "¡Adentro! Pagaste la entrada con zen");
    _m.notificar(texto, "bueno");
}

}  // namespace velmora
