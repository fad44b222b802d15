// The heroes of the fort: up to four hired companions built from the
// upgrades and rules records, simulated in the run's step, shown as local
// companion figures.
#include <algorithm>
#include <cmath>
#include <map>

#include "core/audio.h"
#include "core/catalogo/elenco.h"
#include "motor/base/log.h"
#include "world/asedio/asedio.h"
#include "world/efectos/efectos.h"

namespace velmora {

namespace {

// Builds the heroes from their records and runs each one through a fixed order of choices per
// step: fallen, power, healing, target, then retreat, approach or attack. The simulation state
// lives in s.heroes, while the figures from _fig() only mirror it and may be absent, so a change
// of position or hit points has to be passed on to them separately. Most hits are handed to
// despues and look their monsters up again on landing, by id or by radius, instead of holding
// pointers. Heroes, player and keep share the hit points in s, which healing and powers change
// directly.
struct LookHeroe {
    int cl;
    const char* set;
    const char* w;
    const char* ax;
    std::array<const char*, 4> col;
    const char* poder;
    std::array<const char*, 4> nombres;
};

const std::map<std::string, LookHeroe>& LOOK_HEROE() {
    static const std::map<std::string, LookHeroe> t = {
        {"guardian",
         {1,
          "kn",
          "sword",
          "49.5.0.0.2.0.2.0.0",
          {"#8a7a6a", "#7a8aa8", "#a8b4c8", "#e8c060"},
          "Grito de guerra",
          {"Bran", "Doran", "Edric", "Galen"}}},
        {"arquera",
         {3,
          "ar",
          "bow",
          "50.1.3.0.2.0.4.0.0",
          {"#6a7a4a", "#4f7f44", "#5aa070", "#e8d080"},
          "Lluvia de flechas",
          {"Lyra", "Sela", "Nym", "Ara"}}},
        {"hechicera",
         {2,
          "wz",
          "staff",
          "50.2.5.0.2.0.1.0.0",
          {"#5a3f9a", "#6a4ab0", "#8a5ad0", "#d8a0ff"},
          "Meteoro",
          {"Maeve", "Iria", "Zora", "Elin"}}},
        {"sacerdotisa",
         {6,
          "sm",
          "book",
          "50.0.2.0.2.0.3.0.0",
          {"#c8c0b0", "#e0d8c0", "#f0e8d0", "#fff0b0"},
          "Plegaria",
          {"Aurelia", "Selene", "Ione", "Vela"}}},
    };
    return t;
}

// Number appended to the set prefix at stages 0 to 3, so "kn" becomes "kn10" at stage 2.
constexpr std::array<int, 4> ETAPA_SET{4, 6, 10, 14};

double largo(glm::vec2 v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y); }

}  // namespace

// The look record of a kind at a stage.
motor::Valor look_heroe(const std::string& k, int etapa) {
    // An unknown kind gives an empty dictionary, so callers still receive a dictionary.
    auto it = LOOK_HEROE().find(k);
    if (it == LOOK_HEROE().end()) return motor::Valor::nuevo_dic();
    const LookHeroe& l = it->second;
    // Keeps the index inside the four-entry tables for any stage passed in.
    const int e = std::clamp(etapa, 0, 3);
    const std::string c = l.col[static_cast<std::size_t>(e)];
    static constexpr int MEJORA[] = {0, 5, 9, 13}, WT[] = {2, 5, 9, 12}, WP[] = {0, 7, 9, 13};
    // For a guardian at stage 2 this reads "kn10|#a8b4c8|9".
    const std::string pieza =
        motor::fmt("%s%d|%s|%d", l.set, ETAPA_SET[static_cast<std::size_t>(e)], c.c_str(), MEJORA[e]);
    std::string eq;
    // The same piece is repeated five times, separated by commas without a trailing one.
    for (int i = 0; i < 5; ++i) eq += (i ? "," : "") + pieza;
    motor::Valor r =
        motor::Valor::de({{"ax", l.ax}, {"cl", l.cl}, {"w", l.w}, {"wc", c}, {"eq", eq}, {"wt", WT[e]}, {"wp", WP[e]}});
    // At stage 0 these four keys are absent, not zero.
    if (e >= 1) {
        static constexpr int G[] = {0, 11, 12, 13}, GL[] = {0, 0, 7, 11}, CP[] = {0, 0, 3, 5};
        r.poner("g", G[e]);
        r.poner("gc", l.cl);
        r.poner("gl", GL[e]);
        r.poner("cp", CP[e]);
    }
    return r;
}

