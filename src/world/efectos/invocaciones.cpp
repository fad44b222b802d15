// The summons: copies of the animal models made in advance, sent in a fan
// from the caster to the target, turned along their way, striking on arrival
// and fading in and out with the effect shader.
#include "world/efectos/invocaciones.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "core/catalogo/elenco.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

namespace {

constexpr float PI = glm::pi<float>();

// Depth-first search that tests the node itself before its children and stops at the first player.
// The pointer is borrowed from the tree; null means the model has no animation.
motor::ReproductorAnimacion* primer_reproductor(motor::Nodo& n) {
    if (auto* r = dynamic_cast<motor::ReproductorAnimacion*>(&n)) return r;
    for (std::size_t i = 0; i < n.num_hijos(); ++i)
        if (auto* r = primer_reproductor(*n.hijo(i))) return r;
    return nullptr;
}

// Smooth step from 0 at a to 1 at b, flat outside them. The bounds must differ, since it divides
// by b - a; suave(0, 0.12, 0.06) gives 0.5.
float suave(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void tocar(motor::ReproductorAnimacion* a, std::string_view clip, double mezcla, double velocidad) {
    if (a && a->tiene_animacion(clip)) a->reproducir(clip, mezcla, velocidad);
}

}  // namespace

const std::vector<Invocaciones::Modelo>& Invocaciones::MODELOS() {
    // The second column is the number of copies made, hence the ceiling on how many of that animal
    // can be out at once: the four crows of one swarm use up all of theirs.
    static const std::vector<Modelo> t = {
        {"fa_lobo", 3, 1.9f, 0.0f},   {"fa_cuervo", 4, 2.2f, 1.6f}, {"fa_halcon", 3, 2.6f, 1.8f},
        {"fa_tigre", 1, 1.6f, 0.0f},  {"fa_dragon", 1, 2.2f, 1.4f}, {"fa_dragon_negro", 1, 2.2f, 1.4f},
        {"fa_ciervo", 1, 1.5f, 0.0f},
    };
    return t;
}

const Invocaciones::Modelo& Invocaciones::modelo_de(std::string_view nombre) {
    static const Modelo otro{"", 1, 1.0f, 0.0f};
    for (const Modelo& m : MODELOS())
        if (m.nombre == nombre) return m;
    return otro;
}

std::vector<std::string_view> Invocaciones::de_clase(int clase) {
    switch (clase) {
        case 3:
            return {"fa_halcon", "fa_ciervo"};
        case 5:
            return {"fa_dragon_negro"};
        case 6:
            return {"fa_lobo", "fa_cuervo", "fa_halcon", "fa_dragon_negro"};
        case 7:
            return {"fa_dragon", "fa_tigre"};
        default:
            return {};
    }
}

Invocaciones::Invocaciones() : motor::Nodo3D("invocaciones") {}
Invocaciones::~Invocaciones() = default;

std::size_t Invocaciones::libres(std::string_view modelo) const {
    // Zero means either not prepared or all copies out; preparado() tells the two apart.
    auto it = _libres.find(modelo);
    return it == _libres.end() ? 0 : it->second.size();
}

void Invocaciones::preparar(const std::vector<std::string_view>& modelos) {
    for (std::string_view m : modelos) {
        // An entry in _libres marks a model as prepared. A model skipped for lack of a base
        // material or a resource gets no entry, so a later call tries it again; poner_base() must
        // therefore come first.
        if (_libres.count(m) || !_base) continue;
        const std::string ruta = "models/" + std::string(m) + ".glb";
        if (!motor::Recursos::global().existe(ruta)) continue;
        auto modelo = motor::Modelo::cargar(ruta);
        if (!modelo) continue;
        const Modelo& fila = modelo_de(m);
        double k = Elenco::escala_de(m);
        if (k <= 0.0) k = 1.0;
        std::vector<Copia> copias;
        for (int i = 0; i < fila.cuantas; ++i) {
            Copia c;
            c.raiz = crear<motor::Nodo3D>(std::string(m));
            c.raiz->poner_visible(false);
            auto inst = modelo->instanciar();
            inst->poner_escala(static_cast<float>(k * fila.agranda));
            // The player and the materials are collected while inst still owns the tree, because
            // the move into raiz below leaves inst empty.
            c.anim = primer_reproductor(*inst);
            inst->recorrer([&](motor::Nodo& n) {
                if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n)) {
                    // Each mesh of each copy has its own material, so the colours and fade of one
                    // summons do not show on another.
                    auto mat = _base->copia_shader();
                    mi->poner_material(mat);
                    mi->poner_proyecta_sombra(false);
                    c.mats.push_back(std::move(mat));
                }
            });
            c.raiz->agregar(std::move(inst));
            copias.push_back(std::move(c));
        }
        _libres.emplace(std::string(m), std::move(copias));
    }
}

