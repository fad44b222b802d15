// The fort's defences: turrets by kind and level, gate defences, barricades
// that block and break, and the keep's upgrades.
#include <gtest/gtest.h>

#include "asedio_prueba.h"

namespace prueba {
namespace {

V torre(const char* k, int lv) { return V::de({{"k", k}, {"lv", lv}}); }
// Builds the eight-slot turret list with t in slot i and nulls elsewhere. The field skips the
// nulls, so the turret is a->s.torres[0] whichever slot it was given.
V en_lugar(std::size_t i, V t) {
    V l = V::nueva_lista();
    for (std::size_t j = 0; j < 8; ++j) l.agregar(j == i ? t : V());
    return V::de({{"torres", l}});
}
// The same for the four gates: the slot picks the gate, but the built list holds only the filled
// ones. "pinchos" put in slot 1 is therefore read back as a->s.puertas[0].
V puerta(std::size_t i, const char* k, int lv = 1) {
    V l = V::nueva_lista();
    for (std::size_t j = 0; j < 4; ++j) l.agregar(j == i ? V::de({{"k", k}, {"lv", lv}}) : V());
    return V::de({{"puertas", l}});
}

TEST_F(AsedioPrueba, IntervaloYLentoDeLasTorresPorNivel) {
    struct Caso {
        const char* k;
        int lv;
        double atk, lento;
    };
    // The crossbow's interval falls from 1.0 to 0.6 by level 21 and is still 0.6 at level 31, so
    // it has a floor.
    const Caso casos[] = {
        {"ballesta", 1, 1.0, 0.0},
        {"ballesta", 21, 0.6, 0.0},
        {"ballesta", 31, 0.6, 0.0},
        {"escarcha", 6, 0.9, 0.75},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.k) + " " + std::to_string(c.lv));
        nuevo();
        a->poner_plan(plan(V::de({{"n", 1}}), en_lugar(0, torre(c.k, c.lv))));
        ASSERT_EQ(a->s.torres.size(), 1u);
        EXPECT_NEAR(a->s.torres[0].atk, c.atk, 1e-9);
        EXPECT_NEAR(a->s.torres[0].lento, c.lento, 1e-9);
        // Range has no such floor or cap at these levels: 7 at level 1, 10 at level 21 and 11.5 at
        // level 31.
        EXPECT_NEAR(a->s.torres[0].rng, 7 + 0.15 * (c.lv - 1), 1e-9);
    }
}

// A level 6 frost turret carries a slow of 0.75, yet the monster it hits ends at 0.7: the limit is
// applied on the monster, not on the turret.
TEST_F(AsedioPrueba, LaEscarchaFrenaHastaSieteDecimosYLaArcanaANadie) {
    for (const char* k : {"escarcha", "arcana"}) {
        SCOPED_TRACE(k);
        nuevo();
        pelea(en_lugar(0, torre(k, 6)));
        const glm::vec3 t = a->s.torres[0].pos;
        const std::int64_t id = monstruo_en(t.x, t.z - 3, 1e6).id;
        // The endless stun pins the monster in range, its huge life keeps it from dying, and a
        // zero t_atk lets the turret shoot at once. Four frames leave time for the shot to land.
        mon(id).aturdido = 1e9;
        a->s.torres[0].t_atk = 0;
        cuadros(4);
        EXPECT_LT(mon(id).hp, 1e6);
        EXPECT_DOUBLE_EQ(mon(id).lento, std::string(k) == "escarcha" ? 0.7 : 0.0);
    }
}

TEST_F(AsedioPrueba, LaRunaNoBajaUnLentoMayorPeroLoAcorta) {
    pelea(puerta(0, "runa"));
    const glm::vec3 c = a->s.puertas[0].pos;
    const std::int64_t id = monstruo_en(c.x, c.z - 1, 1e6).id;
    mon(id).aturdido = 1e9;
    mon(id).lento = 0.7;
    // The slow has 2 seconds left when the rune acts. The stronger 0.7 stays, but its end is
    // pulled in to half a second from now.
    mon(id).lento_hasta = a->reloj() + 2.0;
    cuadros(1);
    EXPECT_DOUBLE_EQ(mon(id).lento, 0.7);
    EXPECT_NEAR(mon(id).lento_hasta, a->reloj() + 0.5, 1e-9);
}

TEST_F(AsedioPrueba, LosPinchosDanianALosDeLaPuerta) {
    pelea(puerta(1, "pinchos", 2));
    const glm::vec3 c = a->s.puertas[0].pos;
    // Two units from the gate is within the spikes' reach and three is outside it.
    const std::int64_t cerca = monstruo_en(c.x, c.z + 2, 1e6).id, lejos = monstruo_en(c.x, c.z + 3, 1e6).id;
    mon(cerca).aturdido = mon(lejos).aturdido = 1e9;
    cuadros(10);
    // 12 × (0.5 + 0.1) a second, for one second.
    EXPECT_NEAR(1e6 - mon(cerca).hp, 7.2, 1e-6);
    EXPECT_DOUBLE_EQ(mon(lejos).hp, 1e6);
}

