/*
 * Shows one set of plants from a record and answers which of them are ready, near a point or under
 * the pointer. `poner` rebuilds everything: the plants by index, the instance order and the
 * instanced nodes, which hold one instance per plant. Each plant carries a ready time on the local
 * clock, and its look follows from that time alone, so whatever changes the time must redraw the
 * plant. Instances are never removed one by one; a hidden part is shrunk to almost nothing, which
 * keeps the slots fixed until the next `poner`.
 */
#include "world/entorno/plantas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura_gradiente.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

constexpr float PI = 3.14159265358979f;

constexpr std::array<glm::vec3, 13> AURAS = {{{1.0f, 0.82f, 0.35f},
                                             {0.45f, 0.7f, 1.0f},
                                             {0.75f, 0.45f, 1.0f},
                                             {0.3f, 1.0f, 0.75f},
                                             {0.85f, 0.9f, 1.0f},
                                             {1.0f, 0.65f, 0.3f},
                                             {0.95f, 0.97f, 1.0f},
                                             {1.0f, 0.35f, 0.2f},
                                             {0.5f, 0.9f, 1.0f},
                                             {0.65f, 0.35f, 1.0f},
                                             {1.0f, 0.65f, 0.4f},
                                             {1.0f, 0.92f, 0.4f},
                                             {1.0f, 0.82f, 0.25f}}};

// Made on first use and shared by every set of plants, so it must not be edited for a single one.
std::shared_ptr<motor::Material> mat_luz() {
    static std::shared_ptr<motor::MaterialEstandar> m;
    if (!m) {
        m = std::make_shared<motor::MaterialEstandar>();
        auto& p = m->editar();
        p.color_vertice = true;
        p.aspereza = 0.85f;
    }
    return m;
}

std::shared_ptr<motor::Material> mat_brillo() {
    static std::shared_ptr<motor::MaterialEstandar> m;
    if (!m) {
        m = std::make_shared<motor::MaterialEstandar>();
        auto& p = m->editar();
        p.color_vertice = true;
        p.sin_sombreado = true;
    }
    return m;
}

// The halo's radial picture, shared by every tier (made once with a GL context).
std::shared_ptr<motor::Textura> textura_halo() {
    static std::shared_ptr<motor::Textura> t;
    // Without a GL context the result is null and nothing is stored, so a later call tries again.
    if (!t && motor::hay_contexto_gl())
        t = motor::textura_gradiente_radial({{0.0f, {1, 1, 1, 0.85f}}, {0.55f, {1, 1, 1, 0.45f}}, {1.0f, {1, 1, 1, 0}}},
                                            64);
    return t;
}

// The wait until a ready time, at most a year (a broken time never overflows the tick).
std::int64_t espera(std::int64_t h, std::int64_t ahora) {
    constexpr std::int64_t ESPERA_MAX_MS = 365LL * 24 * 3600 * 1000;
    return std::min(motor::restar_sat(h, ahora), ESPERA_MAX_MS);
}

bool cuatro_numeros(const motor::Valor& v) {
    if (!v.es_lista() || v.tam() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!v.en(i).es_numero()) return false;
    return true;
}

}  // namespace

glm::vec3 Plantas::aura(int tier) {
    // Tier 1 takes the first entry and tier 13 the last; other values get a pale yellow instead of
    // reading outside the table.
    return tier >= 1 && tier <= 13 ? AURAS[static_cast<std::size_t>(tier - 1)] : glm::vec3(1.0f, 0.9f, 0.5f);
}

Plantas::Plantas() : motor::Nodo3D("Plantas") { poner_proceso(true); }

Plantas::~Plantas() = default;

// The one clock that ready times are measured against; `_reloj` replaces the system clock when it
// is set.
std::int64_t Plantas::_ahora() const { return _reloj ? _reloj() : motor::Reloj::ms(); }

void Plantas::_vaciar() {
    _plantas.clear();
    _orden.clear();
    _indice.clear();
    // The members only point at nodes handed over to the tree by `agregar`. They are nulled
    // through their addresses because `_dibujar` takes a non-null pointer as a live node.
    for (auto** m : {&_luz, &_brillo, &_halo}) {
        if (*m) soltar(*m);
        *m = nullptr;
    }
}

