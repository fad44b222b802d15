/*
 * Collects the distinct model names, loads each model, and walks an instance of it to list its
 * mesh surfaces with their materials. A model that fails to load passes as null and still gets its
 * line.
 */
#include "world/herramientas/mats.h"

#include <algorithm>
#include <memory>

#include "core/catalogo/elenco.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

std::vector<std::string> Mats::modelos() {
    std::vector<std::string> r;
    for (const auto& clase : Elenco::CLASES)
        for (std::string_view m : clase)
            if (!m.empty() && std::find(r.begin(), r.end(), m) == r.end()) r.emplace_back(m);
    return r;
}

std::string Mats::linea(std::string_view nombre, const motor::Modelo* m) {
    if (!m) return std::string(nombre) + " FALTA";
    std::unique_ptr<motor::Nodo3D> inst = m->instanciar();
    std::vector<std::string> items;
    // Without an instance or meshes the line ends after "<model>: ".
    if (inst)
        inst->recorrer([&](motor::Nodo& n) {  // depth first, a node before its children
            auto* im = dynamic_cast<motor::InstanciaMalla*>(&n);
            if (!im || !im->malla()) return;
            for (std::size_t s = 0; s < im->malla()->num_superficies(); ++s) {
                const motor::MaterialPtr& mat = im->malla()->material(s);
                std::string mn = mat ? mat->meta("nombre").a_texto() : std::string();
                // A nameless material and a missing one stay distinct: "Cuerpo/" is the first,
                // "Cuerpo/-" the second.
                items.push_back(n.nombre() + "/" + (mat ? mn : std::string("-")));
            }
        });
    std::string r = std::string(nombre) + ": ";
    for (std::size_t i = 0; i < items.size(); ++i) r += (i ? ", " : "") + items[i];
    return r;
}

std::vector<std::string> Mats::lineas() {
    std::vector<std::string> r;
    for (const std::string& n : modelos()) {
        std::shared_ptr<motor::Modelo> m = motor::Modelo::cargar("models/" + n + ".glb");
        r.push_back(linea(n, m.get()));
    }
    return r;
}

}  // namespace velmora
