/*
 * Keeps a fixed pool of particles, moves the living ones and draws them as instances of a single
 * quad. procesar() hands the frame time to avanzar(), which rebuilds the pool if `cantidad` has
 * changed, moves what lives and then has _emitir() fill slots with newborn particles; recolectar()
 * turns the living into transforms and colours. Randomness comes from _azar alone, so adding or
 * removing a draw in _emitir() changes what a given seed produces.
 */
#include "motor/particulas_cpu.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "motor/malla.h"
#include "motor/malla_instanciada.h"
#include "motor/material.h"
#include "motor/primitivas.h"

namespace motor {
namespace {
constexpr float PI = 3.14159265358979f;
constexpr double PASO_PREPROCESO = 1.0 / 30.0;
}  // namespace

ParticulasCPU::ParticulasCPU(std::string nombre) : Nodo3D(std::move(nombre)) {
    poner_proceso(true);
    _material = std::make_shared<MaterialEstandar>();
    auto& m = _material->editar();
    m.aditivo = true;
    m.sin_sombreado = true;
    m.cartel = Cartel::SI;
    m.cull = Cara::NINGUNA;
    m.sombra = false;
    m.color_vertice = false;
}

ParticulasCPU::~ParticulasCPU() = default;

ParametrosParticulas& ParticulasCPU::editar() { return _p; }

void ParticulasCPU::poner_semilla(std::uint64_t s) {
    _semilla = s;
    _azar.sembrar(s);
}

void ParticulasCPU::poner_emitiendo(bool e) {
    if (e && !_emitiendo) _disparado = false;  // a one-shot emitter bursts again
    _emitiendo = e;
}

void ParticulasCPU::reiniciar() {
    _azar.sembrar(_semilla);
    // A negative count gives an empty pool, which _emitir() and avanzar() both accept.
    _particulas.assign(static_cast<std::size_t>(std::max(_p.cantidad, 0)), Particula{});
    _siguiente = 0;
    _acumulado = 0.0;
    _disparado = false;
    // Must be set before the pre-run: avanzar() calls _preparar(), which would otherwise restart
    // again without end.
    _preparado = true;
    // Steps of 1/30 s with a shorter last one: 0.05 s runs as about 0.033 and 0.017. The 1e-9
    // keeps rounding from adding a sliver of a step at the end.
    for (double t = 0.0; t + 1e-9 < _p.preproceso; t += PASO_PREPROCESO)
        avanzar(std::min(PASO_PREPROCESO, _p.preproceso - t));
}

void ParticulasCPU::_preparar() {
    if (!_preparado || _particulas.size() != static_cast<std::size_t>(std::max(_p.cantidad, 0))) reiniciar();
}

void ParticulasCPU::al_entrar_arbol() { _preparar(); }

void ParticulasCPU::procesar(double delta) { avanzar(delta); }

int ParticulasCPU::vivas() const {
    int n = 0;
    for (auto& p : _particulas) n += p.viva;
    return n;
}

// Linear between neighbouring points, flat outside them. With points (0, 0), (0.5, 1), (1, 0), an
// age of 0.25 lies halfway along the first span and gives 0.5. Two points of the same age make a
// jump: the first one holds at that age, the second just after it.
float ParticulasCPU::escala_en(float f) const {
    const auto& c = _p.curva_escala;
    if (c.empty()) return 1.0f;
    if (f <= c.front().first) return c.front().second;
    if (f >= c.back().first) return c.back().second;
    for (std::size_t i = 1; i < c.size(); ++i)
        if (f <= c[i].first) {
            float span = c[i].first - c[i - 1].first;
            float t = span > 0.0f ? (f - c[i - 1].first) / span : 1.0f;
            return c[i - 1].second + (c[i].second - c[i - 1].second) * t;
        }
    return c.back().second;
}

void ParticulasCPU::_emitir(const glm::mat4& emisor) {
    if (_particulas.empty()) return;
    // The slot is taken in turn even if its particle is still alive, so the pool never grows.
    Particula& p = _particulas[_siguiente];
    _siguiente = (_siguiente + 1) % _particulas.size();
    glm::vec3 local(0.0f);
    switch (_p.forma) {
        case FormaEmision::PUNTO: break;
        case FormaEmision::ESFERA: {
            // Uniform in the ball: direction uniform on the sphere, radius by the cube root.
            float z = static_cast<float>(_azar.real(-1.0, 1.0));
            float a = static_cast<float>(_azar.real(0.0, 2.0 * PI));
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // Volume grows with the cube of the radius: a draw of 0.125 gives half the radius,
            // which encloses an eighth of the ball.
            float k = _p.radio * std::cbrt(static_cast<float>(_azar.real01()));
            local = glm::vec3(r * std::cos(a), r * std::sin(a), z) * k;
            break;
        }
        case FormaEmision::CAJA:
            local = glm::vec3(_azar.real(-1.0, 1.0), _azar.real(-1.0, 1.0), _azar.real(-1.0, 1.0)) * _p.medio_caja;
            break;
    }
    // Direction spread inside a cone of `dispersion` degrees about the emitter's direction.
    glm::vec3 dir = glm::length(_p.direccion) > 0.0f ? glm::normalize(_p.direccion) : glm::vec3(0, 1, 0);
    float cono = glm::radians(std::clamp(_p.dispersion, 0.0f, 180.0f));
    // An even draw of the cosine spreads directions evenly over the cap; an even draw of the angle
    // would crowd them near the axis. With a 90 degree cone, a draw of 0.5 gives a cosine of 0.5,
    // so 60 degrees.
    float cos_t = 1.0f - static_cast<float>(_azar.real01()) * (1.0f - std::cos(cono));
    float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
    float fi = static_cast<float>(_azar.real(0.0, 2.0 * PI));
    // The helper axis must not be parallel to dir, or the cross product would vanish and could not
    // be normalized.
    glm::vec3 otro = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(dir, otro));
    glm::vec3 v = glm::cross(dir, u);
    glm::vec3 d = dir * cos_t + (u * std::cos(fi) + v * std::sin(fi)) * sin_t;
    // If the maximum is below the minimum, the range shrinks to the minimum; scale and orbital
    // speed do the same.
    float rapidez = static_cast<float>(_azar.real(_p.velocidad_min, std::max(_p.velocidad_min, _p.velocidad_max)));
    p.viva = true;
    p.edad = 0.0f;
    p.escala = static_cast<float>(_azar.real(_p.escala_min, std::max(_p.escala_min, _p.escala_max)));
    p.orbital = static_cast<float>(_azar.real(_p.orbital_min, std::max(_p.orbital_min, _p.orbital_max)));
    if (_p.espacio_local) {
        p.posicion = local;
        p.velocidad = d * rapidez;
    } else {
        p.posicion = glm::vec3(emisor * glm::vec4(local, 1.0f));
        // The 3x3 part leaves out the translation but keeps rotation and scale, so a scaled
        // emitter also scales the speed.
        p.velocidad = glm::mat3(emisor) * (d * rapidez);
    }
}