void Plantas::poner(const motor::Valor& d, std::int64_t ahora_srv) {
    _vaciar();
    codigo = d.texto("code");
    nombre = d.texto("name");
    tier = d.ent("tier", 1);
    segundos = d.real("seg", 2.5);
    // The old plants are already gone here, so a record without a code simply clears the set.
    // `terreno` has to be set before the call, as the heights come from it.
    if (codigo.empty() || !terreno) return;
    const std::int64_t local = _ahora();
    const motor::Valor pl = d.obtener("pl");
    for (std::size_t k = 0; pl.es_lista() && k < pl.tam(); ++k) {
        // Counts the plants stored, not the entries read: malformed or repeated entries don't use
        // up the limit.
        if (_plantas.size() >= MAX_PLANTAS) {
            motor::avisar(
                motor::fmt("[plantas] la lista trae %zu plantas: se ponen las primeras %zu", pl.tam(), MAX_PLANTAS));
            break;
        }
        const motor::Valor e = pl.en(k);
        if (!cuatro_numeros(e)) continue;
        const int i = e.en(0).a_int();
        const float x = static_cast<float>(e.en(1).a_real()), y = static_cast<float>(e.en(2).a_real());
        const std::int64_t h = e.en(3).a_entero();
        Planta p;
        p.pos = {x, terreno->altura(x, y), y};
        p.casilla = {casilla_leida(e.en(1).a_real()), casilla_leida(e.en(2).a_real())};
        // Moves a server time onto the local clock by its remaining wait: h = 90000 at server time
        // 60000 with local = 5000 gives 35000. Zero means ready from the start, and `crecer` skips
        // it.
        p.listo = h > ahora_srv ? local + espera(h, ahora_srv) : 0;
        // A repeated index replaces the earlier entry, so each index has one plant and later one
        // instance.
        _plantas[i] = p;
    }
    _armar_mallas();
}

void Plantas::_armar_mallas() {
    if (_plantas.empty()) return;
    // `_orden` maps an instance slot to its plant index and `_indice` maps it back. Both must be
    // complete before the nodes are made, since the instance count is the size of `_orden`.
    for (const auto& [i, p] : _plantas) {
        _indice[i] = _orden.size();
        _orden.push_back(i);
    }
    const auto [luz, brillo] = malla(tier);
    auto hacer = [this](const char* n, std::shared_ptr<motor::Malla> m, std::shared_ptr<motor::Material> mat) {
        auto nodo = std::make_unique<motor::MallaInstanciada>(n);
        nodo->poner_malla(std::move(m));
        nodo->poner_material(std::move(mat));
        nodo->poner_cuenta(_orden.size());
        nodo->poner_proyecta_sombra(false);
        return static_cast<motor::MallaInstanciada*>(agregar(std::move(nodo)));
    };
    if (luz) _luz = hacer("plantas", luz, mat_luz());
    if (brillo) _brillo = hacer("plantas_brillo", brillo, mat_brillo());
    // Unlike the two shared materials, the halo's is made anew for each set because its colour
    // depends on the tier.
    auto halo = std::make_shared<motor::MaterialEstandar>();
    {
        auto& p = halo->editar();
        p.albedo = glm::vec4(aura(tier), 1.0f);
        p.textura_albedo = textura_halo();
        p.sin_sombreado = true;
        p.transparencia = motor::Transparencia::ALFA;
        p.cull = motor::Cara::NINGUNA;
        p.sombra = false;
    }
    halo->poner_prioridad(1);
    _halo = hacer("plantas_halo", motor::Malla::desde(motor::primitivas::plano({2.6f, 2.6f})), halo);
    for (int i : _orden) _dibujar(i);
}

