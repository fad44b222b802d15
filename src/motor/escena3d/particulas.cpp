/*
 * Simulates a fixed pool of particle slots and writes the live ones into one instanced mesh.
 * avanzar() cuts the elapsed time into short steps; each step ages and moves the live particles,
 * then restarts the slots whose moment in the cycle has come, and may end a one-shot. Simulation
 * only marks the instance list as stale, and recolectar() rebuilds it when there is something to
 * draw. Births take their random numbers in slot order from the emitter's own generator, so adding
 * or reordering draws in _nacer() changes what a given seed produces.
 */
#include "motor/escena3d/particulas.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "motor/escena3d/cola_render.h"
#include "motor/base/log.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/sombreador.h"
#include "motor/gpu/textura.h"

namespace motor {

namespace {

constexpr float PASO_MAXIMO = 1.0f / 30.0f;  // longest simulation step

// Built on first use and shared by the emitters that have no mesh of their own.
const std::shared_ptr<Malla>& cuadro_particula() {
    static std::shared_ptr<Malla> m = Malla::desde(primitivas::cuadro({1.0f, 1.0f}));
    return m;
}

float mezclar(float a, float b, float t) { return a + (b - a) * t; }

// Turns v about a unit axis by an angle (Rodrigues).
glm::vec3 girar(glm::vec3 v, glm::vec3 eje, float angulo) {
    float c = std::cos(angulo), s = std::sin(angulo);
    return v * c + glm::cross(eje, v) * s + eje * glm::dot(eje, v) * (1.0f - c);
}

// Mean length of a transform's axes.
float escala_media(const glm::mat4& m) {
    return (glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[1])) + glm::length(glm::vec3(m[2]))) / 3.0f;
}

// Repairs the settings in place so the simulation can rely on ordered min/max pairs, clamped
// fractions and sorted curve and ramp points. Only a bad count or life warns and makes the result
// false; the other corrections are silent.
bool ajustes_validos(AjustesParticulas& a, const std::string& nombre) {
    bool ok = true;
    if (a.cantidad < 0) {
        avisar("[particulas] " + nombre + ": cantidad negativa, se usa 0");
        a.cantidad = 0;
        ok = false;
    }
    // Written as a negation so that NaN, which fails every comparison, is replaced too.
    if (!(a.vida > 0.0f)) {
        avisar("[particulas] " + nombre + ": vida no positiva, se usa 1 s");
        a.vida = 1.0f;
        ok = false;
    }
    a.azar_vida = std::clamp(a.azar_vida, 0.0f, 1.0f);
    a.explosividad = std::clamp(a.explosividad, 0.0f, 1.0f);
    a.dispersion = std::clamp(a.dispersion, 0.0f, 180.0f);
    if (!(a.prerun >= 0.0f)) a.prerun = 0.0f;
    if (a.velocidad_max < a.velocidad_min) std::swap(a.velocidad_min, a.velocidad_max);
    if (a.escala_max < a.escala_min) std::swap(a.escala_min, a.escala_max);
    if (a.orbita_max < a.orbita_min) std::swap(a.orbita_min, a.orbita_max);
    std::sort(a.curva_escala.puntos.begin(), a.curva_escala.puntos.end(),
              [](glm::vec2 x, glm::vec2 y) { return x.x < y.x; });
    // A stable sort keeps stops that share a position in the order given, so a hard colour edge
    // keeps its sides.
    std::stable_sort(a.rampa_color.begin(), a.rampa_color.end(),
                     [](const ParadaGradiente& x, const ParadaGradiente& y) { return x.posicion < y.posicion; });
    return ok;
}

}  // namespace

// Takes the first point at or past t, which relies on the points being sorted by x. With points
// (0, 0), (0.5, 1), (1, 0), t = 0.25 lies halfway along the first segment and gives 0.5.
float CurvaParticulas::valor(float t) const {
    if (puntos.empty()) return 1.0f;
    if (t <= puntos.front().x) return puntos.front().y;
    if (t >= puntos.back().x) return puntos.back().y;
    for (std::size_t i = 1; i < puntos.size(); ++i) {
        const glm::vec2& b = puntos[i];
        if (t <= b.x) {
            const glm::vec2& a = puntos[i - 1];
            float d = b.x - a.x;
            return d > 0.0f ? mezclar(a.y, b.y, (t - a.x) / d) : b.y;
        }
    }
    return puntos.back().y;
}

