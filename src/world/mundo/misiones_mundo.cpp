/*
 * Runs the quest window: it opens it for an NPC, sends the player's actions to the server and
 * spreads the answers to the window, the quest tracker and the guide. Window signals and openings
 * meet in mision, whose answers go to _respuesta; an answered action asks for a fresh list, and
 * that list is what fills the window. Lists and actions have separate busy flags, _lista_fuera and
 * _fuera, so a list can travel beside an action. _apertura numbers the openings, so a list asked
 * for an earlier NPC is not shown in the current window.
 */
#include "world/mundo/misiones_mundo.h"

#include <memory>

#include "core/audio.h"
#include "core/catalogo/mapas.h"
#include "motor/base/log.h"
#include "ui/hud/cartel.h"
#include "ui/pantallas/misiones.h"
#include "world/mundo/guia_misiones.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace velmora {
using motor::Valor;

MisionesMundo::MisionesMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) { abrir(a.npc); });
    // The quest texts (the window's and the tracker's) name maps from the map
    // table; for an id it lacks they keep the record's own name or the id.
    Misiones::poner_nombre_mapa([](const std::string& id) {
        const Mapas::Fila* f = Mapas::fila(id);
        return f ? std::string(f->nombre) : std::string();
    });
}

MisionesMundo::~MisionesMundo() = default;

// Builds the window on first use and returns the same one afterwards, so its signals are connected
// once.
Misiones& MisionesMundo::_hacer() {
    if (_panel) return *_panel;
    auto p = std::make_unique<Misiones>();
    // The reference is taken before p is moved: inside the call, p could already be empty when its
    // signal is read. The object itself stays where it is, so the reference remains good.
    motor::Senal<>& cerrar = p->cerrar_pedido;
    _panel = _m.paneles().propia(std::move(p), NOMBRE, cerrar);
    _panel->aceptar_pedido.conectar(&_m, [this](const std::string& id) { mision("accept", id, "Misión aceptada"); });
    _panel->entregar_pedido.conectar(&_m, [this](const std::string& id) { mision("turnin", id, "¡Entregada!"); });
    _panel->dejar_pedido.conectar(&_m, [this](const std::string& id) { mision("abandon", id, "La dejaste"); });
    _panel->guiar_pedido.conectar(&_m, [this](const Valor& q) { _m.guia_misiones().guiar_mision(q); });
    return *_panel;
}

void MisionesMundo::abrir(const std::string& npc) {
    Misiones& p = _hacer();
    p.mapa_actual = _m.s.con_servidor ? _m.s.mapa.texto("id") : std::string();
    // From here on, lists and error messages of earlier openings count as old.
    _apertura++;
    _fuera = false;
    // A repeat left by the earlier opening is forgotten; if a list is still out, the request at
    // the end of this method sets the flag again for the new NPC. _lista_fuera is left alone,
    // because that answer is still on its way.
    _otra_lista = false;
    p.abrir(npc);
    // Arms the event notice, which the first list shown in this opening uses up.
    _aviso_ev = true;
    if (!_m.s.con_servidor) {
        p.poner(de_prueba());
        return;
    }
    mision("list", {}, {});
}

// Returns true when the request was sent or, for a list, queued behind the one out; false means
// that nothing will follow. The text in listo is shown on success, and lists pass it empty.
bool MisionesMundo::mision(const std::string& accion, const std::string& quest, const std::string& listo) {
    if (!_panel) return false;
    Misiones* p = _panel;
    auto decir = [p](const std::string& t) { p->decir(t); };
    if (!_m.s.con_servidor) {
        // A list fails silently offline, while an action the player pressed gets the message.
        if (accion != "list") p->decir(SIN_SERVIDOR);
        return false;
    }
    const bool es_lista = accion == "list";
    if (es_lista && _lista_fuera) {
        // One list at a time: another is asked when the one out comes back.
        _otra_lista = true;
        return true;
    }
    // Unlike a list, an action is refused and not queued, so a double press on the hand-in button
    // sends it once.
    if (!es_lista && _fuera) {
        motor::imprimir("[mundo] misiones: \"" + accion + "\" espera la respuesta de la anterior");
        return false;
    }
    Paneles::Pedido pedido;
    pedido.endpoint = ENDPOINT;
    pedido.accion = accion;
    pedido.datos = Valor::nuevo_dic();
    if (!quest.empty()) pedido.datos["quest"] = quest;
    // The panel's NPC goes even when empty; a drop goes without one.
    if (accion != "abandon") pedido.datos["npc"] = p->npc;
    pedido.sin_servidor = SIN_SERVIDOR;
    pedido.con_items = accion == "turnin";  // the bag after the hand-in
    pedido.cambia = accion == "turnin";
    // Copied into the callbacks to be compared on return. If a list leaves in opening 1 and the
    // window reopens for another NPC, the counter is 2 when the answer arrives: it is dropped, and
    // the queued list goes out with the new NPC.
    const std::uint64_t apertura = _apertura;
    // A list belongs to the opening that asked it (checked here), not to the
    // panel: a reopening for another NPC asks again while the first is out.
    motor::Nodo* dueno = es_lista ? nullptr : p;
    const bool salio = _m.paneles().pedir(
        dueno, decir, std::move(pedido),
        [this, accion, quest, listo, apertura](const Valor& d) {
            // An action's answer is not compared with the opening: the quest did change, so its
            // effects and the fresh list apply whichever NPC the window now shows.
            if (accion != "list") {
                _fuera = false;
                return _respuesta(accion, quest, listo, d);
            }
            // Freed before _lista_otra, which would otherwise find a list still out and queue
            // itself again.
            _lista_fuera = false;
            // A list of an earlier opening (another NPC's) is not this window's any more.
            if (apertura == _apertura) _respuesta(accion, quest, listo, d);
            _lista_otra();
        },
        [this, accion, decir, apertura](const Valor&, const std::string& motivo) {
            if (accion != "list")
                _fuera = false;
            else
                _lista_fuera = false;
            if (apertura == _apertura) decir(motivo);
            if (accion == "list") _lista_otra();
        });
    // The flag is raised only if the request left, since it is the answer that lowers it.
    if (salio) (es_lista ? _lista_fuera : _fuera) = true;
    return salio;
}

