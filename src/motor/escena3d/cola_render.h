// ColaRender: what the 3D nodes of a drawn tree hand the renderer in one
// frame: draw items (a mesh surface with its material and transform, maybe
// instanced or skinned) and the lights. Pointers stay valid for the frame.
#pragma once
#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

#include "motor/base/caja_ejes.h"

namespace motor {

class Malla;
class Material;
class MallaInstanciada;
class LuzSol;
class LuzPunto;
class Nodo3D;

struct ElementoRender {
    Malla* malla = nullptr;
    std::size_t superficie = 0;
    const Material* material = nullptr;  // nullptr: the renderer's default material
    glm::mat4 modelo{1.0f};
    CajaEjes caja;  // world bounds, for culling
    // World bounds of this surface alone when `caja` holds more (every surface
    // of many instances): the opaque order measures its distance to these.
    // Empty: `caja`.
    CajaEjes caja_orden;
    MallaInstanciada* instancias = nullptr;
    const std::vector<glm::mat4>* huesos = nullptr;    // skinning matrices, when skinned
    const std::vector<float>* pesos_formas = nullptr;  // blend-shape weights (for skinned meshes)
    bool sombra = true;
    bool solo_sombra = false;      // drawn by the shadow pass alone (a coarser caster)
    float fin_visibilidad = 0.0f;  // farther than this from the camera is not drawn (0: no limit)
    bool suelo = false;            // ground the rest stands on: drawn after the rest (see orden_opacos.h)
    const Nodo3D* nodo = nullptr;
};

class ColaRender {
public:
    void agregar(const ElementoRender& e) { _elementos.push_back(e); }
    void agregar_sol(const LuzSol* l) { _soles.push_back(l); }
    void agregar_luz(const LuzPunto* l) { _luces.push_back(l); }
    void vaciar() {
        _elementos.clear();
        _soles.clear();
        _luces.clear();
    }
    const std::vector<ElementoRender>& elementos() const { return _elementos; }
    const std::vector<const LuzSol*>& soles() const { return _soles; }
    const std::vector<const LuzPunto*>& luces() const { return _luces; }
    // Position of the camera being drawn (for level-of-detail decisions).
    glm::vec3 camara{0.0f};

private:
    std::vector<ElementoRender> _elementos;
    std::vector<const LuzSol*> _soles;
    std::vector<const LuzPunto*> _luces;
};

}  // namespace motor
