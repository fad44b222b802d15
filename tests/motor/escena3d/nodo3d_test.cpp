/*
 * Tests the geometry under the 3D scene: node transforms, axis-aligned boxes, the view frustum and
 * the camera. Nodes compose their global transform from their ancestors, and the camera is placed
 * and turned like any node, so the later tests build on what the first ones check. Expected values
 * are either worked out by hand or come from a round trip, such as a point projected to a pixel
 * and back. No graphics context is needed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "motor/base/caja_ejes.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/frustum.h"
#include "motor/escena3d/nodo3d.h"

using namespace motor;

namespace {

// The tolerance is absolute and per component; callers widen it where the error grows with
// distance.
void cerca(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Nodo3D, GlobalComponeAncestrosSaltandoNodosPlanos) {
    Nodo3D raiz;
    raiz.poner_posicion({10, 0, 0});
    raiz.poner_rotacion_euler({0, glm::half_pi<float>(), 0});  // -Z turns to -X
    raiz.poner_escala(2.0f);
    auto* plano = raiz.crear<Nodo>("plano");
    // The cast holds because the node handed over was made as a Nodo3D on this same line.
    auto* hijo = static_cast<Nodo3D*>(plano->agregar(std::make_unique<Nodo3D>("hijo")));
    hijo->poner_posicion({0, 0, -1});
    EXPECT_EQ(hijo->padre3d(), &raiz);
    // The child's (0, 0, -1) is scaled to (0, 0, -2), turned to (-2, 0, 0) and moved by 10 to (8,
    // 0, 0). The plain node between them adds nothing.
    cerca(hijo->posicion_global(), {8, 0, 0});
    cerca(hijo->adelante(), {-1, 0, 0});

    // Moving the ancestor reaches the cached descendant.
    raiz.poner_posicion({0, 5, 0});
    // The global position was already read above, so a stale cached value would still give 8 here.
    cerca(hijo->posicion_global(), {-2, 5, 0});
    // Re-parenting too.
    auto suelto = plano->soltar(hijo);
    // `suelto` now owns the node, and `h` is good only as long as it lives. Without ancestors,
    // global and local position are the same.
    auto* h = static_cast<Nodo3D*>(suelto.get());
    cerca(h->posicion_global(), {0, 0, -1});
}

TEST(Nodo3D, PonerGlobalBajoPadreConservaLaPosicionPedida) {
    Nodo3D raiz;
    raiz.poner_posicion({1, 2, 3});
    raiz.poner_rotacion_euler({0.3f, 1.1f, -0.4f});
    // An uneven scale above a rotated child can shear it, which position, rotation and scale
    // cannot express. Under this parent only the position is checked; the full transform is set on
    // a node without one.
    raiz.poner_escala(glm::vec3(2, 1, 0.5f));
    auto* h = raiz.crear<Nodo3D>("h");
    glm::mat4 deseada = glm::translate(glm::mat4(1), glm::vec3(-4, 7, 2)) *
                        glm::rotate(glm::mat4(1), 0.7f, glm::vec3(0, 1, 0));
    h->poner_posicion_global({-4, 7, 2});
    cerca(h->posicion_global(), {-4, 7, 2});
    Nodo3D solo;
    solo.poner_global(deseada);
    cerca(solo.posicion_global(), {-4, 7, 2});
    cerca(solo.adelante(), glm::vec3(deseada * glm::vec4(0, 0, -1, 0)));
}

TEST(Nodo3D, EulerIdaYVuelta) {
    Nodo3D n;
    const glm::vec3 casos[] = {{0.2f, 0.5f, -0.3f}, {-1.0f, 2.5f, 0.1f}, {0, 0, 0}, {0.0f, -3.0f, 1.2f}};
    for (auto r : casos) {
        n.poner_rotacion_euler(r);
        Nodo3D m;
        m.poner_rotacion_euler(n.rotacion_euler());
        // The matrices are compared and not the angles, because different Euler angles can
        // describe the same rotation.
        for (int c = 0; c < 3; ++c) cerca(glm::vec3(m.transformacion()[c]), glm::vec3(n.transformacion()[c]));
    }
}

TEST(Nodo3D, MirarA) {
    struct Caso {
        glm::vec3 desde, hacia, arriba;
    };
    const Caso casos[] = {
        {{0, 0, 0}, {0, 0, -5}, {0, 1, 0}},  {{1, 2, 3}, {-4, 0, 8}, {0, 1, 0}},
        {{0, 0, 0}, {0, 10, 0}, {0, 1, 0}},  // straight up: another up vector is taken
        {{0, 5, 0}, {0, 0, 0}, {0, 1, 0}},   // straight down
        {{2, 0, 0}, {2, 0, 4}, {1, 0, 0}},
    };
    for (const auto& c : casos) {
        // A moved and turned parent, so that a target given in world space has to be converted
        // into the node's local space.
        Nodo3D padre;
        padre.poner_posicion({3, -1, 2});
        padre.poner_rotacion_euler({0.0f, 0.8f, 0.0f});
        auto* n = padre.crear<Nodo3D>("n");
        n->poner_escala(1.5f);
        n->poner_posicion_global(c.desde);
        n->mirar_a(c.hacia, c.arriba);
        cerca(n->adelante(), glm::normalize(c.hacia - c.desde));
        cerca(n->posicion_global(), c.desde);
        // Turning the node must leave its scale alone.
        EXPECT_NEAR(n->escala().x, 1.5f, 1e-4f);
        glm::vec3 arriba_nodo = glm::normalize(glm::vec3(n->global()[1]));
        // When the view direction is parallel to the given up vector, their cross product is zero,
        // and normalising it would give NaN.
        EXPECT_FALSE(glm::any(glm::isnan(arriba_nodo)));
        EXPECT_NEAR(glm::dot(arriba_nodo, n->adelante()), 0.0f, 1e-4f);
    }
    // Looking at itself changes nothing but does not break the transform.
    Nodo3D n;
    n.mirar_a(n.posicion_global());
    EXPECT_FALSE(glm::any(glm::isnan(n.adelante())));
}

TEST(Nodo3D, FilasDeDoceRealesIdaYVuelta) {
    Nodo3D n;
    n.poner_posicion({1, 2, 3});
    n.poner_rotacion_euler({0.1f, 0.2f, 0.3f});
    n.poner_escala(glm::vec3(1, 2, 3));
    float doce[12];
    transformacion_a_filas(n.transformacion(), doce);
    // The twelve values are three rows of four, so the translation ends each row, at 3, 7 and 11.
    EXPECT_FLOAT_EQ(doce[3], 1.0f);
    EXPECT_FLOAT_EQ(doce[7], 2.0f);
    EXPECT_FLOAT_EQ(doce[11], 3.0f);
    glm::mat4 m = transformacion_desde_filas(doce);
    // All four rows are compared, including the last one, which is not among the twelve values and
    // has to be restored.
    for (int c = 0; c < 4; ++c)
        for (int f = 0; f < 4; ++f) EXPECT_NEAR(m[c][f], n.transformacion()[c][f], 1e-6f);
}

TEST(CajaEjes, VaciaYTransformada) {
    CajaEjes v;
    EXPECT_TRUE(v.vacia());
    // An empty box stays empty under a transform, and growing by another empty box adds no point.
    EXPECT_TRUE(v.transformada(glm::mat4(1)).vacia());
    v.crecer(CajaEjes{});
    EXPECT_TRUE(v.vacia());
    CajaEjes c({-1, -1, -1}, {1, 1, 1});
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)) *
                  glm::rotate(glm::mat4(1), glm::quarter_pi<float>(), glm::vec3(0, 1, 0));
    CajaEjes t = c.transformada(m);
    // Turned by 45 degrees about Y, the corners at distance √2 from the axis land on X and Z, so x
    // runs from 5 - √2 to 5 + √2 while y keeps its range.
    float r = std::sqrt(2.0f);
    cerca(t.min, {5 - r, -1, -r});
    cerca(t.max, {5 + r, 1, r});
}

TEST(CajaEjes, RayoQueLaCruza) {
    CajaEjes c({-1, -1, -1}, {1, 1, 1});
    struct Caso {
        glm::vec3 o, d;
        bool toca;
        float t;
    };
    // The distance is counted in lengths of the direction, which need not be a unit vector: from z
    // = 5 to the face at z = 1 are 4 units, so (0, 0, -2) gives 2. Starting inside gives 0.
    const Caso casos[] = {
        {{0, 0, 5}, {0, 0, -1}, true, 4.0f},   // straight in
        {{0, 0, 5}, {0, 0, 1}, false, 0.0f},   // pointing away
        {{0, 0, 0}, {1, 0, 0}, true, 0.0f},    // from inside
        {{3, 0, 5}, {0, 0, -1}, false, 0.0f},  // passes beside
        {{1, 0, 5}, {0, 0, -2}, true, 2.0f},   // grazes the face, longer direction
        {{-5, -5, -5}, {1, 1, 1}, true, 4.0f}, // diagonal
    };
    for (const auto& k : casos) {
        float t = -1;
        EXPECT_EQ(c.interseca_rayo(k.o, k.d, &t), k.toca) << k.o.x << "," << k.o.z;
        if (k.toca) {
            EXPECT_NEAR(t, k.t, 1e-5f);
        }
    }
    // An empty box is not hit by a ray, and the distance argument may be left out.
    EXPECT_FALSE(CajaEjes{}.interseca_rayo({0, 0, 0}, {1, 0, 0}));
    // With a camera ray: the pixel of a box's centre picks it.
    Camara3D cam;
    cam.poner_posicion({4, 3, 9});
    cam.mirar_a({0, 0, 0});
    glm::vec2 s = cam.proyectar({0, 0, 0}, {800, 600});
    EXPECT_TRUE(c.interseca_rayo(cam.rayo_origen(s, {800, 600}), cam.rayo_direccion(s, {800, 600})));
    EXPECT_FALSE(c.interseca_rayo(cam.rayo_origen({5, 5}, {800, 600}), cam.rayo_direccion({5, 5}, {800, 600})));
}

TEST(Frustum, DescartaLoQueQuedaFuera) {
    Camara3D cam;
    cam.poner_posicion({0, 0, 10});
    // From z = 10 looking towards -Z, the view ends at z = -90, so the box from -200 to -150 lies
    // beyond it.
    cam.poner_lejos(100);
    Frustum f = cam.frustum(16.0f / 9.0f);
    EXPECT_TRUE(f.ve(CajaEjes({-1, -1, -1}, {1, 1, 1})));
    EXPECT_FALSE(f.ve(CajaEjes({-1, -1, 11}, {1, 1, 12})));     // behind
    EXPECT_FALSE(f.ve(CajaEjes({-1, -1, -200}, {1, 1, -150})));  // past far
    EXPECT_FALSE(f.ve(CajaEjes({200, -1, -1}, {201, 1, 1})));    // far right
    // Both ends of this box are outside the view, so testing its corners alone would wrongly
    // discard it.
    EXPECT_TRUE(f.ve(CajaEjes({-500, -1, 0}, {500, 1, 1})));      // crosses the view
    EXPECT_FALSE(f.ve(CajaEjes{}));
    EXPECT_TRUE(f.ve_esfera({0, 0, 0}, 1));
    EXPECT_FALSE(f.ve_esfera({0, 0, 20}, 1));
}

TEST(Camara3D, ProyeccionYRayoIdaYVuelta) {
    Camara3D cam;
    cam.poner_posicion({2, 3, 8});
    cam.mirar_a({0, 0, 0});
    cam.poner_fov(60);
    const glm::vec2 tam(1280, 720);
    const glm::vec3 puntos[] = {{0, 0, 0}, {1, 1, 1}, {-3, 0.5f, 2}, {4, -2, -6}, {0, 10, -30}};
    for (auto p : puntos) {
        ASSERT_FALSE(cam.esta_detras(p));
        glm::vec2 s = cam.proyectar(p, tam);
        glm::vec3 o = cam.rayo_origen(s, tam), d = cam.rayo_direccion(s, tam);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
        // The ray through the pixel passes through the point.
        glm::vec3 a = p - o;
        // Removing the part of `a` along the ray leaves its distance from the ray; this relies on
        // `d` having length one.
        float dist = glm::length(a - d * glm::dot(a, d));
        EXPECT_LT(dist, 1e-3f * glm::length(a)) << p.x << "," << p.y << "," << p.z;
        // And back at the point's depth along the view.
        float prof = -(cam.vista() * glm::vec4(p, 1)).z;
        cerca(cam.proyectar_posicion(s, prof, tam), p, 2e-3f * glm::length(a));
    }
    // The centre of the screen looks along the camera's front.
    cerca(cam.rayo_direccion(tam * 0.5f, tam), cam.adelante());
    glm::vec2 c = cam.proyectar(cam.posicion_global() + cam.adelante() * 5.0f, tam);
    EXPECT_NEAR(c.x, 640, 0.01f);
    EXPECT_NEAR(c.y, 360, 0.01f);
    // y grows downwards on screen.
    glm::vec2 alto = cam.proyectar(cam.posicion_global() + cam.adelante() * 5.0f + glm::vec3(0, 1, 0), tam);
    EXPECT_LT(alto.y, 360);
}

TEST(Camara3D, DetrasDeLaCamara) {
    Camara3D cam;
    cam.poner_posicion({0, 0, 0});
    EXPECT_FALSE(cam.esta_detras({0, 0, -1}));
    EXPECT_TRUE(cam.esta_detras({0, 0, 1}));
    // Far to the side but barely behind: only the position along the view axis decides.
    EXPECT_TRUE(cam.esta_detras({5, 0, 0.01f}));
    // Scale in the camera's transform does not squash the view.
    cam.poner_escala(glm::vec3(3, 0.5f, 2));
    // A camera at the same place without scale must project the point to the same pixel.
    glm::vec2 s = cam.proyectar({1, 1, -4}, {100, 100});
    Camara3D limpia;
    glm::vec2 t = limpia.proyectar({1, 1, -4}, {100, 100});
    EXPECT_NEAR(s.x, t.x, 1e-3f);
    EXPECT_NEAR(s.y, t.y, 1e-3f);
}

TEST(Camara3D, LaActualDeUnArbol) {
    Nodo raiz;
    EXPECT_EQ(Camara3D::actual_en(raiz), nullptr);
    auto* a = raiz.crear<Camara3D>("a");
    auto* grupo = raiz.crear<Nodo3D>("grupo");
    auto* b = grupo->crear<Camara3D>("b");
    EXPECT_EQ(Camara3D::actual_en(raiz), a);  // the first one in tree order
    b->hacer_actual();
    EXPECT_EQ(Camara3D::actual_en(raiz), b);
    a->hacer_actual();
    // Making one camera current takes that role from the other.
    EXPECT_FALSE(b->es_actual());
    EXPECT_EQ(Camara3D::actual_en(raiz), a);
    a->poner_visible(false);
    // A hidden camera is passed over even though it was the current one, and the visible one takes
    // its place.
    EXPECT_EQ(Camara3D::actual_en(raiz), b);
}

}  // namespace
