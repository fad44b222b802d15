// The fort's defences: turrets beside the gates, a defence on each gate and
// the keep's upgrades (wall, bell, banner).
#include <algorithm>
#include <cmath>
#include <map>

#include "core/audio.h"
#include "motor/base/log.h"
#include "world/asedio/asedio.h"
#include "world/efectos/efectos.h"

namespace velmora {

namespace {

// Turns the bought upgrades in s.mejoras and the rules in s.reglas into live turret and gate
// records, then steps them. _armar_defensas rebuilds both lists from scratch, so pointers or
// references into them must not be kept across it. The step methods run down timers, pick monsters
// out of s.vivos or by radius and hurt them through danar. A turret's hit is handed to despues and
// finds its monster again by id, because the record may have gone by the time the shot lands. The
// keep's wall, banner and bell act on the same shared state s.
double largo(glm::vec2 v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y); }

struct FxTorre {
    const char* proyectil;
    const char* impacto;
};

FxTorre TORRE_FX(const std::string& k) {
    if (k == "escarcha") return {"ice", "ice"};
    if (k == "arcana") return {"meteor", "fire"};
    if (k == "sagrada") return {"holy", "holy"};
    return {"flecha", "shot"};
}

const char* nombre_puerta(int i) {
    static const char* N[] = {"norte", "sur", "oeste", "este"};
    return N[std::clamp(i, 0, 3)];
}

}  // namespace

// The banner raises damage linearly with its level: at 5 percent a level, level 2 gives a factor
// of 1.1.
double Asedio::_estandarte() const { return 1.0 + s.reglas.estandarte_pct * s.mejoras.estandarte / 100.0; }

// Moves the keep's hit points by the same amount as its maximum, so the damage taken stays the
// same: 700 of 1000 becomes 900 of 1200. When there was no maximum before, the hit points are only
// capped.
void Asedio::_poner_muro() {
    const double antes = s.torre_max;
    s.torre_max = s.reglas.torre_hp * (1.0 + s.reglas.muro_pct * s.mejoras.muro / 100.0);
    if (antes > 0 && std::abs(s.torre_max - antes) > 1e-9)
        s.torre_hp = std::clamp(s.torre_hp + (s.torre_max - antes), 0.0, s.torre_max);
    s.torre_hp = std::min(s.torre_hp, s.torre_max);
}

void Asedio::_armar_defensas() {
    const double D = golpe_medio(), B = _estandarte();
    // Timers and gate hit points are read out before the lists are cleared below. The timers are
    // keyed by place and the gates by index, since skipped slots make list positions unreliable.
    std::map<std::size_t, std::pair<std::string, double>> timers;
    for (std::size_t i = 0; i < s.torres.size(); ++i) timers[s.torres[i].lugar] = {s.torres[i].k, s.torres[i].t_atk};
    std::map<int, std::pair<std::string, std::pair<double, double>>> vidas;
    for (const PuertaAsedio& p : s.puertas) vidas[p.i] = {p.k, {p.hp, p.max}};
    if (_defensas) {
        _defensas->liberar();
        _defensas = nullptr;
    }
    _defensas = crear<motor::Nodo3D>("defensas");
    s.torres.clear();
    s.puertas.clear();
    const auto& lugares = _campo.lugares_torre();
    for (std::size_t i = 0; i < 8 && i < lugares.size(); ++i) {
        const auto& e = s.mejoras.torres[i];
        auto rg = e ? s.reglas.torres.find(e->k) : s.reglas.torres.end();
        // An empty slot makes rg the end iterator, so both an unfilled slot and a kind unknown to
        // the rules are skipped before rg is dereferenced.
        if (!e || rg == s.reglas.torres.end()) continue;
        const ReglasTorre& r = rg->second;
        const int L = e->lv - 1;
        TorreAsedio t;
        t.lugar = i;
        t.k = e->k;
        t.lv = e->lv;
        t.pos = lugares[i];
        t.dmg = D * r.dmg.en(e->lv) * B;
        // Milliseconds become seconds, shortened by 2 percent for each level above the first, with
        // a floor of 60 percent. A base of 1500 at level 6 gives 1.5 * 0.9 = 1.35 seconds.
        t.atk = r.atk / 1000.0 * std::max(0.6, 1.0 - 0.02 * L);
        t.rng = r.rng + 0.15 * L;
        t.area = r.area;
        t.lento = r.lento.en(e->lv);
        t.cura = r.cura.en(e->lv);
        auto it = timers.find(i);
        // A turret of the same kind in the same place keeps its countdown, so rebuilding in
        // mid-fight gives no free shot. Others start at a value from _u(0.0, 0.5).
        t.t_atk = it != timers.end() && it->second.first == t.k ? it->second.second : _u(0.0, 0.5);
        _modelo_torre(t);
#ifndef NDEBUG
        // Where each turret stands, for debug builds only.
        rastro(
            motor::fmt("torre %d %s nv%d en (%.1f, %.1f, %.1f)", int(i), t.k.c_str(), t.lv, t.pos.x, t.pos.y, t.pos.z));
#endif
        s.torres.push_back(t);
    }
    const auto& gates = _campo.puertas();
    for (std::size_t j = 0; j < 4 && j < gates.size(); ++j) {
        const auto& e = s.mejoras.puertas[j];
        auto rg = e ? s.reglas.puertas.find(e->k) : s.reglas.puertas.end();
        // A gate without tiles has to be skipped here, because front() and back() are read below.
        if (!e || rg == s.reglas.puertas.end() || gates[j].casillas.empty()) continue;
        const ReglasPuerta& r = rg->second;
        PuertaAsedio p;
        p.i = static_cast<int>(j);
        p.k = e->k;
        p.lv = e->lv;
        p.cas = gates[j].casillas;
        p.lado = gates[j].lado;
        const glm::vec2 c = (glm::vec2(p.cas.front()) + glm::vec2(p.cas.back())) * 0.5f;
        p.pos = {c.x, _campo.altura(c.x, c.y), c.y};
        // Scales from the keep's base hit points in the rules, not from s.torre_max, so the wall
        // upgrade does not strengthen gates.
        p.max = r.hp.en(e->lv) * s.reglas.torre_hp * 0.1;
        p.hp = p.max;
        auto it = vidas.find(p.i);
        // During a fight the same kind keeps its damage and gains only the rise in maximum: 200 of
        // 500 becomes 300 of 600. In other phases the gate starts full.
        if (s.fase == "pelea" && it != vidas.end() && it->second.first == p.k)
            p.hp = std::min(p.max, it->second.second.first + (p.max - it->second.second.second));
        p.dps = D * r.dps.en(e->lv) * B;
        p.lento = r.lento.en(e->lv);
        _modelo_puerta(p);
        s.puertas.push_back(p);
        ver_puerta(s.puertas.back());
    }
}