// The pointer goes into the slot itself, so it must not be kept across _armar_heroes, which may
// empty or overwrite that slot.
HeroeAsedio* Asedio::_heroe(std::int64_t id) {
    for (auto& h : s.heroes)
        if (h && h->id == id) return &*h;
    return nullptr;
}

// Empty slots are left out, so a position in the result is not a slot number. The floor of 1.0 on
// the divisor avoids dividing by zero.
std::vector<HeroStatus> Asedio::heroes_estado() const {
    std::vector<HeroStatus> r;
    for (const auto& h : s.heroes)
        if (h) r.push_back({h->k, std::clamp(h->hp / std::max(1.0, h->max), 0.0, 1.0), h->caido});
    return r;
}

// Rebuilds all four slots and can be run again at any time. A hero of the same kind keeps its
// place, its fallen time and its share of hit points; an emptied slot or a change of kind removes
// the old figure. State changes even when there are no figures.
void Asedio::_armar_heroes() {
    FigurasAsedio* f = _fig();
    const double D = golpe_medio(), B = _estandarte();
    for (int i = 0; i < 4; ++i) {
        // A copy, because the slot is overwritten further down while the old values are still
        // needed.
        const std::optional<HeroeAsedio> antes = s.heroes[static_cast<std::size_t>(i)];
        const auto& e = s.mejoras.heroes[static_cast<std::size_t>(i)];
        auto reglas = e ? s.reglas.heroes.find(e->k) : s.reglas.heroes.end();
        auto look = e ? LOOK_HEROE().find(e->k) : LOOK_HEROE().end();
        if (!e || reglas == s.reglas.heroes.end() || look == LOOK_HEROE().end()) {
            if (antes && f) f->quitar(antes->id);
            s.heroes[static_cast<std::size_t>(i)].reset();
            continue;
        }
        const ReglasHeroe& rg = reglas->second;
        HeroeAsedio h;
        // The id depends on the slot alone, so a hero that replaces another takes over the same
        // id.
        h.id = CampoAsedio::ID_HEROE - i;
        h.slot = i;
        h.k = e->k;
        h.lv = e->lv;
        h.r = e->r;
        h.clase = look->second.cl;
        const glm::ivec2 puesto = _campo.puestos()[static_cast<std::size_t>(i)];
        h.x = puesto.x;
        h.z = puesto.y;
        // The maximum is a multiple of the player's, so s.pj_max has to be up to date before this
        // runs.
        h.max = s.pj_max * rg.hp.en(h.lv);
        h.dmg = D * rg.dmg.en(h.lv) * B;
        h.rng = rg.rng;
        h.cura = rg.cura.en(h.lv);
        h.atk = rg.atk / 1000.0;
        h.area = rg.area;
        // Branch bonuses change the base values and must come before h.hp is filled from h.max.
        // The second branches of arquera and hechicera have no line here; they take effect in
        // _heroe_ataca.
        if (h.k == "guardian" && h.r == 1) h.max *= 1.5;
        if (h.k == "guardian" && h.r == 2) h.dmg *= 1.45;
        if (h.k == "arquera" && h.r == 1) h.rng += 2.0;
        if (h.k == "hechicera" && h.r == 1) h.area *= 1.4;
        if (h.k == "sacerdotisa" && h.r == 1) h.cura *= 1.6;
        if (h.k == "sacerdotisa" && h.r == 2) h.dmg *= 2.2;
        h.etapa = s.reglas.etapa(h.lv, h.r);
        h.hp = h.max;
        // Staggers the first powers at 6, 8, 10 and 12 seconds by slot. The wait starts over on
        // every rebuild.
        h.poder_t = 6 + 2 * i;
        if (antes && antes->k == h.k) {
            h.x = antes->x;
            h.z = antes->z;
            h.caido = antes->caido;
            // Carries over the share, not the points: 150 of 300 becomes 250 of 500. A fallen hero
            // keeps the full value set above while caido runs, and its figure is given 0.
            if (h.caido <= 0) h.hp = antes->hp / std::max(1.0, antes->max) * h.max;
        } else if (antes && f) {
            // Has to happen before poner below, since the old and the new figure share an id.
            f->quitar(antes->id);
        }
        s.heroes[static_cast<std::size_t>(i)] = h;
        if (!f) continue;
        f->poner(motor::Valor::de({{"id", h.id},
                                   {"comp", true},
                                   {"c", rg.cl},
                                   {"n", rg.n + " " + look->second.nombres[static_cast<std::size_t>(i)]},
                                   {"lv", h.lv},
                                   {"x", h.x},
                                   {"y", h.z},
                                   {"hp", h.caido > 0 ? 0.0 : h.hp / std::max(1.0, h.max)},
                                   {"a", 0},
                                   {"lk", look_heroe(h.k, h.etapa)}}),
                 false);
        // The lower stages set a glow of zero strength explicitly, so a figure that stays does not
        // keep the glow of a higher stage.
        if (h.etapa == 3)
            f->brillo(h.id, {1.0f, 0.82f, 0.35f}, 0.4f, 1.3f);
        else if (h.etapa == 2)
            f->brillo(h.id, {0.55f, 0.75f, 1.0f}, 0.25f, 1.0f);
        else
            f->brillo(h.id, glm::vec3(0.0f), 0.0f, 0.0f);
    }
}

