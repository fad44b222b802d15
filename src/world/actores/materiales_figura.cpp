/*
 * Passes requests for figure materials on to one Arte object and keeps a cache, by name, of loaded
 * shader materials from which copies are handed out. The functions are static and hold no object
 * state; what lasts between calls is the fallback service and that cache, both made on first use.
 */
#include "world/actores/materiales_figura.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "motor/base/log.h"
#include "core/catalogo/arte.h"
#include "motor/escena3d/material.h"

namespace velmora {

namespace {

// The game's material service: the registered one, else one of this module's
// own for the run (tools and tests that start no services).
Arte& arte() {
    if (Arte* a = Arte::uno()) return *a;
    // Reached only while no service is registered. It is held by a plain pointer and not deleted,
    // so it stays usable while other statics are destroyed at exit.
    static Arte* propio = new Arte();
    return *propio;
}

}  // namespace

MaterialesFigura::Mat MaterialesFigura::instancia(std::string_view receta, const motor::Color& tinte) {
    auto m = arte().instancia(receta, tinte);
    if (m) m->poner_meta("receta", motor::Valor(std::string(receta)));
    return m;
}

MaterialesFigura::Mat MaterialesFigura::desde_estandar(const motor::MaterialEstandar& e, const motor::Color& tinte) {
    return arte().desde_estandar(e, tinte);
}

std::shared_ptr<motor::Material> MaterialesFigura::contorno_mascota() { return arte().contorno_mascota(); }

MaterialesFigura::Mat MaterialesFigura::sombreador(std::string_view nombre) {
    static std::unordered_map<std::string, Mat> base;
    auto [it, nuevo] = base.try_emplace(std::string(nombre));
    // A load that gives null leaves a null entry in the cache, so the next request for that name
    // tries again.
    if (!it->second) it->second = motor::MaterialShader::cargar(nombre);
    return it->second ? it->second->copia_shader() : nullptr;
}

const motor::MaterialEstandar* MaterialesFigura::como_estandar(const motor::Material* m) {
    return dynamic_cast<const motor::MaterialEstandar*>(m);
}

}  // namespace velmora
