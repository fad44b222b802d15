// EscenaFigura: the ground of the tests that draw a character figure
// offscreen: the 3D scene of Escena3D on a dark background, lit by an
// ambient light and one sun (the two lights given, the generated set's
// defaults otherwise), and the resources read from a chosen folder with the
// model, clothing and human-body caches emptied before and after, so that
// no figure of an earlier test is reused. The camera stays the test's own.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "apoyo/escena_3d.h"
#include "core/catalogo/vestidor.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/luces3d.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"

namespace prueba {

// The lights of a figure's picture.
struct LucesFigura {
    glm::vec3 ambiente{0.3f, 0.31f, 0.35f};
    float sol = 1.8f;
    glm::vec3 sol_desde{1.5f, 4.0f, 3.0f};  // the sun looks from here to the origin
};

class EscenaFigura : public Escena3D {
protected:
    EscenaFigura(int ancho, int alto, LucesFigura luces = {}) : Escena3D(ancho, alto), _luces(luces) {}

    void SetUp() override {
        Escena3D::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ent.color_fondo = {0.05f, 0.06f, 0.08f};
        ent.ambiente = _luces.ambiente;
        auto* sol = raiz->crear<motor::LuzSol>("sol");
        sol->energia = _luces.sol;
        sol->mirar_desde(_luces.sol_desde, {0, 0, 0});
    }
    void TearDown() override {
        vaciar_caches();
        motor::Recursos::global().usar_raiz("");
    }

    // Reads the resources from `raiz` ("" is the build's own folder, where
    // the generator wrote the set) and empties the caches; the test is
    // skipped when `hace_falta` (if any) is not there. The caller's SetUp returns
    // after it on IsSkipped() or HasFatalFailure().
    void usar_recursos(const std::string& raiz, const std::string& hace_falta) {
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(raiz));
        if (!hace_falta.empty() && !motor::Recursos::global().existe(hace_falta)) GTEST_SKIP() << "sin recursos generados";
        vaciar_caches();
    }

private:
    static void vaciar_caches() {
        motor::Modelo::vaciar_cache();
        velmora::Vestidor::vaciar_caches();
        velmora::BibliotecaHumana::reiniciar();
    }

    LucesFigura _luces;
};

}  // namespace prueba