// The looks a hero may take before the next pause, queued for the warm-up:
// each hired hero's present stage, the stage a level more or a branch gives
// it, and every kind the rules know at the stage it is hired at (into an
// empty slot or in place of a hero). Looks not shown yet give way to the
// ones of the newer record; a look shown once this run is not shown again.
void Asedio::_calentar_heroes() {
    // Entries without a look dictionary are not this method's and stay in the list. Removed ones
    // also lose their key, or the insert at the end would refuse to queue them again. Looks
    // already taken off the list keep their key.
    for (auto it = _calentar_lista.begin(); it != _calentar_lista.end();) {
        if (!it->look.es_dic()) {
            ++it;
            continue;
        }
        _looks_calentados.erase(it->clave());
        it = _calentar_lista.erase(it);
    }
    FigurasAsedio* f = _fig();
    if (!f) return;
    std::vector<std::pair<std::string, int>> looks;
    // Drops repeats, since a level more often leaves the stage unchanged.
    const auto sumar = [&looks](const std::string& k, int etapa) {
        if (std::find(looks.begin(), looks.end(), std::pair(k, etapa)) == looks.end()) looks.emplace_back(k, etapa);
    };
    for (const auto& h : s.heroes) {
        if (!h) continue;
        sumar(h->k, h->etapa);
        sumar(h->k, s.reglas.etapa(h->lv + 1, h->r));
        if (h->r == 0) sumar(h->k, s.reglas.etapa(h->lv, 1));
    }
    for (const auto& [k, rg] : s.reglas.heroes)
        if (LOOK_HEROE().count(k)) sumar(k, s.reglas.etapa(1, 0));
    for (const auto& [k, etapa] : looks) {
        const motor::Valor lk = look_heroe(k, etapa);
        // at() throws for a kind missing from the rules. The kinds come from the rules themselves
        // or from hired heroes, so the rules must still hold every hired kind.
        const std::string modelo = f->cuerpo(motor::Valor::de({{"c", s.reglas.heroes.at(k).cl}, {"lk", lk}}));
        Calentar c{modelo, 1, lk};
        // An empty model is rejected before its key is recorded, so it can be tried again at a
        // later call.
        if (!modelo.empty() && _looks_calentados.insert(c.clave()).second) _calentar_lista.push_back(std::move(c));
    }
}

