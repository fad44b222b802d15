/*
 * Guides the player through errands, letter chains and treasure maps, from finding the receiver to
 * showing the reward. On a timer, cuadro hands the overlay's quest list to revisar, which picks
 * one quest with actual, places its hidden receiver in the town and calls the player by voice and
 * notice. Delivery runs from entregar to entregado, which renews the quest list and tells the next
 * step. The timers and the notice level live in the scene's state, and a quest's key,
 * "id:progress", links the placed figure to its quest.
 */
#include "world/mundo/encargos.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/cartel.h"
#include "ui/pantallas/misiones.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/ciudad.h"
#include "world/mundo/guia_misiones.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/saludos.h"
#include "world/mundo/superpuesto.h"
#include "world/mundo/viaje_mundo.h"

namespace velmora {

namespace {

struct Rumbo {
    const char* clave;
    const char* nombre;
};
// Clockwise from north in steps of 45 degrees; rumbo uses the position as an index, so the order
// must stay. The key also completes the name of the voice clip, "esc_" plus the key.
constexpr Rumbo RUMBOS[8] = {{"n", "norte"}, {"ne", "noreste"},  {"e", "este"},  {"se", "sureste"},
                             {"s", "sur"},   {"so", "suroeste"}, {"o", "oeste"}, {"no", "noroeste"}};

// Guards the reads of a place's two coordinates: a short list or one holding texts counts as no
// place.
bool par(const motor::Valor& v) { return v.es_lista() && v.tam() >= 2 && v.en(0).es_numero() && v.en(1).es_numero(); }

}  // namespace

std::string Encargos::rumbo(glm::vec2 d) {
    // The second coordinate grows southward, hence the minus: (3, -3) gives 45 degrees, index 1,
    // "ne".
    double g = std::atan2(d.x, -d.y) * 180.0 / 3.14159265358979;
    if (g < 0) g += 360.0;
    // The remainder folds the last half step back to north: 354 degrees is 7.87 steps, rounds to 8
    // and becomes 0.
    const int i = static_cast<int>(std::lround(g / 45.0)) % 8;
    return RUMBOS[i].clave;
}

std::string Encargos::nombre_rumbo(const std::string& clave) {
    for (const Rumbo& r : RUMBOS)
        if (clave == r.clave) return r.nombre;
    return "";
}

// The first quest that fits wins, so the list's order decides when two receivers wait on the same
// map. A null value means none does.
motor::Valor Encargos::actual(const motor::Valor& misiones, const std::string& mapa) {
    for (std::size_t i = 0; misiones.es_lista() && i < misiones.tam(); ++i) {
        const motor::Valor q = misiones.en(i);
        if (!q.es_dic()) continue;
        const std::string tipo = q.texto("type");
        // A chain counts only while letters remain: progress 1 of 2 fits, 2 of 2 does not. Missing
        // numbers read as 0 of 2, so such a chain still fits.
        const bool sirve =
            tipo == "encargo" || tipo == "tesoro" || (tipo == "cadena" && q.real("p", 0.0) < q.real("n", 2.0));
        if (!sirve) continue;
        // The receiver's own map, "emap", goes before the quest's "map", which is used only when
        // the first is empty.
        const std::string espera = q.texto("emap").empty() ? q.texto("map") : q.texto("emap");
        if (espera != mapa || !par(q.obtener("esc"))) continue;
        return q;
    }
    return motor::Valor();
}

void Encargos::cuadro(Mundo& m, double dt) {
    EstadoMundo& s = m.s;
    const Cartel* c = m.superpuesto().cartel();
    // The timer stands still until town, overlay and hero all exist.
    if (!s.ciudad || !c || !s.heroe) return;
    s.enc_t -= dt;
    if (s.enc_t > 0.0) return;
    s.enc_t = CADA;
    revisar(m, c->misiones_en_curso());
}

void Encargos::revisar(Mundo& m, const motor::Valor& misiones) {
    EstadoMundo& s = m.s;
    Ciudad* ciudad = s.ciudad;
    if (!ciudad) return;
    const motor::Valor q = actual(misiones, s.mapa.texto("id"));
    if (q.es_nulo()) {
        // Reached when the quest was delivered, dropped or belongs to another map: the figure left
        // in the town is removed, and only if one was placed.
        if (!ciudad->escondido_quest().empty()) ciudad->quitar_escondido();
        s.enc_aviso = 0;
        return;
    }
    // Progress is part of the key, so the next letter of a chain, "12:1" after "12:0", counts as a
    // new search with its notices renewed.
    const std::string clave = q.obtener("id").como_id() + ":" + q.obtener("p").como_id();
    // Compared before poner_escondido receives the new key; afterwards the change could no longer
    // be seen.
    if (ciudad->escondido_quest() != clave) s.enc_aviso = 0;
    const motor::Valor esc = q.obtener("esc");
    const int x = casilla_leida(esc.en(0).a_real()), y = casilla_leida(esc.en(1).a_real());
    const std::string quien = q.texto("quien");
    ciudad->poner_escondido(clave, quien, x, y);
    const glm::vec3 h = m.pos_heroe();
    const float d = ciudad->ver_escondido(h, Ciudad::ESCONDIDO_VE);
    // Takes off a whole CADA per call, so the voice's wait is right only when revisar runs at the
    // pace cuadro sets. It also runs down while the player is out of range.
    s.enc_voz_t -= CADA;
    if (d < 0.0f) return;  // its model is missing: nobody to find
    if (d <= CERCA) {
        // Level 2 means the "here it is" notice was given; it is not repeated for this key, even
        // if the player leaves and comes back.
        if (s.enc_aviso >= 2) return;
        s.enc_aviso = 2;
        if (Audio* a = Audio::uno()) a->sonar("nivel_evo0", 0.5, 1.2);
        m.saludos().voz_corta("esc_cerca", 1.0);
        m.notificar(motor::fmt("¡Ahí está %s! Tocalo para darle el encargo", quien.c_str()), "bueno");
        return;
    }
    if (d > Ciudad::ESCONDIDO_VE || s.enc_voz_t > 0.0) return;
    // The half tile aims at the tile's centre: tile (13, 8) seen from (10.5, 11.5) gives (3, -3),
    // "ne".
    const std::string r = rumbo({static_cast<float>(x) + 0.5f - h.x, static_cast<float>(y) + 0.5f - h.z});
    // The wait before the next call depends on whether the voice really played.
    s.enc_voz_t = m.saludos().voz_corta("esc_" + r, 1.0) ? VOZ_SI : VOZ_NO;
    // Keeps a level of 2, so calling again a player who walked away does not bring back the close
    // notice.
    s.enc_aviso = std::max(s.enc_aviso, 1);
    m.notificar(motor::fmt("%s te llama desde el %s (mirá la brújula del minimapa)",
                           quien.empty() ? "Alguien" : quien.c_str(), nombre_rumbo(r).c_str()),
                "sys");
}

}  // namespace velmora

