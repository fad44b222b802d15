// What the model families share: writing a scene as models/<name>.glb,
// turning a model to face away, and running work on the worker pool.
#pragma once
#include <functional>
#include <string>

#include "generador/familia.h"
#include "generador/modelos/glb.h"

namespace gen::modelos {

// Writes "models/<nombre>.glb" (a path under models/ may hold folders).
bool escribir_modelo(const Contexto& c, const std::string& nombre, const EscenaGlb& e);
// Turns a whole model half a turn about +y (bones, meshes and root keys).
void voltear(EscenaGlb& e);
// Calls f(0) … f(n-1) on the engine's worker pool and waits; true when every call was.
bool en_paralelo(int n, const std::function<bool(int)>& f);

}  // namespace gen::modelos
