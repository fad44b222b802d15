// A mesh instance with a far mesh hands the renderer the far version beyond
// its range from the camera, each far surface with the material of the
// mesh's surface of the same name, and the full mesh within the range; with
// the far shadow, the near mesh is drawn without a shadow and the far one
// casts it alone. An instanced mesh makes the same choice for its bounds.
#include <gtest/gtest.h>

#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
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

TEST_F(Lejos, ConSombraLejanaLaCercanaNoProyectaYLaLejanaSoloProyecta) {
    n.poner_sombra_lejos(true);
    const auto e = recoger({0, 0, 5});
    EXPECT_FALSE(n.dibujo_lejos());
    ASSERT_EQ(e.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(e[i].malla, cerca.get());
        EXPECT_FALSE(e[i].sombra);
        EXPECT_FALSE(e[i].solo_sombra);
    }
    EXPECT_EQ(e[2].malla, lejos.get());
    EXPECT_TRUE(e[2].sombra);
    EXPECT_TRUE(e[2].solo_sombra);
    EXPECT_EQ(e[2].material, piel.get());
    // Beyond the range the far mesh is drawn once, shadow and all.
    const auto f = recoger({0, 0, 30});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0].sombra);
    EXPECT_FALSE(f[0].solo_sombra);
    // A node that casts no shadow hands no shadow-only surface.
    n.poner_proyecta_sombra(false);
    const auto g = recoger({0, 0, 5});
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FALSE(g[0].sombra || g[1].sombra);
}

TEST(LejosInstancias, LaMallaLejanaSeEligePorLaDistanciaALaCajaYPuedeSoloProyectar) {
    auto cerca = std::make_shared<Malla>(), lejos = std::make_shared<Malla>();
    // Every surface within x 0 … 1.
    cerca->agregar_superficie(triangulos(1), nullptr, "a");
    cerca->agregar_superficie(triangulos(1), nullptr, "b");
    lejos->agregar_superficie(triangulos(1), nullptr, "todo");
    MallaInstanciada n;
    n.poner_malla(cerca);
    // Two copies, at x = 0 and x = 10: the bounds run from x 0 to 11.
    n.poner_transformaciones({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0});
    auto recoger = [&](glm::vec3 camara) {
        ColaRender cola;
        cola.camara = camara;
        n.recolectar(cola);
        return cola.elementos();
    };
    // Without a far mesh every distance draws the mesh.
    EXPECT_EQ(recoger({500, 0, 0}).size(), 2u);

    n.poner_malla_lejos(lejos, 20.0f);
    struct Caso {
        glm::vec3 camara;
        bool sombra_lejos;
        std::vector<std::pair<Malla*, bool>> dibujos;  // mesh, shadow only
    };
    const std::vector<Caso> casos = {
        {{5, 0, 0}, false, {{cerca.get(), false}, {cerca.get(), false}}},      // inside the bounds
        {{30.5f, 0, 0}, false, {{cerca.get(), false}, {cerca.get(), false}}},  // 19.5 from them
        {{31.5f, 0, 0}, false, {{lejos.get(), false}}},                         // 20.5 from them
        {{-21, 0, 0}, false, {{lejos.get(), false}}},
        {{5, 0, 0}, true, {{cerca.get(), false}, {cerca.get(), false}, {lejos.get(), true}}},
        {{31.5f, 0, 0}, true, {{lejos.get(), false}}},
    };
    for (const Caso& c : casos) {
        n.poner_sombra_lejos(c.sombra_lejos);
        const auto e = recoger(c.camara);
        ASSERT_EQ(e.size(), c.dibujos.size()) << c.camara.x << " " << c.sombra_lejos;
        for (std::size_t i = 0; i < e.size(); ++i) {
            EXPECT_EQ(e[i].malla, c.dibujos[i].first) << c.camara.x << " " << i;
            EXPECT_EQ(e[i].solo_sombra, c.dibujos[i].second) << c.camara.x << " " << i;
            // The near mesh keeps its shadow only while no far one casts it.
            EXPECT_EQ(e[i].sombra, !(c.sombra_lejos && e[i].malla == cerca.get())) << c.camara.x << " " << i;
            EXPECT_EQ(e[i].instancias, &n);
        }
        EXPECT_EQ(n.dibujo_lejos(), e[0].malla == lejos.get());
    }
    // A range of 0 never draws it; with the far shadow it only casts.
    n.poner_malla_lejos(lejos, 0.0f);
    n.poner_sombra_lejos(true);
    const auto e = recoger({500, 0, 0});
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].malla, cerca.get());
    EXPECT_TRUE(e[2].solo_sombra);
}

}  // namespace