namespace velmora {

namespace {

// The name shown for a map id.
// The quest of this id in the overlay's list (null when not there).
motor::Valor mision(const motor::Valor& lista, const std::string& id) {
    for (std::size_t i = 0; lista.es_lista() && i < lista.tam(); ++i)
        if (lista.en(i).es_dic() && lista.en(i).obtener("id").como_id() == id) return lista.en(i);
    return {};
}

void poner_activas(Mundo& m, const motor::Valor& d) {
    const motor::Valor activas = d.obtener("active");
    // An answer without an "active" list leaves the overlay's quests as they are instead of
    // emptying them.
    if (activas.es_lista())
        if (Cartel* c = m.superpuesto().cartel()) c->poner_misiones(activas);
}

std::vector<std::string> lineas_de(const motor::Valor& l) {
    std::vector<std::string> r;
    for (std::size_t i = 0; l.es_lista() && i < l.tam(); ++i) r.push_back(l.en(i).a_texto());
    return r;
}

}  // namespace

// A name that holds a comma needs a closing one before the verb: "Ana, la herrera" becomes "Ana,
// la herrera," while "Ana" stays.
std::string Encargos::con_coma(const std::string& nombre) {
    return nombre.find(',') == std::string::npos ? nombre : nombre + ",";
}

// Amounts of zero or less give no line, and an item without a quantity is shown as x1.
std::vector<std::string> Encargos::premios(const motor::Valor& rw) {
    std::vector<std::string> r;
    if (const std::int64_t e = rw.entero("exp", 0); e > 0) r.push_back(Textos::miles(e) + " de experiencia");
    if (const std::int64_t z = rw.entero("zen", 0); z > 0) r.push_back(Textos::miles(z) + " zen");
    if (const std::int64_t g = rw.entero("gems", 0); g > 0) r.push_back(motor::fmt("%d gemas", static_cast<int>(g)));
    const motor::Valor items = rw.obtener("items");
    for (std::size_t i = 0; items.es_lista() && i < items.tam(); ++i)
        r.push_back(motor::fmt("%s x%d", items.en(i).texto("name").c_str(), items.en(i).ent("qty", 1)));
    return r;
}

void Encargos::entregar(Mundo& m, const motor::Valor& np, bool otra_vez) {
    if (!m.s.con_servidor) return;
    const std::string clave = np.texto("quest");
    // Cuts the progress off the figure's key: "12:1" gives "12". A key without a colon is kept
    // whole, since substr accepts npos as a length.
    const std::string quest = clave.substr(0, clave.find(':'));
    if (quest.empty()) return;
    Paneles::Pedido p;
    p.endpoint = "api/quests.php";
    p.accion = "entregar";
    p.datos = motor::Valor::de({{"quest", quest}});
    m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p), [&m, quest](const motor::Valor& d) { entregado(m, d, quest); },
        [&m, np, otra_vez](const motor::Valor& d, const std::string& motivo) {
            // The server can find the hero too far away; the first such refusal is retried
            // silently after REINTENTO. The second try passes false, so a repeated refusal shows
            // its reason and the tries end.
            if (d.texto("code") == "err.encargo_lejos" && otra_vez) {
                if (motor::Arbol* a = m.arbol())
                    a->despues(
                        REINTENTO, [&m, np] { entregar(m, np, false); }, &m);
                return;
            }
            m.aviso(motivo);
        });
}

