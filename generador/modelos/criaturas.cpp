/*
 * Holds what the creature builders share and picks the builder for a species' plan. A builder
 * makes an Obra, which sets up the materials, adds bones and body shapes to it, samples its clips
 * and ends with terminar. That last step meshes the body and gives the scene away.
 */
#include "generador/modelos/criaturas.h"

#include <algorithm>
#include <cmath>

#include "generador/modelos/criaturas_detalle.h"

namespace gen::modelos {

// Rotations and normals stay as they are, since a uniform scale does not change directions.
void escalar(EscenaGlb& e, float k) {
    for (auto& h : e.huesos) h.posicion *= k;
    for (auto& m : e.mallas) {
        for (auto& p : m.posiciones) p *= k;
        for (auto& f : m.formas)
            for (auto& d : f.delta) d *= k;
    }
    for (auto& c : e.clips)
        for (auto& p : c.pistas)
            if (p.posicion)
                for (auto& v : p.valores) v = glm::vec4(glm::vec3(v) * k, 0.0f);
}

namespace detalle_criaturas {

Obra::Obra(const Especie& s) : s(s) {
    m_cuerpo = e.material("cuerpo", s.color, 0.0f, 0.8f);
    m_marca = e.material("marcas", s.color2, 0.0f, 0.85f);
    m_cuerno = e.material("cuerno", s.color3, 0.0f, 0.5f);
    m_ojo = e.material(s.ojos_brillan ? "magia_ojos" : "iris", s.ojos, 0.0f, 0.1f);
    if (s.ojos_brillan) e.materiales[static_cast<std::size_t>(m_ojo)].emision = glm::vec3(s.ojos) * 2.5f;
}

// Mirrors one eye to each side of the centre, raised a quarter radius; forward is -z, hence the
// minus on adelante.
void Obra::ojos(int hueso, glm::vec3 centro, float r, float sep, float adelante) {
    for (float sx : {-1.0f, 1.0f}) {
        cuerpo.elipsoide(centro + glm::vec3(sx * sep, r * 0.25f, -adelante), glm::vec3(r), hueso, m_ojo, 0.001f)
            .sobre = r * 0.3f;
    }
}

// Moves the scene out, so clips must already be in e and the Obra is spent afterwards.
EscenaGlb Obra::terminar(float paso) {
    rig.orientar();
    e.huesos = rig.a_glb();
    OpcionesMalla o;
    o.paso = paso;
    o.mezcla_piel = paso * 2.2f;
    o.escala_uv = 2.0f;
    e.mallas.push_back(mallar_con_tope(cuerpo, "Cuerpo", o, 5000));
    return std::move(e);
}

ClipGlb Obra::clip(const std::string& nombre, float dur, const std::function<Pose(float)>& f, float fps) {
    return muestrear(rig, nombre, dur, f, fps);
}

glm::quat entre_dirs(glm::vec3 a, glm::vec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    const float d = glm::dot(a, b);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    // Opposite directions have a zero cross product and so no axis of their own. Any perpendicular
    // serves for the half turn; crossing with x, or with z when a lies near x, gives one.
    if (d < -0.99999f) {
        glm::vec3 o = std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        return glm::angleAxis(3.14159265f, glm::normalize(glm::cross(a, o)));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

}  // namespace detalle_criaturas

EscenaGlb hacer_criatura(const Especie& s) {
    using P = Especie::Plan;
    using namespace detalle_criaturas;
    switch (s.plan) {
        case P::CUADRUPEDO: return cuadrupedo(s);
        case P::ARACNIDO: return aracnido(s);
        case P::VOLADOR:
        case P::INSECTO: return volador(s);
        case P::PEZ: return pez(s);
        case P::SERPIENTE: return serpiente(s);
        case P::GELATINA:
        case P::FANTASMA:
        case P::CALAVERA:
        case P::OJO: return flotante(s);
    }
    // Reached only by a plan value outside the enum; the result is an empty scene.
    return {};
}

}  // namespace gen::modelos
