/*
 * Carries shrine requests from the panel to the server and the answers back. Opening builds the
 * panel on first use and, online, asks for "info"; the panel's bendecir_pedido signal comes in as
 * "bless" through the same santuario() call. _bendiciendo is shared between sending and answering,
 * and decides who gives the panel its buttons back.
 */
#include "world/mundo/santuario_mundo.h"

#include <memory>

#include "core/audio.h"
#include "core/textos.h"
#include "ui/pantallas/santuario.h"
#include "world/efectos/efectos.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

using motor::Valor;

SantuarioMundo::SantuarioMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) { abrir_santuario(a.npc); });
}

Santuario* SantuarioMundo::_hecho() {
    // Built and connected once; if nueva gives null, nothing is kept and the next call tries
    // again.
    if (_panel) return _panel;
    _panel = _m.paneles().nueva(std::make_unique<Santuario>(), NOMBRE);
    if (!_panel) return nullptr;
    _panel->bendecir_pedido.conectar(&_m, [this](const std::string& tipo) { santuario("bless", tipo); });
    return _panel;
}

void SantuarioMundo::abrir_santuario(const std::string& npc) {
    Santuario* s = _hecho();
    if (!s) return;
    _bendiciendo = false;
    s->abrir_con(npc);
    if (!_m.s.con_servidor) return s->poner(Muestras::santuario(Pantalla::ahora()));
    santuario("info");
}

void SantuarioMundo::santuario(const std::string& accion, const std::string& tipo) {
    Santuario* s = _hecho();
    if (!s) return;
    const bool bendice = accion == "bless";
    if (!_m.s.con_servidor) {
        s->decir(SIN_SERVIDOR);
        if (bendice) s->pedido_listo();
        return;
    }
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    // `npc` goes even when empty (the menu on a map without a shrine): the server says why.
    p.datos = Valor::de({{"npc", s->npc}, {"tipo", tipo}});
    p.lectura = !bendice;
    p.una_vez = bendice;
    p.cambia = bendice;
    // Runs first on success and on refusal alike, so a refused blessing also frees the buttons; an
    // "info" answer must not, as a blessing may still be out.
    auto fin = [this, bendice] {
        if (!bendice) return;
        _bendiciendo = false;
        if (_panel) _panel->pedido_listo();
    };
    const bool salio = _m.paneles().pedir(
        s, std::move(p),
        [this, fin](const Valor& d) {
            fin();
            _respuesta(d);
        },
        [this, fin](const Valor&, const std::string& motivo) {
            fin();
            if (_panel) _panel->decir(motivo);
        });
    // If pedir declined while _bendiciendo is already true, the earlier blessing's answer will
    // free the buttons, so they are left alone here.
    if (bendice && salio) _bendiciendo = true;
    // Not sent and nothing out (no request queue): the buttons act again.
    if (bendice && !salio && !_bendiciendo) s->pedido_listo();
}

void SantuarioMundo::_respuesta(const Valor& d) {
    if (!_panel) return;
    _panel->poner(d);
    if (d.entero("blessed", 0) <= 0) return;
    if (Audio* a = Audio::uno()) a->sonar("magia", 0.8);
    if (_m.s.efectos && _m.s.heroe) _m.s.efectos->lanzar("holy", _m.pos_heroe(), 1.0f);
    // The dio_ values win over pct and ms when present. Minutes are rounded down: 5400000 ms gives
    // 90, 90000 ms gives 1.
    const std::int64_t pct = d.tiene("dio_pct") ? d.entero("dio_pct", 0) : d.entero("pct", 0);
    const std::int64_t ms = d.tiene("dio_ms") ? d.entero("dio_ms", 0) : d.entero("ms", 0);
    const Valor vars = Valor::de({{"p", pct}, {"m", ms / 60000}});
    _panel->decir(Textos::texto("bless.done", vars));
}

}  // namespace velmora