// Finds the standing barricade that covers a tile. Other kinds of gate and broken barricades give
// null, so they do not block. The pointer goes into s.puertas.
PuertaAsedio* Asedio::puerta_en(glm::ivec2 c) {
    for (PuertaAsedio& p : s.puertas) {
        if (p.k != "barricada" || p.hp <= 0) continue;
        if (std::find(p.cas.begin(), p.cas.end(), c) != p.cas.end()) return &p;
    }
    return nullptr;
}

void Asedio::golpe_a_puerta(PuertaAsedio& p, double cuanto) {
    // A gate already at zero ignores further blows, so the sound, effects and notice of the break
    // come once.
    if (p.hp <= 0) return;
    p.hp = std::max(0.0, p.hp - cuanto);
    if (p.hp > 0) return;
    _sonar("puerta", 0.9);
    if (efectos) {
        efectos->lanzar("quake", p.pos, 1.6f);
        efectos->estallido(p.pos + glm::vec3(0, 1.0f, 0), {0.8f, 0.6f, 0.4f}, {0.4f, 0.25f, 0.1f}, 1.6f);
    }
    _notificar(motor::fmt("¡Rompieron la barricada de la puerta %s!", nombre_puerta(p.i)), "malo");
    ver_puerta(p);
}

void Asedio::_puertas_enteras() {
    // A broken barricade is found by puerta_en again after this.
    for (PuertaAsedio& p : s.puertas) {
        p.hp = p.max;
        ver_puerta(p);
    }
}

// Each ready turret shoots the monster in range with the lowest _campo.d value, not the one
// closest to itself; on a tie the earlier in s.vivos wins. Without a target the timer stays at or
// below zero, so it fires as soon as one comes into range.
void Asedio::_torres_paso(double dt) {
    for (TorreAsedio& t : s.torres) {
        t.t_atk -= dt;
        if (t.t_atk > 0) continue;
        SiegeMonster* mejor = nullptr;
        double valor = 0;
        for (SiegeMonster& m : s.vivos) {
            if (m.fuera || m.hp <= 0) continue;
            if (largo(glm::vec2(m.x, m.z) - glm::vec2(t.pos.x, t.pos.z)) > t.rng) continue;
            // A tile off the field counts as the farthest from the keep.
            const int dv = _campo.d(CampoAsedio::casilla(m.x, m.z));
            const double v = dv < 0 ? 1e9 : dv;
            if (!mejor || v < valor) {
                mejor = &m;
                valor = v;
            }
        }
        if (!mejor) {
            // A holy turret keeps healing at its own pace with nothing to shoot at.
            if (t.k == "sagrada") {
                _curar_sagrada(t);
                t.t_atk = t.atk;
            }
            continue;
        }
        t.t_atk = t.atk;
        _torre_dispara(t, *mejor);
        if (t.k == "sagrada") _curar_sagrada(t);
    }
}

