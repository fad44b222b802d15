// InstanciaMalla: a 3D node that draws a mesh. Each surface draws with, in
// order of preference: its own override material on this node, the node's
// whole-mesh override, the mesh's material, the renderer's default. Shadow
// casting can be switched off per node. Skinned meshes get their bone
// matrices (joint space to mesh space) through huesos().
// A node may carry a far mesh: a coarser version drawn in place of the mesh
// while the node stands farther than a range from the camera being drawn
// (the shadow pass follows the same choice, or, with sombra_lejos, casts
// the far mesh's shadow at every distance). Its surfaces draw with the
// materials of the mesh's surfaces of the same name; a far surface without a
// namesake is not drawn. A skinned far mesh must share the mesh's bindings
// (the same skin), and it draws without blend shapes.
#pragma once
#include <memory>
#include <vector>

#include "motor/base/caja_ejes.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {

class Malla;
class Material;

class InstanciaMalla : public Nodo3D {
public:
    explicit InstanciaMalla(std::string nombre = "InstanciaMalla");
    ~InstanciaMalla() override;

    const std::shared_ptr<Malla>& malla() const { return _malla; }
    void poner_malla(std::shared_ptr<Malla> m);

    // Override for one surface (nullptr clears it).
    void poner_material_superficie(std::size_t i, std::shared_ptr<Material> m);
    std::shared_ptr<Material> material_superficie(std::size_t i) const;
    // Override for every surface.
    void poner_material(std::shared_ptr<Material> m) { _material = std::move(m); }
    const std::shared_ptr<Material>& material() const { return _material; }
    // The material a surface draws with (nullptr: the renderer's default).
    Material* material_activo(std::size_t i) const;

    bool proyecta_sombra() const { return _sombra; }
    void poner_proyecta_sombra(bool s) { _sombra = s; }
    // Ground that the rest of the scene stands on: its opaque surfaces draw
    // after the other opaque items of their priority (see orden_opacos.h).
    void poner_suelo(bool s) { _suelo = s; }
    bool suelo() const { return _suelo; }
    // Farther than this from the camera it is not drawn (0: no limit).
    void poner_fin_visibilidad(float d) { _fin_visibilidad = d; }
    float fin_visibilidad() const { return _fin_visibilidad; }

    // The far mesh and its range in world units (nullptr or a range of 0: none).
    void poner_malla_lejos(std::shared_ptr<Malla> m, float desde);
    const std::shared_ptr<Malla>& malla_lejos() const { return _lejos; }
    float desde_lejos() const { return _desde_lejos; }
    void poner_desde_lejos(float desde) { _desde_lejos = desde; }
    // Whether the shadow is the far mesh's also while the mesh is drawn near.
    void poner_sombra_lejos(bool si) { _sombra_lejos = si; }
    bool sombra_lejos() const { return _sombra_lejos; }
    // Whether the last collection drew the far mesh.
    bool dibujo_lejos() const { return _dibujo_lejos; }

    // Skinning matrices (empty: not skinned) and blend-shape weights.
    std::vector<glm::mat4>& huesos() { return _huesos; }
    std::vector<float>& pesos_formas() { return _pesos_formas; }

    // Local bounds used for culling in place of the mesh's (skinned meshes whose
    // bones carry them out of their modelled box).
    void poner_caja_propia(const CajaEjes& c) {
        _caja_propia = c;
        _con_caja_propia = true;
    }
    void quitar_caja_propia() { _con_caja_propia = false; }
    // World bounds (empty without a mesh).
    CajaEjes caja_global() const;

    void recolectar(ColaRender& cola) override;

private:
    std::shared_ptr<Malla> _malla;
    std::shared_ptr<Material> _material;
    std::vector<std::shared_ptr<Material>> _por_superficie;
    std::vector<glm::mat4> _huesos;
    std::vector<float> _pesos_formas;
    CajaEjes _caja_propia;
    bool _con_caja_propia = false;
    bool _sombra = true;
    bool _suelo = false;
    float _fin_visibilidad = 0.0f;
    std::shared_ptr<Malla> _lejos;
    float _desde_lejos = 0.0f;
    bool _dibujo_lejos = false;
    bool _sombra_lejos = false;
    // Far surface -> the mesh's surface of the same name (-1: none), made for `_mapa_de`.
    std::vector<int> _mapa_lejos;
    const Malla* _mapa_de = nullptr;
    void _recolectar_lejos(ColaRender& cola, bool solo_sombra);
};

}  // namespace motor