void Asedio::_heroes_paso(double dt) {
    for (auto& h : s.heroes)
        if (h) _heroe_paso(*h, dt);
}

// Walks straight towards meta and stops at distance cerca, without overshooting: with v 2.6 and dt
// 0.1 the step is 0.26, or less if the remaining way is shorter.
void Asedio::_heroe_anda(HeroeAsedio& h, glm::vec2 meta, double v, double cerca, double dt) {
    FigurasAsedio* f = _fig();
    const glm::vec2 yo(h.x, h.z);
    const double d = largo(meta - yo);
    if (d <= cerca) {
        if (f) f->mover(h.id, h.x, h.z, 0);
        return;
    }
    // d is greater than cerca here, so with cerca at zero or more the division cannot meet zero.
    const glm::vec2 dir = (meta - yo) / float(d);
    const double paso = std::min(d - cerca, v * dt);
    const FortPlan& fp = _campo.fort();
    // Keeps heroes 1.5 inside the fort's edges, even when the goal lies outside.
    h.x = std::clamp(h.x + dir.x * paso, fp.x1 + 1.5, fp.x2 - 1.5);
    h.z = std::clamp(h.z + dir.y * paso, fp.y1 + 1.5, fp.y2 - 1.5);
    // The figure is sent to a point a tenth of a second ahead of the hero, 0.3 at speed 3, so it
    // need not stop between steps.
    if (f) f->mover(h.id, h.x + dir.x * v * 0.1, h.z + dir.y * v * 0.1, v);
}

// The order matters: a fallen hero does nothing else, a power may fire before anything that
// returns early, and a successful heal takes the place of the attack and of movement for this
// step.
void Asedio::_heroe_paso(HeroeAsedio& h, double dt) {
    FigurasAsedio* f = _fig();
    const glm::ivec2 puesto = _campo.puestos()[static_cast<std::size_t>(h.slot)];
    if (h.caido > 0) {
        h.caido -= dt;
        // The step that ends the wait puts the hero back at its post with full hit points; it acts
        // again from the next step on.
        if (h.caido > 1e-9) return;
        h.caido = 0;
        h.hp = h.max;
        h.x = puesto.x;
        h.z = puesto.y;
        if (f) {
            f->caer(h.id, false);
            f->vida(h.id, 1.0);
            f->mover(h.id, h.x, h.z, 20);
        }
        if (efectos) efectos->lanzar("holy", {float(h.x), _campo.altura(float(h.x), float(h.z)), float(h.z)}, 1.2f);
        return;
    }
    h.t_atk -= dt;
    h.poder_t -= dt;
    const bool pelea = s.fase == "pelea";
    if (!pelea && h.hp < h.max) {
        // Heals 8 percent of the maximum per second outside a fight, so from zero to full takes
        // 12.5 seconds.
        h.hp = std::min(h.max, h.hp + 0.08 * h.max * dt);
        if (f) f->vida(h.id, h.hp / std::max(1.0, h.max));
    }
    // _poder_heroe must stay last in the condition, because calling it releases the power. If it
    // returns false, poder_t stays at or below zero and the power is tried again on the next step.
    if (pelea && h.etapa >= 2 && h.poder_t <= 0 && _poder_heroe(h)) h.poder_t = h.etapa == 2 ? 11 : 8;
    if (h.k == "sacerdotisa" && h.t_atk <= 0 && _curar_alguien(h)) {
        h.t_atk = h.atk;
        return;
    }
    SiegeMonster* b = _blanco_heroe(h);
    if (!b) return _heroe_anda(h, glm::vec2(puesto), 2.6, 0.6, dt);
    const glm::vec2 yo(h.x, h.z), p(b->x, b->z);
    const double d = largo(p - yo);
    // A ranged hero with a monster closer than 1.6 backs off towards the centre, but only while
    // its attack is not ready; once ready, it shoots at close quarters. Right at the centre dir is
    // almost zero, so it stays where it is.
    if (h.rng >= 3.0 && d < 1.6 && h.t_atk > 0) {
        const glm::vec2 c(_campo.centro());
        glm::vec2 dir = c - yo;
        const double l = largo(dir);
        if (l > 0.001) dir /= float(l);
        return _heroe_anda(h, yo + dir * 2.5f, 3.2, 0.2, dt);
    }
    // Approaches to 85 percent of its range, so a target that shifts slightly does not make it
    // walk again at once.
    if (d > h.rng) return _heroe_anda(h, p, 3.0, 0.85 * h.rng, dt);
    if (f) f->mover(h.id, h.x, h.z, 0);
    if (h.t_atk <= 0) {
        h.t_atk = h.atk;
        _heroe_ataca(h, *b);
    }
}