// `cual` picks the part: 0 the body, 1 the glowing part, 2 the halo. An unknown index gives the
// identity matrix.
glm::mat4 Plantas::transformacion(int i, int cual) const {
    auto it = _plantas.find(i);
    if (it == _plantas.end()) return glm::mat4(1.0f);
    const bool listo = disponible(i);
    const Planta& p = it->second;
    if (cual == 2) {
        // Hides the halo while its instance stays in place; a scale of exactly zero would make the
        // matrix impossible to invert.
        const float k = listo ? 1.0f : 0.001f;
        return glm::scale(glm::translate(glm::mat4(1.0f), p.pos + glm::vec3(0, 0.06f, 0)), glm::vec3(k));
    }
    // Size and turn are worked out from the index, so a plant looks the same after every rebuild.
    // Index 3 gives 93 % 10 = 3, a factor of 0.96, and 23757 % 360 = 357 degrees. The 64-bit
    // products can't overflow for any int index.
    float tam = TAM * (0.9f + 0.2f * static_cast<float>((static_cast<std::int64_t>(i) * 31) % 10) / 10.0f);
    if (!listo) tam *= BROTE;
    // The glowing part has no sprout form: it stays hidden until the plant is ready, while the
    // body is drawn at BROTE of its size.
    if (cual == 1 && !listo) tam = 0.001f;
    const float giro = static_cast<float>((static_cast<std::int64_t>(i) * 7919) % 360) * PI / 180.0f;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p.pos);
    m = glm::rotate(m, giro, glm::vec3(0, 1, 0));
    return glm::scale(m, glm::vec3(tam));
}

void Plantas::_dibujar(int i) {
    auto it = _indice.find(i);
    if (it == _indice.end()) return;
    if (_luz) _luz->poner_transformacion_instancia(it->second, transformacion(i, 0));
    if (_brillo) _brillo->poner_transformacion_instancia(it->second, transformacion(i, 1));
    if (_halo) _halo->poner_transformacion_instancia(it->second, transformacion(i, 2));
}

bool Plantas::disponible(int i) const {
    auto it = _plantas.find(i);
    return it != _plantas.end() && it->second.listo <= _ahora();
}

glm::ivec2 Plantas::casilla_de(int i) const {
    auto it = _plantas.find(i);
    return it == _plantas.end() ? glm::ivec2(-1, -1) : it->second.casilla;
}

int Plantas::cerca_de(glm::vec3 pos, float max_dist) const {
    int mejor = -1;
    float d_mejor = max_dist;
    for (const auto& [i, p] : _plantas) {
        if (!disponible(i)) continue;
        // Height is left out, so a slope doesn't make a plant seem farther away. A plant exactly
        // at `max_dist` still counts.
        const float d = glm::length(glm::vec2(p.pos.x - pos.x, p.pos.z - pos.z));
        if (d <= d_mejor) {  // of equals, the later index wins
            d_mejor = d;
            mejor = i;
        }
    }
    return mejor;
}

int Plantas::apuntar(const motor::Camara3D* cam, glm::vec2 punto, glm::vec2 tamano, float radio_px) const {
    if (!cam) return -1;
    int mejor = -1;
    float d_mejor = radio_px;
    for (int i : _orden) {
        if (!disponible(i)) continue;
        const glm::vec3 p = _plantas.at(i).pos + glm::vec3(0, 0.4f, 0);
        // Has to come before the projection, because a point behind the camera can still project
        // onto a plausible screen position.
        if (cam->esta_detras(p)) continue;
        const float d = glm::length(cam->proyectar(p, tamano) - punto);
        // The strict test leaves out a plant exactly `radio_px` away, and of equals the first in
        // `_orden` wins.
        if (d < d_mejor) {
            d_mejor = d;
            mejor = i;
        }
    }
    return mejor;
}

// `hasta_local` is on the clock of `_ahora`, not server time. An unknown index is ignored.
void Plantas::cosechada(int i, std::int64_t hasta_local) {
    auto it = _plantas.find(i);
    if (it == _plantas.end()) return;
    it->second.listo = hasta_local;
    _dibujar(i);
}

std::vector<std::pair<glm::ivec2, bool>> Plantas::puntos() const {
    std::vector<std::pair<glm::ivec2, bool>> r;
    for (const auto& [i, p] : _plantas) r.emplace_back(p.casilla, disponible(i));
    return r;
}

void Plantas::crecer() {
    const std::int64_t ahora = _ahora();
    for (auto& [i, p] : _plantas) {
        if (p.listo == 0 || p.listo > ahora) continue;
        // Zero marks the ripening as handled, so the plant is redrawn once and not on every later
        // pass; `disponible` still sees it as ready.
        p.listo = 0;
        _dibujar(i);
    }
}

void Plantas::procesar(double delta) {
    if (_plantas.empty()) return;
    _crecer_t += delta;
    // Regrowth is looked for about once a second, so the drawn plant can lag a little behind
    // `disponible`, which reads the clock directly.
    if (_crecer_t < 1.0) return;
    _crecer_t = 0.0;
    crecer();
}

}  // namespace velmora
