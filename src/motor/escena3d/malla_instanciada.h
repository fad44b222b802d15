// MallaInstanciada: a 3D node that draws many copies of a mesh in one draw
// call per surface. Instance transforms are a flat list of 12 reals each (the
// rows of a 3x4 matrix: basis row 0 then origin x, row 1 then y, row 2 then
// z), relative to the node, written in one go; an optional colour per
// instance multiplies the material's colour. Bounds are worked out from the
// instances unless custom bounds are given. Instances stop drawing past the
// visibility end distance (measured to the bounds). Each surface of a mesh of
// several goes to the renderer with its own bounds over the instances too, so
// that the opaque order can draw the surfaces that hide the others first.
// A far mesh, when given, draws the same instances in the mesh's place while
// the bounds stand farther than its range from the camera being drawn; with
// sombra_lejos it also casts the shadow at every distance. The bounds stay
// the mesh's.
// See-through: an instance whose colour's alpha is below 1 is faded. The
// game's shaders open a faded instance in a round clearing, soft at its rim,
// around the line from the eye to the mesh's see-through point (poner_claro),
// over the part of it that stands nearer the eye than the point; the
// clearing grows to its radius (world units at the point's distance) as the
// alpha falls to 0.28. Without a point (radius 0) a faded instance is whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "motor/base/caja_ejes.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {

class Malla;
class Material;

class MallaInstanciada : public Nodo3D {
public:
    explicit MallaInstanciada(std::string nombre = "MallaInstanciada");
    ~MallaInstanciada() override;

    const std::shared_ptr<Malla>& malla() const { return _malla; }
    void poner_malla(std::shared_ptr<Malla> m);
    void poner_material(std::shared_ptr<Material> m) { _material = std::move(m); }
    const std::shared_ptr<Material>& material() const { return _material; }

    // Replaces every instance: `reales` holds 12 reals an instance (a size not
    // a multiple of 12 is refused with a warning). Colours reset to white.
    bool poner_transformaciones(const float* reales, std::size_t n_reales);
    bool poner_transformaciones(const std::vector<float>& r) { return poner_transformaciones(r.data(), r.size()); }
    // One instance's transform (relative to the node) and colour.
    void poner_transformacion_instancia(std::size_t i, const glm::mat4& m);
    glm::mat4 transformacion_instancia(std::size_t i) const;
    void poner_color_instancia(std::size_t i, glm::vec4 c);
    glm::vec4 color_instancia(std::size_t i) const;
    void poner_claro(glm::vec3 punto, float radio) { _claro = glm::vec4(punto, radio > 0.0f ? radio : 0.0f); }
    glm::vec4 claro() const { return _claro; }
    // Changes the number of instances (new ones at the identity, white).
    void poner_cuenta(std::size_t n);
    std::size_t cuenta() const { return _transformaciones.size() / 12; }
    const std::vector<float>& transformaciones() const { return _transformaciones; }

    // Local bounds: custom when set, else around every instance's mesh box.
    void poner_caja_propia(const CajaEjes& c);
    void quitar_caja_propia();
    CajaEjes caja() const;
    // Local bounds of one surface of a mesh (the mesh or the far mesh) over
    // every instance; empty for a surface it lacks.
    CajaEjes caja_superficie(const Malla& m, std::size_t superficie) const;
    CajaEjes caja_global() const { return caja().transformada(global()); }

    bool proyecta_sombra() const { return _sombra; }
    void poner_proyecta_sombra(bool s) { _sombra = s; }
    void poner_fin_visibilidad(float d) { _fin_visibilidad = d; }
    float fin_visibilidad() const { return _fin_visibilidad; }

    // The far mesh and its range (none, or a range of 0: the mesh at every distance).
    void poner_malla_lejos(std::shared_ptr<Malla> m, float desde);
    const std::shared_ptr<Malla>& malla_lejos() const { return _lejos; }
    float desde_lejos() const { return _desde_lejos; }
    void poner_sombra_lejos(bool si) { _sombra_lejos = si; }
    bool sombra_lejos() const { return _sombra_lejos; }
    // Whether the last collection drew the far mesh.
    bool dibujo_lejos() const { return _dibujo_lejos; }

    void recolectar(ColaRender& cola) override;

    // ---- renderer side (GL thread)
    // A vertex array object with the surface's attributes of the mesh or
    // the far mesh and the instance buffer (sent first when changed).
    unsigned vao(const Malla& m, std::size_t superficie);
    unsigned vao(std::size_t superficie) { return _malla ? vao(*_malla, superficie) : 0; }

private:
    glm::vec4 _claro{0.0f};
    void _subir();
    void _liberar();
    std::shared_ptr<Malla> _malla;
    std::shared_ptr<Material> _material;
    std::vector<float> _transformaciones;
    std::vector<glm::vec4> _colores;
    CajaEjes _caja_propia;
    bool _con_caja_propia = false;
    mutable CajaEjes _caja_calculada;
    mutable bool _caja_sucia = true;
    struct CajasSuperficies {
        const Malla* malla = nullptr;
        std::vector<CajaEjes> cajas;
    };
    mutable CajasSuperficies _cajas_sup[2];  // the mesh's, the far mesh's
    mutable bool _cajas_sucias = true;
    bool _sombra = true;
    float _fin_visibilidad = 0.0f;
    // GPU
    unsigned _buffer = 0;
    std::size_t _bytes = 0;
    bool _buffer_sucio = true;
    struct Vao {
        unsigned id = 0;
        std::uint64_t generacion = 0;
        unsigned buffer = 0;
    };
    std::vector<Vao> _vaos, _vaos_lejos;
    std::shared_ptr<Malla> _lejos;
    float _desde_lejos = 0.0f;
    bool _sombra_lejos = false;
    bool _dibujo_lejos = false;
    void _agregar(ColaRender& cola, Malla& m, const CajaEjes& caja, bool sombra, bool solo_sombra);
    static void _borrar_vaos(std::vector<Vao>& v);
};

}  // namespace motor
