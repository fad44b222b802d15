/*
 * Removes nodes in the way the state of the tree requires, and makes and recolours the flat
 * squares used as ground auras. crear_aura_suelo gives the square its shader material, and
 * poner_aura_suelo later writes colour and strength into it, doing nothing if that material is
 * absent.
 */
#include "world/actores/nodos.h"

#include "motor/base/arbol.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "world/actores/materiales_figura.h"

namespace velmora {

void borrar_nodo(motor::Nodo* n) {
    // A node already queued for freeing is skipped, so its name gets the "~" only once.
    if (!n || n->por_liberar()) return;
    motor::Nodo* padre = n->padre();
    if (n->en_arbol() || motor::Arbol::actual()) {
        n->poner_visible(false);
        n->poner_nombre(n->nombre() + "~");
        n->liberar();
        return;
    }
    // A node without a parent is left to whoever owns it.
    if (padre) padre->soltar(n);  // the returned owner frees it here
}

motor::Nodo3D* crear_aura_suelo(motor::Nodo3D& padre, std::string nombre, float alto) {
    auto* mi = padre.crear<motor::InstanciaMalla>(std::move(nombre));
    mi->poner_malla(motor::Malla::desde(motor::primitivas::plano(glm::vec2(1.0f))));
    mi->poner_proyecta_sombra(false);
    mi->poner_posicion({0, alto, 0});
    if (auto m = MaterialesFigura::sombreador("aura_suelo")) mi->poner_material(m);
    return mi;
}

void poner_aura_suelo(motor::Nodo3D& aura, const motor::Color& color, double fuerza) {
    auto* mi = dynamic_cast<motor::InstanciaMalla*>(&aura);
    if (!mi) return;
    if (auto* m = dynamic_cast<motor::MaterialShader*>(mi->material().get())) {
        m->poner_color("color", color.vec4());
        m->poner("fuerza", static_cast<float>(fuerza));
    }
}

}  // namespace velmora
