// Inside the creature builders: what every body plan shares.
#pragma once
#include <functional>
#include <string>

#include "generador/modelos/criaturas.h"
#include "generador/modelos/rig.h"
#include "generador/modelos/sdf.h"

namespace gen::modelos::detalle_criaturas {

constexpr float PI = 3.14159265f;

struct Obra {
    explicit Obra(const Especie& s);
    const Especie& s;
    Rig rig;
    Cuerpo cuerpo;
    EscenaGlb e;
    int m_cuerpo = 0, m_marca = 0, m_cuerno = 0, m_ojo = 0;

    glm::vec3 P(int i) const { return rig.hueso(i).pos; }
    void ojos(int hueso, glm::vec3 centro, float r, float sep, float adelante);
    // Orients the rig and meshes the body at `paso` metres.
    EscenaGlb terminar(float paso);
    ClipGlb clip(const std::string& nombre, float dur, const std::function<Pose(float)>& f, float fps = 20.0f);
};

glm::quat entre_dirs(glm::vec3 a, glm::vec3 b);

EscenaGlb cuadrupedo(const Especie& s);
EscenaGlb aracnido(const Especie& s);
EscenaGlb volador(const Especie& s);
EscenaGlb pez(const Especie& s);
EscenaGlb serpiente(const Especie& s);
EscenaGlb flotante(const Especie& s);

}  // namespace gen::modelos::detalle_criaturas
