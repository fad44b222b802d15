// The fight's clock and step, the monsters' step, and the damage dealt to
// units, to the keep and to monsters.
#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "core/bus.h"
#include "motor/base/log.h"
#include "world/asedio/asedio.h"
#include "world/efectos/efectos.h"

namespace velmora {

namespace {

double largo(glm::vec2 v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y); }

}  // namespace

// Turns frame time into fixed steps of PASO. The clock _t moves once a frame and before the steps,
// so steps run in the same frame see the same _t. The clock and the keep's animation also go on
// while the fight is loading, over or stopped.
void Asedio::cuadro(double dt) {
    _t += dt;
    _animar_castillo(dt);
    _calentar();
    if (s.fase == "cargando" || s.fase == "fin" || s.detenido) return;
    _acum += dt;
    int n = 0;
    // The small tolerance keeps rounding from putting off a step that is due. The phase is checked
    // again because a step can end the fight.
    while (_acum >= PASO - 1e-9 && n < MAX_PASOS && s.fase != "fin") {
        _acum -= PASO;
        paso(PASO);
        ++n;
    }
    // After a long frame the remaining time is dropped; otherwise the debt would carry over and
    // slow the next frames too.
    if (n == MAX_PASOS) _acum = 0;
}

// One step of the run. In a pause the player, the bell and the heroes go on while the countdown to
// the next wave runs; the monsters, turrets and delayed blows move only in the fight.
void Asedio::paso(double dt) {
    _vida_paso(dt);
    if (s.fase == "pausa") {
        s.pausa -= dt;
        _campana(dt);
        _heroes_paso(dt);
        if (s.pausa <= 1e-9) _empezar_ola();
        return;
    }
    if (s.fase != "pelea") {
        _heroes_paso(dt);
        return;
    }
    _salir_monstruo();
    _pendientes_paso();
    _monstruos_paso(dt);
    _heroes_paso(dt);
    _torres_paso(dt);
    _puertas_paso(dt);
    // The dead stay in s.vivos, marked fuera, until this point, so pointers to monsters stay good
    // while blows are dealt. They must not be kept past the step; delayed actions keep the id.
    std::erase_if(s.vivos, [](const SiegeMonster& m) { return m.fuera; });
    if (s.fase != "pelea") return;
    // Checked before the wave's end, so if the keep falls in the same step as the last monster,
    // the fall counts.
    if (s.torre_hp <= 0) return _torre_cae();
    if (s.cola.empty() && s.vivos.empty()) _ola_ganada();
}

void Asedio::despues(double segundos, std::function<void()> accion) {
    _pendientes.emplace_back(_t + segundos, std::move(accion));
}

void Asedio::_pendientes_paso() {
    if (_pendientes.empty()) return;
    std::vector<std::pair<double, std::function<void()>>> lista;
    // The list is taken out before running, because an action may call despues and grow
    // _pendientes during the loop. What it adds waits for the next pass, even with no delay.
    lista.swap(_pendientes);
    std::vector<std::pair<double, std::function<void()>>> quedan;
    for (auto& [cuando, f] : lista) {
        if (cuando <= _t + 1e-9)
            f();
        else
            quedan.emplace_back(cuando, std::move(f));
    }
    // Actions queued while these ran come after those still waiting.
    for (auto& e : _pendientes) quedan.push_back(std::move(e));
    _pendientes.swap(quedan);
}

// Counts the monsters still waiting to come out as well as those on the field.
int Asedio::vivos() const {
    int n = static_cast<int>(s.cola.size());
    for (const SiegeMonster& m : s.vivos) n += m.fuera ? 0 : 1;
    return n;
}

// Can return a monster with no life left that has not been marked fuera yet, so callers that
// strike also check hp.
SiegeMonster* Asedio::monstruo(std::int64_t id) {
    for (SiegeMonster& m : s.vivos)
        if (m.id == id && !m.fuera) return &m;
    return nullptr;
}