// Stays with the chosen target while it lives and is within 7, which keeps the hero from switching
// at every step. Otherwise it scans s.vivos, stores the new choice in h.blanco and returns it, or
// null with blanco at 0.
SiegeMonster* Asedio::_blanco_heroe(HeroeAsedio& h) {
    const glm::vec2 yo(h.x, h.z);
    if (h.blanco != 0)
        if (SiegeMonster* m = monstruo(h.blanco); m && m->hp > 0 && largo(glm::vec2(m->x, m->z) - yo) <= 7.0) return m;
    h.blanco = 0;
    const bool cerca = h.rng < 3.0;
    const double radio = cerca ? 7.5 : 9.0;
    const glm::vec2 puesto(_campo.puestos()[static_cast<std::size_t>(h.slot)]);
    const FortPlan& fp = _campo.fort();
    SiegeMonster* mejor = nullptr;
    double puntos = 0;
    for (SiegeMonster& m : s.vivos) {
        if (m.fuera || m.hp <= 0) continue;
        // Melee heroes skip monsters more than half a tile outside the fort, as _heroe_anda would
        // hold them inside the walls.
        if (cerca && (m.x < fp.x1 - 0.5 || m.x > fp.x2 + 0.5 || m.z < fp.y1 - 0.5 || m.z > fp.y2 + 0.5)) continue;
        const glm::vec2 p(m.x, m.z);
        // A tile off the field counts as the farthest from the keep.
        const int dv = _campo.d(CampoAsedio::casilla(m.x, m.z));
        const double campo = dv < 0 ? 1e6 : dv;
        const double dh = largo(p - yo);
        // A monster counts if it is close to the keep, near the hero's post or already in reach;
        // any one of the three is enough.
        if (!(campo <= 3 || largo(p - puesto) <= radio || dh <= h.rng)) continue;
        // The lowest score wins, and nearness to the keep weighs more than nearness to the hero: 4
        // from the keep and 10 away scores 7, ahead of 6 and 5 with 7.5.
        const double v = campo + 0.3 * dh;
        if (!mejor || v < puntos) {
            mejor = &m;
            puntos = v;
        }
    }
    if (mejor) h.blanco = mejor->id;
    return mejor;
}