void Asedio::_torre_dispara(TorreAsedio& t, SiegeMonster& b) {
    const FxTorre fx = TORRE_FX(t.k);
    const glm::vec3 apunta(float(b.x), _campo.altura(float(b.x), float(b.z)) + 1.0f, float(b.z));
    double llega = efectos ? efectos->proyectil(fx.proyectil, t.pos + glm::vec3(0, 0.9f, 0), apunta) : 0.0;
    // Without effects, or with no flight time, the hit still comes after 0.2 seconds.
    if (llega <= 0) llega = 0.2;
    if (t.k == "ballesta" && t.nodo)
        if (motor::Nodo3D* giro = dynamic_cast<motor::Nodo3D*>(t.nodo->buscar("giro"))) {
            const glm::vec3 d = apunta - t.pos;
            // A target straight along -z gives a yaw of 0, one along -x a quarter turn.
            giro->poner_rotacion_euler({0.0f, std::atan2(-d.x, -d.z), 0.0f});
        }
    const double dmg = t.dmg * _u(0.9, 1.1);
    const std::int64_t id = b.id;
    const double area = t.area, lento = t.lento;
    const std::string impacto = fx.impacto;
    despues(llega, [this, id, dmg, area, lento, apunta, impacto] {
        if (efectos) efectos->lanzar(impacto, apunta - glm::vec3(0, 1.0f, 0), float(0.8 + area * 0.4));
        // An area shot strikes the aimed point even if its target has moved or died, and applies
        // no slow. A single shot needs its target still alive.
        if (area > 0) {
            for (SiegeMonster* m : monstruos_cerca({apunta.x, apunta.z}, area)) danar(*m, dmg, "t", false, false);
            return;
        }
        SiegeMonster* m = monstruo(id);
        if (!m || m->hp <= 0) return;
        danar(*m, dmg, "t", false, false);
        if (lento > 0 && !m->fuera) {
            m->lento = std::min(0.7, lento);
            m->lento_hasta = _t + 2.0;
        }
    });
}

// Fallen and unhurt heroes are passed over. The player gets 60 percent of the share: with cura
// 0.05 and a maximum of 400, a hero gains 20 and the player 12.
void Asedio::_curar_sagrada(const TorreAsedio& t) {
    FigurasAsedio* f = _fig();
    const glm::vec2 c(t.pos.x, t.pos.z);
    for (auto& h : s.heroes) {
        if (!h || h->caido > 0 || h->hp >= h->max) continue;
        if (largo(glm::vec2(h->x, h->z) - c) > t.rng) continue;
        h->hp = std::min(h->max, h->hp + t.cura * h->max);
        if (f) f->vida(h->id, h->hp / std::max(1.0, h->max));
    }
    if (s.pj_caido <= 0 && mundo && mundo->hay_heroe() && s.pj_hp < s.pj_max) {
        const glm::vec3 p = mundo->pos_heroe();
        if (largo(glm::vec2(p.x, p.z) - c) <= t.rng) {
            s.pj_hp = std::min(s.pj_max, s.pj_hp + t.cura * 0.6 * s.pj_max);
            avisar_vida();
        }
    }
}

void Asedio::_puertas_paso(double dt) {
    for (PuertaAsedio& p : s.puertas) {
        if (p.k == "barricada") continue;
        p.t -= dt;
        const bool chispa = p.t <= 0;
        // Paces only the effect, every 0.6 seconds; damage and slow apply on every step.
        if (chispa) p.t = 0.6;
        for (SiegeMonster* m : monstruos_cerca({p.pos.x, p.pos.z}, 2.6)) {
            if (p.dps * dt > 0) danar(*m, p.dps * dt, "t", false, false);
            if (m->fuera) continue;
            if (p.lento > 0) {
                // A stronger slow still running is kept, an expired one counts as 0. Either way it
                // now ends half a second after the last step spent near the gate.
                const double sigue = m->lento_hasta > _t ? m->lento : 0.0;
                m->lento = std::max(sigue, p.lento);
                m->lento_hasta = _t + 0.5;
            }
            if (chispa && efectos)
                efectos->lanzar(p.k == "runa" ? "ice" : "punch",
                                {float(m->x), _campo.altura(float(m->x), float(m->z)), float(m->z)}, 0.5f);
        }
    }
}

// Mends a share of the maximum per second: with campana_regen 0.2, level 3 and a maximum of 1000,
// that is 6 points a second.
void Asedio::_campana(double dt) {
    if (s.mejoras.campana <= 0 || s.torre_hp >= s.torre_max) return;
    s.torre_hp =
        std::min(s.torre_max, s.torre_hp + s.torre_max * s.reglas.campana_regen * s.mejoras.campana / 100.0 * dt);
    cambio.emitir();
}

}  // namespace velmora