EmisorParticulas::EmisorParticulas(std::string nombre) : Nodo3D(std::move(nombre)) {
    // Each emitter draws its own sequence unless it is given a seed.
    _semilla = Azar::global().siguiente();
    _azar.sembrar(_semilla);
    _p.resize(static_cast<std::size_t>(_a.cantidad));
    _dibujo.poner_malla(cuadro_particula());
    _dibujo.poner_proyecta_sombra(false);
    poner_proceso(true);
}

EmisorParticulas::~EmisorParticulas() = default;

void EmisorParticulas::poner_ajustes(const AjustesParticulas& nuevos) {
    AjustesParticulas a = nuevos;
    ajustes_validos(a, nombre());
    bool de_nuevo = a.cantidad != _a.cantidad || a.vida != _a.vida || a.espacio != _a.espacio ||
                    a.prerun != _a.prerun || a.un_disparo != _a.un_disparo;
    _a = std::move(a);
    _dibujo.poner_malla(_a.malla ? _a.malla : cuadro_particula());
    // These settings change the size of the pool, the timing or the meaning of stored positions,
    // so the old particles cannot carry over. The generator is not reseeded, so unlike reiniciar()
    // this continues the random sequence.
    if (de_nuevo) {
        _p.assign(static_cast<std::size_t>(_a.cantidad), Particula{});
        _ciclo = 0.0f;
        _esperando_fin = false;
        _prerun_pendiente = true;
    }
    _aplicar_material();
    _sucio = true;
}

void EmisorParticulas::poner_emitiendo(bool e) {
    // Only the change from off to on restarts the clock; repeating the call while emitting does
    // nothing. If particles of the former cycle are still alive, clearing _esperando_fin drops its
    // pending acabado, and the signal comes once, after the new cycle.
    if (e && !_emitiendo && _a.un_disparo) {
        _ciclo = 0.0f;
        _esperando_fin = false;
    }
    _emitiendo = e;
}

// _emitiendo is left as it is, so a one-shot that has already finished also needs
// poner_emitiendo(true) to run again.
void EmisorParticulas::reiniciar() {
    for (auto& p : _p) p.viva = false;
    _azar.sembrar(_semilla);
    _ciclo = 0.0f;
    _esperando_fin = false;
    _prerun_pendiente = true;
    _sucio = true;
}

void EmisorParticulas::sembrar(std::uint64_t semilla) {
    _semilla = semilla;
    reiniciar();
}

int EmisorParticulas::vivas() const {
    int n = 0;
    for (const auto& p : _p) n += p.viva ? 1 : 0;
    return n;
}

// An index out of range gives the origin, and a dead slot gives its last stored position.
glm::vec3 EmisorParticulas::posicion_mundo(std::size_t i) const {
    if (i >= _p.size()) return glm::vec3(0.0f);
    if (_a.espacio == EspacioParticulas::MUNDO) return _p[i].posicion;
    return glm::vec3(global() * glm::vec4(_p[i].posicion, 1.0f));
}

void EmisorParticulas::procesar(double delta) { avanzar(delta); }

void EmisorParticulas::avanzar(double segundos) {
    if (!(segundos >= 0.0)) return;  // negative or not a number
    double total = segundos;
    // The flag is cleared before the early return below, and the pre-run is added even when the
    // delta itself is 0.
    if (_prerun_pendiente) {
        _prerun_pendiente = false;
        total += _a.prerun;
    }
    if (_p.empty() || total <= 0.0) return;
    const double vida = _a.vida;
    // Nothing alive lasts longer than a life: past a cycle plus two lives the
    // older time cannot show, so it only moves the cycle on.
    const double limite = 2.0 * vida + PASO_MAXIMO;
    // With a life of 1 s and a 10 s gap on a looping emitter, about 7.97 s are skipped by moving
    // the clock and the last 2.03 s are simulated. The particles alive before the gap would have
    // died within the skipped time, so they are killed outright.
    if (total > limite) {
        double salto = total - limite;
        if (!_a.un_disparo) {
            for (auto& p : _p) p.viva = false;
        } else {
            // One cycle and one life see a one-shot through: simulate those, skip the rest.
            salto = 0.0;
            // The excess is dropped here and not added to the clock: a jump could pass the end of
            // the cycle, where _paso() stops the emission and arms acabado. At 0.4 s into a 1 s
            // cycle, at most 0.6 + 1 s and one step are simulated.
            total = std::min(total, vida - _ciclo + vida + PASO_MAXIMO);
        }
        _ciclo = static_cast<float>(std::fmod(_ciclo + salto, vida));
        total -= salto;
    }
    // Capping the step at half a life means a step crosses the end of the cycle at most once,
    // which _paso() relies on. With a life of 1 s, a total of 0.05 s needs ceil(1.5) = 2 steps of
    // 0.025 s.
    float h = std::min(PASO_MAXIMO, _a.vida * 0.5f);
    int pasos = static_cast<int>(std::ceil(total / h));
    float dt = static_cast<float>(total / pasos);
    for (int i = 0; i < pasos; ++i) {
        if (!_emitiendo && !_esperando_fin && vivas() == 0) {
            // Nothing to move and nothing to give birth to: only the cycle's clock runs.
            _ciclo = static_cast<float>(std::fmod(_ciclo + static_cast<double>(dt) * (pasos - i), vida));
            break;
        }
        _paso(dt);
    }
    _sucio = true;
}