// Distance is measured on the ground plane, from centre to centre, and the edge counts as inside.
std::vector<SiegeMonster*> Asedio::monstruos_cerca(glm::vec2 punto, double radio) {
    std::vector<SiegeMonster*> r;
    for (SiegeMonster& m : s.vivos)
        if (!m.fuera && m.hp > 0 && largo(glm::vec2(m.x, m.z) - punto) <= radio) r.push_back(&m);
    return r;
}

bool Asedio::unidad_viva(std::int64_t u) const {
    if (u == CampoAsedio::ID_JUGADOR) return s.pj_caido <= 0;
    for (const auto& h : s.heroes)
        if (h && h->id == u) return h->caido <= 0;
    return false;
}

std::optional<glm::vec2> Asedio::punto_unidad(std::int64_t u) const {
    if (u == CampoAsedio::ID_JUGADOR) {
        const glm::vec3 p = pos_jugador();
        return glm::vec2(p.x, p.z);
    }
    for (const auto& h : s.heroes)
        if (h && h->id == u) return glm::vec2(h->x, h->z);
    return std::nullopt;
}

glm::vec3 Asedio::pos_jugador() const { return mundo && mundo->hay_heroe() ? mundo->pos_heroe() : glm::vec3(0.0f); }

// A burn lowers life without going through danar, so its dead are gathered here and handed to
// _muere after the loop.
void Asedio::_monstruos_paso(double dt) {
    std::vector<std::int64_t> muertos;
    for (SiegeMonster& m : s.vivos) {
        if (m.fuera) continue;
        if (!_monstruo_paso(m, dt)) muertos.push_back(m.id);
    }
    for (std::int64_t id : muertos) _muere(id);
}

// One monster's step; false when it is dead.
bool Asedio::_monstruo_paso(SiegeMonster& m, double dt) {
    if (m.hp <= 0) return false;
    FigurasAsedio* f = _fig();
    // The burn comes before the stun check, so a stunned monster still burns.
    if (m.quema_hasta > _t) {
        m.hp -= m.quema * dt;
        if (f) f->vida(m.id, std::max(0.0, m.hp / m.max));
        if (m.hp <= 0) return false;
    }
    if (m.aturdido > _t) return true;
    // A slow holds back both walking and striking: with lento 0.3, a blow each 1 second becomes
    // one each 1.43.
    const double lento = m.lento_hasta > _t ? 1.0 - m.lento : 1.0;
    m.t_atk -= dt * lento;
    const glm::ivec2 c = CampoAsedio::casilla(m.x, m.z);
    const glm::vec2 yo(m.x, m.z);
    // Strikes if the wait between blows is over, and tells the caller whether to deal the damage.
    auto golpea = [&](glm::vec3 hacia) {
        if (m.t_atk > 0) return false;
        m.t_atk = m.atk;
        if (f) f->pega(m.id, hacia, "golpe");
        return true;
    };
    // A unit in reach comes first, then the keep, then a gate defence in the way, and walking on
    // comes last.
    if (const std::int64_t u = _elegir_unidad(m); u != 0) {
        const glm::vec2 p = *punto_unidad(u);
        if (largo(p - yo) <= 1.25) {
            if (f) f->mover(m.id, m.x, m.z, 0);
            if (golpea({p.x, _campo.altura(p.x, p.y), p.y})) golpe_unidad(u, m.pj, m.id);
        } else {
            _andar(m, p, m.vel * lento, dt);
        }
        return true;
    }
    if (_campo.d(c) == 1) {
        if (f) f->mover(m.id, m.x, m.z, 0);
        if (golpea(_campo.pos_torre())) golpe_torre(m.torre, yo);
        return true;
    }
    const glm::ivec2 sig(m.sig_x, m.sig_y);
    // The next cell is kept until the monster is within 0.35 of its centre, and chosen anew if
    // there is none yet or its distance is negative.
    if (m.sig_x < 0 || largo(glm::vec2(sig) - yo) < 0.35 || _campo.d(sig) < 0) {
        const glm::ivec2 n = _campo.siguiente(c, m.off);
        m.sig_x = n.x;
        m.sig_y = n.y;
    }
    const glm::ivec2 w(m.sig_x, m.sig_y);
    if (PuertaAsedio* p = puerta_en(w)) {
        if (f) f->mover(m.id, m.x, m.z, 0);
        if (golpea({float(w.x), _campo.altura(float(w.x), float(w.y)), float(w.y)})) golpe_a_puerta(*p, m.torre * 1.4);
        return true;
    }
    glm::vec2 d(w - c);
    const double l = largo(d);
    if (l > 0) d /= float(l);
    // Shifts the aim sideways by m.off, so monsters with different offsets do not walk in single
    // file. Heading along +x with off 0.3, the aim is 0.3 towards +z.
    const glm::vec2 meta = glm::vec2(w) + glm::vec2(-d.y, d.x) * float(m.off);
    _andar(m, meta, m.vel * lento, dt);
    return true;
}

