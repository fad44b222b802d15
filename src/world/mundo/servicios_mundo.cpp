/*
 * Joins the adverts, mount master and pet tamer panels to their server endpoints, and announces
 * the labyrinth prize found in snapshots. Each panel is made at its first opening and kept; its
 * pedido signal comes back into the matching request method, which answers locally when offline or
 * builds a Paneles::Pedido whose callbacks write into that same panel. Video prizes and duel
 * allowances are passed on to the tasks and duels parts. The snapshot path is separate and keeps
 * only the flag _laberinto_dicho between calls.
 */
#include "world/mundo/servicios_mundo.h"

#include "core/audio.h"
#include "core/bus.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "ui/pantallas/domadora.h"
#include "ui/pantallas/maestro_monturas.h"
#include "ui/pantallas/publicidad.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/duelos_mundo.h"
#include "world/mundo/montura_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/tareas_mundo.h"

namespace velmora {

using motor::Valor;

namespace {

// Does nothing without an Audio instance, so the callers need no check.
void sonar(const char* nombre, double volumen) {
    if (Audio* a = Audio::uno()) a->sonar(nombre, volumen);
}

}  // namespace

ServiciosMundo::ServiciosMundo(Mundo& m) : _m(m) {
    Paneles& p = _m.paneles();
    // An opening that names a prize (`premio` of its record) is a video for it.
    p.poner_abridor("publicidad", [this](const Paneles::Apertura& a) {
        const std::string premio = a.dato.texto("premio");
        if (premio.empty()) return abrir_publicidad();
        abrir_publicidad_para(premio);
    });
    p.poner_abridor("maestro", [this](const Paneles::Apertura& a) { abrir_maestro(a.npc); });
    p.poner_abridor("domadora", [this](const Paneles::Apertura& a) { abrir_domadora(a.npc); });
    _m.montura_mundo().respuesta.conectar(&_m, [this](const Valor& d) {
        if (_maestro && _maestro->visible()) _maestro->poner(d);
    });
    // A snapshot without `me` still reaches foto(), which counts it as one without a prize.
    if (Bus* bus = Bus::uno()) bus->foto_nueva.conectar(&_m, [this](const Valor& f) { foto(f.obtener("me")); });
    // The advert plugin starts with the world (once per run, where there is one).
    Publicidad::preparar();
}

// ------------------------------------------------------------------ adverts

Publicidad* ServiciosMundo::_hacer_publicidad() {
    // Later calls return the kept panel before the connections below, so each signal is connected
    // once; connecting again would hand one prize to the tasks twice.
    if (_publicidad) return _publicidad;
    _publicidad = _m.paneles().nueva(std::make_unique<Publicidad>(), "publicidad");
    if (!_publicidad) return nullptr;
    _publicidad->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { publicidad_pedido(a, d); });
    // Whichever way the video was opened, its prize reaches the tasks, the chests and the wheel.
    _publicidad->premio_cobrado.conectar(
        &_m, [this](const std::string& p, const Valor& d) { _m.tareas_mundo().premio_de_video(p, d); });
    return _publicidad;
}

void ServiciosMundo::abrir_publicidad() {
    if (Publicidad* p = _hacer_publicidad()) p->abrir_con();
}

void ServiciosMundo::abrir_publicidad_para(const std::string& que) {
    Publicidad* p = _hacer_publicidad();
    if (!p) return;
    // The panel outlives one opening, so the flag stops a second connection; without it, the third
    // opening would make one duelo_sumado refresh the duels panel three times.
    if (!_con_duelo) {
        _con_duelo = true;
        p->duelo_sumado.conectar(&_m, [this] { _duelo_sumado(); });
    }
    p->ver_para(que);
}

void ServiciosMundo::_duelo_sumado() {
    // The duels panel, shown or covered by the video, takes the new allowance and the week again.
    if (!_m.duelos_mundo().panel()) return;
    _m.duelos_mundo().pvp("status");
    _m.duelos_mundo().pvp("semana");
}

void ServiciosMundo::publicidad_pedido(const std::string& accion, const Valor& datos) {
    Publicidad* pub = _hacer_publicidad();
    if (!pub) return;
    if (!_m.s.con_servidor) return pub->poner(accion, Muestras::anuncios());
    Paneles::Pedido p;
    p.endpoint = ANUNCIOS;
    p.accion = accion;
    p.datos = datos;
    p.pronto = accion == "reward";
    p.con_items = accion == "reward";  // the bag after the prize
    // The report goes out without a panel and returns before the handlers below, so its refusal
    // does not enter the retry path.
    if (accion == "fallo") {
        _m.paneles().pedir(nullptr, std::move(p), {}, [](const Valor&, const std::string&) {});
        return;
    }
    _m.paneles().pedir(
        pub, std::move(p), [pub, accion](const Valor& d) { pub->poner(accion, d); },
        [this, pub, accion, datos](const Valor& d, const std::string& motivo) {
            // A missing `intento` counts as 0. Refusals at 0 to 9 each schedule another send, with
            // 1 to 10; a refusal at 10 goes to the panel, so there are at most 11 sends and 10
            // waits of 1.5 s, 15 s of waiting. Any other code, or no tree to hold the timer, is
            // reported at once.
            const int intento = static_cast<int>(datos.entero("intento", 0));
            motor::Arbol* a = _m.arbol();
            if (d.texto("code") != ESPERA || intento >= REINTENTOS || !a) return pub->fallo(motivo);
            // The counter goes into a copy, leaving the panel's own request data as it was; data
            // that is no dictionary is replaced by a new one.
            Valor otra = datos.es_dic() ? datos.copia() : Valor::nuevo_dic();
            otra["intento"] = intento + 1;
            a->despues(
                REINTENTO_S, [this, accion, otra] { publicidad_pedido(accion, otra); }, &_m);
        });
}

