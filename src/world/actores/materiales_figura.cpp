#include "world/actores/materiales_figura.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "motor/base/log.h"
#include "motor/escena3d/material.h"

namespace velmora {

namespace {

struct Receta {
    std::string_view nombre;
    float aspereza, metal, especular, saturacion, brillo;
};

// The character recipes (the rest of the game's recipes take "personaje").
constexpr std::array<Receta, 10> RECETAS = {{
    {"personaje", 0.72f, 0.0f, 0.42f, 1.0f, 1.0f},
    {"piel", 0.62f, 0.0f, 0.46f, 1.0f, 1.0f},
    {"pelo", 0.48f, 0.0f, 0.52f, 1.0f, 1.0f},
    {"ojos", 0.1f, 0.0f, 0.95f, 1.0f, 1.0f},
    {"criatura", 0.8f, 0.0f, 0.26f, 1.04f, 1.0f},
    {"tela", 0.85f, 0.0f, 0.3f, 1.0f, 1.0f},
    {"cuero", 0.7f, 0.0f, 0.38f, 1.0f, 1.0f},
    {"metal", 0.32f, 0.85f, 0.6f, 1.0f, 1.0f},
    {"capa", 0.8f, 0.0f, 0.32f, 1.0f, 1.0f},
    {"madera", 0.78f, 0.0f, 0.3f, 1.0f, 1.0f},
}};

const Receta& receta_de(std::string_view n) {
    for (const Receta& r : RECETAS)
        if (r.nombre == n) return r;
    return RECETAS[0];
}

constexpr std::string_view SHADER = "figura_provisional";

MaterialesFigura::Mat base_shader() {
    static MaterialesFigura::Mat base;
    if (!base) base = motor::MaterialShader::cargar(SHADER);  // tried again until it loads
    return base;
}

}  // namespace

MaterialesFigura::Mat MaterialesFigura::instancia(std::string_view receta, const motor::Color& tinte) {
    auto base = base_shader();
    if (!base) return nullptr;
    auto m = base->copia_shader();
    const Receta& r = receta_de(receta);
    m->poner("aspereza", r.aspereza);
    m->poner("metal", r.metal);
    m->poner("especular", r.especular);
    m->poner("saturacion", r.saturacion);
    m->poner("brillo", r.brillo);
    m->poner_color("tinte", tinte.vec4());
    m->poner("con_mapas", false);
    m->poner_meta("receta", motor::Valor(std::string(r.nombre)));
    return m;
}

MaterialesFigura::Mat MaterialesFigura::desde_estandar(const motor::MaterialEstandar& e, const motor::Color& tinte) {
    auto m = instancia("personaje", tinte);
    if (!m) return nullptr;
    const auto& p = e.props();
    auto arm = p.textura_orm
                   ? p.textura_orm
                   : (p.textura_aspereza && p.textura_aspereza == p.textura_metal ? p.textura_aspereza : nullptr);
    m->poner("con_mapas", true);
    if (p.textura_albedo) m->poner("mapa_color", p.textura_albedo);
    if (p.textura_normal) m->poner("mapa_normal", p.textura_normal);
    if (arm) m->poner("mapa_arm", arm);
    m->poner("fuerza_relieve", p.textura_normal && p.normal_activo ? p.escala_normal : 0.0f);
    m->poner("fuerza_ao", arm ? 0.85f : 0.0f);
    m->poner("aspereza", arm ? 0.75f : p.aspereza);
    m->poner("metal", arm ? 1.0f : p.metalico);
    m->poner("especular", p.especular);
    m->poner("alpha_corte", p.transparencia != motor::Transparencia::OPACO ? 0.5f : 0.0f);
    if (!p.textura_albedo) {
        const glm::vec4 b = p.albedo;
        m->poner("con_mapas", false);
        m->poner_color("tinte", b * tinte.vec4());
        m->poner_meta("color_base", motor::Valor::lista_de({b.r, b.g, b.b, b.a}));
        m->poner("aspereza", p.aspereza);
        m->poner("metal", p.metalico);
        m->poner("fuerza_ao", 0.0f);
    }
    if (p.emision_activa && !p.textura_emision) {
        m->poner_color("emision_color", glm::vec4(p.emision, 1.0f));
        m->poner("emision_fuerza", std::clamp(p.energia_emision, 0.0f, 6.0f));
        m->poner_meta("brillo_propio", motor::Valor(true));
    }
    return m;
}

std::shared_ptr<motor::Material> MaterialesFigura::contorno_mascota() {
    static std::shared_ptr<motor::MaterialShader> c = [] {
        auto m = motor::MaterialShader::cargar("contorno_figura");
        if (m) {
            m->poner("grosor_px", 1.7f);
            m->poner_color("linea_color", glm::vec4(0.05f, 0.045f, 0.07f, 1.0f));
        }
        return m;
    }();
    return c;
}

MaterialesFigura::Mat MaterialesFigura::sombreador(std::string_view nombre) {
    static std::unordered_map<std::string, Mat> base;
    auto [it, nuevo] = base.try_emplace(std::string(nombre));
    if (!it->second) it->second = motor::MaterialShader::cargar(nombre);
    return it->second ? it->second->copia_shader() : nullptr;
}

const motor::MaterialEstandar* MaterialesFigura::como_estandar(const motor::Material* m) {
    return dynamic_cast<const motor::MaterialEstandar*>(m);
}

}  // namespace velmora
