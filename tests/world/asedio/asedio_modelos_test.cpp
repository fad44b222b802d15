// The fort's shapes: a picture of the keep, its heart and the turrets and
// gate defences of every kind; the keep's fade while it hides the hero (a
// town tower of the same model staying solid); the heart's colour, beat and
// flash by the keep's life; turret tops and auras by level; the barricade's
// visibility. VELMORA_FOTOS=<folder> saves the picture (asedio_fuerte.png).
#include <gtest/gtest.h>

#include "apoyo/escena_3d.h"
#include "apoyo/guardar_foto.h"
#include "asedio_prueba.h"
#include "core/catalogo/arte.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/plataforma/recursos.h"
#include "world/entorno/ciudad_plano.h"
#include "world/entorno/materiales_entorno.h"

namespace prueba {
namespace {

V defensas() {
    V t = V::nueva_lista();
    for (auto [k, lv] : std::vector<std::pair<const char*, int>>{{"ballesta", 1},
                                                                 {"escarcha", 5},
                                                                 {"arcana", 10},
                                                                 {"sagrada", 10},
                                                                 {"ballesta", 10},
                                                                 {"escarcha", 1},
                                                                 {"arcana", 1},
                                                                 {"sagrada", 4}})
        t.agregar(V::de({{"k", k}, {"lv", lv}}));
    V p = V::lista_de({V::de({{"k", "barricada"}}), V::de({{"k", "pinchos"}}), V::de({{"k", "runa"}, {"lv", 5}}), V()});
    return V::de({{"torres", t}, {"puertas", p}});
}

motor::MaterialEstandar* material_de(motor::Nodo* n) {
    auto* im = dynamic_cast<motor::InstanciaMalla*>(n);
    return im ? dynamic_cast<motor::MaterialEstandar*>(im->material().get()) : nullptr;
}

float radio_de(motor::Nodo* n) {
    auto* im = dynamic_cast<motor::InstanciaMalla*>(n);
    float r = 0;
    if (im && im->malla())
        for (const glm::vec3& p : im->malla()->arreglos(0).posiciones) r = std::max(r, std::abs(p.x));
    return r;
}

class FuerteImagen : public Escena3D {
protected:
    FuerteImagen() : Escena3D(480, 320) {}
    // The sample fort on a 63x63 field, built in the scene.
    velmora::Asedio* fuerte_armado() {
        auto* a = raiz->crear<velmora::Asedio>();
        a->mundo = &escena;
        a->figuras = &figs;
        a->armar(V::de({{"w", 63}, {"h", 63}, {"fort", fuerte()}}));
        return a;
    }
    EscenaAsedioFalsa escena;
    FigurasAsedioFalsas figs;
};

TEST_F(FuerteImagen, ElFuerteConSuCorazonTorresYPuertas) {
    velmora::Asedio* a = fuerte_armado();
    a->poner_plan(plan(V::de({{"n", 1}}), defensas()));
    a->cuadro(0.3);
    ent.color_fondo = {0.05f, 0.07f, 0.1f};
    ent.ambiente = glm::vec3(0.45f);
    auto* sol = raiz->crear<motor::LuzSol>("sol");
    sol->mirar_desde({0, 10, 5}, {0, 0, 0});
    cam->mirar_desde({31, 15, 50}, {31, 4, 30});
    const motor::Imagen im = dibujar();
    guardar_foto(im, "asedio_fuerte");
    // The heart glows gold above the keep; the frost and arcane tops glow
    // in their colours; the ground is not all one colour.
    int oro = 0, hielo = 0, violeta = 0;
    for (int y = 0; y < im.alto; ++y)
        for (int x = 0; x < im.ancho; ++x) {
            const std::uint8_t* p = im.pixel(x, y);
            const int r = p[0], g = p[1], b = p[2];
            oro += r > 150 && r > g + 20 && g > b + 30;
            hielo += b > 150 && b > r + 30 && g > r + 10;
            violeta += b > 120 && r > g + 30 && b > g + 40;
        }
    EXPECT_GT(oro, 20);
    EXPECT_GT(hielo, 4);
    EXPECT_GT(violeta, 4);
}

// Drawn on the GPU: a hero (a magenta block) behind the keep is hidden from
// a camera on the far side, and seen through the keep once it has faded; a
// town tower on the same mesh and material beside it stays as solid as it
// was. The keep wears the town tower's own material.
TEST_F(FuerteImagen, LaTorreDelHomenajeSeDesvaneceYLaDelPuebloNo) {
    if (!motor::Recursos::global().existe("models/torre.glb")) GTEST_SKIP() << "sin modelos generados";
    velmora::Asedio* a = fuerte_armado();
    motor::MallaInstanciada* k = a->torre_homenaje();
    ASSERT_TRUE(k);
    const auto ladrillo =
        velmora::MaterialesEntorno::receta(velmora::Arte::uno(), velmora::PlanoCiudad::receta("torre"));
    EXPECT_EQ(k->material(), ladrillo) << "the town's own material, not the model file's";
    const glm::vec3 pie = k->posicion_global();
    // A town tower five units to the west, on the same mesh and material.
    auto* pueblo = raiz->crear<motor::MallaInstanciada>("ciudad torre");
    pueblo->poner_malla(k->malla());
    pueblo->poner_material(k->material());
    pueblo->poner_cuenta(1);
    pueblo->poner_escala(glm::vec3(1.6f, 2.56f, 1.6f));
    pueblo->poner_posicion(pie + glm::vec3(-5.5f, 0.0f, 0.0f));
    auto marca = std::make_shared<motor::MaterialEstandar>();
    marca->editar().albedo = {1, 0, 1, 1};
    marca->editar().sin_sombreado = true;
    auto* cuerpo = raiz->crear<motor::InstanciaMalla>("heroe");
    cuerpo->poner_malla(motor::Malla::desde(motor::primitivas::caja({0.8f, 1.8f, 0.8f})));
    cuerpo->poner_material(marca);
    cuerpo->poner_posicion(pie + glm::vec3(0.0f, 0.9f, -4.0f));
    ent.color_fondo = {0.4f, 0.55f, 0.8f};
    ent.ambiente = glm::vec3(0.5f);
    raiz->crear<motor::LuzSol>("sol")->mirar_desde({3, 8, 4}, {0, 0, 0});
    const glm::vec3 ojo = pie + glm::vec3(-2.5f, 4.0f, 14.0f);
    cam->mirar_desde(ojo, pie + glm::vec3(-2.5f, 1.5f, -4.0f));
    escena.cam = ojo;
    escena.hpos = cuerpo->posicion();
    escena.heroe = true;
    auto dibujo = [&] {
        dibujar();
        return dibujar();
    };
    const motor::Imagen tapado = dibujo();
    for (int i = 0; i < 40; ++i) a->cuadro(0.05);
    ASSERT_NEAR(a->transparencia(), 0.72, 1e-9);
    const motor::Imagen visto = dibujo();
    k->poner_visible(false);
    const motor::Imagen libre = dibujo();
    guardar_hoja("asedio_torre_desvanecida", {&tapado, &visto, &libre});
    const int entero = contar_magenta(libre);
    ASSERT_GT(entero, 100) << "the block in the open";
    EXPECT_LT(contar_magenta(tapado), entero / 10) << "behind the keep it is hidden";
    EXPECT_GT(contar_magenta(visto), entero / 3) << "seen through the faded keep";
    // The town tower's half of the picture is the same before and after.
    int distintos = 0, lado = 0;
    const int cx =
        static_cast<int>(cam->proyectar(pueblo->posicion_global() + glm::vec3(0, 3, 0), {float(ancho), float(alto)}).x);
    for (int y = 0; y < alto; ++y)
        for (int x = std::max(0, cx - 20); x < std::min(ancho, cx + 20); ++x) {
            ++lado;
            for (int c = 0; c < 3; ++c) distintos += std::abs(tapado.pixel(x, y)[c] - visto.pixel(x, y)[c]) > 8;
        }
    ASSERT_GT(lado, 0);
    EXPECT_LT(distintos, lado / 50) << "the town tower stays solid";
}

TEST_F(AsedioPrueba, LaTorreSeVuelveTransparenteSiTapaAlHeroe) {
    escena.cam = glm::vec3(31.0f, 12.0f, 10.0f);
    escena.hpos = {31.0f, 0.0f, 45.0f};
    cuadros(5);
    EXPECT_NEAR(a->transparencia(), 0.72, 1e-9);
    // The hero walks out of line: solid again.
    escena.hpos = {10.0f, 0.0f, 45.0f};
    cuadros(6);
    EXPECT_NEAR(a->transparencia(), 0.0, 1e-9);
    // The camera inside the keep: see-through whatever the hero's place.
    escena.cam = glm::vec3(32.0f, 12.0f, 33.0f);
    cuadros(6);
    EXPECT_NEAR(a->transparencia(), 0.72, 1e-9);
    // The fade is the keep's own instance alpha; the town's material it
    // shares with every town tower stays solid.
    motor::MallaInstanciada* k = a->torre_homenaje();
    if (!k) GTEST_SKIP() << "sin modelos generados";
    EXPECT_NEAR(k->color_instancia(0).a, 0.28f, 1e-5f);
    if (auto* e = dynamic_cast<motor::MaterialEstandar*>(k->material().get())) {
        EXPECT_EQ(e->props().transparencia, motor::Transparencia::OPACO);
        EXPECT_FLOAT_EQ(e->props().albedo.a, 1.0f);
    }
}

TEST_F(AsedioPrueba, ElCorazonLateSegunLaVidaDeLaTorre) {
    a->poner_plan(plan(V::de({{"n", 1}})));
    a->s.torre_hp = 250;
    cuadros(1);
    motor::Nodo* corazon = a->grupo_castillo()->buscar("corazon");
    const motor::MaterialEstandar* m = material_de(corazon);
    ASSERT_NE(m, nullptr);
    // Three quarters of the way from gold to red.
    const glm::vec3 c =
        glm::vec3(1.0f, 0.75f, 0.3f) + (glm::vec3(1.0f, 0.18f, 0.12f) - glm::vec3(1.0f, 0.75f, 0.3f)) * 0.75f;
    EXPECT_NEAR(m->props().albedo.g, c.g, 1e-4);
    EXPECT_NEAR(m->props().albedo.b, c.b, 1e-4);
    // Its glow, with the beat and no blow: 1.2 to 2.4.
    EXPECT_TRUE(m->props().emision_activa);
    EXPECT_GE(m->props().energia_emision, 1.2f - 1e-4f);
    EXPECT_LE(m->props().energia_emision, 2.4f + 1e-4f);
    // A blow: it swells by a fifth (plus the beat) and fades within a third of a second.
    const float antes = static_cast<motor::Nodo3D*>(corazon)->escala().x;
    a->golpe_torre(1, {31, 20});
    EXPECT_DOUBLE_EQ(a->corazon_golpe(), 1.0);
    cuadros(1);
    EXPECT_GT(static_cast<motor::Nodo3D*>(corazon)->escala().x, antes + 0.1f);
    cuadros(3);
    EXPECT_DOUBLE_EQ(a->corazon_golpe(), 0.0);
}

TEST_F(AsedioPrueba, LasTorresCrecenYBrillanConElNivel) {
    a->poner_plan(plan(V::de({{"n", 1}}), defensas()));
    ASSERT_EQ(a->s.torres.size(), 8u);
    auto torre = [&](std::size_t i) { return a->s.torres[i].nodo; };
    EXPECT_EQ(torre(0)->buscar("aura"), nullptr);  // crossbow 1
    EXPECT_NE(torre(1)->buscar("aura"), nullptr);  // frost 5
    EXPECT_NE(torre(3)->buscar("aura"), nullptr);  // sacred 10
    EXPECT_EQ(torre(7)->buscar("aura"), nullptr);  // sacred 4
    EXPECT_NE(torre(0)->buscar("giro"), nullptr);
    EXPECT_EQ(torre(0)->buscar("gema"), nullptr);
    EXPECT_NE(torre(2)->buscar("gema"), nullptr);
    const float r10 = radio_de(torre(3)->buscar("orbe")), r4 = radio_de(torre(7)->buscar("orbe"));
    EXPECT_NEAR(r10 / r4, 1.36f / 1.12f, 1e-3);
    // The broken barricade hides at once; spikes and runes never do.
    velmora::PuertaAsedio& b = a->s.puertas[0];
    ASSERT_EQ(b.k, "barricada");
    EXPECT_TRUE(b.nodo->visible());
    a->golpe_a_puerta(b, 1e9);
    EXPECT_FALSE(b.nodo->visible());
    EXPECT_TRUE(a->s.puertas[1].nodo->visible());
}

}  // namespace
}  // namespace prueba
