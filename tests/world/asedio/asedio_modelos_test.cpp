// The fort's shapes: a picture of the keep, its heart and the turrets and
// gate defences of every kind; the keep's fade while it hides the hero (a
// town tower of the same model staying solid); the heart's colour, beat and
// flash by the keep's life; turret tops and auras by level; the barricade's
// visibility. VELMORA_FOTOS=<folder> saves the picture (asedio_fuerte.png).
#include <gtest/gtest.h>

#include "apoyo/escena_3d.h"
#include "apoyo/guardar_foto.h"
#include "asedio_prueba.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"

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
};

TEST_F(FuerteImagen, ElFuerteConSuCorazonTorresYPuertas) {
    EscenaAsedioFalsa escena;
    FigurasAsedioFalsas figs;
    auto* a = raiz->crear<velmora::Asedio>();
    a->mundo = &escena;
    a->figuras = &figs;
    a->armar(V::de({{"w", 63}, {"h", 63}, {"fort", fuerte()}}));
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
    // A town tower of the same model keeps its own, solid materials.
    if (motor::Recursos::global().existe("models/torre.glb")) {
        auto m = motor::Modelo::cargar("models/torre.glb");
        ASSERT_TRUE(m);
        for (const auto& mat : m->materiales()) {
            if (auto* e = dynamic_cast<motor::MaterialEstandar*>(mat.get())) {
                EXPECT_FLOAT_EQ(e->props().albedo.a, 1.0f);
            }
        }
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
