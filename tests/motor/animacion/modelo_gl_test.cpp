/*
 * Draws small scenes into a 128 by 96 picture and judges them by the brightness of single pixels.
 * A test hangs its nodes under the fixture's root, projects world points through the camera to
 * find where to look, draws, then changes a pose, a weight or the time and draws again. A bright
 * pixel at one point and a dark one at another show that the geometry really moved on screen.
 */
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/escena_3d.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/animacion/esqueleto.h"
#include "motor/escena3d/malla.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/particulas.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"

using namespace motor;

namespace {

constexpr int W = 128, H = 96;

int luma(const Imagen& im, glm::vec2 p) {
    // The point is clamped into the picture, so a projection off the screen reads an edge pixel
    // instead of memory outside it. The weights add up to 1000, so white gives 255 and black 0.
    const auto* q = im.pixel(std::clamp(int(p.x), 0, W - 1), std::clamp(int(p.y), 0, H - 1));
    return (q[0] * 299 + q[1] * 587 + q[2] * 114) / 1000;
}

class ModeloGL : public prueba::Escena3D {
protected:
    ModeloGL() : Escena3D(W, H) {}
    void SetUp() override {
        Escena3D::SetUp();
        ent.color_fondo = {0, 0, 0};
    }
    glm::vec2 en_pantalla(glm::vec3 p) { return cam->proyectar(p, glm::vec2(W, H)); }

    // A white unshaded box skinned wholly to bone 1 ("Brazo") of a skeleton.
    MallaModelo* caja_con_piel(Esqueleto*& esq) {
        esq = raiz->crear<Esqueleto>("Esqueleto");
        esq->agregar_hueso("Raiz", -1);
        esq->agregar_hueso("Brazo", 0);
        auto a = primitivas::caja(glm::vec3(1.0f));
        // These numbers index the skin's own list of joints, not the skeleton's bones: entry 0 is
        // "Brazo", which is bone 1.
        a.huesos.assign(a.num_vertices(), glm::u16vec4(0, 0, 0, 0));
        a.pesos.assign(a.num_vertices(), glm::vec4(1, 0, 0, 0));
        auto* m = esq->crear<MallaModelo>("cuerpo");
        m->poner_malla(Malla::desde(a, blanco()));
        auto piel = std::make_shared<Piel>();
        piel->agregar({"Brazo", -1, glm::mat4(1.0f)});
        m->poner_piel(piel);
        return m;
    }
    static std::shared_ptr<MaterialEstandar> blanco() {
        auto m = std::make_shared<MaterialEstandar>();
        m->editar().sin_sombreado = true;
        return m;
    }

};

}  // namespace

TEST_F(ModeloGL, SkinnedMeshFollowsItsBoneOnTheGpu) {
    Esqueleto* esq = nullptr;
    caja_con_piel(esq);
    // The box reaches 0.5 m from its centre, so after a 1.5 m move it covers x 1.0 to 2.0 and
    // leaves the first point free.
    glm::vec2 centro = en_pantalla({0, 0, 0.5f}), movido = en_pantalla({1.5f, 0, 0.5f});
    Imagen quieto = dibujar();
    EXPECT_GT(luma(quieto, centro), 240);
    EXPECT_LT(luma(quieto, movido), 5);
    esq->poner_pose_posicion(1, {1.5f, 0, 0});
    Imagen im = dibujar();
    EXPECT_LT(luma(im, centro), 5);
    EXPECT_GT(luma(im, movido), 240);
    // The skeleton stands behind the camera and the bone brings the mesh back in
    // front of it: the mesh is not culled by its modelled box.
    esq->poner_posicion({0, 0, 30});
    // 30 m back and 30 m forward cancel out, so the box is drawn at the origin again.
    esq->poner_pose_posicion(1, {0, 0, -30});
    Imagen lejos = dibujar();
    EXPECT_EQ(r.estadisticas().objetos, 1);
    EXPECT_GT(luma(lejos, centro), 240);
}

TEST_F(ModeloGL, BlendShapesMoveTheDrawnMeshOnly) {
    auto a = primitivas::caja(glm::vec3(1.0f));
    a.formas.push_back({"mover", std::vector<glm::vec3>(a.num_vertices(), glm::vec3(1.0f, 0, 0)), {}});
    auto* m = raiz->crear<MallaModelo>("cuerpo");
    auto malla = Malla::desde(a, blanco());
    m->poner_malla(malla);
    glm::vec2 centro = en_pantalla({0, 0, 0.5f}), movido = en_pantalla({1.5f, 0, 0.5f});
    // A weight above 1 is not cut: 1.5 times the shape's 1 m gives the 1.5 m checked below.
    m->poner_peso_forma("mover", 1.5f);
    Imagen im = dibujar();
    EXPECT_LT(luma(im, centro), 5);
    EXPECT_GT(luma(im, movido), 240);
    EXPECT_EQ(malla->arreglos(0).posiciones, a.posiciones);  // the shared mesh is untouched
    m->poner_peso_forma("mover", 0.0f);
    EXPECT_GT(luma(dibujar(), centro), 240);
}

TEST_F(ModeloGL, ParticlesDrawAsAdditiveQuads) {
    auto* p = raiz->crear<EmisorParticulas>("chispas");
    AjustesParticulas q;
    q.cantidad = 20;
    q.vida = 5.0f;
    q.un_disparo = true;
    q.explosividad = 1.0f;
    // No speed and no gravity keep the twenty quads stacked on the emitter, where 0.3 each adds up
    // past full white.
    q.velocidad_min = q.velocidad_max = 0.0f;
    q.gravedad = glm::vec3(0.0f);
    q.tamano = 1.0f;
    q.color = {0.3f, 0.3f, 0.3f, 1.0f};
    p->poner_ajustes(q);
    glm::vec2 centro = en_pantalla({0, 0, 0});
    EXPECT_LT(luma(dibujar(), centro), 5);  // nothing born yet: nothing drawn
    p->avanzar(0.01);
    ASSERT_EQ(p->vivas(), 20);
    Imagen im = dibujar();
    EXPECT_GT(luma(im, centro), 200);  // twenty faint quads add up
    EXPECT_LT(luma(im, en_pantalla({2, 1.5f, 0})), 5);
}
