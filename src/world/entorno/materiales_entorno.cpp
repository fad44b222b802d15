/*
 * Hands out shared materials by one of two routes: with an Arte service the request is passed on
 * to it, and without one a built-in material is made and kept in a single map. The keys carry a
 * prefix for each kind, so ground, water and recipes can't collide there.
 */
#include "world/entorno/materiales_entorno.h"

#include <map>
#include <string>

#include "core/catalogo/arte.h"
#include "motor/escena3d/material.h"

namespace velmora {

namespace {

std::map<std::string, std::shared_ptr<motor::Material>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<motor::Material>, std::less<>> c;
    return c;
}

// `hacer` runs only when the key is new. Later callers get the same object, so editing a returned
// material changes it for everyone who holds it.
template <class F>
std::shared_ptr<motor::Material> guardado(const std::string& clave, F&& hacer) {
    auto& c = cache();
    if (auto it = c.find(clave); it != c.end()) return it->second;
    auto m = hacer();
    c.emplace(clave, m);
    return m;
}

}  // namespace

std::shared_ptr<motor::Material> MaterialesEntorno::suelo(Arte* arte, std::string_view tema) {
    if (arte) return arte->suelo(tema);
    return guardado("suelo:" + std::string(tema), [] {
        auto m = std::make_shared<motor::MaterialEstandar>();
        auto& p = m->editar();
        p.color_vertice = true;
        p.aspereza = 0.95f;
        p.especular = 0.2f;
        return m;
    });
}

std::shared_ptr<motor::Material> MaterialesEntorno::suelo(Arte* arte, std::string_view tema, int capas) {
    // The built-in ground ignores `capas`, so all layer counts of a theme share one material.
    return arte ? arte->suelo(tema, capas) : suelo(arte, tema);
}

std::shared_ptr<motor::Material> MaterialesEntorno::agua(Arte* arte, const ThemeColours& t) {
    if (arte) return arte->agua(t.agua);
    const motor::Color c = t.agua;
    char clave[96];
    // Four decimals make the key: (0.1, 0.3, 0.5) gives "agua:0.1000,0.3000,0.5000", and colours
    // that round alike share a material.
    std::snprintf(clave, sizeof clave, "agua:%.4f,%.4f,%.4f", c.r, c.g, c.b);
    return guardado(clave, [c] {
        auto m = std::make_shared<motor::MaterialEstandar>();
        auto& p = m->editar();
        p.albedo = {c.r, c.g, c.b, 0.78f};
        p.transparencia = motor::Transparencia::ALFA;
        p.aspereza = 0.15f;
        p.especular = 0.7f;
        p.sombra = false;
        return m;
    });
}

std::shared_ptr<motor::Material> MaterialesEntorno::receta(Arte* arte, std::string_view nombre, bool ligero) {
    if (arte) return arte->mat(nombre, {1, 1, 1, 1}, ligero);
    return guardado("receta:" + std::string(nombre) + (ligero ? "|ligero" : ""), [nombre] {
        auto m = std::make_shared<motor::MaterialEstandar>();
        auto& p = m->editar();
        p.color_vertice = true;
        p.aspereza = 0.85f;
        p.especular = 0.25f;
        // Grass blades and leaves are seen from both sides.
        if (nombre == "pasto" || nombre == "planta") p.cull = motor::Cara::NINGUNA;
        return m;
    });
}

// Drops only the map's own references: materials still held elsewhere live on, and the next
// request makes a new object.
void MaterialesEntorno::vaciar() { cache().clear(); }

}  // namespace velmora
