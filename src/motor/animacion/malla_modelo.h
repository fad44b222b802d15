// MallaModelo: the mesh instance of an imported model, with what a model adds
// to a plain mesh instance: a skin bound to a skeleton (the mesh follows the
// skeleton's final pose) and blend-shape weights of its own.
//
// The skeleton is the one given with poner_esqueleto(), else the parent node
// when it is a skeleton. The skin's bindings are resolved against it by bone
// name (by index for nameless bindings); reenlazar() moves the mesh to another
// skeleton with the same bone names (a clothing piece worn by a figure).
//
// Blend shapes are those of the mesh's surface arrays, known by name across
// the surfaces (shape k of every surface is one shape); the weights are this
// node's (InstanciaMalla::pesos_formas). When drawn, the skin's matrices and
// the weights go to the renderer, which applies both on the GPU;
// arreglos_deformados() does the same work on the processor (picking, tests).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/animacion/piel.h"
#include "motor/base/vida.h"

namespace motor {

class Esqueleto;
class Malla;

class MallaModelo : public InstanciaMalla {
public:
    // Skin bindings the renderer takes (a longer skin draws with the first ones, logged once).
    static constexpr std::size_t MAX_UNIONES_GPU = 64;

    explicit MallaModelo(std::string nombre = "MallaModelo");
    ~MallaModelo() override;

    // `pesos` are the starting shape weights (missing ones are 0).
    void poner_malla(std::shared_ptr<Malla> m, std::vector<float> pesos = {});

    // ---- blend shapes
    int num_formas() const;
    const std::string& nombre_forma(int i) const;
    int buscar_forma(std::string_view nombre) const;  // -1 when missing
    float peso_forma(int i) const;
    float peso_forma(std::string_view nombre) const;
    void poner_peso_forma(int i, float peso);
    // False when the mesh has no shape of that name.
    bool poner_peso_forma(std::string_view nombre, float peso);

    // ---- skin
    const PielPtr& piel() const { return _piel; }
    void poner_piel(PielPtr p);
    Esqueleto* esqueleto() const;
    void poner_esqueleto(Esqueleto* e);
    // Binds a private copy of the skin to `nuevo` by bone name (nameless
    // bindings are named after their bones in the current skeleton first).
    // Gives how many bindings found their bone.
    int reenlazar(Esqueleto* nuevo);
    // Bone index in the skeleton of each binding (-1: missing, drawn unmoved).
    const std::vector<int>& huesos_resueltos() const;

    // Skinning matrices, one per binding, in this node's space.
    void matrices_piel(std::vector<glm::mat4>& salida) const;
    // The surface's arrays with blend shapes and skin applied (positions and normals).
    ArreglosMalla arreglos_deformados(std::size_t superficie) const;

    void recolectar(ColaRender& cola) override;

private:
    void _resolver() const;
    ArreglosMalla _con_formas(std::size_t superficie) const;
    const std::vector<float>& _pesos() const { return const_cast<MallaModelo*>(this)->pesos_formas(); }

    std::vector<std::string> _nombres_formas;
    PielPtr _piel;
    Ref<Esqueleto> _esqueleto;
    bool _esqueleto_propio = false;
    mutable std::vector<int> _resueltos;
    mutable const Esqueleto* _resuelto_en = nullptr;
    mutable int _resuelto_huesos = -1;
    bool _avisado_uniones = false;
};

}  // namespace motor
