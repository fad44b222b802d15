// The fountain's water and murmur (part of Ciudad).
#include <cmath>

#include "core/audio.h"
#include "core/catalogo/arte.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/sonido/clip.h"
#include "motor/sonido/emisor_sonido.h"
#include "world/entorno/ciudad.h"

namespace velmora {

namespace {

// Builds the fountain's water under one node that carries the placement's position, turn and
// scale, so the sizes and heights in the tables below are in the fountain model's own units. Still
// surfaces are thin discs and moving water is open tubes, both on materials from Arte or on a
// plain substitute. The finished node is listed in _aguas and the murmur's point is moved to this
// placement. The sound emitter is made on demand, silent and looping, and kept when a later call
// builds water again.
struct Velo {
    float r_arriba, r_abajo, arriba, abajo, hilos, velocidad, opacidad, espuma_pie;
};
constexpr Velo VELOS[3] = {{0.78f, 0.9f, 1.725f, 0.64f, 36, 1.5f, 0.62f, 1.0f},    // basin rim to pool
                           {0.035f, 0.06f, 2.34f, 2.08f, 6, -2.4f, 0.85f, 0.0f},  // jet, upper part
                           {0.07f, 0.52f, 2.34f, 1.745f, 40, 1.1f, 0.3f, 0.7f}};  // jet to basin

struct Disco {
    float radio, alto, cae_en;
};
constexpr Disco DISCOS[2] = {{1.3f, PlanoCiudad::FUENTE_PILETA, 0.9f}, {0.64f, PlanoCiudad::FUENTE_TAZA, 0.5f}};

// Plain water without the material service (tools, tests without a tree).
std::shared_ptr<motor::Material> agua_simple(float alfa) {
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.albedo = {0.35f, 0.62f, 0.78f, alfa};
    p.transparencia = motor::Transparencia::ALFA;
    p.cull = motor::Cara::NINGUNA;
    p.aspereza = 0.1f;
    p.sombra = false;
    return m;
}

}  // namespace

void Ciudad::_fuente(const Colocacion& c) {
    auto raiz = std::make_unique<motor::Nodo3D>("fuente_agua");
    raiz->poner_posicion({c.x, c.y, c.z});
    raiz->poner_rotacion_euler({0.0f, c.giro, 0.0f});
    raiz->poner_escala(c.escala);
    Arte* arte = _arte_uso();
    auto agregar_malla = [&raiz](motor::ArreglosMalla a, std::shared_ptr<motor::Material> m, float y) {
        auto n = std::make_unique<motor::InstanciaMalla>("agua");
        n->poner_malla(motor::Malla::desde(std::move(a)));
        n->poner_material(std::move(m));
        n->poner_posicion({0.0f, y, 0.0f});
        n->poner_proyecta_sombra(false);
        raiz->agregar(std::move(n));
    };
    for (const Disco& d : DISCOS) {
        std::shared_ptr<motor::Material> m;
        if (arte) {
            if (auto s = arte->fuente_agua()) {
                // The radius goes into a copy, so the discs of 1.3 and 0.64 can stand side by side
                // and the material handed out by Arte keeps its own values.
                auto copia = s->copia_shader();
                copia->poner("radio", d.radio);
                copia->poner("cae_en", d.cae_en);
                m = std::move(copia);
            }
        }
        // Covers both a missing Arte and an Arte that gives no material.
        if (!m) m = agua_simple(0.8f);
        // The cylinder is centred on its node, so lowering it by half its 0.02 thickness puts the
        // top face exactly at d.alto.
        agregar_malla(motor::primitivas::cilindro(d.radio, d.radio, 0.02f, 32, 0, true, false), std::move(m),
                      d.alto - 0.01f);
    }
    for (const Velo& v : VELOS) {
        const float alto = v.arriba - v.abajo;
        std::shared_ptr<motor::Material> m;
        if (arte) {
            if (auto s = arte->fuente_chorro()) {
                auto copia = s->copia_shader();
                copia->poner("alto", alto);
                copia->poner("hilos", v.hilos);
                copia->poner("velocidad", v.velocidad);
                copia->poner("opacidad", v.opacidad);
                copia->poner("espuma_pie", v.espuma_pie);
                m = std::move(copia);
            }
        }
        if (!m) m = agua_simple(v.opacidad * 0.6f);
        // The node sits halfway between the two ends: the first veil spans 0.64 to 1.725, so it is
        // 1.085 tall and centred at 1.1825. The thin upper jet, with 6 threads, gets 8 sides and
        // the others 24.
        agregar_malla(motor::primitivas::cilindro(v.r_arriba, v.r_abajo, alto, v.hilos > 10 ? 24 : 8, 0, false, false),
                      std::move(m), (v.arriba + v.abajo) * 0.5f);
    }
    _aguas.push_back(static_cast<motor::Nodo3D*>(agregar(std::move(raiz))));
    _punto_murmullo = glm::vec3(c.x, c.y + 1.0f, c.z);
    if (!_murmullo) _crear_murmullo();
}

void Ciudad::_crear_murmullo() {
    // A missing file or a clip that fails to load leaves _murmullo null, which hay_murmullo
    // reports; the next _fuente call then tries again. An injected loader takes precedence over
    // Audio.
    if (!_existe_recurso(SONIDO_FUENTE)) return;
    std::shared_ptr<motor::Clip> clip;
    if (_clip) {
        clip = _clip(SONIDO_FUENTE);
    } else if (Audio* a = Audio::uno()) {
        clip = a->clip(SONIDO_FUENTE);
    }
    if (!clip) return;
    _murmullo = std::make_unique<motor::EmisorSonido>();
    _murmullo->poner_clip(std::move(clip));
    _murmullo->poner_bucle(true);
    _murmullo->poner_volumen(0.0);
}

}  // namespace velmora