void Encargos::entregado(Mundo& m, const motor::Valor& d, const std::string& quest) {
    if (Audio* a = Audio::uno()) a->sonar("nivel", 0.9);
    if (m.s.ciudad) m.s.ciudad->quitar_escondido();
    const Cartel* c = m.superpuesto().cartel();
    // Taken before poner_activas replaces the list, because a quest that has just ended may be
    // absent from the new one and its map is still needed below.
    const motor::Valor antes = c ? c->misiones_en_curso() : motor::Valor();
    poner_activas(m, d);
    const int paso = d.ent("paso", 0), n = d.ent("n", 0);
    const std::string quien = con_coma(d.texto("quien"));
    const motor::Valor activas = d.obtener("active");
    Paneles& p = m.paneles();
    // Step 1 of 3 hands over another letter; step 3 of 3 sends the player back to be paid. An
    // answer without steps, 0 of 0, falls through both tests to the plain delivery with its
    // reward.
    if (paso >= 1 && paso < n) {
        // The next letter: where its receiver waits comes with the new quest.
        const motor::Valor sigue = mision(activas, quest);
        const std::string espera = sigue.texto("emap").empty() ? sigue.texto("map") : sigue.texto("emap");
        p.cartel_aviso(motor::fmt("%s te da una carta", quien.c_str()),
                       motor::fmt("«Gracias. Ahora necesito que le lleves esta carta lacrada a %s. Se esconde en %s.»",
                                  d.texto("otro").c_str(), Mapas::nombre_de(espera).c_str()),
                       lineas_de(sigue.obtener("pistas")), "A buscarlo");
        return Ses::pronto_de_uno();
    }
    if (paso >= n && n >= 2) {
        // The old list first, then the new one; with the quest in neither, a fixed town name keeps
        // the sentence complete.
        motor::Valor q = mision(antes, quest);
        if (q.es_nulo()) q = mision(activas, quest);
        const std::string donde = q.es_nulo() ? std::string("Derivud") : Mapas::nombre_de(q.texto("map"));
        p.cartel_aviso(
            motor::fmt("%s recibe la carta", quien.c_str()),
            motor::fmt("«Por fin. Andá a ver a la Capitana de %s: ella te va a pagar lo que te debo.»", donde.c_str()),
            {motor::fmt("Volvé con la Capitana de %s y entregale la misión para cobrar.", donde.c_str())}, "Volver");
        return Ses::pronto_de_uno();
    }
    const std::string nombre = d.texto("quien");
    // The id's prefix alone separates a treasure from an errand here, and only the wording
    // changes.
    const bool tesoro = quest.starts_with("tes_");
    p.cartel_aviso(tesoro ? "¡Tesoro encontrado!" : "¡Encargo entregado!",
                   tesoro ? motor::fmt("%s recibe el mapa: «¡Lo encontraste! Esto es tuyo». Te da:", nombre.c_str())
                          : motor::fmt("%s recibe el paquete: «¡Por fin! Sabía que alguien me iba a encontrar». Te da:",
                                       nombre.c_str()),
                   premios(d.dic("reward")), "¡Bien!");
    Ses::pronto_de_uno();
}

