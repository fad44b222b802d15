// A mesh instance with a far mesh hands the renderer the far version beyond
// its range from the camera, each far surface with the material of the
// mesh's surface of the same name, and the full mesh within the range.
#include <gtest/gtest.h>

#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"

using namespace motor;

namespace {

ArreglosMalla triangulos(int n) {
    ArreglosMalla a;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i);
        a.posiciones.insert(a.posiciones.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
    }
    return a;
}

struct Lejos : ::testing::Test {
    std::shared_ptr<Malla> cerca = std::make_shared<Malla>(), lejos = std::make_shared<Malla>();
    std::shared_ptr<Material> piel = std::make_shared<MaterialEstandar>(),
                              ojos = std::make_shared<MaterialEstandar>();
    InstanciaMalla n;

    void SetUp() override {
        cerca->agregar_superficie(triangulos(40), nullptr, "piel");
        cerca->agregar_superficie(triangulos(8), ojos, "ojos");
        // The far version lost the eyes and gained a surface the mesh has no namesake for.
        lejos->agregar_superficie(triangulos(6), nullptr, "pelo");
        lejos->agregar_superficie(triangulos(10), nullptr, "piel");
        n.poner_malla(cerca);
        n.poner_material_superficie(0, piel);
        n.poner_malla_lejos(lejos, 12.0f);
    }

    std::vector<ElementoRender> recoger(glm::vec3 camara) {
        ColaRender cola;
        cola.camara = camara;
        n.recolectar(cola);
        return cola.elementos();
    }
};

TEST_F(Lejos, DentroDelRangoDibujaLaMallaEntera) {
    const auto e = recoger({0, 0, 11.9f});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FALSE(n.dibujo_lejos());
    EXPECT_EQ(e[0].malla, cerca.get());
    EXPECT_EQ(e[0].material, piel.get());
    EXPECT_EQ(e[1].material, ojos.get());
}

TEST_F(Lejos, FueraDelRangoDibujaLaVersionLejanaConLosMaterialesDeSuNombre) {
    const auto e = recoger({0, 0, 12.5f});
    EXPECT_TRUE(n.dibujo_lejos());
    // Only "piel" has a namesake: it draws with the near surface's override; "pelo" is left out.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].malla, lejos.get());
    EXPECT_EQ(e[0].superficie, 1u);
    EXPECT_EQ(e[0].material, piel.get());
    EXPECT_EQ(e[0].malla->arreglos(e[0].superficie).num_triangulos(), 10u);
}

TEST_F(Lejos, SinRangoOTrasCambiarLaMallaSigueElNombre) {
    n.poner_desde_lejos(0.0f);
    EXPECT_EQ(recoger({0, 0, 500}).at(0).malla, cerca.get());
    // A new near mesh whose surfaces come in another order: the far surface finds its namesake again.
    auto otra = std::make_shared<Malla>();
    otra->agregar_superficie(triangulos(8), nullptr, "ojos");
    otra->agregar_superficie(triangulos(40), nullptr, "piel");
    n.poner_malla(otra);
    n.poner_material_superficie(0, ojos);
    n.poner_material_superficie(1, piel);
    n.poner_desde_lejos(12.0f);
    const auto e = recoger({0, 0, 40});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].material, piel.get());
}

}  // namespace