TEST_F(AsedioPrueba, LaBarricadaFrenaSeRompeYVuelveEnLaPausa) {
    // The answer to the wave's reward request has to be in place before the wave is won, since the
    // return to the pause further down depends on it.
    responder([](const std::string&, int) { return RespuestaPrueba::json(V::de({{"ok", true}, {"ola", 1}})); });
    pelea(puerta(0, "barricada"));
    auto& b = a->s.puertas[0];
    EXPECT_DOUBLE_EQ(b.max, 100);  // a tenth of the keep's 1000
    // A monster at the north gate stands and strikes it for its keep damage × 1.4.
    const std::int64_t id = monstruo_en(30.6, 18.2).id;
    cuadros(1);
    EXPECT_NEAR(b.hp, 100 - 14, 1e-9);
    // Taken after the first frame, so the check below covers only the time the monster is already
    // held at the gate.
    const double z = mon(id).z;
    cuadros(5);
    EXPECT_DOUBLE_EQ(mon(id).z, z);
    // The blow is far above the 86 left; life stops at zero instead of going negative, and the
    // gate stops blocking.
    a->golpe_a_puerta(b, 1000);
    EXPECT_DOUBLE_EQ(b.hp, 0);
    EXPECT_TRUE(aviso_con("¡Rompieron la barricada de la puerta norte!"));
    EXPECT_FALSE(a->puerta_en({30, 19}));
    // A purchase during the fight does not mend it.
    a->poner_mejoras(puerta(0, "barricada"));
    // From here on the gate is read from the list again, so nothing rests on b outliving the
    // purchase.
    EXPECT_DOUBLE_EQ(a->s.puertas[0].hp, 0);
    // Broken, it lets the monster through.
    cuadros(10);
    EXPECT_GT(mon(id).z, z);
    // The wave won and paid: the next pause starts with it whole.
    a->danar(mon(id), 1e9, "", false);
    // With the only monster dead and the queue emptied, nothing is left to fight and the wave can
    // end.
    a->s.cola.clear();
    ASSERT_TRUE(hasta([&] { return a->s.fase == "pausa"; }));
    EXPECT_DOUBLE_EQ(a->s.puertas[0].hp, 100);
    EXPECT_TRUE(a->puerta_en({30, 19}));
    // Outside a fight a rebuilt barricade starts whole.
    a->s.puertas[0].hp = 10;
    // Level 2 holds 150 against the 100 of level 1. Starting from 10 shows that life is filled,
    // not scaled or raised by the difference.
    a->poner_mejoras(puerta(0, "barricada", 2));
    EXPECT_DOUBLE_EQ(a->s.puertas[0].hp, 150);
}

TEST_F(AsedioPrueba, ElMuroYLaCampana) {
    V cas = V::de({{"castillo", V::de({{"campana", 1}})}});
    // The long gap between arrivals keeps monsters from reaching the keep and disturbing its life.
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(5)}, {"cada_ms", 100000}}), cas));
    a->s.torre_hp = 500;
    cuadros(10);
    // 1.2 % of the maximum a second per bell level, only in pauses.
    EXPECT_NEAR(a->s.torre_hp, 512, 1e-6);
    a->ya();
    cuadros(1);
    // Set after the frame that starts the fight, it puts the next arrival out of reach for the
    // rest of the test.
    a->s.t_salida = 1e9;
    const double en_pelea = a->s.torre_hp;
    cuadros(10);
    EXPECT_DOUBLE_EQ(a->s.torre_hp, en_pelea);
    // A wall level bought mid-fight: 150 more of maximum and of life.
    a->s.torre_hp = 600;
    a->poner_mejoras(V::de({{"castillo", V::de({{"muro", 1}, {"campana", 1}})}}));
    EXPECT_DOUBLE_EQ(a->s.torre_max, 1150);
    EXPECT_DOUBLE_EQ(a->s.torre_hp, 750);
    a->s.torre_hp = 1140;
    // Only the step between the two maxima is added: 1300 - 1150 = 150, so 1140 becomes 1290.
    a->poner_mejoras(V::de({{"castillo", V::de({{"muro", 2}})}}));
    EXPECT_DOUBLE_EQ(a->s.torre_max, 1300);
    EXPECT_DOUBLE_EQ(a->s.torre_hp, 1290);
}

TEST_F(AsedioPrueba, LaTorreSagradaCuraHeroesSoloEnPelea) {
    V m = en_lugar(0, torre("sagrada", 1));
    m.poner("heroes", V::lista_de({V::de({{"k", "guardian"}})}));
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(5)}, {"cada_ms", 100000}}), m));
    auto& h = *a->s.heroes[0];
    const glm::vec3 t = a->s.torres[0].pos;
    h.x = t.x;
    h.z = t.z + 1;
    h.hp = h.max / 2;
    h.caido = 0;
    // In the pause: only the heroes' own 8 % a second.
    cuadros(5);
    EXPECT_NEAR(h.hp, h.max * (0.5 + 0.04), 1e-6);
    a->ya();
    cuadros(1);
    a->s.t_salida = 1e9;
    h.hp = h.max / 2;
    // The hero is put back beside the turret because the frame that opened the fight may have
    // moved it.
    h.x = t.x;
    h.z = t.z + 1;
    h.t_atk = 99;
    a->s.torres[0].t_atk = 0;
    cuadros(1);
    // One pulse gives a tenth of the hero's maximum, from 0.5 to 0.6. The 8 % a second of the
    // pause adds nothing here.
    EXPECT_NEAR(h.hp, h.max * 0.6, 1e-6);
}

TEST_F(AsedioPrueba, LasTorresPrefierenAlMasCercaDeLaTorre) {
    pelea(en_lugar(0, torre("ballesta", 1)));
    const glm::vec3 t = a->s.torres[0].pos;
    // The far monster is created first, so a turret that simply took the first in the list would
    // fail. The far one's untouched life also shows that the bolt hits a single target.
    const std::int64_t lejos = monstruo_en(t.x, t.z - 4, 1e6).id;
    const std::int64_t cerca = monstruo_en(t.x, t.z + 2, 1e6).id;
    for (auto id : {lejos, cerca}) mon(id).aturdido = 1e9;
    a->s.torres[0].t_atk = 0;
    cuadros(4);
    EXPECT_LT(mon(cerca).hp, 1e6);
    EXPECT_DOUBLE_EQ(mon(lejos).hp, 1e6);
}

}  // namespace
}  // namespace prueba
