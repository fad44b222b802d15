/*
 * Keeps the siege panel, its server requests and the current run in step. Openings and the panel's
 * buttons lead to pedido, which answers from the sample record offline and otherwise sends a
 * numbered request; accepted answers go through _aplicar to the panel and, for a purchase, on to
 * the run. The constructor registers the panel's opener and the leave-event hooks, and these look
 * the run up when called, because a world build replaces it.
 */
#include "world/mundo/asedio_pedidos.h"

#include <memory>

#include "core/audio.h"
#include "motor/base/arbol.h"
#include "net/ses.h"
#include "ui/pantallas/asedio_panel.h"
#include "ui/pantallas/publicidad.h"
#include "world/asedio/asedio.h"
#include "world/mundo/acceso.h"
#include "world/mundo/asedio_mundo.h"
#include "world/mundo/habla.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/salida_evento.h"
#include "world/mundo/servicios_mundo.h"
#include "world/mundo/tareas_mundo.h"
#include "world/mundo/viaje_mundo.h"

namespace velmora {

using motor::Valor;

namespace {

void sonar(const char* nombre, double volumen) {
    if (Audio* a = Audio::uno()) a->sonar(nombre, volumen);
}

}  // namespace

AsedioPedidos::AsedioPedidos(Mundo& m) : _m(m) {
    // An empty tab text becomes -1, which lets abrir choose the tab; text that is not a number
    // becomes 0 through atoi.
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) {
        abrir(a.npc, a.solapa.empty() ? -1 : std::atoi(a.solapa.c_str()));
    });
    SalidaEvento& salida = _m.salida_evento();
    salida.asedio_activo = [this] {
        const Asedio* a = _m.asedio_mundo().asedio();
        return a && a->activo();
    };
    salida.asedio_salir = [this] {
        if (Asedio* a = _m.asedio_mundo().asedio()) a->terminar("salir");
    };
}

// The connections are made on the first call alone, so one press sends one request however often
// the panel is opened.
AsedioPanel& AsedioPedidos::hacer_panel() {
    if (_panel) return *_panel;
    _panel = _m.paneles().nueva(std::make_unique<AsedioPanel>(), NOMBRE);
    _panel->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { pedido(a, d); });
    // Any hiding lets a run frozen for the panel go on.
    _panel->visibilidad_cambio.conectar(&_m, [this] {
        // The visible() test keeps a showing of the panel from ending the freeze that
        // abrir_mejoras sets.
        Asedio* a = _m.asedio_mundo().asedio();
        if (a && _panel && !_panel->visible()) a->s.detenido = false;
    });
    return *_panel;
}

void AsedioPedidos::abrir(const std::string& npc, int solapa) {
    _npc = npc;
    AsedioPanel& p = hacer_panel();
    // With --solapa values 0 and 3, a solapa of -1 opens tab 3; with none it opens ASEDIO. A
    // solapa of 2 is kept as it is.
    if (solapa < 0) solapa = _m.s.op.solapas.empty() ? AsedioPanel::ASEDIO : _m.s.op.solapas.back();
    p.abrir_como(_m.asedio_mundo().asedio() ? "dentro" : "capitan", solapa);
    pedido("info", Valor::nuevo_dic());
}

void AsedioPedidos::abrir_mejoras() {
    AsedioPanel& p = hacer_panel();
    p.abrir_como("dentro", AsedioPanel::HEROES);
    if (Asedio* a = _m.asedio_mundo().asedio()) a->s.detenido = true;
    pedido("info", Valor::nuevo_dic());
}