// Three stages are told apart: an assembled map with a place leads to it, four pieces ask the
// server to assemble them, and fewer show the list and start a hunt.
void Encargos::tesoro_guiar(Mundo& m, const motor::Valor& q) {
    const motor::Valor t = q.dic("tesoro");
    const std::string id = q.obtener("id").como_id();
    const std::string espera = q.texto("emap").empty() ? q.texto("map") : q.texto("emap");
    if (t.ent("armado", 0) == 1 && par(q.obtener("esc"))) {
        // The walk below works with tiles of the current map, so a treasure elsewhere goes through
        // the Portal first.
        if (espera != m.s.mapa.texto("id"))
            return m.viaje_mundo().ir_al_portal(espera, "El tesoro está en otro mapa: te llevo al Portal.");
        if (motor::Nodo* panel = m.paneles().buscar("misiones")) Paneles::esconder(panel);
        m.notificar("El mapa marca el lugar: vamos", "sys");
        const motor::Valor esc = q.obtener("esc");
        // The receiver is described by hand as an NPC record so that the ordinary walk to an NPC
        // can be used. Its "quest" has the same "id:progress" form that entregar cuts.
        return m.habla().ir_al_npc(motor::Valor::de({{"id", "escondido"},
                                                     {"role", "escondido"},
                                                     {"type", "encargo"},
                                                     {"x", esc.en(0)},
                                                     {"y", esc.en(1)},
                                                     {"quest", id + ":1"},
                                                     {"n", q.texto("quien")}}));
    }
    const int juntos = t.ent("juntos", 0);
    if (juntos >= 4) {
        Paneles::Pedido p;
        p.endpoint = "api/quests.php";
        p.accion = "armar";
        p.datos = motor::Valor::de({{"quest", id}});
        m.paneles().pedir(
            static_cast<Pantalla*>(nullptr), std::move(p),
            [&m](const motor::Valor& d) {
                if (Audio* a = Audio::uno()) a->sonar("nivel", 0.9);
                poner_activas(m, d);
                m.paneles().cartel_aviso("¡Mapa del tesoro armado!",
                                         motor::fmt("Los cuatro trozos encajan: el mapa marca dónde te espera %s.",
                                                    d.texto("quien").c_str()),
                                         {"Tocá la misión (o «Ir al tesoro») y el mapa te lleva.",
                                          "Entregale el mapa para cobrar el tesoro."},
                                         "¡Vamos!");
                Ses::pronto_de_uno();
            },
            [&m](const motor::Valor&, const std::string& motivo) { m.aviso(motivo); });
        return;
    }
    std::vector<std::string> lineas;
    motor::Valor falta;  // the first missing piece with a place: its monster is hunted
    const motor::Valor piezas = t.obtener("piezas");
    for (std::size_t i = 0; piezas.es_lista() && i < piezas.tam(); ++i) {
        const motor::Valor pz = piezas.en(i);
        std::string pct = motor::fmt("%.1f", pz.real("pct", 0.0));
        // The number is written with a point and then given a decimal comma: 2.5 shows as "2,5".
        std::replace(pct.begin(), pct.end(), '.', ',');
        const motor::Valor donde = pz.obtener("where");
        // A missing piece without a place is still listed but cannot be hunted, so the search goes
        // on to the next one.
        if (falta.es_nulo() && pz.ent("ok", 0) != 1 && donde.es_dic()) falta = pz;
        lineas.push_back(motor::fmt("%s Trozo %d: %s (nivel %d) · %s %% · %s", pz.ent("ok", 0) == 1 ? "✔" : "✘",
                                    pz.ent("n", 0), pz.texto("mn").c_str(), pz.ent("lv", 0), pct.c_str(),
                                    Misiones::donde(motor::Valor::de({{"where", donde}})).c_str()));
    }
    m.paneles().cartel_aviso(motor::fmt("Mapa del tesoro: %d de 4 trozos", juntos),
                             "Cada trozo lo suelta un monstruo distinto, sólo mientras tenés esta misión. Te llevo a "
                             "cazar el que falta.",
                             lineas, "Ir a cazar");
    // With no piece to hunt, the list alone is shown.
    if (falta.es_nulo()) return;
    const motor::Valor donde = falta.dic("where");
    // A place that names no map is taken to be on the current one.
    const std::string mapa = donde.texto("map").empty() ? m.s.mapa.texto("id") : donde.texto("map");
    // The guide receives a made-up hunting quest, 0 of 1 kills, so one monster's piece is followed
    // like an ordinary hunt without touching the overlay's list.
    m.guia_misiones().guiar_mision(motor::Valor::de({{"type", "kill"},
                                                     {"mob", falta.obtener("mob")},
                                                     {"mn", falta.texto("mn")},
                                                     {"where", donde},
                                                     {"p", 0},
                                                     {"n", 1},
                                                     {"state", 1},
                                                     {"map", mapa}}));
}

// Shows clues only and starts no walk, unlike tesoro_guiar.
void Encargos::pistas(Mundo& m, const motor::Valor& q) {
    std::vector<std::string> lineas = lineas_de(q.obtener("pistas"));
    const std::string espera = q.texto("emap").empty() ? q.texto("map") : q.texto("emap");
    if (espera != m.s.mapa.texto("id")) {
        // An empty line sets the travel advice apart from the clues; both are added only when the
        // receiver waits on another map.
        lineas.emplace_back();
        lineas.push_back(motor::fmt("Está en %s: viajá con el Portal y buscalo.", Mapas::nombre_de(espera).c_str()));
    }
    m.paneles().cartel_aviso(motor::fmt("Encargo para %s", q.texto("quien").c_str()),
                             "Llevale el paquete sellado. No te puedo llevar: seguí las pistas.", lineas, "A buscar");
}

}  // namespace velmora
