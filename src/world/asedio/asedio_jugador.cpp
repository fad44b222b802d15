// The player in the siege: hit rolls, strikes, powers, the mount's blow,
// potions, and the player's life and mana, which the run holds in place of
// the server's while it is in the world.
#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/bus.h"
#include "core/catalogo/catalogo_guia.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "world/asedio/asedio.h"
#include "world/efectos/efectos.h"

namespace velmora {

// Takes the stats from yo if it is set, else from the session, else from an empty dictionary.
// Callers pass their own fallback to real(), so a stat missing here becomes that fallback and not
// zero.
motor::Valor Asedio::_stats() const {
    motor::Valor st = yo ? yo().dic("stats") : Ses::uno() ? Ses::uno()->yo.dic("stats") : motor::Valor::nuevo_dic();
    // The player's numbers are the server's: held where the fight's sums stay finite.
    motor::Valor r = motor::Valor::nuevo_dic();
    // Entries that are not numbers are left out, so they count as missing.
    for (const char* k : {"max_hp", "max_mp", "dmg_min", "dmg_max", "crit", "absorb"})
        if (st.obtener(k).es_numero()) r.poner(k, std::clamp(st.real(k), -1e9, 1e9));
    return r;
}

double Asedio::golpe_medio() const {
    const motor::Valor st = _stats();
    return std::max(1.0, (st.real("dmg_min", 10) + st.real("dmg_max", 14)) / 2.0);
}

// Draws the critical first, then the damage. With the fallback stats and mult 1 a plain hit is 10
// to 14; a critical multiplies it by 1.5 to 1.8, so 25.2 is the most.
std::pair<double, bool> Asedio::tirada(double mult) {
    const motor::Valor st = _stats();
    const double bajo = st.real("dmg_min", 10);
    // Keeps the range at least 1 wide when dmg_max is not above dmg_min: 20 and 20 roll between 20
    // and 21.
    const double alto = std::max(st.real("dmg_max", 14), bajo + 1);
    const bool critico = _u(0, 100) < st.real("crit", 5);
    double v = _u(bajo, alto) * mult;
    if (critico) v *= _u(1.5, 1.8);
    return {v, critico};
}

// The damage is rolled now but lands llega seconds later through despues. The closure keeps the id
// and not the pointer, because the monster may be dead or erased from s.vivos by then, and it
// copies efecto, whose view may not outlive the call.
void Asedio::golpe_jugador(std::int64_t id, std::string_view, std::string_view efecto, double llega) {
    if (s.pj_caido > 0) return;
    SiegeMonster* m = monstruo(id);
    if (!m || m->hp <= 0) return;
    const auto tiro = tirada(1.0);
    despues(llega, [this, id, cuanto = tiro.first, critico = tiro.second, fx = std::string(efecto)] {
        SiegeMonster* b = monstruo(id);
        if (!b || b->hp <= 0) return;
        if (mundo) mundo->efecto_en(id, fx);
        if (Audio* a = Audio::uno()) a->sonar_variado(critico ? "golpe_critico" : "golpe");
        if (mundo) mundo->sacudir(critico ? 0.45 : 0.25);
        // A struck monster turns on the player, unless pasa is set, which leaves it without a
        // target.
        b->blanco = b->pasa ? 0 : CampoAsedio::ID_JUGADOR;
        danar(*b, cuanto, "", critico);
    });
}

void Asedio::poder_jugador(std::string_view, const SkillInfo& p, std::int64_t contra, std::string_view efecto,
                           double llega) {
    if (s.pj_caido > 0) return;
    if (s.pj_mp < p.mp) {
        if (mundo) mundo->aviso("Te falta maná");
        return;
    }
    s.pj_mp -= p.mp;
    avisar_vida();
    const int slot = p.slot;
    const std::string fx(efecto), id = p.id;
    if (p.tipo == "aoe" || p.tipo == "aoe_self") {
        const bool propio = p.tipo == "aoe_self";
        glm::vec3 c = pos_jugador();
        if (!propio && contra != 0)
            if (FigurasAsedio* f = _fig())
                if (auto q = f->posicion(contra)) c = *q;
        // Slot 3 gives 1.25 + 0.51 = 1.76 here and a radius of 2.9 below. The centre c is fixed at
        // the cast, so the area does not follow a target that walks on.
        const double mult = 1.25 + 0.17 * slot;
        despues(propio ? 0.15 : llega, [this, c, mult, slot, fx, id, propio, contra] {
            if (mundo) mundo->poder_en(propio ? 0 : contra, id, fx);
            if (Audio* a = Audio::uno()) a->sonar_efecto(fx);
            if (mundo) mundo->sacudir(0.55 + 0.06 * slot);
            int i = 0;
            // Each monster gets its own roll at the landing, and the first six show their number.
            // The pointers hold through the loop because danar marks the dead and leaves them in
            // s.vivos.
            for (SiegeMonster* m : monstruos_cerca({c.x, c.z}, 2.6 + 0.1 * slot)) {
                const auto [v, cr] = tirada(mult);
                danar(*m, v, "", cr, i++ < 6);
            }
        });
        return;
    }
    SiegeMonster* m = monstruo(contra);
    if (!m || m->hp <= 0) return;
    const auto tiro = tirada(1.7 + 0.22 * slot);
    despues(llega, [this, contra, cuanto = tiro.first, critico = tiro.second, slot, fx, id] {
        SiegeMonster* b = monstruo(contra);
        if (!b || b->hp <= 0) return;
        if (mundo) mundo->poder_en(contra, id, fx);
        if (Audio* a = Audio::uno()) a->sonar_efecto(fx);
        if (mundo) mundo->sacudir(0.5 + 0.06 * slot);
        b->blanco = b->pasa ? 0 : CampoAsedio::ID_JUGADOR;
        danar(*b, cuanto, "", critico);
    });
}

void Asedio::golpe_area(glm::vec3 centro, double radio, double mult, std::string_view) {
    if (s.pj_caido > 0) return;
    for (SiegeMonster* m : monstruos_cerca({centro.x, centro.z}, radio)) {
        const auto [v, cr] = tirada(mult);
        danar(*m, v, "", cr);
    }
}

// Gives at least a quarter of the maximum, capped at the maximum: with pj_max 200, a potion of 30
// heals 50. An unknown name returns before the effect and the notice.
void Asedio::pocion(std::string_view que, double cuanto) {
    if (que == "hp")
        s.pj_hp = std::min(s.pj_max, s.pj_hp + std::max(cuanto, s.pj_max / 4));
    else if (que == "mp")
        s.pj_mp = std::min(s.pj_mpmax, s.pj_mp + std::max(cuanto, s.pj_mpmax / 4));
    else
        return;
    if (mundo) mundo->efecto_en(0, "curar");
    avisar_vida();
}

void Asedio::_vida_paso(double dt) {
    const motor::Valor st = _stats();
    const double max = std::max(1.0, st.real("max_hp", s.pj_max));
    // Life keeps its proportion when the maximum changes: 50 of 100 becomes 60 of 120.
    if (std::abs(max - s.pj_max) > 0.5) {
        s.pj_hp *= max / s.pj_max;
        s.pj_max = max;
        if (s.con_mejoras) _armar_heroes();
    }
    s.pj_mpmax = std::max(1.0, st.real("max_mp", s.pj_mpmax));
    if (s.pj_caido > 0) {
        s.pj_caido -= dt;
        if (s.pj_caido > 1e-9) return;
        s.pj_caido = 0;
        s.pj_hp = s.pj_max;
        s.pj_mp = std::max(s.pj_mp, s.pj_mpmax / 2);
        if (mundo) mundo->heroe_animar("reposo");
        if (efectos) efectos->lanzar("holy", pos_jugador(), 1.4f);
        _notificar("¡De pie! A defender la torre", "bueno");
        avisar_vida();
        return;
    }
    const double antes_hp = s.pj_hp, antes_mp = s.pj_mp;
    const bool pausa = s.fase == "pausa";
    // Life comes back once 3 seconds have passed since the last blow, or at once and three times
    // as fast in a pause.
    if (pausa || _t - _pj_golpe_t > 3.0)
        s.pj_hp = std::min(s.pj_max, s.pj_hp + s.pj_max * s.reglas.pj_regen * dt * (pausa ? 3.0 : 1.0));
    s.pj_mp = std::min(s.pj_mpmax, s.pj_mp + s.pj_mpmax * 0.02 * dt);
    if (std::abs(s.pj_hp - antes_hp) + std::abs(s.pj_mp - antes_mp) > 0.5) avisar_vida();
}

void Asedio::_jugador_cae() {
    s.pj_hp = 0;
    s.pj_caido = s.reglas.revive_s;
    if (mundo) {
        mundo->soltar();
        mundo->heroe_animar("morir");
    }
    _notificar(motor::fmt("Caíste: te levantás en %d segundos", int_de(s.reglas.revive_s)), "malo");
    // Monsters that were after the player lose their target, so _elegir_unidad looks for another.
    for (SiegeMonster& m : s.vivos)
        if (m.blanco == CampoAsedio::ID_JUGADOR) m.blanco = 0;
}

// Life is rounded down, but a standing player reads at least 1: 0.4 is written as 1, and 0 is kept
// for the fallen.
void Asedio::pisar_yo(motor::Valor& me) const {
    const double vida = std::floor(s.pj_hp);
    me.poner("hp", entero_de(s.pj_caido > 0 ? std::max(0.0, vida) : std::max(1.0, vida)));
    me.poner("mp", entero_de(std::max(0.0, std::floor(s.pj_mp))));
}

void Asedio::avisar_vida() {
    motor::Valor me = motor::Valor::nuevo_dic();
    pisar_yo(me);
    if (Ses* ses = Ses::uno()) {
        ses->yo.poner("hp", me.obtener("hp"));
        ses->yo.poner("mp", me.obtener("mp"));
    }
    if (Bus* b = Bus::uno()) b->vida_cambio.emitir(me.ent("hp"), int_de(s.pj_max), me.ent("mp"), int_de(s.pj_mpmax));
}

}  // namespace velmora