// The figure's blow starts at once, while damage is left to a callback that fits the swing or the
// flight. The callbacks take ids, positions and numbers by value, since neither h nor b need exist
// when they run.
void Asedio::_heroe_ataca(HeroeAsedio& h, SiegeMonster& b) {
    FigurasAsedio* f = _fig();
    ++h.n_golpe;
    const glm::vec3 bp(float(b.x), _campo.altura(float(b.x), float(b.z)), float(b.z));
    if (f) f->pega(h.id, bp, Elenco::golpe_de(h.clase, h.n_golpe));
    double dmg = h.dmg * _u(0.85, 1.15);
    const glm::vec3 mano(float(h.x), _campo.altura(float(h.x), float(h.z)) + 1.3f, float(h.z));
    const std::int64_t yo = h.id;
    // Collects at most three ids around the target. It captures by reference, so it may only be
    // called within this method, not from a deferred callback.
    auto grupo = [&](double radio) {
        std::vector<std::int64_t> ids;
        for (SiegeMonster* m : monstruos_cerca({b.x, b.z}, radio))
            if (ids.size() < 3) ids.push_back(m->id);
        return ids;
    };
    if (h.k == "guardian") {
        const std::vector<std::int64_t> ids = h.r == 2 ? grupo(1.6) : std::vector<std::int64_t>{b.id};
        despues(0.25, [this, ids, dmg, yo, bp, mano] {
            if (efectos) efectos->lanzar("slash", bp, 0.9f, bp - mano);
            if (Audio* a = Audio::uno()) a->sonar_variado("golpe", 0.5);
            for (std::int64_t id : ids)
                if (SiegeMonster* m = monstruo(id)) {
                    // Turns the monster on the guardian, even if it was after someone else.
                    // _heroe_cae clears this again when the guardian falls.
                    m->blanco = yo;
                    danar(*m, dmg, "h", false);
                }
        });
    } else if (h.k == "arquera") {
        const std::vector<std::int64_t> ids = h.r == 2 ? grupo(6.0) : std::vector<std::int64_t>{b.id};
        // Rolled once per attack, so the doubled damage applies to the whole shot.
        const bool critico = h.r == 1 && _u(0, 1) < 0.3;
        if (critico) dmg *= 2;
        for (std::int64_t id : ids) {
            SiegeMonster* m = monstruo(id);
            const glm::vec3 apunta(float(m->x), _campo.altura(float(m->x), float(m->z)) + 1.0f, float(m->z));
            const double llega = efectos ? efectos->proyectil("flecha", mano, apunta, 0.15f) : 0.0;
            // Each arrow has its own flight time and carries the full damage. If its monster is
            // gone on arrival, only the effect plays.
            despues(llega, [this, id, dmg, critico, apunta] {
                if (efectos) efectos->lanzar("shot", apunta - glm::vec3(0, 1.0f, 0), 0.7f);
                if (SiegeMonster* m2 = monstruo(id)) danar(*m2, dmg, "h", critico);
            });
        }
    } else if (h.k == "hechicera") {
        const std::string fx = h.r == 2 ? "ice" : "fire";
        const glm::vec3 apunta = bp + glm::vec3(0, 1.0f, 0);
        const double llega = efectos ? efectos->proyectil(fx, mano + glm::vec3(0, 0.3f, 0), apunta, 0.3f) : 0.0;
        const double area = h.area;
        const int rama = h.r;
        // The blast stays at the place the target had when the spell was cast, so monsters that
        // have walked out of the area escape it.
        despues(llega, [this, fx, bp, area, dmg, rama] {
            if (efectos) efectos->lanzar(fx, bp, float(1.0 + area * 0.3));
            if (Audio* a = Audio::uno()) a->sonar_efecto(fx == "fire" ? "fuego" : "hielo", 0.5);
            if (area <= 0) return;
            for (SiegeMonster* m : monstruos_cerca({bp.x, bp.z}, area)) {
                danar(*m, dmg, "h", false);
                if (m->fuera) continue;
                if (rama == 1) {
                    // The burn is a fifth of this hit's damage: a hit of 50 sets quema to 10, for
                    // 3 seconds.
                    m->quema = 0.2 * dmg;
                    m->quema_hasta = _t + 3.0;
                } else if (rama == 2) {
                    m->lento = 0.35;
                    m->lento_hasta = _t + 2.5;
                }
            }
        });
    } else {
        const std::int64_t id = b.id;
        const glm::vec3 apunta = bp + glm::vec3(0, 1.0f, 0);
        const double llega = efectos ? efectos->proyectil("holy", mano, apunta, 0.25f) : 0.0;
        despues(llega, [this, id, dmg, bp] {
            if (efectos) efectos->lanzar("holy", bp, 0.7f);
            if (SiegeMonster* m = monstruo(id)) danar(*m, dmg, "h", false);
        });
    }
}

