/*
 * Opens the crypt panel and carries its two requests, "info" and "entrar", to the server and back.
 * The opener stores the keeper's id in _npc, which each request then sends along. _entrando marks
 * an entry awaiting its answer, and the panel's button is given back through entrada_lista once
 * that answer arrives, granted or refused.
 */
#include "world/mundo/cripta_mundo.h"

#include <memory>

#include "core/audio.h"
#include "motor/base/log.h"
#include "ui/pantallas/cripta.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

using motor::Valor;

CriptaMundo::CriptaMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) { abrir_cripta(a.npc); });
}

Cripta* CriptaMundo::_hecho() {
    // Built on first use and kept, so the pedido signal is connected once; a failed build is tried
    // again on the next call.
    if (_panel) return _panel;
    _panel = _m.paneles().nueva(std::make_unique<Cripta>(), NOMBRE);
    if (!_panel) return nullptr;
    _panel->pedido.conectar(&_m, [this](const std::string& a) { cripta_pedido(a); });
    return _panel;
}

void CriptaMundo::abrir_cripta(const std::string& npc) {
    Cripta* c = _hecho();
    if (!c) return;
    _npc = npc;
    _entrando = false;
    c->entrada_lista();
    c->abrir();
    cripta_pedido("info");
}

void CriptaMundo::cripta_pedido(const std::string& accion) {
    Cripta* c = _hecho();
    if (!c) return;
    const bool entrar = accion == "entrar";
    if (!_m.s.con_servidor) {
        c->poner(Muestras::cripta());
        // No answer will come offline, so the button is released at once.
        if (entrar) c->entrada_lista();
        return;
    }
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    p.datos = Valor::de({{"npc", _npc}});
    p.lectura = !entrar;
    p.una_vez = entrar;
    p.cambia = entrar;
    const bool salio = _m.paneles().pedir(
        c, std::move(p),
        [this, entrar](const Valor& d) {
            if (!_panel) return;
            if (!entrar) return _panel->poner(d);
            _entrando = false;
            _panel->entrada_lista();
            _entro();
        },
        [this, entrar](const Valor&, const std::string& motivo) {
            if (!_panel) return;
            if (entrar) {
                _entrando = false;
                _panel->entrada_lista();
            }
            _panel->decir(motivo);
        });
    // When pedir refuses because an earlier entry is still out, _entrando stays true and the
    // button stays inert.
    if (entrar && salio) _entrando = true;
    // Not sent and nothing out (no request queue): the button acts again.
    if (entrar && !salio && !_entrando) c->entrada_lista();
}

void CriptaMundo::_entro() {
    // 15 stands in when the panel has no record yet or the record lacks "kills".
    const int kills = _panel && _panel->hay_datos() ? _panel->datos().ent("kills", 15) : 15;
    Paneles::esconder(_panel);
    if (Audio* a = Audio::uno()) a->sonar("abrir", 0.8);
    _m.aviso(motor::fmt(ADENTRO, kills));
}

}  // namespace velmora