void Asedio::_andar(SiegeMonster& m, glm::vec2 meta, double vel, double dt) {
    const glm::vec2 v = meta - glm::vec2(m.x, m.z);
    const double l = largo(v);
    glm::vec2 dir(0.0f);
    if (l > 0.001) {
        dir = v / float(l);
        // Never steps past the goal.
        const double paso = std::min(l, vel * dt);
        m.x += dir.x * paso;
        m.z += dir.y * paso;
    }
    // The figure is sent to a point 0.1 seconds ahead, 0.2 units at speed 2; within 0.05 of the
    // goal it gets the monster's own position.
    const glm::vec2 a = l <= 0.05 ? glm::vec2(m.x, m.z) : glm::vec2(m.x, m.z) + dir * float(vel * 0.1);
    if (FigurasAsedio* f = _fig()) f->mover(m.id, a.x, a.y, vel);
}

std::int64_t Asedio::_elegir_unidad(SiegeMonster& m) {
    const glm::vec2 yo(m.x, m.z);
    if (m.blanco != 0 && unidad_viva(m.blanco)) {
        // A target already held is kept up to 3.4, twice the 1.7 needed to pick one, so monsters
        // do not drop it at each small move.
        if (auto p = punto_unidad(m.blanco); p && largo(*p - yo) <= 3.4 && _campo.alcanzable(yo, *p)) return m.blanco;
    }
    m.blanco = 0;
    if (m.pasa) return 0;
    double mejor = 1.7;
    if (s.pj_caido <= 0 && mundo && mundo->hay_heroe()) {
        const glm::vec3 p3 = mundo->pos_heroe();
        const glm::vec2 p(p3.x, p3.z);
        const double d = largo(p - yo);
        if (d < mejor && _campo.alcanzable(yo, p)) {
            m.blanco = CampoAsedio::ID_JUGADOR;
            mejor = d;
        }
    }
    for (const auto& h : s.heroes) {
        if (!h || h->caido > 0) continue;
        const glm::vec2 p(h->x, h->z);
        // A guardian with r 1 draws monsters from 3.2 and wins over a nearer unit by up to 1.5:
        // with the player at 1.0, it is chosen if closer than 2.5.
        const double alcance = h->k == "guardian" && h->r == 1 ? 3.2 : 1.7;
        const double d = largo(p - yo);
        if (d < alcance && d < mejor + (alcance > 3.0 ? 1.5 : 0.0) && _campo.alcanzable(yo, p)) {
            m.blanco = h->id;
            mejor = d;
        }
    }
    return m.blanco;
}

