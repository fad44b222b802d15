/*
 * Checks mounts and pets on small generated models, so sizes, bone names and clips are known
 * exactly. The fixture writes the models to a temporary folder, makes it the global resource root
 * and builds one rider under a bare root node. Tests mostly set a mount or pet through the rider
 * and then step time by hand, because centring, wings and following need processed frames. The
 * resource root and the model caches are shared by the whole process, so they are reset around
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "humano_prueba.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"
#include "world/actores/sentado.h"

using namespace velmora;
using prueba::HuesoPrueba;
using prueba::OpcionesModelo;

namespace {

// A quadruped 2 m long (boxes at z = ±1) with the saddle bone of its kind.
OpcionesModelo cuadrupedo(const std::string& silla) {
    OpcionesModelo o;
    o.humano = false;
    o.materiales = {"piel_pelaje"};
    // The clip names matter: a resting pet is expected to play reposo2, while a standing mount
    // holds caminar at speed 0.
    o.clips = {"reposo", "reposo2", "caminar", "correr", "golpe"};
    o.huesos = {
        {"Root", -1, {0, 0.8f, 0}}, {silla, 0, {0, 0.2f, 0.1f}}, {"Frente", 0, {0, 0, -1}}, {"Cola", 0, {0, 0, 1}}};
    o.tamano_caja = 1.0f;
    return o;
}

class MonturaTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpcionesModelo anim;
        anim.clips = {"reposo", "caminar", "correr", "golpe"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        prueba::escribir_modelo(tmp, "models/pj_prueba.glb", OpcionesModelo{});
        // The saddle bone has a different name in several models, so finding the seat depends on
        // using the right name for each one. There is deliberately no bear here, which the riding
        // pose test relies on.
        for (const auto& [codigo, silla] :
             std::vector<std::pair<std::string, std::string>>{{"fa_caballo", "Horse_Spine_1"},
                                                              {"fa_lobo", "Bone_001"},
                                                              {"fa_tigre", "spine_2"},
                                                              {"fa_leon", "Horse_Spine-node"},
                                                              {"fa_dragon_montura", "Horse_Spine-node"},
                                                              {"fa_dragon", "Body"},
                                                              {"fa_zorro", "Body"},
                                                              {"sf_halcon", "Body"}})
            prueba::escribir_modelo(tmp, "models/" + codigo + ".glb", cuadrupedo(silla));
        OpcionesModelo ala;
        ala.con_piel = false;
        for (const char* n : {"ala_pluma", "ala_cuero", "ala_cristal"})
            prueba::escribir_modelo(tmp, std::string("models/") + n + ".glb", ala);
        // The temporary folder replaces the default root, so the shaders have to be copied in
        // beside the models.
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        // Both caches outlive a test. They are emptied after the root changes and before the first
        // figure is built, or models loaded under another root could be reused.
        motor::Modelo::vaciar_cache();
        BibliotecaHumana::reiniciar();
        raiz = std::make_unique<motor::Nodo3D>("raiz");
        jinete = raiz->crear<Figura>("jinete");
        ASSERT_TRUE(jinete->montar_nombre("pj_prueba"));
    }
    void TearDown() override {
        // The nodes go first, while the library and the models they were built from are still
        // loaded.
        raiz.reset();
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    void cuadros(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            // No Arbol runs these nodes, so the walk calls procesar itself. Other node types are
            // passed over; a new type that needs time must be added here.
            raiz->recorrer([&](motor::Nodo& nodo) {
                if (auto* f = dynamic_cast<Figura*>(&nodo)) f->procesar(dt);
                if (auto* m = dynamic_cast<Montura*>(&nodo)) m->procesar(dt);
                if (auto* p = dynamic_cast<Mascota*>(&nodo)) p->procesar(dt);
            });
        }
    }
    CarpetaTemporal tmp{"velmora-montura"};
    std::unique_ptr<motor::Nodo3D> raiz;
    Figura* jinete = nullptr;
};

TEST_F(MonturaTest, CorcelEnLaEtapaTres) {
    jinete->poner_montura("mt_corcel", 3);
    Montura* m = jinete->montura();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->fig);
    const double largo = std::max(m->caja().tamano().x, m->caja().tamano().z);
    // The scale brings the longer horizontal side to 2.7 · 1.27 = 3.429 m, whatever the model's
    // own size: a side of 3 would give 1.143.
    EXPECT_NEAR(m->escala_actual(), 2.7 * 1.27 / largo, 1e-6);
    EXPECT_FLOAT_EQ(m->fig->materiales()[0]->real("emision_fuerza"), 0.85f);
    EXPECT_FLOAT_EQ(m->fig->materiales()[0]->real("emision_pulso"), 1.8f);
    ASSERT_TRUE(m->aura());
    EXPECT_NEAR(m->aura()->escala().x, 3.6f, 1e-5);
    EXPECT_EQ(m->alas(), nullptr);  // wings wait for the saddle
    // The seat: the bone's position carried to the node, raised 0.127 m and 0.533 m forward.
    motor::Esqueleto* e = m->fig->esqueleto();
    e->actualizar();
    // The bone's pose is in the skeleton's space; the figure's transform, scale included, carries
    // it into the space punto_silla uses.
    const glm::vec3 hueso = glm::vec3(m->fig->transformacion() *
                                      glm::vec4(glm::vec3(e->pose_global(e->buscar_hueso("Horse_Spine_1"))[3]), 1));
    const glm::vec3 silla = m->punto_silla();
    EXPECT_NEAR(silla.y - hueso.y, 0.127f, 1e-4);
    // Forward is −z, so a seat ahead of the bone has the smaller z.
    EXPECT_NEAR(silla.z - hueso.z, -0.4f * 0 - 0.5334f, 1e-4);
    cuadros(3);
    EXPECT_TRUE(m->centrado());
    ASSERT_TRUE(m->alas());
    // Centred: the saddle above the rider's origin, the rider's hips on it.
    EXPECT_NEAR(m->punto_silla().x, 0.0f, 1e-4);
    EXPECT_NEAR(m->punto_silla().z, 0.0f, 1e-4);
    // The body is lifted by what the hips lack to reach the saddle: with the saddle at 1.5 and
    // cadera at 0.94 the lift is 0.56.
    EXPECT_NEAR(jinete->cuerpo->posicion().y, m->punto_silla().y - m->cadera, 1e-3);
    EXPECT_NEAR(jinete->alto_extra(), jinete->cuerpo->posicion().y, 1e-6);
    EXPECT_NEAR(m->cadera, 1.0 - 0.06, 1e-5);  // the test rig's hips rest at 1 m
}

TEST_F(MonturaTest, AlasDelDragonSiempreYDelTigreSoloConDetalle) {
    jinete->poner_montura("mt_dragon", 0);
    cuadros(3);
    ASSERT_TRUE(jinete->montura());
    EXPECT_TRUE(jinete->montura()->alas());
    EXPECT_EQ(jinete->montura()->aura(), nullptr);  // no ground aura below stage 2
    jinete->poner_montura("", 0);
    EXPECT_FALSE(jinete->montado());
    EXPECT_EQ(jinete->lift_montado, 0.0);
    // Dismounting must undo the lift, or the rider would stay floating above the ground.
    EXPECT_EQ(jinete->cuerpo->posicion(), glm::vec3(0));

    // This mount is created without poner_montura, so its rider is assigned by hand before poner.
    auto* m = raiz->crear<Montura>("suelta");
    m->jinete = jinete;
    // With the last argument false, even stage 3 shows neither wings nor aura, though the steed
    // had both at that stage.
    m->poner("mt_tigre", 3, false);
    cuadros(3);
    EXPECT_EQ(m->alas(), nullptr);
    EXPECT_EQ(m->aura(), nullptr);
}

TEST_F(MonturaTest, HuargoQuietoEnPasoCongelado) {
    jinete->poner_montura("mt_huargo", 0);
    Montura* m = jinete->montura();
    ASSERT_TRUE(m && m->fig);
    EXPECT_EQ(m->fig->anim_actual, "caminar");
    // Standing is the walk clip stopped at speed 0, so both the clip and the speed have to be
    // checked.
    EXPECT_EQ(m->fig->animador->velocidad(), 0.0);
    jinete->animar("correr");
    EXPECT_EQ(m->fig->anim_actual, "correr");
    EXPECT_EQ(m->fig->animador->velocidad(), 1.0);
    EXPECT_EQ(jinete->anim_actual, "reposo");  // the rider sits still
    jinete->animar("golpe", true, 0.5);
    EXPECT_EQ(m->fig->anim_actual, "correr");  // attacks leave the mount's clip
    jinete->animar("reposo");                  // during the rider's lock the mount still stops
    EXPECT_EQ(m->fig->anim_actual, "caminar");
    EXPECT_EQ(m->fig->animador->velocidad(), 0.0);
    // The rider's own golpe left the mount running; the mount strikes only when its own atacar is
    // called.
    m->atacar();
    EXPECT_EQ(m->fig->anim_actual, "golpe");
}

TEST_F(MonturaTest, PoseDeMontarEnElEsqueletoDelJinete) {
    jinete->poner_montura("mt_oso", 1);  // no model for the bear here: stays on foot
    EXPECT_FALSE(jinete->montado());
    jinete->poner_montura("mt_corcel", 1);
    ASSERT_TRUE(jinete->montado());
    motor::Esqueleto* e = jinete->esqueleto();
    // The riding pose is a node under the rider's skeleton, found by name; dismounting has to
    // remove it, as checked at the end.
    auto* s = dynamic_cast<Sentado*>(e->buscar("Sentado", false));
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->encoge, 0.25);
    // No frame is run here, so the skeleton is marked as changed and updated by hand before the
    // thigh is read.
    e->marcar_cambio();
    e->actualizar();
    // The left thigh points along forward·(0.38+0.25e) + out·0.52 − up·(0.76−0.32e).
    const float k = 0.25f;
    // Up × forward is (−1, 0, 0): for a figure facing −z, left is −x.
    const glm::vec3 adelante(0, 0, -1), arriba(0, 1, 0), izq = glm::normalize(glm::cross(arriba, adelante));
    // With k = 0.25 the weights are 0.4425 forward, 0.52 out and 0.68 down, before normalising.
    const glm::vec3 quiere =
        glm::normalize(adelante * (0.38f + 0.25f * k) + izq * 0.52f - arriba * (0.76f - 0.32f * k));
    const glm::vec3 y = glm::normalize(glm::vec3(e->pose_global(e->buscar_hueso("LeftUpLeg"))[1]));
    // A dot product of 0.9999 allows about 0.8 degrees of error.
    EXPECT_GT(glm::dot(y, quiere), 0.9999f);
    jinete->poner_montura("", 0);
    EXPECT_EQ(e->buscar("Sentado", false), nullptr);
}

TEST_F(MonturaTest, CodigoSinModeloNoMonta) {
    jinete->poner_montura("mt_nada", 2);
    EXPECT_FALSE(jinete->montado());
}

// ---------------------------------------------------------------- pets

TEST_F(MonturaTest, MascotaSigueAlDueno) {
    jinete->es_heroe = true;
    jinete->poner_mascota("pet_lobo");
    Mascota* p = jinete->mascota();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->fig);
    // The pet hangs beside its owner, not under it, so it can lag behind and catch up on its own.
    EXPECT_EQ(p->padre(), raiz.get());
    EXPECT_EQ(p->fig->anim_actual, "reposo2");
    jinete->poner_posicion({20, 0, 0});  // far: the pet jumps at once
    cuadros(1);
    const glm::vec3 meta = p->punto_seguir();
    EXPECT_NEAR(meta.x, 20.9f, 1e-4);  // to the right (+x) and behind (+z) of a figure facing −z
    EXPECT_NEAR(meta.z, 1.1f, 1e-4);
    EXPECT_NEAR(p->posicion().x, meta.x, 1e-4);
    EXPECT_NEAR(p->posicion().z, meta.z, 1e-4);
    struct Caso {
        float d;
        const char* clip;
        double vel;
    };
    // Distance picks both clip and speed: 2.5 m runs at 3.4, 3.5 m runs at 7.0, 1.0 m walks at
    // 3.4. In one 0.01 s frame 3.5 m shrinks to 3.43.
    for (const Caso& c : {Caso{2.5f, "correr", 3.4}, Caso{3.5f, "correr", 7.0}, Caso{1.0f, "caminar", 3.4}}) {
        p->poner_posicion(meta + glm::vec3(c.d, 0, 0));
        cuadros(1, 0.01);
        EXPECT_EQ(p->fig->anim_actual, c.clip) << c.d;
        EXPECT_NEAR(p->posicion().x - meta.x, c.d - c.vel * 0.01, 1e-4) << c.d;
    }
    p->poner_posicion(meta + glm::vec3(0.1f, 0, 0));
    cuadros(1);
    EXPECT_EQ(p->fig->anim_actual, "reposo2");
    p->atacar(meta + glm::vec3(0, 0, -3));
    EXPECT_EQ(p->fig->anim_actual, "golpe");
    // The lock is read before another frame can count it down.
    EXPECT_NEAR(p->fig->bloqueo(), 0.55, 1e-9);
    jinete->poner_mascota("");
    EXPECT_EQ(jinete->mascota(), nullptr);
}

TEST_F(MonturaTest, DragonVuelaConBrasasYBrillo) {
    jinete->es_heroe = true;
    jinete->poner_mascota("pet_dragon");
    Mascota* p = jinete->mascota();
    ASSERT_TRUE(p && p->fig);
    // rfind from position 0 returning 0 means the key starts with this prefix; what follows the
    // bar is left open.
    EXPECT_EQ(p->fig->efecto_clave().rfind("brasas|", 0), 0u);
    EXPECT_FLOAT_EQ(p->fig->materiales()[0]->real("emision_fuerza"), 0.35f);
    float lo = 9, hi = -9;
    // 240 frames are 4 s, enough for the flight to touch both ends of its swing, 1.30 ± 0.12 m.
    for (int i = 0; i < 240; ++i) {
        cuadros(1);
        lo = std::min(lo, p->posicion().y);
        hi = std::max(hi, p->posicion().y);
    }
    EXPECT_NEAR(lo, 1.18f, 0.01f);
    EXPECT_NEAR(hi, 1.42f, 0.01f);
}

TEST_F(MonturaTest, MascotaSinModeloOSinPadre) {
    jinete->es_heroe = true;
    jinete->poner_mascota("pet_nada");
    ASSERT_TRUE(jinete->mascota());
    // Unlike a mount, a pet without a model still exists as a node, only with no figure, so
    // stepping it must cope with null.
    EXPECT_EQ(jinete->mascota()->fig, nullptr);
    cuadros(2);  // follows nothing, fails nothing
    Figura suelta;
    ASSERT_TRUE(suelta.montar_nombre("pj_prueba"));
    suelta.es_heroe = true;
    suelta.poner_mascota("pet_lobo");
    // A figure with no parent has nowhere to hang a pet, so none is made.
    EXPECT_EQ(suelta.mascota(), nullptr);
}

}  // namespace
