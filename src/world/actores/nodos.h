// Small node helpers of the actors: freeing a node now or at the end of the
// frame, and the flat ground aura (shaders/aura_suelo) under figures and
// mounts.
#pragma once
#include <string>

#include "motor/base/color.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

// Frees a node: at the end of the frame inside a running tree, at once
// outside one. The node is hidden and detached from its name lookups at once.
void borrar_nodo(motor::Nodo* n);

// A flat unit square facing up at `alto` above the parent's origin, casting
// no shadow, drawn with the ground-aura shader; scale it to its side.
motor::Nodo3D* crear_aura_suelo(motor::Nodo3D& padre, std::string nombre, float alto);
void poner_aura_suelo(motor::Nodo3D& aura, const motor::Color& color, double fuerza);

}  // namespace velmora