void ParticulasCPU::avanzar(double delta) {
    _preparar();
    if (delta <= 0.0) return;
    const float dt = static_cast<float>(delta);
    // In local space the identity puts the centre of orbit at the origin and its axis on the
    // emitter's own Y.
    const glm::mat4 emisor = _p.espacio_local ? glm::mat4(1.0f) : global();
    const glm::vec3 centro = glm::vec3(emisor[3]);
    const glm::vec3 eje = glm::length(glm::vec3(emisor[1])) > 0.0f ? glm::normalize(glm::vec3(emisor[1])) : glm::vec3(0, 1, 0);
    // In local space the gravity is the world's, seen from the emitter.
    glm::vec3 gravedad = _p.gravedad;
    if (_p.espacio_local) {
        glm::mat3 g = glm::mat3(global());
        // An emitter scaled by 2 gets a local gravity of -4.9, which its transform turns back into
        // -9.8. A flattened transform has no inverse, so gravity is then used as given.
        if (std::abs(glm::determinant(g)) > 1e-12f) gravedad = glm::inverse(g) * _p.gravedad;
    }
    for (auto& p : _particulas) {
        if (!p.viva) continue;
        p.edad += dt;
        if (p.edad >= _p.vida) {
            p.viva = false;
            continue;
        }
        p.velocidad += gravedad * dt;
        p.posicion += p.velocidad * dt;
        if (p.orbital != 0.0f) {
            // Velocity turns along with position, so the particle's path bends with the orbit. At
            // 0.25 turns per second, a step of 0.1 s turns both by 9 degrees.
            glm::mat4 giro = glm::rotate(glm::mat4(1.0f), p.orbital * 2.0f * PI * dt, eje);
            p.posicion = centro + glm::vec3(giro * glm::vec4(p.posicion - centro, 0.0f));
            p.velocidad = glm::vec3(giro * glm::vec4(p.velocidad, 0.0f));
        }
    }
    // Births come after the movement, so a newborn is first drawn at its birth point with age 0.
    // When emission stops, the living still run out their lives. The test on vida also protects
    // the division below.
    if (!_emitiendo || _particulas.empty() || _p.vida <= 0.0f) return;
    if (_p.un_disparo) {
        if (!_disparado) {
            for (std::size_t i = 0; i < _particulas.size(); ++i) _emitir(emisor);
            _disparado = true;
        }
        return;
    }
    // The fraction left over carries to the next step. With 16 particles, a life of 1 s and steps
    // of 1/60 s, each step adds about 0.27, so one is born roughly every fourth step.
    _acumulado += delta * static_cast<double>(_particulas.size()) / _p.vida;
    while (_acumulado >= 1.0) {
        _acumulado -= 1.0;
        _emitir(emisor);
    }
}

void ParticulasCPU::poner_textura(std::shared_ptr<Textura> t) { _material->editar().textura_albedo = std::move(t); }

void ParticulasCPU::recolectar(ColaRender& cola) {
    if (vivas() == 0) return;
    if (!_dibujo) {
        _dibujo = std::make_unique<MallaInstanciada>("dibujo_particulas");
        _dibujo->poner_malla(Malla::desde(primitivas::cuadro(glm::vec2(1.0f))));
        _dibujo->poner_proyecta_sombra(false);
    }
    _dibujo->poner_material(_material);
    // World-space particles already hold final positions; the emitter's transform would be applied
    // to them twice.
    _dibujo->poner_transformacion(_p.espacio_local ? global() : glm::mat4(1.0f));
    std::vector<float> t;
    std::vector<glm::vec4> colores;
    t.reserve(_particulas.size() * 12);
    for (auto& p : _particulas) {
        if (!p.viva) continue;
        // Size, scale curve and colour are read from _p here, so editing them also shows on
        // particles already alive.
        float s = _p.tamano * p.escala * escala_en(_p.vida > 0.0f ? p.edad / _p.vida : 0.0f);
        glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), p.posicion), glm::vec3(s));
        float doce[12];
        transformacion_a_filas(m, doce);
        t.insert(t.end(), doce, doce + 12);
        colores.push_back(_p.color);
    }
    _dibujo->poner_transformaciones(t);
    for (std::size_t i = 0; i < colores.size(); ++i) _dibujo->poner_color_instancia(i, colores[i]);
    _dibujo->recolectar(cola);
}

}  // namespace motor
