/*
 * Turns a quest record into a walk, a talk, a portal trip or a card. guiar_mision() tries its
 * rules in order and returns at the first match, so each rule may rely on the earlier ones having
 * failed; what is left goes to _cazar(). Walks and talks are carried out by Habla, trips by the
 * travel part. The one piece of state is _pendiente, the hunt kept through a trip: _cazar() sets
 * it before the portal and _al_armar() takes it up, or drops it, at the next world build.
 */
#include "world/mundo/guia_misiones.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "ui/hud/cartel.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/misiones.h"
#include "world/entorno/casilla_leida.h"
#include "world/mundo/canje_mundo.h"
#include "world/mundo/charla.h"
#include "world/mundo/encargos.h"
#include "world/mundo/habla.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"
#include "world/mundo/viaje_mundo.h"

namespace velmora {
using motor::Valor;

namespace {

constexpr const char* CAPITAL = "derivud";

}  // namespace

GuiaMisiones::GuiaMisiones(Mundo& m) : _m(m) {
    _m.armado_listo.conectar(&_m, [this] { _al_armar(); });
}

// Compares squared distances, which order the spots as the real ones would. From the ground point
// 10, 10 the tiles 13, 14 and 10, 5 both give 25, and the first stays because only a smaller value
// replaces it. A value that is not a list, or one with no usable entry, gives nothing.
std::optional<glm::ivec2> GuiaMisiones::mas_cerca(const Valor& spots, glm::vec2 desde) {
    std::optional<glm::ivec2> r;
    double mejor = 0.0;
    for (std::size_t i = 0; spots.es_lista() && i < spots.tam(); ++i) {
        const Valor sp = spots.en(i);
        if (!sp.es_lista() || sp.tam() != 2 || !sp.en(0).es_numero() || !sp.en(1).es_numero()) continue;
        const glm::ivec2 t{casilla_leida(sp.en(0).a_real()), casilla_leida(sp.en(1).a_real())};
        const double dx = t.x - static_cast<double>(desde.x), dy = t.y - static_cast<double>(desde.y);
        const double d2 = dx * dx + dy * dy;
        if (r && d2 >= mejor) continue;
        r = t;
        mejor = d2;
    }
    return r;
}

std::string GuiaMisiones::linea_reliquia(const Valor& c) {
    const std::string id = c.texto("map");
    std::string nombre = Misiones::nombre_mapa(id);
    // A map the table lacks reads by the entry's own name.
    if (nombre == id && !c.texto("n").empty()) nombre = c.texto("n");
    return motor::fmt("%s: %s %% por monstruo", nombre.c_str(), Textos::con_coma(c.real("pct", 0.0)).c_str());
}

Valor GuiaMisiones::_npc(const std::string& clave, const std::string& valor) const {
    const Valor npcs = _m.s.mapa.lista("npcs");
    for (std::size_t i = 0; i < npcs.tam(); ++i)
        if (npcs.en(i).es_dic() && npcs.en(i).texto(clave) == valor) return npcs.en(i);
    return {};
}

void GuiaMisiones::_esconder_misiones() {
    if (motor::Nodo* p = _m.paneles().buscar(MisionesMundo::NOMBRE)) Paneles::esconder(p);
}

// Says nothing while the quests window has not been made.
void GuiaMisiones::_decir_misiones(const std::string& t) {
    if (Misiones* p = _m.misiones_mundo().panel()) p->decir(t);
}

void GuiaMisiones::_hablar_con(const Valor& np) {
    _esconder_misiones();
    _m.habla().ir_al_npc(np);
}

void GuiaMisiones::_portal(const std::string& mapa, const std::string& texto) {
    _m.viaje_mundo().ir_al_portal(mapa, texto);
}

// Drops the automatic actions even when the record turns out not to be a dictionary. The order of
// the rules below matters: a finished talk on another map, for instance, fails the p < n of its
// own rule and so reaches the hand-in.
void GuiaMisiones::guiar_mision(const Valor& q) {
    _m.soltar_auto();
    if (!q.es_dic()) return;
    const std::string tipo = q.texto("type"), aca = _m.s.mapa.texto("id");
    // A record without `p` and `n` reads as 0 of 1, thus unfinished. The chain test reads a
    // missing `n` as 2 instead, so a chain at step 1 still gets its hints and is not taken for one
    // ready to hand in.
    const std::int64_t p = q.entero("p", 0), n = q.entero("n", 1);
    // 1. Courier and chain: the hints.
    if (tipo == "encargo" || (tipo == "cadena" && p < q.entero("n", 2))) return Encargos::pistas(_m, q);
    // 2. Treasure.
    if (tipo == "tesoro") return Encargos::tesoro_guiar(_m, q);
    // 3. A relic still to be found.
    if (tipo == "reliquia" && p < n) return _reliquia(q);
    // 4. A talk on another map.
    const std::string en_mapa = q.texto("en_mapa");
    if (tipo == "talk" && !en_mapa.empty() && en_mapa != aca && p < n)
        return _portal(en_mapa, "Hay que viajar: te llevo al Guardián del portal.");
    // 5. Ready to hand in.
    if (p >= n && q.entero("state", 1) == 1) {
        // Searched by type on the current map alone; a null result means that the hand-in needs a
        // trip.
        const Valor capitana = _npc("type", "quests");
        if (capitana.es_nulo())
            return _portal(CAPITAL, "Está lista: la entregás con la Capitana de Derivud. Te llevo al Portal.");
        _m.notificar("¡Lista! Te llevo a entregarla", "sys");
        return _hablar_con(capitana);
    }
    // 6. The tower.
    if (tipo == "torre") {
        const Valor heraldo = _npc("type", "events");
        if (heraldo.es_nulo())
            return _portal(CAPITAL, "El pase te lo da el Heraldo de Derivud: te llevo al Portal.");
        // Set before the walk is asked for, because Habla::ir_al_npc() talks at once when the hero
        // already stands close. Habla::hablar() uses the flag up at the events NPC.
        _m.habla().entrar_desafio = true;
        return _hablar_con(heraldo);
    }
    // 7. A gathering at an NPC standing here (else it is hunted).
    const std::string rol = q.texto("npc");
    if (tipo == "gather" && !rol.empty() && p < n) {
        // When nobody here has that role, no later rule takes a gathering and it ends in _cazar().
        const Valor quien = _npc("role", rol);
        if (!quien.es_nulo()) {
            // Written on both outcomes, so an NPC of another role also clears what an earlier
            // guidance left. It comes before the talk, which may start at once.
            _m.canje_mundo().en_comida = rol == "exchange";
            _m.notificar("Te llevo al Cambista: cambiá 4 trigos por pan", "sys");
            return _hablar_con(quien);
        }
    }
    // 8. The escort.
    if (tipo == "escort") {
        _m.paneles().cartel_aviso(
            "Entrenar a Reri", "Reri sube de nivel a la par tuyo y pelea a tu lado.",
            {motor::fmt("Se cumple cuando llegás al nivel %lld. Cazá donde quieras: él te sigue.",
                        static_cast<long long>(q.entero("n", 50)))},
            "Entendido");
        return;
    }
    // 9. A talk here.
    if (tipo == "talk") {
        // An empty role is not looked up, since it would match the first NPC whose record has no
        // role.
        const Valor quien = rol.empty() ? Valor() : _npc("role", rol);
        if (quien.es_nulo()) return _portal(CAPITAL, "Ese NPC está en Derivud: te llevo al Portal.");
        return _hablar_con(quien);
    }
    // 10. Hunting.
    _cazar(q);
}

void GuiaMisiones::_reliquia(const Valor& q) {
    std::vector<std::string> lineas;
    const Valor caen = q.lista("caen");
    for (std::size_t i = 0; i < caen.tam(); ++i)
        if (caen.en(i).es_dic()) lineas.push_back(linea_reliquia(caen.en(i)));
    // The empty line sets the general hint apart from the list of maps.
    lineas.emplace_back();
    lineas.emplace_back(
        "Cuanto más difícil el mapa, más chance. Los más fuertes de cada mapa, hasta el doble; los jefes, 5 veces.");
    _m.paneles().cartel_aviso(motor::fmt("Reliquia: %s", q.dic("need").texto("name").c_str()),
                              "Cae de cualquier monstruo de estos mapas mientras tengas la misión:", std::move(lineas),
                              "A cazar");
}

// Checks the event, then the place, then the map. An event quest whose event is running (`eva` 1)
// passes the first check, so the yes of the event question, which calls guiar_mision() again, gets
// through to the walk and does not ask twice.
void GuiaMisiones::_cazar(const Valor& q) {
    const std::string nombre = q.texto("mn", "los bichos");
    if (!q.texto("ev").empty() && q.entero("eva", 0) != 1) return cartel_evento_mision(q);
    const Valor w = q.obtener("where");
    if (!w.es_dic() || w.vacio() || !_m.s.heroe) return _decir_misiones(SIN_LUGAR);
    const std::string mapa = w.texto("map");
    // A place without a map id is taken to be here.
    if (_m.s.con_servidor && !mapa.empty() && mapa != _m.s.mapa.texto("id")) {
        _esconder_misiones();
        // Kept whole, since guiar_mision() is run again with it after the arrival.
        _pendiente = q;
        return _portal(mapa, motor::fmt("La misión de %s es en %s: te llevo al Portal, tocá Viajar y al llegar sigo.",
                                        nombre.c_str(), Misiones::nombre_mapa(mapa).c_str()));
    }
    // A hunt on this map replaces a trip still waiting, which would otherwise pull the hero away
    // at a later build.
    _pendiente = Valor();
    const glm::vec3 h = _m.pos_heroe();
    // The ground plane is x and z in the world, so the hero's z is compared with a spot's second
    // number.
    const std::optional<glm::ivec2> meta = mas_cerca(w.obtener("spots"), {h.x, h.z});
    // No usable spot: the window stays up and says so.
    if (!meta) return _decir_misiones(SIN_LUGAR);
    // The window is hidden only now that a spot is known; the failures above need it up for their
    // text.
    _esconder_misiones();
    // Without this an earlier NPC target would still be live, and Habla would start that talk when
    // the hero passed close to it.
    _m.s.npc_destino.clear();
    if (Cartel* c = _m.superpuesto().cartel()) c->guiar(glm::vec2(*meta), nombre);
    _m.notificar(motor::fmt("Te llevo hasta %s", nombre.c_str()), "sys");
    _m.habla().guiar_a(*meta);
}

void GuiaMisiones::cartel_evento_mision(const Valor& q) {
    const std::string evento(Misiones::evento(q.texto("ev")));
    const std::string bichos = q.texto("mn", "los bichos");
    _esconder_misiones();
    if (q.entero("eva", 0) == 1) {
        Paneles::Pregunta p;
        p.titulo = "¡Está pasando ahora!";
        p.intro = motor::fmt("%s sólo aparece durante %s, y el evento está activo.", bichos.c_str(), evento.c_str());
        p.renglones = {"Si vas ya, llegás a cazarlo.", "Si es en otro mapa, te llevo primero al Portal."};
        p.si = "Llevame";
        p.no = "Después";
        p.color_si = Confirmar::VERDE;
        // The record is captured by value because the answer comes after this call has returned.
        p.al_si = [this, q] { guiar_mision(q); };
        _m.paneles().preguntar(std::move(p));
        return;
    }
    _m.paneles().cartel_aviso(
        "Misión de evento", motor::fmt("%s sólo aparece durante %s.", bichos.c_str(), evento.c_str()),
        {motor::fmt("Empieza en %s.", Misiones::_falta(q.entero("evn", 0)).c_str()),
         "Cuando empiece, tocá la misión o hablá con la Capitana y te llevo."},
        "Entendido");
}

// Stops at the first match, so at most one card or question appears however many event quests
// there are. A quest at 3 of 5 qualifies and one at 5 of 5 does not. A missing `state` reads as 0
// here and is skipped, unlike in guiar_mision(), where it counts as 1.
void GuiaMisiones::avisar_misiones_de_evento(const Valor& lista) {
    for (std::size_t i = 0; lista.es_lista() && i < lista.tam(); ++i) {
        const Valor q = lista.en(i);
        if (!q.es_dic() || q.entero("state", 0) != 1 || q.texto("ev").empty()) continue;
        if (q.entero("p", 0) >= q.entero("n", 1)) continue;
        cartel_evento_mision(q);
        // The card is read over the list.
        if (q.entero("eva", 0) != 1)
            if (motor::Nodo* p = _m.paneles().buscar(MisionesMundo::NOMBRE)) p->poner_visible(true);
        return;
    }
}

// Runs at each world build and forgets the kept quest before comparing maps, so a trip that ends
// elsewhere is not resumed by a later build. The delayed call goes through guiar_mision() from the
// top and judges the map the hero is on by then.
void GuiaMisiones::_al_armar() {
    if (_pendiente.es_nulo()) return;
    const Valor q = _pendiente;
    _pendiente = Valor();
    if (q.dic("where").texto("map") != _m.s.mapa.texto("id")) return;
    if (motor::Arbol* a = _m.arbol())
        a->despues(
            REANUDAR, [this, q] { guiar_mision(q); }, &_m);
}

}  // namespace velmora