void Asedio::golpe_unidad(std::int64_t unidad, double cuanto, std::int64_t atacante) {
    cuanto *= _u(0.85, 1.15);
    if (unidad == CampoAsedio::ID_JUGADOR) {
        // Absorb is a percentage, and at most 60 of it counts: with absorb 80, a blow of 50 takes
        // 20.
        cuanto *= 1.0 - std::clamp(_stats().real("absorb", 0) / 100.0, 0.0, 0.6);
        s.pj_hp -= cuanto;
        _pj_golpe_t = _t;
        if (mundo && mundo->hay_heroe()) {
            mundo->heroe_golpeado();
            mundo->numero(mundo->pos_heroe() + glm::vec3(0, 1.8f, 0), std::to_string(entero_de(cuanto)), false,
                          "recibido");
        }
        if (s.pj_hp <= 0) _jugador_cae();
        // Comes after _jugador_cae, so a fall is announced with life at 0.
        avisar_vida();
        return;
    }
    HeroeAsedio* h = _heroe(unidad);
    if (!h) return;
    h->hp -= cuanto;
    // A hero without a target turns on whoever struck it; one already fighting keeps its own.
    if (h->blanco == 0) h->blanco = atacante;
    if (FigurasAsedio* f = _fig()) f->vida(h->id, std::max(0.0, h->hp / std::max(1.0, h->max)));
    if (h->hp <= 0) _heroe_cae(*h);
}

// Just lowers the keep's life, to no less than 0; paso sees the 0 and ends the run.
void Asedio::golpe_torre(double cuanto, glm::vec2 desde) {
    s.torre_hp = std::max(0.0, s.torre_hp - cuanto * _u(0.9, 1.1));
    _corazon_golpe = 1.0;
    // The warning comes at most once in 8 seconds, however many monsters strike.
    if (_t - _aviso_torre_t > 8.0) {
        _aviso_torre_t = _t;
        const int pct = int_de(s.torre_hp / std::max(1.0, s.torre_max) * 100.0);
        _notificar(motor::fmt("¡Están atacando la Torre del Homenaje! (%d %%)", pct), "malo");
        _sonar("recibir", 0.7);
    }
    if (_u(0.0, 1.0) < 0.35 && efectos) {
        const glm::vec3 k = _campo.pos_torre();
        glm::vec2 d = desde - glm::vec2(k.x, k.z);
        const double l = largo(d);
        if (l > 0.001) d /= float(l);
        efectos->lanzar("punch", k + glm::vec3(d.x * 1.6f, 0.6f, d.y * 1.6f), 0.8f);
    }
    cambio.emitir();
}

void Asedio::danar(SiegeMonster& m, double cuanto, std::string_view fuente, bool critico, bool numero) {
    // Ignoring the dead keeps several blows in one step from killing a monster twice.
    if (m.hp <= 0 || m.fuera) return;
    m.hp -= cuanto;
    FigurasAsedio* f = _fig();
    if (numero && mundo && f)
        if (auto p = f->posicion(m.id))
            mundo->numero(*p + glm::vec3(0, 1.5f * f->escala(m.id), 0),
                          std::to_string(std::max(1LL, entero_de(cuanto))), critico,
                          fuente.empty() ? "normal" : "mascota");
    if (f) f->vida(m.id, std::max(0.0, m.hp / std::max(1.0, m.max)));
    if (m.hp <= 0) _muere(m.id);
}

void Asedio::_muere(std::int64_t id) {
    SiegeMonster* m = monstruo(id);
    if (!m) return;
    // Marked first, so monstruo no longer finds it and a second call for the same id returns
    // early.
    m->fuera = true;
    const bool jefe = m->jefe;
    const glm::vec3 p(float(m->x), _campo.altura(float(m->x), float(m->z)), float(m->z));
    FigurasAsedio* f = _fig();
    if (f) f->vida(id, 0.0);
    if (efectos) efectos->chispas(5, p, {1.0f, 0.85f, 0.3f}, {1.0f, 0.6f, 0.1f});
    if (mundo) mundo->numero(p + glm::vec3(0, 2.2f, 0), jefe ? "+10" : "+1", false, "escudo");
    if (jefe) {
        if (efectos) efectos->lanzar("holy", p, 2.2f);
        _sonar("nivel", 1.0);
        _notificar("¡Cayó el jefe!", "bueno");
    }
    if (mundo && mundo->blanco() == id) mundo->soltar();
    // The figure stays 1.8 seconds after the death. The closure holds the id because the monster's
    // entry may have been erased by then.
    _timer(1.8, [this, id] {
        if (FigurasAsedio* g = _fig()) g->quitar(id);
    });
    cambio.emitir();
}

}  // namespace velmora
