/*
 * Joins the evolution window to two server endpoints, one for evolution and wings, the other for
 * capes and demon wings. The window is made on first use, and `_panel` then points to it for the
 * rest of the code. Its signal enters `evolucionar`, which hands "capas_" actions to
 * `capas_pedido` and posts the others itself. Each answer comes back to the matching response
 * method, which picks text and sound by the action that was sent.
 */
#include "world/mundo/evolucion_mundo.h"

#include <memory>

#include "motor/base/arbol.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/evolucion.h"
#include "world/mundo/mundo.h"

namespace velmora {

using motor::Valor;

namespace {

// `maps` is a list even for a single source. The horn row of the sample, for instance, becomes
// need 5, have 5 and one map record with boss 1.
Valor material(const char* nombre, int need, int have, const char* mapa, int jefe) {
    return Valor::de({{"name", nombre},
                      {"icon", "evomat"},
                      {"color", "#c8a040"},
                      {"need", need},
                      {"have", have},
                      {"maps", Valor::lista_de({Valor::de({{"map", mapa}, {"boss", jefe}})})}});
}

}  // namespace

EvolucionMundo::EvolucionMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this](const Paneles::Apertura& a) { abrir(a); });
}

Valor EvolucionMundo::de_prueba() {
    return Valor::de({
        {"class", Valor::de({{"evo", 0},
                             {"next", 1},
                             {"resets", 6},
                             {"need_resets", 5},
                             {"zen_have", 5200000},  // enough for both prices: the zen rows show met
                             {"zen", 3000000},
                             {"active", 1},
                             {"points", 50},
                             {"pct", 5},
                             {"skill", "nova"},
                             {"mats", Valor::lista_de({material("Polvo de evolución", 25, 12, "carmesi", 0),
                                                       material("Cuerno del guardián", 5, 5, "aerion", 1)})}})},
        {"wing", Valor::de({{"stage", 0},
                            {"next", 1},
                            {"active", 0},
                            {"need_evo", 1},
                            {"zen", 2000000},
                            {"base", 40},
                            {"per_plus", 3},
                            {"max", 90},
                            {"offers_max", 4},
                            {"item", Valor::de({{"name", "Alas del aprendiz"}})},
                            {"mats", Valor::lista_de({material("Pluma de tormenta", 10, 5, "aerion", 0)})}})},
    });
}

// The early return keeps the signal connected once; a second connection would post each action
// twice. The registry takes ownership of the window, and `_panel` only points to it.
Evolucion& EvolucionMundo::_hecho() {
    if (_panel) return *_panel;
    auto p = std::make_unique<Evolucion>();
    // Taken before `p` is moved away. The move passes on the pointer and leaves the window at the
    // same address, so the reference stays valid.
    motor::Senal<>& cerrar = p->cerrar_pedido;
    _panel = _m.paneles().propia(std::move(p), NOMBRE, cerrar);
    _panel->pedido.conectar(&_m, [this](const std::string& a, const std::string& t, const Valor& o) {
        evolucionar(a, t, o);
    });
    return *_panel;
}

void EvolucionMundo::abrir(const Paneles::Apertura& a) {
    Evolucion& p = _hecho();
    p.abrir();
    // Only these two names schedule a tab change. `n` is captured by value because the timer fires
    // long after this call has ended.
    if (a.solapa == "capas" || a.solapa == "demonio") {
        const int n = a.solapa == "capas" ? Evolucion::CAPAS : Evolucion::DEMONIO;
        if (motor::Arbol* arbol = _m.arbol())
            arbol->despues(
                SOLAPA_S,
                [this, n] {
                    if (_panel) _panel->ir_a_solapa(n);
                },
                &_m);
    }
    // The sample goes in directly, so offline opening does not pass through `evolucionar`, which
    // would only show the no-server text.
    if (!_m.s.con_servidor) return p.poner(de_prueba());
    evolucionar("info", "c", Valor::nueva_lista());
}

void EvolucionMundo::evolucionar(const std::string& accion, const std::string& tipo, const Valor& ofertas) {
    if (!_panel) return;
    // Drops the six characters of the prefix: "capas_unir" arrives as "unir". On this path `tipo`
    // carries the window's datum and not a kind, and the offers are not used.
    if (accion.starts_with("capas_")) return capas_pedido(accion.substr(6), tipo);
    Evolucion* p = _panel;
    if (!_m.s.con_servidor) return p->decir(SIN_SERVIDOR);
    Paneles::Pedido q;
    q.endpoint = "api/evolve.php";
    q.accion = accion;
    q.datos = Valor::de({{"kind", tipo}});
    if (accion == "craft" && ofertas.es_lista() && !ofertas.vacio()) q.datos["offers"] = ofertas;
    // The three flags follow from one test: "info" is a read, while any other action is marked as
    // a change to be sent once.
    q.lectura = accion == "info";
    q.una_vez = !q.lectura;
    q.cambia = q.una_vez;
    if (accion != "info") p->decir("…");
    // `accion` is copied into the callback because the answer may come after the caller's string
    // is gone. `q` is moved here and must not be read afterwards.
    _m.paneles().pedir(
        p, [p](const std::string& t) { p->decir(t); }, std::move(q),
        [this, accion](const Valor& r) { _respuesta(accion, r); });
}

