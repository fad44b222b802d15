/*
 * Opens the tasks window and the prize wheel, turns their signals into server requests and puts
 * the answers back into them. Both panels are made on first opening and handed to the registry,
 * with only plain pointers kept here, so code must allow for a null one until then. A request for
 * a video leaves through the adverts panel, and its prize returns later through premio_de_video,
 * which refreshes the wheel or the tasks window. Which videos can be offered is asked apart from
 * the panels' own data and merged in when that answer arrives.
 */
#include "world/mundo/tareas_mundo.h"

#include <memory>

#include "ui/pantallas/publicidad.h"
#include "ui/pantallas/ruleta.h"
#include "ui/pantallas/tareas.h"
#include "world/mundo/mundo.h"
#include "world/mundo/servicios_mundo.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr std::int64_t DIA_S = 86400;

Valor tarea(const char* t, int n, int k, int c) { return Valor::de({{"t", t}, {"n", n}, {"k", k}, {"c", c}}); }

}  // namespace

// The openers let other code reach both windows by name through the registry; pedido itself opens
// the wheel that way. They capture this, so the object must stay in place while the registry can
// call them. The advert rule runs again at each use rather than being stored once.
TareasMundo::TareasMundo(Mundo& m) : _m(m), _reg(m.paneles()) {
    _reg.poner_abridor(NOMBRE, [this] { abrir(); });
    _reg.poner_abridor(RULETA, [this] { abrir_ruleta(); });
    hay_anuncios = [] { return Publicidad::admob() != nullptr; };
}

// The end time is counted from the caller's clock so the sample season never looks finished: 20 *
// 86400 adds 1728000 seconds, and ahora_s = 1000 gives 1729000.
Valor TareasMundo::muestra(std::int64_t ahora_s) {
    return Valor::de({
        {"tareas", Valor::lista_de({tarea("cazar", 80, 80, 0), tarea("evento", 1, 0, 0), tarea("mision", 1, 1, 1)})},
        {"premio", 20000},
        {"cofre", 0},
        {"cambio", 0},
        {"semana", Valor::de({{"dias", 3}, {"n", 5}, {"cobrado", 0}, {"gemas", 2}})},
        {"temporada", Valor::de({{"n", 1},
                                 {"fin", ahora_s + 20 * DIA_S},
                                 {"pts", 160},
                                 {"paso", 75},
                                 {"libre", 1},
                                 {"vip", 0},
                                 {"esvip", 0},
                                 {"esc", Valor::nueva_lista()}})},
        {"maestro", Valor::de({{"pts", 45},
                               {"total", 120},
                               {"hoy", 12},
                               {"dia", 60},
                               {"nivel", 200},
                               {"aprendiz", 100},
                               {"pct", 10},
                               {"tienda", Valor::nueva_lista()}})},
        {"titulo", ""},
        {"logros", Valor::lista_de({Valor::de({{"c", "matajefes"}, {"ms", 0}})})},
        {"padrino", Valor::de({{"codigo", "V4K7Q"},
                               {"tengo", 0},
                               {"puede", 1},
                               {"hitos", Valor::nueva_lista()},
                               {"ahijados", Valor::nueva_lista()}})},
    });
}

Tareas& TareasMundo::_hecho() {
    if (_panel) return *_panel;
    _panel = _reg.nueva(std::make_unique<Tareas>(), NOMBRE);
    _panel->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { pedido(a, d); });
    return *_panel;
}

void TareasMundo::abrir() {
    Tareas& p = _hecho();
    p.abrir();
    for (int n : _m.s.op.solapas) p.ir_a_solapa(n);
    pedido("estado", Valor::nuevo_dic());
    // This answer comes separately from "estado", so it is put as a record with the single key
    // "lugares" and relies on poner merging.
    lugares_video([this](const Valor& l) {
        if (_panel) _panel->poner(Valor::de({{"lugares", l}}));
    });
}