// ------------------------------------------------------------------ mount master

void ServiciosMundo::abrir_maestro(const std::string& npc) {
    if (!_maestro) {
        _maestro = _m.paneles().nueva(std::make_unique<MaestroMonturas>(), "maestro");
        if (!_maestro) return;
        _maestro->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { maestro_pedido(a, d); });
    }
    _maestro->abrir_con(npc);
    // Asked after abrir_con, so the answer, or the offline refusal, finds the panel already open.
    maestro_pedido("status", Valor::nuevo_dic());
}

void ServiciosMundo::maestro_pedido(const std::string& accion, const Valor& datos) {
    MaestroMonturas* mm = _maestro;
    if (!mm) return;
    // The order matters: the shop comes before the server check so that it works offline, and
    // "ride" after it. "ride" builds no request here, because montar's answer comes back through
    // the `respuesta` signal connected in the constructor; without `on` it counts as 1.
    if (accion == "tienda") {
        Paneles::esconder(mm);
        _m.paneles().abrir("gemas", "maestro");
        return;
    }
    if (!_m.s.con_servidor) return mm->fallo(SIN_MONTURAS);
    if (accion == "ride") return _m.montura_mundo().montar(static_cast<int>(datos.entero("on", 1)));
    Paneles::Pedido p;
    p.endpoint = MONTURAS;
    p.accion = accion;
    p.datos = datos;
    p.pronto = accion == "evo_finish";
    p.con_items = true;  // the bag after a change
    p.cambia = accion == "craft" || accion == "evo_finish";
    p.una_vez = true;
    _m.paneles().pedir(
        mm, std::move(p),
        [mm, accion](const Valor& d) {
            mm->poner(d);
            if (accion == "craft") {
                sonar("nivel", 0.9);
                mm->decir("¡Lista tu montura! Está en tu bolsa: equipala en el hueco de montura.");
            } else if (accion == "evo_start") {
                mm->decir("Misión aceptada. Salí montado a cazar.");
            } else if (accion == "evo_finish") {
                sonar("nivel", 1.1);
                mm->decir(motor::fmt("¡Tu montura llegó a la etapa %d!", d.ent("etapa", 1)));
            }
        },
        [mm](const Valor&, const std::string& motivo) { mm->fallo(motivo); });
}

// ------------------------------------------------------------------ pet tamer

void ServiciosMundo::abrir_domadora(const std::string& npc) {
    if (!_domadora) {
        _domadora = _m.paneles().nueva(std::make_unique<Domadora>(), "domadora");
        if (!_domadora) return;
        _domadora->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { domadora_pedido(a, d); });
    }
    _domadora->abrir_con(npc);
    domadora_pedido("list", Valor::nuevo_dic());
}

void ServiciosMundo::domadora_pedido(const std::string& accion, const Valor& datos) {
    Domadora* dm = _domadora;
    if (!dm) return;
    if (!_m.s.con_servidor) return dm->decir(SIN_MASCOTAS);
    Paneles::Pedido p;
    p.endpoint = MASCOTAS;
    p.accion = accion;
    p.datos = datos;
    p.pronto = accion == "curar";
    // Only "craft" puts something in the bag; "curar" changes the pet and asks for no items.
    p.con_items = accion == "craft";
    p.cambia = accion == "craft" || accion == "curar";
    p.una_vez = true;
    auto refusal = [dm](const std::string& motivo) {
        dm->poner(dm->info);
        dm->decir(motivo);
    };
    _m.paneles().pedir(
        dm, std::move(p),
        [dm, accion](const Valor& d) {
            dm->poner(d);
            if (accion == "curar") {
                sonar("magia", 0.8);
                dm->decir("¡Tu mascota está curada! Vuelve a darte todo.");
            } else if (accion == "craft") {
                sonar("nivel", 0.9);
                dm->decir("¡Nació tu mascota! Está en tu bolsa: equipala en el hueco de mascota.");
            }
        },
        [refusal](const Valor&, const std::string& motivo) { refusal(motivo); });
}

// ------------------------------------------------------------------ the labyrinth's prize

void ServiciosMundo::foto(const Valor& me) {
    // The flag rearms on a gap: for snapshots with labp, with, without, with, the prize is told at
    // the first and the fourth. A `me` that is not a dictionary counts as a gap too.
    const Valor p = me.obtener("labp");
    if (!me.es_dic() || p.es_nulo()) {
        _laberinto_dicho = false;
        return;
    }
    if (_laberinto_dicho) return;
    _laberinto_dicho = true;
    premio_laberinto(p);
}

// Neither reads nor sets the flag, so each direct call tells the prize again; foto() is what
// limits it to once.
void ServiciosMundo::premio_laberinto(const Valor& p) {
    sonar("nivel", 1.0);
    _m.notificar(SALIDA_LABERINTO, "bueno");
    const Valor items = p.lista("items");
    for (std::size_t i = 0; i < items.tam(); i++) {
        const Valor o = items.en(i);
        std::string linea = "Premio: " + Textos::nombre_objeto(o.texto("name"), o.entero("exc", 0) > 0);
        // A missing `qty` counts as 1 and is not written; 3 adds " x3".
        if (const int q = o.ent("qty", 1); q > 1) linea += motor::fmt(" x%d", q);
        _m.chat_aviso.emitir(linea);
    }
    _m.chat_aviso.emitir("Premio: " + Textos::miles(p.entero("zen", 0)) + " zen");
    // The prize record only feeds the texts; the bag itself comes from this download, skipped when
    // there is no combat.
    if (Combate* c = _m.actores().combate()) c->bajar_inventario();
}

}  // namespace velmora