// Heals whoever has the lowest share of hit points below 82 percent within reach, the healer
// included. The player is looked at first and the comparison is strict, so equal shares favour the
// player, then the lower slot. Returns true only if something was healed, which tells _heroe_paso
// to restart the attack timer.
bool Asedio::_curar_alguien(HeroeAsedio& h) {
    FigurasAsedio* f = _fig();
    const double alcance = h.rng + 1.0;
    const glm::vec2 yo(h.x, h.z);
    std::int64_t quien = 0;
    double fraccion = 0.82;
    glm::vec2 donde(0.0f);
    if (s.pj_caido <= 0 && mundo && mundo->hay_heroe()) {
        const glm::vec3 p = mundo->pos_heroe();
        const double fr = s.pj_hp / std::max(1.0, s.pj_max);
        if (fr < fraccion && largo(glm::vec2(p.x, p.z) - yo) <= alcance) {
            quien = CampoAsedio::ID_JUGADOR;
            fraccion = fr;
            donde = {p.x, p.z};
        }
    }
    for (auto& o : s.heroes) {
        if (!o || o->caido > 0) continue;
        const double fr = o->hp / std::max(1.0, o->max);
        if (fr < fraccion && largo(glm::vec2(o->x, o->z) - yo) <= alcance) {
            quien = o->id;
            fraccion = fr;
            donde = {o->x, o->z};
        }
    }
    if (quien != 0) {
        if (f) f->pega(h.id, {donde.x, _campo.altura(donde.x, donde.y), donde.y}, Elenco::conjuro_de(6));
        if (quien == CampoAsedio::ID_JUGADOR) {
            // The number shown is the whole heal, even when the cap on the next line lets less of
            // it through.
            const double cuanto = h.cura * s.pj_max;
            s.pj_hp = std::min(s.pj_max, s.pj_hp + cuanto);
            if (mundo) {
                mundo->efecto_en(0, "curar");
                mundo->numero(mundo->pos_heroe() + glm::vec3(0, 1.9f, 0), "+" + std::to_string(entero_de(cuanto)),
                              false, "cura");
            }
            avisar_vida();
        } else if (HeroeAsedio* o = _heroe(quien)) {
            o->hp = std::min(o->max, o->hp + h.cura * o->max);
            if (f) f->vida(o->id, o->hp / std::max(1.0, o->max));
            if (efectos) efectos->lanzar("curar", {donde.x, _campo.altura(donde.x, donde.y), donde.y}, 0.8f);
        }
        return true;
    }
    // With nobody to heal, the first branch mends the keep below 90 percent during a fight, at a
    // quarter of the usual share: cura 0.2 restores 5 percent.
    if (h.r == 1 && s.fase == "pelea" && s.torre_hp < 0.9 * s.torre_max) {
        s.torre_hp = std::min(s.torre_max, s.torre_hp + h.cura * 0.25 * s.torre_max);
        if (efectos) efectos->lanzar("curar", _campo.pos_torre() + glm::vec3(0, 0.5f, 0), 1.6f);
        cambio.emitir();
        return true;
    }
    return false;
}

