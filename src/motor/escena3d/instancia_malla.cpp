/*
 * Turns a mesh node into draw items for the frame's queue, one per surface, with its material,
 * world bounds and skinning data. Distance to the queue's camera picks the near or the far mesh,
 * and the far mesh can also stand in as shadow caster while the near one is drawn. Far surfaces
 * take their materials from the near mesh's surfaces of the same name.
 */
#include "motor/escena3d/instancia_malla.h"

#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"

namespace motor {

InstanciaMalla::InstanciaMalla(std::string nombre) : Nodo3D(std::move(nombre)) {}
InstanciaMalla::~InstanciaMalla() = default;

void InstanciaMalla::poner_malla(std::shared_ptr<Malla> m) { _malla = std::move(m); }

void InstanciaMalla::poner_material_superficie(std::size_t i, std::shared_ptr<Material> m) {
    // The list grows only for a real material: setting index 2 on an empty list makes three
    // entries, with 0 and 1 null. Null entries fall through to the next choice in material_activo.
    if (i >= _por_superficie.size()) {
        if (!m) return;
        _por_superficie.resize(i + 1);
    }
    _por_superficie[i] = std::move(m);
}

std::shared_ptr<Material> InstanciaMalla::material_superficie(std::size_t i) const {
    return i < _por_superficie.size() ? _por_superficie[i] : nullptr;
}

// The surface's own override wins, then the node's material, then the mesh's. The returned pointer
// does not own the material.
Material* InstanciaMalla::material_activo(std::size_t i) const {
    if (i < _por_superficie.size() && _por_superficie[i]) return _por_superficie[i].get();
    if (_material) return _material.get();
    if (_malla) return _malla->material(i).get();
    return nullptr;
}

CajaEjes InstanciaMalla::caja_global() const {
    if (!_malla) return {};
    return (_con_caja_propia ? _caja_propia : _malla->caja()).transformada(global());
}

void InstanciaMalla::poner_malla_lejos(std::shared_ptr<Malla> m, float desde) {
    _lejos = std::move(m);
    _desde_lejos = desde;
    // Forgets which near mesh the surface map was built for, so the next use rebuilds it against
    // the new far mesh.
    _mapa_de = nullptr;
}

// Needs both meshes set; recolectar checks this before either call.
void InstanciaMalla::_recolectar_lejos(ColaRender& cola, bool solo_sombra) {
    // The name lookup runs only when the near mesh has changed since the map was built, not every
    // frame.
    if (_mapa_de != _malla.get()) {
        _mapa_de = _malla.get();
        _mapa_lejos.assign(_lejos->num_superficies(), -1);
        for (std::size_t i = 0; i < _lejos->num_superficies(); ++i)
            _mapa_lejos[i] = _malla->buscar_superficie(_lejos->nombre_superficie(i));
    }
    const glm::mat4& g = global();
    for (std::size_t i = 0; i < _lejos->num_superficies(); ++i) {
        // A far surface whose name the near mesh lacks is not drawn.
        if (_mapa_lejos[i] < 0) continue;
        ElementoRender e;
        e.malla = _lejos.get();
        e.superficie = i;
        e.material = material_activo(static_cast<std::size_t>(_mapa_lejos[i]));
        e.modelo = g;
        e.caja = (_con_caja_propia ? _caja_propia : _lejos->caja_superficie(i)).transformada(g);
        e.sombra = _sombra;
        e.solo_sombra = solo_sombra;
        e.fin_visibilidad = _fin_visibilidad;
        e.suelo = _suelo;
        // The queue gets the address of this node's vector, not a copy, so the vector must stay in
        // place until the frame is drawn.
        if (!_huesos.empty()) e.huesos = &_huesos;
        e.nodo = this;
        cola.agregar(e);
    }
}

void InstanciaMalla::recolectar(ColaRender& cola) {
    if (!_malla) return;
    // A threshold of 0 or less turns the far mesh off. The comparison is strict: with 50, a node
    // exactly 50 units away still draws near.
    _dibujo_lejos = _lejos && _desde_lejos > 0.0f && glm::distance(posicion_global(), cola.camara) > _desde_lejos;
    if (_dibujo_lejos) {
        _recolectar_lejos(cola, false);
        return;
    }
    // The far mesh may cast the shadow in the near mesh's place.
    const bool sombra_propia = _sombra && !(_sombra_lejos && _lejos);
    const glm::mat4& g = global();
    for (std::size_t i = 0; i < _malla->num_superficies(); ++i) {
        ElementoRender e;
        e.malla = _malla.get();
        e.superficie = i;
        e.material = material_activo(i);
        e.modelo = g;
        e.caja = (_con_caja_propia ? _caja_propia : _malla->caja_superficie(i)).transformada(g);
        e.sombra = sombra_propia;
        e.fin_visibilidad = _fin_visibilidad;
        e.suelo = _suelo;
        if (!_huesos.empty()) e.huesos = &_huesos;
        if (!_pesos_formas.empty()) e.pesos_formas = &_pesos_formas;
        e.nodo = this;
        cola.agregar(e);
    }
    // Reached only when the far mesh replaces the shadow: the near items above were queued with
    // sombra false, so the shadow is not cast twice.
    if (_sombra && !sombra_propia) _recolectar_lejos(cola, true);
}

}  // namespace motor
