// The town's see-through: the pieces standing between the camera and the
// hero open around it (see the header).
#include <algorithm>

#include <glm/geometric.hpp>

#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/malla_instanciada.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/linea_vista.h"

namespace velmora {

// Every model's mesh keeps the hero in view through its faded pieces.
void Ciudad::_claro_en_mallas() {
    // Without a hero the radius sent is 0 and the position is only a filler.
    const std::optional<glm::vec3> h = heroe ? heroe() : std::nullopt;
    for (motor::MallaInstanciada* m : _mallas)
        if (m) m->poner_claro(h.value_or(glm::vec3(0.0f)), h ? RADIO_CLARO : 0.0f);
}

// Works at two rates: every VELO_CADA seconds it decides which pieces stand in the way, and on
// every call it moves each piece's transparency towards that decision. _velos and _tapan are read
// with the same index, so they must keep the same order.
void Ciudad::velar(double dt) {
    if (_velos.empty()) return;
    _claro_en_mallas();
    _velo_t -= dt;
    if (_velo_t <= 0.0) {
        _velo_t = VELO_CADA;
        const motor::Camara3D* cam = camara ? camara() : nullptr;
        const std::optional<glm::vec3> h = heroe ? heroe() : std::nullopt;
        const glm::vec3 ojo = cam ? cam->posicion_global() : glm::vec3(0.0f);
        for (std::size_t i = 0; i < _velos.size() && i < _tapan.size(); ++i) {
            bool en_medio = false;
            // Without a camera or a hero nothing is in the way, so faded pieces return to solid.
            if (cam && h) {
                const Oclusor& o = _tapan[i];
                const glm::vec2 d(ojo.x - o.x, ojo.z - o.z);
                const float largo = glm::length(*h - ojo);
                // Stops the sight line short of the hero by MARGEN. If that were 1, a hero 10 away
                // would be tested up to 0.9 of the line.
                const float hasta = largo > LineaVista::MARGEN ? 1.0f - LineaVista::MARGEN / largo : 0.0f;
                en_medio =
                    (glm::dot(d, d) < o.radio * o.radio && ojo.y < o.arriba) || LineaVista::corta(o, ojo, *h, hasta);
            }
            _velos[i].meta = en_medio ? VELO_META : 0.0f;
        }
    }
    const float paso = VELO_PASO * static_cast<float>(dt);
    for (Desvanecido& v : _velos) {
        if (v.transp == v.meta) continue;
        // The clamp lets the last step land exactly on the goal, so the equality test above then
        // stops further colour updates.
        v.transp += std::clamp(v.meta - v.transp, -paso, paso);
        if (v.malla < _mallas.size())
            _mallas[v.malla]->poner_color_instancia(v.instancia, {1.0f, 1.0f, 1.0f, 1.0f - v.transp});
    }
}

float Ciudad::transparencia(std::size_t i) const { return i < _velos.size() ? _velos[i].transp : 0.0f; }

}  // namespace velmora
