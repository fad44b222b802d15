// Piel: the skin of a mesh, binding its vertices' bone indices to bones of a
// skeleton. Each binding names a bone (or, with an empty name, points at a
// bone index) and holds its inverse bind matrix (mesh space to the bone's
// rest space). A skin is shared by the meshes that use it; copia() gives one
// that can be changed alone.
//
// Rebinding to another skeleton goes by bone name: nombrar_desde() first gives
// every nameless binding the name of the bone it points at in its own
// skeleton, then resolver() looks the names up in the new one.
#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace motor {

class Esqueleto;

class Piel {
public:
    struct Union {
        std::string hueso;  // bone name; empty: by index
        int indice = -1;    // bone index used when there is no name
        glm::mat4 inversa{1.0f};
    };

    int num_uniones() const { return static_cast<int>(_uniones.size()); }
    const Union& union_(int i) const { return _uniones.at(static_cast<std::size_t>(i)); }
    void agregar(Union u) { _uniones.push_back(std::move(u)); }
    void poner_nombre(int i, std::string hueso) { _uniones.at(static_cast<std::size_t>(i)).hueso = std::move(hueso); }
    const std::vector<Union>& uniones() const { return _uniones; }

    std::shared_ptr<Piel> copia() const { return std::make_shared<Piel>(*this); }
    // Names every nameless binding after the bone it points at in `propio`.
    void nombrar_desde(const Esqueleto& propio);
    // The bone index of each binding in `e` (-1 where the bone is missing).
    std::vector<int> resolver(const Esqueleto& e) const;

private:
    std::vector<Union> _uniones;
};

using PielPtr = std::shared_ptr<Piel>;

}  // namespace motor
