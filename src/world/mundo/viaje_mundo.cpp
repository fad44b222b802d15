/*
 * Routes requests for map travel either straight to the travel panel or through a walk to the
 * map's portal guardian. A walk leaves its destination in two member strings, which the guardian's
 * talk later consumes through the opener registered in the constructor. Marking polls until the
 * panel is visible, because online it appears only from the catalogue callback. A confirmed trip
 * goes through the shared panel request, which hides the panel on success.
 */
#include "world/mundo/viaje_mundo.h"

#include <memory>
#include <utility>

#include "core/audio.h"
#include "core/catalogo/elenco.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/nodo.h"
#include "net/ses.h"
#include "ui/pantallas/portal.h"
#include "world/mundo/habla.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {
using motor::Valor;

ViajeMundo::ViajeMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) {
        // A talk with a guardian opens the panel; every other way goes to the portal.
        if (a.id.starts_with("npc:")) return _al_guardian();
        ir_al_portal();
    });
}

Valor ViajeMundo::guardian(const Valor& mapa) {
    const Valor npcs = mapa.lista("npcs");
    Valor r;
    // There is no break, so with warp entries at positions 1 and 4 the one at 4 is returned;
    // entries that aren't dictionaries are skipped.
    for (std::size_t i = 0; i < npcs.tam(); ++i)
        if (npcs.en(i).es_dic() && npcs.en(i).texto("type") == "warp") r = npcs.en(i);
    return r;
}

bool ViajeMundo::mostrado() const { return _v && _v->visible(); }

Portal& ViajeMundo::_hacer() {
    if (_v) return *_v;
    auto p = std::make_unique<Portal>();
    // This reference is taken before the pointer is moved into the call; the Portal itself stays
    // at the same address, so the signal remains valid.
    motor::Senal<>& cerrar = p->cerrar_pedido;
    _v = _m.paneles().propia(std::move(p), NOMBRE, cerrar);
    _v->viajar_pedido.conectar(&_m, [this](const std::string& mapa) { viajar(mapa); });
    return *_v;
}

void ViajeMundo::abrir_portal() {
    Portal& v = _hacer();
    if (Paneles::esconder(&v)) return;
    Elenco* e = Elenco::uno();
    if (!_m.s.con_servidor || !e) return v.mostrar(Muestras::mapas(), Muestras::yo());
    // The panel shows once the catalogue is there (or its retries gave up).
    e->bajar_guia(
        [this, e] {
            // The session is read when the callback runs, not when the panel was requested;
            // without one the player record is an empty dictionary.
            const Ses* s = Ses::uno();
            _v->mostrar(e->mapas(), s ? s->yo : Valor::nuevo_dic());
        },
        _v);
}

void ViajeMundo::_al_guardian() {
    abrir_portal();
    if (_marcar_mapa.empty()) return;
    // marcar_portal takes both strings by reference, so they are cleared only after it has used
    // them or copied them into its retry.
    marcar_portal(_marcar_mapa, _marcar_texto, INTENTOS);
    _marcar_mapa.clear();
    _marcar_texto.clear();
}

void ViajeMundo::ir_al_portal(const std::string& mapa, const std::string& texto) {
    if (mostrado()) {
        Paneles::esconder(_v);
        return;
    }
    const Valor g = guardian(_m.s.mapa);
    if (g.es_nulo() || !_m.s.con_servidor || !_m.s.heroe) {
        if (!mapa.empty()) return abrir_portal_hacia(mapa, texto);
        return abrir_portal();
    }
    // Both are overwritten even when empty, so a plain trip drops the destination of an earlier
    // walk.
    _marcar_mapa = mapa;
    _marcar_texto = texto;
    _m.soltar_auto();
    if (!texto.empty()) _m.notificar(texto, "sys");
    _m.habla().ir_al_npc(g);
}

void ViajeMundo::abrir_portal_hacia(const std::string& mapa, const std::string& texto) {
    // abrir_portal toggles, so a panel still showing would be closed by it instead of reopened.
    Paneles::esconder(_v);
    abrir_portal();
    marcar_portal(mapa, texto, INTENTOS);
}

void ViajeMundo::marcar_portal(const std::string& mapa, const std::string& texto, int intentos) {
    if (mostrado()) {
        _v->marcar(mapa);
        _v->decir(texto);
        return;
    }
    // Starting from 10, one check runs at once and ten more follow 0.3 s apart, the last after
    // about 3 s.
    if (intentos <= 0) return;
    if (motor::Arbol* a = _m.arbol())
        a->despues(
            CADA_MARCA, [this, mapa, texto, intentos] { marcar_portal(mapa, texto, intentos - 1); }, &_m);
}

void ViajeMundo::viajar(const std::string& mapa) {
    if (!_v) return;
    auto decir = [this](const std::string& t) { _v->decir(t); };
    if (!_m.s.con_servidor) return decir(SIN_SERVIDOR);
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.datos = Valor::de({{"map", mapa}});
    p.sin_servidor = SIN_SERVIDOR;
    p.por_defecto = "No se pudo viajar";
    p.una_vez = true;
    p.cambia = true;
    // The text goes first: a refusal replaces it.
    decir("Abriendo el portal…");
    _m.paneles().pedir(_v, decir, std::move(p), [this](const Valor&) {
        Paneles::esconder(_v);
        if (Audio* a = Audio::uno()) a->sonar("puerta", 0.7);
        _m.aviso("Viajando…");
    });
}

}  // namespace velmora
