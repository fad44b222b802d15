// Combate: drinking potions, eating food, the automatic potions and meals
// and the auto-fight assistant with its saved settings.
#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"
#include "world/actores/entidades.h"
#include "world/actores/vecinos.h"
#include "world/entorno/terreno.h"

namespace velmora {
namespace {

// The minutes rank foods against each other in comer(). The figure told to the player after a meal
// comes from the server's answer instead.
struct Comida {
    std::string_view codigo;
    int minutos;
};
constexpr Comida COMIDA_MIN[] = {{"f_racion", 15},   {"f_pan", 20},      {"f_tarta", 24},   {"f_guiso", 28},
                                 {"f_sopa", 32},     {"f_lunar", 36},    {"f_datiles", 40}, {"f_pastel", 45},
                                 {"f_brocheta", 50}, {"f_estofado", 55}, {"f_asado", 60},   {"f_nectar", 66},
                                 {"f_banquete", 72}, {"f_festin", 80}};

// Distance in tiles where a diagonal step counts as one: from (2, 3) to (5, 4) it is max(3, 1) =
// 3.
int cheb(glm::ivec2 a, glm::ivec2 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Reads a switch of the "juntar" section. No configuration, a missing key or an unreadable value
// all count as switched on.
bool leer_juntar(std::string_view clave) {
    const Cfg* c = Cfg::uno();
    return c ? c->leer("juntar", clave, true).a_logico(true) : true;
}

}  // namespace

// An unknown code gives 0, which still beats the -1 that comer() starts from, so a food missing
// from the table is eaten when there is nothing better.
int Combate::minutos_comida(std::string_view codigo) {
    for (const Comida& c : COMIDA_MIN)
        if (c.codigo == codigo) return c.minutos;
    return 0;
}

// Settings for a player who has saved none: `r` is the hunting radius in tiles around the anchor,
// `sk` the power slots in order of preference, `bf`, `ap` and `ac` switch buffs, potions and
// cures, and `hp` and `mp` are the percentages below which a potion is drunk.
motor::Valor Combate::ajustes_base() {
    return motor::Valor::de(
        {{"r", 6}, {"sk", motor::Valor::lista_de({1, 2})}, {"bf", 1}, {"ap", 1}, {"ac", 1}, {"hp", 45}, {"mp", 25}});
}

// The first source that exists wins whole: settings saved in this session, then the session's
// `opt`, then the defaults. Sources are not merged, so each reader gives its own default for a
// missing key.
motor::Valor Combate::ajustes_en_vigor() const {
    if (_ajustes) return *_ajustes;
    const motor::Valor opt = _yo().obtener("opt");
    return opt.es_dic() ? opt : ajustes_base();
}

// Gives the moment the cooldown ends, in ms on the _ahora() clock, not the time left. 0 means no
// cooldown was ever noted for that type.
std::int64_t Combate::enfriamiento_pocion(const std::string& tipo) const {
    auto it = _cd_pocion.find(tipo);
    return it == _cd_pocion.end() ? 0 : it->second;
}

int Combate::nivel_ayudante() const {
    const Elenco* e = Elenco::uno();
    return e ? static_cast<int>(e->constante("HELPER_LEVEL", motor::Valor(5)).a_entero(5)) : 5;
}

// Gates the automatic potions as well as the assistant, since _decidir() asks here first. One
// reset is enough, whatever the level; without a server there is no level to reach.
bool Combate::ayudante_permitido() const {
    if (!_online()) return true;
    const motor::Valor yo = _yo();
    return yo.ent("level", 0) >= nivel_ayudante() || yo.ent("resets", 0) > 0;
}

// ------------------------------------------------------------------ drinking

bool Combate::tomar(std::string_view tipo_v, bool callado) {
    const std::string tipo(tipo_v);
    // Without a server only the effect is shown: the bag is neither searched nor changed.
    if (!_online()) {
        _escena.efecto_en(0, "curar", 0.0);
        return true;
    }
    const std::int64_t ahora = _ahora();
    if (const std::int64_t hasta = enfriamiento_pocion(tipo); ahora < hasta) {
        // The times are in ms and the notice in seconds: an end at 12500 seen at 10000 reads as
        // 2.5 s.
        if (!callado)
            _avisar(motor::fmt("La poción se está cargando (%.1f s)",
                               static_cast<double>(motor::restar_sat(hasta, ahora)) / 1000.0));
        return false;
    }
    // The field that ranks the potions: the amount restored for health and mana, and the required
    // level for a cure, so the highest cure the hero may use goes first.
    const char* clave = tipo == "hp" ? "hhp" : tipo == "mp" ? "hmp" : "req";
    std::int64_t mejor = -1;
    double mejor_v = -1.0;
    for (std::size_t i = 0; i < inventario.tam(); ++i) {
        const motor::Valor it = inventario.en(i);
        if (!sirve_pocion(it, tipo)) continue;
        const double v = it.real(clave, 0.0);
        // Strictly greater, so the first of equal rows wins: amounts 50, 120, 120 pick the second
        // row. Starting from -1 lets a cure with no required level (0) be picked too.
        if (v > mejor_v) {
            mejor_v = v;
            mejor = static_cast<std::int64_t>(i);
        }
    }
    // Nothing usable was found. Before saying there is no potion, a second pass looks for one held
    // back by its level alone, so the player learns which level it asks for.
    if (mejor < 0) {
        if (callado) return false;
        const int nivel = _nivel();
        const bool resets = _yo().ent("resets", 0) > 0;
        for (std::size_t i = 0; i < inventario.tam(); ++i) {
            const motor::Valor it = inventario.en(i);
            // The copy has its level requirement removed so that sirve_pocion() judges the rest;
            // the row in the bag keeps its own.
            motor::Valor sin_nivel = it.copia();
            sin_nivel["req"] = 0;
            if (!resets && it.ent("req", 0) > nivel && sirve_pocion(sin_nivel, tipo)) {
                _avisar(motor::fmt("Tenés %s, pero pide nivel %d: todavía no la podés usar",
                                   it.texto("name", "esa poción").c_str(), it.ent("req", 0)));
                return false;
            }
        }
        _avisar(_t(tipo == "cura" ? "game.nocure" : "game.nopotion"));
        return false;
    }
    motor::Valor pocion = inventario.en(static_cast<std::size_t>(mejor));
    // The answer arrives after the row may have been lowered or removed, so the callback works
    // from this copy for the id and the amount.
    const motor::Valor copia = pocion.copia();
    // The bag is lowered at once, before the server answers, so the buttons react without delay. A
    // row without `qty` counts as one: 1 becomes 0 and the row goes, 3 becomes 2 and it stays.
    const int qty = pocion.ent("qty", 1) - 1;
    if (qty <= 0)
        inventario.quitar_en(static_cast<std::size_t>(mejor));
    else
        inventario[static_cast<std::size_t>(mejor)]["qty"] = qty;
    refrescar_botones();
    if (Audio* a = Audio::uno()) a->sonar("equipar", 0.8);
    _pedir("api/inventory.php", motor::Valor::de({{"action", "use"}, {"row", copia.entero("id", 0)}}),
           ReplyCallback(this, [this, tipo, copia, callado](bool ok, const ApiReply& r) {
               // A refusal means the local count is wrong by one; fetching the bag again restores
               // it. "err.too_fast" is passed over without a notice.
               if (!ok) {
                   bajar_inventario();
                   if (!callado && r.texto("code") != "err.too_fast") _avisar(_escena.motivo(r, "No se pudo tomar"));
                   return;
               }
               // The server's list, when it sends one, replaces the local guess.
               if (r.obtener("items").es_lista()) poner_inventario(r.obtener("items"));
               Ses* ses = Ses::uno();
               // While a siege fight runs it takes the amount itself, and the session's own health
               // and mana are left as they were.
               if (AsedioCombate* a = _escena.asedio()) {
                   a->pocion(tipo, copia.real(tipo == "hp" ? "hhp" : "hmp", 0.0));
               } else if (ses) {
                   // Each is taken on its own: a mana potion's answer may carry `mp` alone.
                   if (r.tiene("hp")) ses->yo.poner("hp", r.obtener("hp"));
                   if (r.tiene("mp")) ses->yo.poner("mp", r.obtener("mp"));
               }
               // The answer may name another cooldown type in `cdt`; without it the potion's own
               // type is used. `cd` is in ms: 8000 sets the end 8000 ms from now and cools the
               // button for 8.0 s.
               if (r.tiene("cd")) {
                   const std::string cdt = r.texto("cdt", tipo);
                   const std::int64_t cd = r.entero("cd", 0);
                   _cd_pocion[cdt] = _ahora() + cd;
                   if (BotonesAccion* b = _escena.botonera())
                       b->enfriar_id(cdt == "hp" ? "vida" : cdt == "mp" ? "mana" : "cura", cd / 1000.0);
               }
               // Clearing the three ailment flags here stops _pociones_auto() from asking for
               // another cure on account of the one just healed.
               if (tipo == "cura" && ses)
                   for (const char* k : {"psn_on", "chl_on", "brn_on"}) ses->yo.poner(k, 0);
               _escena.efecto_en(0, "curar", 0.0);
           }));
    // True means the request was sent; the server may still refuse it in the callback.
    return true;
}

// ------------------------------------------------------------------ eating

bool Combate::comer(bool callado) {
    // Picks the food that lasts longest; among equal ones, the first in the bag.
    std::int64_t mejor = -1;
    int mejor_min = -1;
    for (std::size_t i = 0; i < inventario.tam(); ++i) {
        const motor::Valor it = inventario.en(i);
        if (it.texto("loc") != "inv" || it.texto("kind") != "food") continue;
        const int m = minutos_comida(it.texto("code"));
        if (m > mejor_min) {
            mejor_min = m;
            mejor = static_cast<std::int64_t>(i);
        }
    }
    if (mejor < 0) {
        if (!callado)
            _avisar(
                "No tenés comida: recolectá plantas y cambialas en el Cambista, o comprá una Ración en la tienda de "
                "pociones");
        return false;
    }
    // Without a server the call succeeds if there is food, but nothing is used up.
    if (!_online()) return true;
    motor::Valor comida = inventario.en(static_cast<std::size_t>(mejor));
    // The id is read before the row can leave the bag, because the request below needs it. The
    // count is then lowered ahead of the answer, as in tomar().
    const std::int64_t fila = comida.entero("id", 0);
    const int qty = comida.ent("qty", 1) - 1;
    if (qty <= 0)
        inventario.quitar_en(static_cast<std::size_t>(mejor));
    else
        inventario[static_cast<std::size_t>(mejor)]["qty"] = qty;
    refrescar_botones();
    if (Audio* a = Audio::uno()) a->sonar("equipar", 0.9);
    _pedir("api/plantas.php", motor::Valor::de({{"action", "comer"}, {"row", fila}}),
           ReplyCallback(this, [this, callado](bool ok, const ApiReply& r) {
               if (!ok) {
                   bajar_inventario();
                   if (!callado) _avisar(_escena.motivo(r, "No se pudo comer"));
                   return;
               }
               if (r.obtener("items").es_lista()) poner_inventario(r.obtener("items"));
               const motor::Valor c = r.dic("comida");
               if (Ses* ses = Ses::uno()) {
                   // The session's meal state is changed on a copy and put back whole, so other
                   // holders of the old value do not see it change and keys not set here survive.
                   // A missing or mistyped state starts as an empty dictionary.
                   motor::Valor com = ses->yo.obtener("com");
                   if (!com.es_dic()) com = motor::Valor::nuevo_dic();
                   com = com.copia();
                   com["ms"] = c.entero("ms", 0);
                   com["t"] = c.obtener("t", motor::Valor(0));
                   com["regen"] = c.obtener("regen", motor::Valor(0));
                   ses->yo.poner("com", com);
               }
               _escena.efecto_en(0, "curar", 0.0);
               if (!callado) _avisar(motor::fmt("¡Rico! Alimentado %d minutos más peleando", c.ent("min", 0)), "bueno");
           }));
    return true;
}

// ------------------------------------------------------------------ the decision step

void Combate::_decidir() {
    // Potions come before the `ayudante` test because they also work with the assistant off. The
    // level gate comes before both, so below it neither runs.
    if (!ayudante_permitido()) return;
    _pociones_auto();
    if (!ayudante) return;
    _comida_auto();
    _paso_ayudante();
}

// Each kind has its own timer, set before tomar() and kept even if nothing could be drunk. tomar()
// learns its cooldown only from the answer, so these timers are what keeps the steps in between
// from sending the same request again.
void Combate::_pociones_auto() {
    const motor::Valor aj = ajustes_en_vigor();
    const motor::Valor yo = _yo();
    const std::int64_t ahora = _ahora();
    // Cures follow `ac` alone: they are still taken when `ap` has switched off health and mana
    // potions.
    if (aj.ent("ac", 1) != 0 && (yo.ent("psn_on", 0) == 1 || yo.ent("chl_on", 0) == 1 || yo.ent("brn_on", 0) == 1) &&
        ahora - _cura_t > 3000) {
        _cura_t = ahora;
        tomar("cura", true);
    }
    const motor::Valor st = yo.obtener("stats");
    // Without the stats there is no maximum to take a percentage of.
    if (aj.ent("ap", 1) == 0 || !st.es_dic()) return;
    const double hp = yo.real("hp", 0.0), mp = yo.real("mp", 0.0);
    // With the default 45, a hero at 44 of 100 drinks and one at 45 does not. A hero at 0 is left
    // alone, and the floor of 1 for the maximum avoids dividing by zero.
    if (hp > 0.0 && hp / std::max(1.0, st.real("max_hp", 1.0)) * 100.0 < aj.real("hp", 45) && ahora - _vida_t > 1500) {
        _vida_t = ahora;
        tomar("hp", true);
    }
    // Unlike health, a mana of 0 does count, since that is when the potion is needed most.
    if (mp / std::max(1.0, st.real("max_mp", 1.0)) * 100.0 < aj.real("mp", 25) && ahora - _mana_t > 1800) {
        _mana_t = ahora;
        tomar("mp", true);
    }
}

void Combate::_comida_auto() {
    const Cfg* cfg = Cfg::uno();
    const bool quiere = cfg ? cfg->leer("juntar", "comer", true).a_logico(true) : true;
    const std::int64_t ahora = _ahora();
    const motor::Valor com = _yo().obtener("com");
    // At most one try every 6 s, whether or not the last one found food.
    if (!quiere || ahora - _comida_t < 6000 || !com.es_dic()) return;
    if (!com.tiene("ms")) return;
    const std::int64_t ms = com.entero("ms", -1);
    // Eats during the last minute of the current meal and once it has run out: 61000 ms waits,
    // 60000 and 0 eat.
    if (ms < 0 || ms > 60000) return;
    _comida_t = ahora;
    comer(true);
}

void Combate::prender_ayudante(bool si) {
    // Only switching on is gated; switching off works at any level.
    if (si && !ayudante_permitido()) {
        _avisar(_t("helper.need_level", motor::Valor::de({{"n", nivel_ayudante()}})));
        return;
    }
    ayudante = si;
    if (si) {
        const glm::vec3 p = _escena.pos_heroe();
        // The tile where the assistant is switched on becomes its anchor: hunting, plant gathering
        // and the walk back are all measured from here, not from where the hero later stands.
        _ancla = Terreno::casilla_de(p.x, p.z);
        _escena.parar_guia();
    } else {
        // A power still waiting in the queue must not go out after the assistant is switched off.
        en_cola.clear();
    }
    _avisar(_t(si ? "helper.on" : "helper.off"), "sys");
    refrescar_botones();
}

// Does at most one thing per call, in order of urgency: renew a buff, find a target, gather or
// walk back if there is none, and otherwise use a power on the target.
void Combate::_paso_ayudante() {
    const motor::Valor yo = _yo();
    if (yo.ent("safe", 0) == 1) return;
    const motor::Valor aj = ajustes_en_vigor();
    const Elenco* el = Elenco::uno();
    const std::vector<const SkillInfo*> sabidos = aprendidos();
    if (aj.ent("bf", 1) != 0 && !_pegando && en_cola.empty()) {
        const motor::Valor buffs = yo.obtener("buffs");
        for (const SkillInfo* p : sabidos) {
            // A buff that is already running is not cast again.
            if (p->tipo != "buff" || (buffs.es_dic() && buffs.tiene(p->buff))) continue;
            if (!motivo(p, false).empty() || _enfriando(p->id)) continue;
            // A power that was refused lets the loop go on to the next; one that was accepted ends
            // the step.
            if (usar_poder(p->id, true)) return;
        }
    }
    Entidades* ent = _escena.entidades();
    const bool con_blanco = ent && blanco != 0 && ent->vivo(blanco);
    // With a duel rival and no living target, the assistant does not go looking for monsters.
    if (!con_blanco && _rival_duelo()) return;
    if (_escena.recolectando()) return;
    const glm::vec3 h = _escena.pos_heroe();
    const glm::ivec2 mia = Terreno::casilla_de(h.x, h.z);
    const int radio = aj.ent("r", 6);
    if (!con_blanco) {
        const std::int64_t id = mas_cercano(mia, 99, _ancla, radio);
        if (id == 0) {
            if (leer_juntar("plantas") && _escena.hay_plantas()) {
                // Plants are considered only when no monster was found, and two tiles further out:
                // radius 6 looks up to 8 from the anchor.
                const int planta = _escena.planta_cerca(glm::vec2(_ancla), radio + 2);
                if (planta >= 0) return _escena.ir_a_planta(planta, true);
            }
            const std::int64_t ahora = _ahora();
            // Walks back from more than two tiles away, with at least 900 ms between orders. With
            // the anchor at (10, 10), a hero at (13, 11) returns and one at (12, 12) stays.
            if (cheb(mia, _ancla) > 2 && ahora - _vuelta_t > 900) {
                _vuelta_t = ahora;
                _escena.caminar_a(_ancla);
            }
            return;
        }
        elegir(id);
    }
    if (!en_cola.empty() || _pegando || !el) return;
    const motor::Valor sk = aj.obtener("sk");
    const glm::ivec2 suya = ent ? ent->casilla_de(blanco) : mia;
    // The order of `sk` is the priority: the first slot whose power is learnt, ready and in reach
    // is used. A slot with no power of this class is skipped, and buffs are left to the block
    // above.
    for (std::size_t i = 0; i < sk.tam(); ++i) {
        const int slot = sk.en(i).a_int(0);
        const SkillInfo* p = nullptr;
        for (const SkillInfo& s : el->poderes_de(_escena.clase()))
            if (s.slot == slot) {
                p = &s;
                break;
            }
        if (!p || p->tipo == "buff" || !motivo(p, false).empty() || _enfriando(p->id)) continue;
        // An area power around the hero is wasted if the target stands outside it. A radius of 0
        // counts as 2; with radius 3, a target four tiles away is skipped.
        if (p->tipo == "aoe_self" && cheb(mia, suya) > (p->r > 0 ? p->r : 2)) continue;
        if (usar_poder(p->id, true)) return;
    }
}

// ------------------------------------------------------------------ saving the settings

void Combate::guardar_ajustes(const motor::Valor& ajustes, ReplyCallback cb) {
    // In force from the next decision step through ajustes_en_vigor(), without waiting for the
    // server, and kept even if saving fails.
    _ajustes = ajustes.copia();
    if (!_online()) return cb(true, motor::Valor::nuevo_dic());
    motor::Valor f = motor::Valor::nuevo_dic();
    // The settings go out as flat form fields: r = 6 and sk = [1, 2] become helper[r]=6,
    // helper[sk][0]=1 and helper[sk][1]=2. The list is left out of this loop because it has no
    // single number to send.
    for (const auto& k : ajustes.claves()) {
        if (k == "sk") continue;
        f[motor::fmt("helper[%s]", k.c_str())] = ajustes.entero(k, 0);
    }
    const motor::Valor sk = ajustes.obtener("sk");
    for (std::size_t i = 0; i < sk.tam(); ++i) f[motor::fmt("helper[sk][%zu]", i)] = sk.en(i).a_entero(0);
    _pedir("api/options.php", f, std::move(cb));
}

}  // namespace velmora