void AsedioPedidos::pedido(const std::string& accion, const Valor& datos) {
    AsedioPanel& p = hacer_panel();
    if (accion == "video") {
        _m.tareas_mundo().video_para("asedio");
        // The adverts panel may still be missing after video_para; _con_video then stays false and
        // the next press tries again. Once connected, the flag prevents a second connection, which
        // would ask "info" twice for one paid video.
        if (Publicidad* pub = _m.servicios_mundo().publicidad(); pub && !_con_video) {
            _con_video = true;
            pub->premio_cobrado.conectar(&_m, [this](const std::string& premio, const Valor&) { _video_pagado(premio); });
        }
        return;
    }
    if (!_m.s.con_servidor) return p.poner(Muestras::asedio());
    Paneles::Pedido q;
    q.endpoint = ENDPOINT;
    q.accion = accion;
    // Anything but a record is sent as an empty record, so callers may pass a null value.
    q.datos = datos.es_dic() ? datos.copia() : Valor::nuevo_dic();
    q.npc = _npc;
    q.pronto = accion == "entrar";
    q.una_vez = accion != "info";
    q.cambia = accion == "comprar";
    // Say "info" leaves as 1 and a purchase as 2. If 2 answers first, _aplicado becomes 2; the
    // late 1 is then below it, counts as old, and leaves _aplicado at 2.
    const std::uint64_t n = ++_enviados;
    const bool salio = _m.paneles().pedir(
        &p, std::move(q),
        [this, accion, n](const Valor& d) {
            // An answer older than the record shown is not drawn over it; what a
            // purchase changes in the run is applied all the same.
            const bool vieja = n < _aplicado;
            if (!vieja) _aplicado = n;
            _aplicar(accion, d, vieja);
        },
        [this, accion](const Valor& d, const std::string& motivo) {
            if (!_panel) return;
            if (accion == "entrar" && d.texto("code") == LEJOS) {
                _panel->fallo({});
                Paneles::esconder(_panel);
                return ir_al_capitan();
            }
            _panel->fallo(motivo);
        });
    // The same action still out: the panel waits for that answer.
    (void)salio;
}

void AsedioPedidos::_aplicar(const std::string& accion, const Valor& d, bool vieja) {
    AsedioPanel& p = hacer_panel();
    if (!vieja) p.decir({});
    // Entering ignores `vieja`: the server has let the player in, so the panel closes even when a
    // later request was answered first.
    if (accion == "entrar") {
        p.poner(Valor::nuevo_dic());  // ends the wait
        Paneles::esconder(&p);
        sonar("puerta", 0.9);
        _m.notificar("¡Al castillo! Defendé la Torre del Homenaje", "bueno");
        return;
    }
    if (!vieja) p.poner(d);
    if (accion == "info") {
        if (vieja) return;
        if (_m.s.con_servidor)
            _m.tareas_mundo().lugares_video([this](const Valor& l) {
                if (!_panel) return;
                _panel->lugares_video = l.es_dic() ? l : Valor::nuevo_dic();
                _panel->redibujar();
            });
        return;
    }
    if (accion != "comprar") return;
    sonar("equipar", 0.9);
    Asedio* a = _m.asedio_mundo().asedio();
    if (!a) return;
    // The run's own count is the default, so an answer without "escudos" changes nothing: 3
    // shields stay 3.
    a->s.escudos = static_cast<int>(d.entero("escudos", a->s.escudos));
    // An answer without the upgrades record leaves the run's as they are.
    if (const Valor m = d.obtener("mejoras"); m.es_dic()) a->poner_mejoras(m);
}

// A hidden panel needs no request here, since abrir and abrir_mejoras ask "info" themselves.
void AsedioPedidos::_video_pagado(const std::string& premio) {
    if (premio == "asedio" && _panel && _panel->visible()) pedido("info", Valor::nuevo_dic());
}

void AsedioPedidos::termino(const Valor& r) {
    AsedioPanel& p = hacer_panel();
    p.mostrar_resumen(r);
    const std::int64_t olas = r.entero("olas", 0);
    // Equalling the record counts too: 12 waves against a record of 12 sound, 11 do not. The first
    // test keeps a run of 0 waves silent when the record is 0 or absent.
    if (olas > 0 && olas >= r.entero("record", 0)) sonar("nivel_evo1", 0.9);
    if (!_m.s.op.foto_fin) return;
    if (motor::Arbol* arbol = _m.arbol()) arbol->despues(FOTO_FIN_S, [this] { _m.acceso().sacar_foto(); }, &_m);
}

void AsedioPedidos::ir_al_capitan() {
    // Either id is enough to count as being there. If the map's record lists no NPC of type
    // "asedio", the loop ends without a walk and the portal route below is taken, as from another
    // map.
    if (_m.s.mapa_id == "derivud" || _m.s.mapa.texto("id") == "derivud") {
        const Valor npcs = _m.s.mapa.lista("npcs");
        for (std::size_t i = 0; i < npcs.tam(); ++i) {
            if (npcs.en(i).texto("type") != "asedio") continue;
            _m.aviso("Vamos con el Capitán Doran, en la puerta norte");
            _m.habla().ir_al_npc(npcs.en(i));
            return;
        }
    }
    _m.viaje_mundo().ir_al_portal("derivud", "El Capitán Doran está en Derivud, junto a la puerta norte");
}

}  // namespace velmora
