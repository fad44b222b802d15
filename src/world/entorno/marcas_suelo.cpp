/*
 * Makes glow nodes ready to be placed, each with its own new mesh and material, so changing one
 * marker leaves the others alone. The caller owns the returned node, and neither kind casts a
 * shadow.
 */
#include "world/entorno/marcas_suelo.h"

#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

std::unique_ptr<motor::InstanciaMalla> MarcasSuelo::brillo(float lado, glm::vec3 color, float fuerza) {
    auto n = std::make_unique<motor::InstanciaMalla>("brillo_suelo");
    n->poner_malla(motor::Malla::desde(motor::primitivas::plano({lado, lado})));
    std::shared_ptr<motor::Material> m;
    // Loading can still fail when the resource exists, so the fallback below hangs on `m` being
    // empty and covers both cases.
    if (motor::Recursos::global().existe("shaders/aura_suelo.glsl")) {
        if (auto s = motor::MaterialShader::cargar("aura_suelo")) {
            s->poner_color("color", glm::vec4(color, 1.0f));
            s->poner("fuerza", fuerza);
            m = std::move(s);
        }
    }
    if (!m) {
        auto e = std::make_shared<motor::MaterialEstandar>();
        auto& p = e->editar();
        // Additive drawing brightens by the colour itself, so the strength goes into the colour:
        // (1, 0.8, 0.4) at `fuerza` 1 gives (0.5, 0.4, 0.2).
        p.albedo = glm::vec4(color * fuerza * 0.5f, 1.0f);
        p.sin_sombreado = true;
        p.aditivo = true;
        p.cull = motor::Cara::NINGUNA;
        p.sombra = false;
        m = std::move(e);
    }
    n->poner_material(std::move(m));
    n->poner_proyecta_sombra(false);
    return n;
}

std::unique_ptr<motor::InstanciaMalla> MarcasSuelo::columna(float r_arriba, float r_abajo, float alto, glm::vec3 color,
                                                            float alfa, int lados) {
    auto n = std::make_unique<motor::InstanciaMalla>("columna_luz");
    n->poner_malla(motor::Malla::desde(motor::primitivas::cilindro(r_arriba, r_abajo, alto, lados, 0, false, false)));
    auto e = std::make_shared<motor::MaterialEstandar>();
    auto& p = e->editar();
    p.albedo = glm::vec4(color, alfa);
    p.sin_sombreado = true;
    p.aditivo = true;
    p.transparencia = motor::Transparencia::ALFA;
    // With culling on, one side of the open tube's wall would vanish, and the column would lose
    // the light of its near or far half.
    p.cull = motor::Cara::NINGUNA;
    p.sombra = false;
    n->poner_material(std::move(e));
    n->poner_proyecta_sombra(false);
    return n;
}

}  // namespace velmora