// Needs a window: it is reached only through a request from `evolucionar`, which has checked
// `_panel`.
void EvolucionMundo::_respuesta(const std::string& accion, const Valor& r) {
    Evolucion* p = _panel;
    p->poner(r);
    if (accion == "accept") return p->decir("Misión aceptada: ahora caen los materiales");
    if (accion == "abandon") return p->decir("La dejaste");
    if (accion == "evolve") {
        Pantalla::sonar("nivel", 0.9);
        p->decir("¡Evolucionaste! Tenés " + std::to_string(r.entero("points", 0)) + " puntos para repartir");
        return _m.notificar("¡Evolucionaste!", "bueno");
    }
    // A failed craft is still a normal answer, told apart by `success`. With a chance of 43 the
    // notice reads "No salieron (43% de chance)".
    if (accion == "craft") {
        const Valor craft = r.dic("craft");
        if (craft.logico("success")) {
            Pantalla::sonar("nivel", 0.9);
            p->decir("¡Salieron las alas! Ya están en tu bolsa");
            return _m.notificar("¡Alas nuevas!", "bueno");
        }
        Pantalla::sonar("recibir", 0.8);
        return p->decir("No salieron (" + std::to_string(craft.entero("chance", 0)) +
                        "% de chance). Lo ofrecido se perdió");
    }
    // Reached by "info" and by any action without a text of its own; it wipes the "…" left while
    // waiting.
    p->decir("");
}

// What `dato` means depends on the action: the cape for "armar", a row number as text for "unir",
// and nothing for the others.
void EvolucionMundo::capas_pedido(const std::string& accion, const std::string& dato) {
    if (!_panel) return;
    Evolucion* p = _panel;
    if (!_m.s.con_servidor)
        return p->poner_capas(Valor::de({{"capas", Valor::nueva_lista()}, {"unir", Valor::nueva_lista()}}));
    Paneles::Pedido q;
    q.endpoint = "api/capas.php";
    q.accion = accion;
    if (accion == "armar") q.datos = Valor::de({{"capa", dato}});
    if (accion == "unir") {
        bool ok = false;
        const Valor n = Valor::desde_json(dato, &ok);  // the join row's id, as a whole number
        // "12" is posted as 12, while text that is not JSON, such as "abc", is posted as 0, so
        // `fila` is a number either way.
        q.datos = Valor::de({{"fila", ok ? n.a_entero(0) : 0}});
    }
    q.pronto = accion == "armar" || accion == "unir" || accion == "demonio";
    q.lectura = accion == "status";
    q.una_vez = q.pronto;
    if (accion != "status") p->decir("…");
    _m.paneles().pedir(
        p, [p](const std::string& t) { p->decir(t); }, std::move(q),
        [this, accion](const Valor& r) { _respuesta_capas(accion, r); });
}

void EvolucionMundo::_respuesta_capas(const std::string& accion, const Valor& r) {
    Evolucion* p = _panel;
    p->poner_capas(r);
    // Both actions share the sound, but "armar" returns early, so only the demon wings also raise
    // a world notice. Without a name in `hecha` the generic word is used.
    if (accion == "armar" || accion == "demonio") {
        Pantalla::sonar("nivel", 0.9);
        if (accion == "armar")
            return p->decir("¡Lista tu " + r.dic("hecha").texto("name", "capa") + "! Está en tu bolsa.");
        p->decir("¡Listas tus " + r.dic("hecha").texto("name", "alas") + "! Están en tu bolsa.");
        return _m.notificar("¡Alas del demonio!", "bueno");
    }
    if (accion == "unir") {
        // `unida` separates a joined cape from a failed attempt, which also comes as a normal
        // answer.
        if (r.logico("unida")) {
            Pantalla::sonar("nivel", 1.0);
            p->decir("¡La capa quedó unida a tus alas!");
            return _m.notificar("¡Alas con capa!", "bueno");
        }
        Pantalla::sonar("recibir", 0.8);
        return p->decir("No salió (" + std::to_string(r.entero("chance", 0)) +
                        " % de chance). Se perdieron la capa y los materiales.");
    }
    p->decir("");
}

}  // namespace velmora