void Invocaciones::invocar(std::string_view modelo, int n, glm::vec3 desde, glm::vec3 hasta, glm::vec3 c, glm::vec3 c2,
                           float dura, bool quieta, float retraso) {
    if (_nivel && _nivel() == 0) n = std::min(n, 1);
    auto it = _libres.find(modelo);
    if (it == _libres.end() || n <= 0) return;
    // The heading ignores height. Under 0.1 apart on the ground there is no usable direction, so
    // -Z is taken and normalize never receives a zero vector.
    glm::vec3 d(hasta.x - desde.x, 0.0f, hasta.z - desde.z);
    if (glm::dot(d, d) < 0.01f) d = glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 u = glm::normalize(d);
    const glm::vec3 s = glm::cross(u, glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < n; ++i) {
        // When the idle copies run out the fan is cut short; those already started carry on.
        if (it->second.empty()) return;
        Copia copia = std::move(it->second.back());
        it->second.pop_back();
        // Centres the fan: three copies get -1.1, 0 and 1.1. At the target the spread shrinks to
        // 35 percent, about 0.39 to each side. A single copy starts 0.9 to the side instead, clear
        // of the caster.
        const float o = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * 1.1f;
        Viva v;
        v.p0 = desde + s * (o + (n > 1 ? 0.0f : 0.9f)) - u * 0.4f;
        v.p1 = hasta + s * o * 0.35f;
        copia.raiz->poner_posicion(v.p0);
        copia.raiz->poner_visible(false);
        for (auto& m : copia.mats) {
            m->poner("color", c);
            m->poner("color_final", c2);
            m->poner("fuerza", 0.0f);
        }
        tocar(copia.anim, quieta ? "golpe" : "correr", 0.1, 1.4);
        v.copia = std::move(copia);
        v.modelo = std::string(modelo);
        // Negative time is the wait: with a retraso of 0.2 the third copy starts at -0.34 and
        // stays hidden until avanzar() brings it to zero.
        v.t = -(retraso + 0.07 * i);
        v.vida = dura;
        v.quieta = quieta;
        _vivas.push_back(std::move(v));
    }
}

void Invocaciones::_mover(Viva& v, float t) {
    // The journey takes the first 65 percent of the life and slows towards the end: halfway
    // through it (k = 0.5), 75 percent of the way is covered.
    const float k = std::clamp(t / 0.65f, 0.0f, 1.0f);
    const float e = 1.0f - (1.0f - k) * (1.0f - k);
    const float vuela = modelo_de(v.modelo).vuela;
    glm::vec3 p = v.quieta ? v.p0 : v.p0 + (v.p1 - v.p0) * e;
    // Flyers follow an arc on top of a constant hover. A crow, with 1.6, peaks 1.6 + 0.64 above
    // the straight path; a quieta one keeps just the hover.
    if (!v.quieta) p.y += vuela * std::sin(PI * k);
    if (vuela > 0.0f) p.y += 0.4f * vuela;
    v.copia.raiz->poner_posicion(p);
    const glm::vec3 d(v.p1.x - v.p0.x, 0.0f, v.p1.z - v.p0.z);
    if (glm::dot(d, d) > 0.01f)
        v.copia.raiz->poner_rotacion(glm::angleAxis(std::atan2(-d.x, -d.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Strikes once on arrival; checking the current clip prevents a restart on every update.
    if (k >= 1.0f && !v.quieta && v.copia.anim && v.copia.anim->actual() != "golpe")
        tocar(v.copia.anim, "golpe", 0.08, 1.5);
    // Fades in over the first 12 percent and out after 72 percent, leaving the arrival at 65
    // percent in full strength. It reaches zero at the end, so hiding the copy makes no jump.
    const float h = suave(0.0f, 0.12f, t) * (1.0f - suave(0.72f, 1.0f, t));
    for (auto& m : v.copia.mats) m->poner("fuerza", 1.5f * h);
}

void Invocaciones::avanzar(double delta) {
    // Runs backwards so that erasing an entry does not skip the next one.
    for (std::size_t i = _vivas.size(); i-- > 0;) {
        Viva& v = _vivas[i];
        v.t += delta;
        if (v.t < 0.0) continue;
        // The floor of 0.01 avoids dividing by a zero duration.
        const float t = static_cast<float>(v.t / std::max(0.01, v.vida));
        if (!v.copia.raiz->visible()) v.copia.raiz->poner_visible(true);
        _mover(v, std::min(t, 1.0f));
        if (t >= 1.0f) {
            v.copia.raiz->poner_visible(false);
            if (v.copia.anim) v.copia.anim->detener();
            // The copy must go back to its idle list before the erase, which destroys the entry v
            // refers to.
            _libres[v.modelo].push_back(std::move(v.copia));
            _vivas.erase(_vivas.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace velmora