// Releases the hero's power and returns true, or returns false with nothing done when no monster
// is within 7. The healing power needs no monster. Stage 3 multiplies sizes and strengths by 1.5.
bool Asedio::_poder_heroe(HeroeAsedio& h) {
    const double p = h.etapa >= 3 ? 1.5 : 1.0;
    const glm::vec2 yo(h.x, h.z);
    const std::vector<SiegeMonster*> cerca = monstruos_cerca(yo, 7.0);
    if (h.k != "sacerdotisa" && cerca.empty()) return false;
    const glm::vec3 pie(float(h.x), _campo.altura(float(h.x), float(h.z)), float(h.z));
    // Area powers aim at the first monster of the list; only the healing power can get here with
    // an empty list.
    const glm::vec3 lugar =
        cerca.empty()
            ? pie
            : glm::vec3(float(cerca[0]->x), _campo.altura(float(cerca[0]->x), float(cerca[0]->z)), float(cerca[0]->z));
    const double dmg = h.dmg;
    const std::int64_t yo_id = h.id;
    if (h.k == "guardian") {
        if (efectos) {
            efectos->lanzar("quake", pie, float(2.2 * p));
            efectos->lanzar("nova", pie, float(1.6 * p));
        }
        for (SiegeMonster* m : monstruos_cerca(yo, 3.0 * p)) {
            // Stunned for 1.6 seconds, or 2.4 at stage 3, and turned on the guardian, which also
            // takes 1.5 or 2.25 times its damage to them.
            m->aturdido = _t + 1.6 * p;
            m->blanco = yo_id;
            danar(*m, 1.5 * p * dmg, "h", false);
        }
    } else if (h.k == "arquera") {
        if (efectos) {
            efectos->lluvia(16, lugar, {0.95f, 1.0f, 0.8f}, {0.5f, 0.65f, 0.3f}, 2.4f);
            efectos->lanzar("arrows", lugar, float(1.8 * p));
        }
        // Monsters are gathered when the arrows land, not when they are called, so those who leave
        // the spot are spared and newcomers are hit.
        despues(0.45, [this, lugar, p, dmg] {
            for (SiegeMonster* m : monstruos_cerca({lugar.x, lugar.z}, 2.6 * p)) danar(*m, 2.0 * p * dmg, "h", false);
        });
    } else if (h.k == "hechicera") {
        if (efectos) efectos->lanzar("meteor", lugar, float(2.2 * p));
        if (Audio* a = Audio::uno()) a->sonar_efecto("fuego", 0.8);
        despues(0.5, [this, lugar, p, dmg] {
            if (mundo) mundo->sacudir(0.5);
            // Three times the hero's damage within 2.8, or at stage 3 4.5 times within 4.2.
            for (SiegeMonster* m : monstruos_cerca({lugar.x, lugar.z}, 2.8 * p)) danar(*m, 3.0 * p * dmg, "h", false);
        });
    } else {
        if (efectos) {
            efectos->lanzar("holy", pie, float(2.5 * p));
            efectos->chispas(12, pie, {1.0f, 0.95f, 0.7f}, {1.0f, 0.8f, 0.4f}, 3.0f);
        }
        FigurasAsedio* f = _fig();
        // Reaches everyone who is not fallen, at any distance: 25 percent of the maximum, or 37.5
        // at stage 3. The keep gets 4 or 6 percent, also without a test of distance.
        if (s.pj_caido <= 0) s.pj_hp = std::min(s.pj_max, s.pj_hp + 0.25 * p * s.pj_max);
        for (auto& o : s.heroes)
            if (o && o->caido <= 0) {
                o->hp = std::min(o->max, o->hp + 0.25 * p * o->max);
                if (f) f->vida(o->id, o->hp / std::max(1.0, o->max));
            }
        s.torre_hp = std::min(s.torre_max, s.torre_hp + 0.04 * p * s.torre_max);
        avisar_vida();
        cambio.emitir();
    }
    auto look = LOOK_HEROE().find(h.k);
    if (mundo && look != LOOK_HEROE().end())
        mundo->numero(pie + glm::vec3(0, 2.4f, 0), look->second.poder, false, "nivel");
    const bool conjura = h.k == "hechicera" || h.k == "sacerdotisa";
    if (FigurasAsedio* f = _fig())
        f->pega(h.id, pie + glm::vec3(0, 0, 1.0f), conjura ? Elenco::conjuro_de(h.clase) : Elenco::golpe_de(1, 2));
    return true;
}

// The counterpart of the return in _heroe_paso, which counts caido down. Monsters chasing this
// hero are released, so none keeps a fallen hero as its target.
void Asedio::_heroe_cae(HeroeAsedio& h) {
    h.hp = 0;
    h.caido = s.reglas.heroe_revive_s;
    h.blanco = 0;
    if (FigurasAsedio* f = _fig()) f->caer(h.id, true);
    for (SiegeMonster& m : s.vivos)
        if (m.blanco == h.id) m.blanco = 0;
}

}  // namespace velmora