void MisionesMundo::_lista_otra() {
    if (!_otra_lista) return;
    // Cleared before asking; left set, each answer would ask for another list without end.
    _otra_lista = false;
    mision("list", {}, {});
}

void MisionesMundo::_respuesta(const std::string& accion, const std::string& quest, const std::string& listo,
                               const Valor& d) {
    Misiones* p = _panel;
    if (!listo.empty()) p->decir(listo);
    if (accion == "turnin") {
        if (Audio* a = Audio::uno()) a->sonar("nivel", 0.7);
        if (entregada) entregada(quest);
        if (const Valor prueba = d.obtener("prueba"); prueba.es_dic()) _tarjeta(prueba);
    }
    // Applies to answers of lists and actions alike; one without an "active" list leaves the
    // tracker as it was.
    if (const Valor activas = d.obtener("active"); activas.es_lista())
        if (Cartel* c = _m.superpuesto().cartel()) c->poner_misiones(activas);
    // An action's answer does not fill the window itself. The list asked here does, and if one is
    // already out this request waits behind it.
    if (accion != "list") {
        mision("list", {}, {});
        return;
    }
    p->poner(d);
    if (listo.empty() && _aviso_ev) {
        _aviso_ev = false;
        _m.guia_misiones().avisar_misiones_de_evento(p->lista);
    }
}

// Whole hours, rounded down: 86400 seconds give 24 and 5400 give 1. When the time is missing, a
// day is assumed.
int MisionesMundo::horas_prueba(const Valor& prueba) { return static_cast<int>(prueba.entero("seg", 86400) / 3600); }

std::vector<std::string> MisionesMundo::renglones_prueba(const Valor& prueba) {
    std::vector<std::string> r;
    const Valor items = prueba.lista("items");
    // The lent items come first, one to a line, and the blank line after them sets them apart from
    // the fixed terms.
    for (std::size_t i = 0; i < items.tam(); i++) r.push_back(items.en(i).a_texto());
    r.push_back("");
    r.push_back(motor::fmt("Es A MODO DE PRUEBA: desaparece a las %d horas. Arriba a la izquierda ves cuánto le queda,",
                           horas_prueba(prueba)));
    r.push_back("y en la bolsa, cuánto hace que lo usás.");
    r.push_back("No se puede comerciar, vender, guardar en el baúl ni mejorar.");
    return r;
}

void MisionesMundo::_tarjeta(const Valor& prueba) {
    _m.paneles().cartel_aviso(motor::fmt("Prueba de %d horas", horas_prueba(prueba)),
                              "Te prestan esto para que lo pruebes. Ya está en tu bolsa: ponételo.",
                              renglones_prueba(prueba), "¡A probarlo!");
}

Valor MisionesMundo::de_prueba() {
    // The samples cover different states of the window: a hunt under way at 7 of 10, one at 0 of
    // 12, one with its full 15 of 15, and a gathering quest with a block reason and a level range
    // but no place.
    return Valor::desde_json(R"({"quests":[
        {"id":"m_lobos","type":"kill","mn":"lobos grises","n":10,"state":1,"p":7,
         "exp":12000,"zen":2500,"items":[{"name":"Poción de vida","qty":5}],
         "where":{"map":"derivud","lejos":8,"dir":"norte"}},
        {"id":"m_aranas","type":"kill","mn":"arañas del bosque","n":12,"state":0,"p":0,
         "exp":18000,"zen":4000,"items":[{"name":"Joya de la suerte","qty":1}],
         "where":{"map":"derivud","lejos":20,"dir":"este"}},
        {"id":"m_esqueletos","type":"kill","mn":"esqueletos","n":15,"state":1,"p":15,
         "exp":25000,"zen":6000,"items":[{"name":"Pergamino de regreso","qty":2}],
         "where":{"map":"derivud","lejos":14,"dir":"sur"}},
        {"id":"m_hongos","type":"gather","need":{"name":"hongos azules"},"n":8,"state":0,
         "exp":40000,"zen":9000,"block":"err.quest_level","lv":[24,60]}]})");
}

}  // namespace velmora