void TareasMundo::pedido(const std::string& accion, const Valor& datos) {
    if (accion == "video") return video_para(datos.texto("premio"));
    if (accion == "compartir") {
        _reg.abrir(INVITAR, std::string("tareas"));
        return;
    }
    if (accion == "ruleta") {
        _reg.abrir(RULETA, std::string("tareas"));
        return;
    }
    // The three actions above return before this point, so they never create the tasks panel; any
    // other action does, even offline.
    Tareas& p = _hecho();
    if (!_m.s.con_servidor) return p.poner(muestra(Tareas::ahora_servidor_s()));
    Paneles::Pedido q;
    q.endpoint = "api/enganche.php";
    q.accion = accion;
    q.datos = datos;
    // Both flags follow the same test: "estado" and "bestiario" leave pronto and una_vez false,
    // and any other action sets both.
    q.pronto = accion != "estado" && accion != "bestiario";
    q.con_items = true;
    q.una_vez = q.pronto;
    _reg.pedir(
        &p, std::move(q),
        [this](const Valor& d) {
            _panel->decir("");
            _panel->poner(d);
        },
        [this](const Valor&, const std::string& motivo) { _panel->fallo(motivo); });
}

// ------------------------------------------------------------------ video places and prizes

void TareasMundo::lugares_video(std::function<void(const Valor&)> fn) {
    // Callers can't count on fn being called: offline it is dropped here, and a failed request
    // ends in the empty handler below.
    if (!_m.s.con_servidor) return;
    Paneles::Pedido q;
    q.endpoint = "api/anuncios.php";
    q.accion = "status";
    _reg.pedir(
        nullptr, {}, std::move(q),
        [this, fn = std::move(fn)](const Valor& d) {
            const Valor l = d.obtener("lugares");
            // fn gets a dictionary in either case, so "no videos" also overwrites places shown
            // earlier. hay_anuncios is tested before the call because calling an empty
            // std::function throws; an unset rule counts as no adverts.
            fn(l.es_dic() && hay_anuncios && hay_anuncios() ? l : Valor::nuevo_dic());
        },
        [](const Valor&, const std::string&) {});
}

void TareasMundo::video_para(const std::string& premio) {
    _m.servicios_mundo().abrir_publicidad_para(premio);
}

void TareasMundo::premio_de_video(const std::string& premio, const Valor& d) {
    // The wheel's answer already carries the prize and the remaining places, so nothing is asked
    // again; a missing field becomes an empty dictionary. If the wheel was never made, control
    // falls through to the tasks refresh.
    if (premio == "ruleta" && _ruleta) {
        Paneles::esconder(_m.servicios_mundo().publicidad());
        const Valor dado = d.obtener("dado"), l = d.obtener("lugares");
        _ruleta->poner(Valor::de(
            {{"dado", dado.es_dic() ? dado : Valor::nuevo_dic()}, {"lugares", l.es_dic() ? l : Valor::nuevo_dic()}}));
        return;
    }
    // A hidden tasks window is left alone, since abrir asks for both records again.
    if (_panel && _panel->visible()) {
        pedido("estado", Valor::nuevo_dic());
        lugares_video([this](const Valor& l) {
            if (_panel) _panel->poner(Valor::de({{"lugares", l}}));
        });
    }
}

// ------------------------------------------------------------------ the wheel

void TareasMundo::abrir_ruleta() {
    if (!_ruleta) {
        _ruleta = _reg.nueva(std::make_unique<Ruleta>(), RULETA);
        _ruleta->pedido.conectar(&_m, [this](const std::string& a, const Valor& d) { pedido_ruleta(a, d); });
    }
    _ruleta->abrir();
    pedido_ruleta("ruleta", Valor::nuevo_dic());
    lugares_video([this](const Valor& l) { _ruleta->poner(Valor::de({{"lugares", l}})); });
}

// The panel's data is ignored, so the request carries no fields of its own. Only "girar" sets
// pronto and una_vez; the opening "ruleta" leaves both false.
void TareasMundo::pedido_ruleta(const std::string& accion, const Valor&) {
    if (accion == "video") return video_para("ruleta");
    if (!_ruleta) return;
    if (!_m.s.con_servidor) return;  // only the server has a wheel: it keeps its waiting text
    Paneles::Pedido q;
    q.endpoint = "api/compartir.php";
    q.accion = accion;
    q.pronto = accion == "girar";
    q.con_items = true;
    q.una_vez = q.pronto;
    _reg.pedir(
        _ruleta, std::move(q), [this](const Valor& d) { _ruleta->poner(d); },
        [this](const Valor&, const std::string& motivo) { _ruleta->fallo(motivo); });
}

}  // namespace velmora