void EmisorParticulas::_paso(float dt) {
    const float vida = _a.vida;
    glm::vec3 g = _a.gravedad;
    // Gravity is given in world axes, so it is brought into the emitter's space. The inverse also
    // undoes scale: under an emitter scaled by 2 the local value is halved, and drawing through
    // its matrix restores the world acceleration.
    if (_a.espacio == EspacioParticulas::LOCAL) g = glm::inverse(glm::mat3(global())) * g;
    // Live particles age and move first, so a slot whose particle dies now can restart.
    for (auto& p : _p) {
        if (!p.viva) continue;
        p.edad += dt;
        if (p.edad >= p.vida) {
            p.viva = false;
            continue;
        }
        _mover(p, dt, g);
    }
    float antes = _ciclo;
    float ahora = _ciclo + dt;
    if (_emitiendo) {
        const float n = static_cast<float>(_p.size());
        // Births are spread over this part of the cycle. With a life of 1 s, 8 slots and
        // explosividad 0.5 it is 0.5 s, so slot 4 starts at 0.25 s; with explosividad 1 every slot
        // starts at 0.
        const float tramo = vida * (1.0f - _a.explosividad);
        bool vuelta = ahora >= vida;
        // A one-shot cycle gives no births after its end.
        bool con_vuelta = vuelta && !_a.un_disparo;
        for (std::size_t i = 0; i < _p.size(); ++i) {
            float r = tramo * static_cast<float>(i) / n;
            // The time already passed since the slot's moment, or -1 for no birth in this step. A
            // slot due at 0.5 s in a step from 0.49 to 0.52 gets 0.03 s, which keeps births evenly
            // spaced whatever the step. The interval includes its start and excludes its end, so
            // neighbouring steps do not both give birth to the same slot.
            float adelanto = -1.0f;
            if (r >= antes && r < ahora && r < vida) adelanto = ahora - r;
            else if (con_vuelta && r < ahora - vida) adelanto = ahora - vida - r;
            if (adelanto < 0.0f) continue;
            _nacer(_p[i], adelanto);
            if (adelanto > 0.0f) _mover(_p[i], adelanto, g);
        }
        if (vuelta && _a.un_disparo) {
            _emitiendo = false;
            _esperando_fin = true;
        }
    }
    _ciclo = ahora >= vida ? std::fmod(ahora, vida) : ahora;
    // The clock and both flags are settled before the signal goes out, so a handler that switches
    // the emitter on again keeps the new cycle it started.
    if (_esperando_fin && vivas() == 0) {
        _esperando_fin = false;
        acabado.emitir();
    }
}

