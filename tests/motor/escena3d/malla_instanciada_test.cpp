// An instanced mesh of several surfaces hands the renderer, with each
// surface, the bounds of that surface over every instance (the opaque order
// measures its distances to them), in world space, following the instances
// and the node as they change; a mesh of one surface leaves them empty.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"

using namespace motor;

namespace {

// A triangle spanning the box from `a` to `b` (its corners on both).
ArreglosMalla triangulo(glm::vec3 a, glm::vec3 b) {
    ArreglosMalla t;
    t.posiciones = {a, {b.x, a.y, b.z}, b};
    return t;
}

// A wall low at the back and a roof high at the front, as the town's houses.
std::shared_ptr<Malla> casa() {
    auto m = std::make_shared<Malla>();
    EXPECT_EQ(m->agregar_superficie(triangulo({-1, 0, -1}, {1, 2, -0.8f})), 0);
    EXPECT_EQ(m->agregar_superficie(triangulo({-1.2f, 2, -1.2f}, {1.2f, 3, 1.2f})), 1);
    return m;
}

std::vector<float> filas(const std::vector<glm::mat4>& ms) {
    std::vector<float> r(ms.size() * 12);
    for (std::size_t i = 0; i < ms.size(); ++i) transformacion_a_filas(ms[i], &r[i * 12]);
    return r;
}

void igual(const CajaEjes& c, glm::vec3 min, glm::vec3 max, const char* que) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(c.min[k], min[k], 1e-4f) << que << " min " << k;
        EXPECT_NEAR(c.max[k], max[k], 1e-4f) << que << " max " << k;
    }
}

std::vector<ElementoRender> recolectar(MallaInstanciada& mi) {
    ColaRender cola;
    mi.recolectar(cola);
    return cola.elementos();
}

}  // namespace

TEST(MallaInstanciada, CadaSuperficieLlevaSuCajaSobreTodasLasInstancias) {
    const glm::mat4 I(1.0f);
    struct Caso {
        const char* nombre;
        glm::vec3 nodo;  // the node's position
        std::vector<glm::mat4> instancias;
        glm::vec3 pared_min, pared_max, techo_min, techo_max;  // world bounds expected
    };
    const Caso casos[] = {
        {"una", {0, 0, 0}, {I}, {-1, 0, -1}, {1, 2, -0.8f}, {-1.2f, 2, -1.2f}, {1.2f, 3, 1.2f}},
        {"dos en fila",
         {0, 0, 0},
         {glm::translate(I, {-5, 0, 0}), glm::translate(I, {5, 0, 0})},
         {-6, 0, -1},
         {6, 2, -0.8f},
         {-6.2f, 2, -1.2f},
         {6.2f, 3, 1.2f}},
        {"girada y el doble",
         {0, 0, 0},
         {glm::scale(glm::rotate(I, glm::radians(90.0f), {0, 1, 0}), glm::vec3(2.0f))},
         {-2, 0, -2},
         {-1.6f, 4, 2},
         {-2.4f, 4, -2.4f},
         {2.4f, 6, 2.4f}},
        {"en un nodo movido", {10, 0, 3}, {I}, {9, 0, 2}, {11, 2, 2.2f}, {8.8f, 2, 1.8f}, {11.2f, 3, 4.2f}},
    };
    for (const Caso& c : casos) {
        MallaInstanciada mi;
        mi.poner_malla(casa());
        mi.poner_posicion(c.nodo);
        ASSERT_TRUE(mi.poner_transformaciones(filas(c.instancias)));
        const auto e = recolectar(mi);
        ASSERT_EQ(e.size(), 2u) << c.nombre;
        igual(e[0].caja_orden, c.pared_min, c.pared_max, c.nombre);
        igual(e[1].caja_orden, c.techo_min, c.techo_max, c.nombre);
        // The culling bounds still hold the whole model.
        EXPECT_TRUE(e[0].caja.contiene(e[0].caja_orden.min) && e[0].caja.contiene(e[1].caja_orden.max)) << c.nombre;
    }
}

TEST(MallaInstanciada, LasCajasDeSuperficieSiguenALasInstancias) {
    const glm::mat4 I(1.0f);
    MallaInstanciada mi;
    mi.poner_malla(casa());
    ASSERT_TRUE(mi.poner_transformaciones(filas({I})));
    igual(recolectar(mi)[1].caja_orden, {-1.2f, 2, -1.2f}, {1.2f, 3, 1.2f}, "al empezar");

    mi.poner_transformacion_instancia(0, glm::translate(I, {0, 10, 0}));
    igual(recolectar(mi)[1].caja_orden, {-1.2f, 12, -1.2f}, {1.2f, 13, 1.2f}, "movida");

    mi.poner_cuenta(2);  // the new one at the identity
    igual(recolectar(mi)[1].caja_orden, {-1.2f, 2, -1.2f}, {1.2f, 13, 1.2f}, "con otra");

    ASSERT_TRUE(mi.poner_transformaciones(filas({glm::translate(I, {0, 0, -20})})));
    igual(recolectar(mi)[0].caja_orden, {-1, 0, -21}, {1, 2, -20.8f}, "todas de nuevo");

    auto otra = std::make_shared<Malla>();
    otra->agregar_superficie(triangulo({0, 0, 0}, {1, 1, 1}));
    otra->agregar_superficie(triangulo({0, 5, 0}, {1, 6, 1}));
    mi.poner_malla(otra);
    igual(recolectar(mi)[1].caja_orden, {0, 5, -20}, {1, 6, -19}, "otra malla");

    mi.poner_posicion({3, 0, 0});
    igual(recolectar(mi)[1].caja_orden, {3, 5, -20}, {4, 6, -19}, "nodo movido");
}

// The far mesh's surfaces have their own bounds; a mesh of one surface needs none.
TEST(MallaInstanciada, LaMallaLejanaTieneLasSuyasYUnaSuperficieNinguna) {
    MallaInstanciada mi;
    mi.poner_malla(casa());
    auto lejos = std::make_shared<Malla>();
    lejos->agregar_superficie(triangulo({-1, 0, -1}, {1, 1, 1}));
    lejos->agregar_superficie(triangulo({-0.5f, 1, -0.5f}, {0.5f, 4, 0.5f}));
    mi.poner_malla_lejos(lejos, 10.0f);
    ASSERT_TRUE(mi.poner_transformaciones(filas({glm::mat4(1.0f)})));
    ColaRender cola;
    cola.camara = {0, 0, 100};
    mi.recolectar(cola);
    ASSERT_TRUE(mi.dibujo_lejos());
    ASSERT_EQ(cola.elementos().size(), 2u);
    igual(cola.elementos()[1].caja_orden, {-0.5f, 1, -0.5f}, {0.5f, 4, 0.5f}, "lejana");

    MallaInstanciada sola;
    sola.poner_malla(Malla::desde(triangulo({0, 0, 0}, {1, 1, 1})));
    ASSERT_TRUE(sola.poner_transformaciones(filas({glm::mat4(1.0f)})));
    const auto e = recolectar(sola);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0].caja_orden.vacia());
}