void EmisorParticulas::_nacer(Particula& p, float adelanto) {
    const AjustesParticulas& a = _a;
    // Origin in the emitter's space.
    glm::vec3 o(0.0f);
    switch (a.forma) {
        case FormaEmision::PUNTO: break;
        case FormaEmision::ESFERA:
        case FormaEmision::ESFERA_SUPERFICIE: {
            // A uniform height and a uniform angle spread points evenly over a sphere's surface.
            float z = static_cast<float>(_azar.real(-1.0, 1.0));
            float fi = static_cast<float>(_azar.real01()) * glm::two_pi<float>();
            float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
            glm::vec3 d(rxy * std::cos(fi), rxy * std::sin(fi), z);
            float r = a.radio;
            // The cube root evens out the volume: a draw of 0.125 gives half the radius, and the
            // inner half-radius ball holds an eighth of the volume.
            if (a.forma == FormaEmision::ESFERA) r *= std::cbrt(static_cast<float>(_azar.real01()));
            o = d * r;
            break;
        }
        case FormaEmision::CAJA:
            o = glm::vec3(static_cast<float>(_azar.real(-1.0, 1.0)), static_cast<float>(_azar.real(-1.0, 1.0)),
                          static_cast<float>(_azar.real(-1.0, 1.0))) *
                a.semiejes;
            break;
    }
    // Direction inside the cone (even over the cap's area).
    glm::vec3 d = a.direccion;
    float largo = glm::length(d);
    d = largo > 1e-6f ? d / largo : glm::vec3(0.0f, 1.0f, 0.0f);
    float cos_max = std::cos(glm::radians(a.dispersion));
    // The cosine, not the angle, is drawn uniformly. A dispersion of 0 gives cos_t = 1, exactly
    // along d; 180 gives a range from -1 to 1, the whole sphere.
    float cos_t = 1.0f - static_cast<float>(_azar.real01()) * (1.0f - cos_max);
    float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
    float fi = static_cast<float>(_azar.real01()) * glm::two_pi<float>();
    // A cross product with an axis nearly parallel to d would be close to zero and could not be
    // normalized, so a direction near Y uses X instead.
    glm::vec3 t = std::abs(d.y) < 0.99f ? glm::normalize(glm::cross(d, glm::vec3(0, 1, 0)))
                                        : glm::normalize(glm::cross(d, glm::vec3(1, 0, 0)));
    glm::vec3 b = glm::cross(d, t);
    glm::vec3 dir = d * cos_t + (t * std::cos(fi) + b * std::sin(fi)) * sin_t;
    float rapidez = mezclar(a.velocidad_min, a.velocidad_max, static_cast<float>(_azar.real01()));

    p.viva = true;
    p.edad = adelanto;
    p.vida = a.vida * (1.0f - a.azar_vida * static_cast<float>(_azar.real01()));
    p.escala = mezclar(a.escala_min, a.escala_max, static_cast<float>(_azar.real01()));
    p.orbita = mezclar(a.orbita_min, a.orbita_max, static_cast<float>(_azar.real01()));
    // In world space the orbit's centre and axis are fixed at birth and do not follow the emitter
    // later. The instance list is then drawn with an identity transform, so the emitter's scale
    // has to be folded into the particle here; in local space its matrix applies it when drawing.
    if (a.espacio == EspacioParticulas::MUNDO) {
        const glm::mat4& g = global();
        p.posicion = glm::vec3(g * glm::vec4(o, 1.0f));
        p.velocidad = glm::mat3(g) * (dir * rapidez);
        p.centro = glm::vec3(g[3]);
        glm::vec3 eje = glm::vec3(g[1]);
        float le = glm::length(eje);
        p.eje = le > 1e-6f ? eje / le : glm::vec3(0.0f, 1.0f, 0.0f);
        p.escala *= escala_media(g);
    } else {
        p.posicion = o;
        p.velocidad = dir * rapidez;
        p.centro = glm::vec3(0.0f);
        p.eje = glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // A randomly shortened life can be over before the step ends: a life of 0.01 s with a head
    // start of 0.02 s is never shown.
    if (p.edad >= p.vida) p.viva = false;
}

void EmisorParticulas::_mover(Particula& p, float dt, glm::vec3 g) const {
    // Velocity is updated before position, so the new speed already counts in this step. The orbit
    // turns only the position about its centre, and the velocity keeps its heading: 0.5 turns a
    // second over 0.1 s is 0.314 radians.
    p.velocidad += g * dt;
    p.posicion += p.velocidad * dt;
    if (p.orbita != 0.0f) p.posicion = p.centro + girar(p.posicion - p.centro, p.eje, glm::two_pi<float>() * p.orbita * dt);
}

// Relies on the stops being sorted by poner_ajustes(), since it blends towards the first stop at
// or past t.
glm::vec4 EmisorParticulas::_color_en(float t) const {
    const auto& r = _a.rampa_color;
    if (r.empty()) return _a.color;
    if (t <= r.front().posicion) return _a.color * r.front().color;
    if (t >= r.back().posicion) return _a.color * r.back().color;
    for (std::size_t i = 1; i < r.size(); ++i) {
        if (t <= r[i].posicion) {
            float d = r[i].posicion - r[i - 1].posicion;
            float k = d > 0.0f ? (t - r[i - 1].posicion) / d : 1.0f;
            return _a.color * glm::mix(r[i - 1].color, r[i].color, k);
        }
    }
    return _a.color * r.back().color;
}

void EmisorParticulas::construir() {
    std::size_t n = static_cast<std::size_t>(vivas());
    _filas.resize(n * 12);
    // Half the diagonal of the drawn shape at size 1, for the bounds.
    float radio = 0.7072f;
    if (_a.malla) {
        const CajaEjes& c = _a.malla->caja();
        radio = std::max(glm::length(c.min), glm::length(c.max));
    }
    CajaEjes caja;
    std::size_t k = 0;
    for (const auto& p : _p) {
        if (!p.viva) continue;
        float t = p.vida > 0.0f ? std::clamp(p.edad / p.vida, 0.0f, 1.0f) : 1.0f;
        float s = _a.tamano * p.escala * _a.curva_escala.valor(t);
        float* f = &_filas[k * 12];
        // Each instance takes 12 reals in the row layout of transformacion_a_filas(): a uniform
        // scale on the diagonal and the position in the fourth column.
        f[0] = s, f[1] = 0, f[2] = 0, f[3] = p.posicion.x;
        f[4] = 0, f[5] = s, f[6] = 0, f[7] = p.posicion.y;
        f[8] = 0, f[9] = 0, f[10] = s, f[11] = p.posicion.z;
        // The scale curve may go below zero, and the absolute value keeps the box's minimum under
        // its maximum.
        glm::vec3 r(std::abs(s) * radio);
        caja.crecer(CajaEjes(p.posicion - r, p.posicion + r));
        ++k;
    }
    _dibujo.poner_transformaciones(_filas);
    // Colours are set by instance index, so this pass must skip the same dead slots as the first
    // one for k to match its row.
    k = 0;
    for (const auto& p : _p) {
        if (!p.viva) continue;
        float t = p.vida > 0.0f ? std::clamp(p.edad / p.vida, 0.0f, 1.0f) : 1.0f;
        _dibujo.poner_color_instancia(k++, _color_en(t));
    }
    _dibujo.poner_caja_propia(caja);
    _sucio = false;
}

void EmisorParticulas::poner_material(std::shared_ptr<Material> m) {
    _dado = std::move(m);
    // Passing null goes back to the emitter's own material, which stays null until material() has
    // loaded it.
    _dibujo.poner_material(_dado ? _dado : std::static_pointer_cast<Material>(_propio));
}

std::shared_ptr<Material> EmisorParticulas::material() {
    if (_dado) return _dado;
    // The load is tried once: after a failure the flag keeps later frames from loading and logging
    // the error again.
    if (!_propio && !_material_intentado) {
        _material_intentado = true;
        _propio = MaterialShader::cargar("particulas");
        if (!_propio) error("[particulas] " + nombre() + ": sin shaders/particulas, el emisor no se dibuja");
        _aplicar_material();
        _dibujo.poner_material(_propio);
    }
    return _propio;
}

void EmisorParticulas::_aplicar_material() {
    // Settings given before the shader is loaded are not lost, because material() calls this again
    // once it is.
    if (!_propio) return;
    _propio->poner("energia", _a.energia);
    if (_a.textura) _propio->poner("textura", _a.textura);
    else _propio->quitar("textura");
    _propio->poner("modo_textura", _a.textura ? 1 : (_a.malla ? 0 : 2));
    _propio->poner("cartel", !_a.malla);
    // Starts from a copy of the shader's own state, so the fields not set below keep its values.
    // Depth writing is off because the particles are unsorted, and a nearer one drawn first would
    // otherwise cut out those behind it.
    EstadoRender e = _propio->sombreador_ptr()->estado();
    e.mezcla = _a.aditivo ? Mezcla::ADITIVA : Mezcla::ALFA;
    e.escribe_profundidad = false;
    e.sombra = false;
    _propio->poner_estado(e);
}

void EmisorParticulas::recolectar(ColaRender& cola) {
    // With nothing alive it returns before material(), so an emitter that has shown nothing yet
    // does not load the shader.
    if (vivas() == 0) return;
    if (!material()) return;
    if (_sucio) construir();
    // Set on each call, even when the list is not rebuilt: local particles must follow an emitter
    // that moved, while world ones already hold world positions.
    _dibujo.poner_transformacion(_a.espacio == EspacioParticulas::LOCAL ? global() : glm::mat4(1.0f));
    _dibujo.recolectar(cola);
}

}  // namespace motor
