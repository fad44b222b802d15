// The player in the siege: potions, powers and strikes handed over by the
// combat controller, falling and getting up, regeneration and the life the
// snapshots show.
#include <gtest/gtest.h>

#include "asedio_prueba.h"
#include "core/catalogo/catalogo_guia.h"

namespace prueba {
namespace {

using velmora::CampoAsedio;

velmora::SkillInfo poder(std::string tipo, int slot, int mp) {
    velmora::SkillInfo p;
    p.id = "k_prueba";
    p.tipo = std::move(tipo);
    p.slot = slot;
    p.mp = mp;
    return p;
}

TEST_F(AsedioPrueba, Pociones) {
    struct Caso {
        const char* que;
        double cuanto, hp, mp;
    };
    const Caso casos[] = {
        {"hp", 50, 100 + 250, 10},   // a quarter of 1000
        {"hp", 400, 100 + 400, 10},  // its own amount
        {"hp", 5000, 1000, 10},      // capped
        {"mp", 5, 100, 10 + 25},     // a quarter of 100
        {"cura", 500, 100, 10},      // no other kind
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.que) + " " + std::to_string(c.cuanto));
        nuevo();
        a->poner_plan(plan(V::de({{"n", 1}})));
        a->s.pj_hp = 100;
        a->s.pj_mp = 10;
        a->pocion(c.que, c.cuanto);
        EXPECT_DOUBLE_EQ(a->s.pj_hp, c.hp);
        EXPECT_DOUBLE_EQ(a->s.pj_mp, c.mp);
    }
}

TEST_F(AsedioPrueba, PoderesYManaDelJugador) {
    pelea();
    a->s.pj_mp = 5;
    a->poder_jugador("k_prueba", poder("single", 1, 10), 0, "nova", 0);
    EXPECT_EQ(escena.avisos, std::vector<std::string>{"Te falta maná"});
    EXPECT_DOUBLE_EQ(a->s.pj_mp, 5);
    // Without a live target the mana goes and nothing else happens.
    a->s.pj_mp = 50;
    const std::int64_t lejos = monstruo_en(31, 5).id;
    a->poder_jugador("k_prueba", poder("single", 1, 10), 12345, "nova", 0);
    EXPECT_DOUBLE_EQ(a->s.pj_mp, 40);
    cuadros(2);
    EXPECT_DOUBLE_EQ(mon(lejos).hp, 100);
    EXPECT_TRUE(escena.efectos.empty());
    // An aimed power lands after its flight, and the monster goes for the player.
    escena.hpos = {31.0f, 0.0f, 7.5f};
    a->poder_jugador("k_prueba", poder("single", 2, 10), lejos, "nova", 0.25);
    cuadros(2);
    EXPECT_DOUBLE_EQ(mon(lejos).hp, 100);
    cuadros(1);
    EXPECT_LE(mon(lejos).hp, 100 - 10 * (1.7 + 0.44) + 1e-9);
    EXPECT_EQ(mon(lejos).blanco, CampoAsedio::ID_JUGADOR);
}

TEST_F(AsedioPrueba, UnPoderDeAreaEnElCuartoBoton) {
    pelea();
    escena.hpos = {31.0f, 0.0f, 10.0f};
    std::vector<std::int64_t> dentro;
    for (int i = 0; i < 8; ++i) {
        const double ang = i * 0.785;
        dentro.push_back(monstruo_en(31 + 2.9 * std::cos(ang), 10 + 2.9 * std::sin(ang), 1000).id);
    }
    const std::int64_t fuera = monstruo_en(31, 13.2, 1000).id;
    for (auto id : dentro) mon(id).aturdido = 1e9;  // they stand where they are
    mon(fuera).aturdido = 1e9;
    escena.numeros.clear();
    a->poder_jugador("k_prueba", poder("aoe_self", 4, 0), 0, "nova", 0);
    cuadros(2);
    for (auto id : dentro) {
        EXPECT_LE(mon(id).hp, 1000 - 10 * 1.93 + 1e-9);
        EXPECT_GE(mon(id).hp, 1000 - 14 * 1.93 - 1e-9);
    }
    EXPECT_DOUBLE_EQ(mon(fuera).hp, 1000);
    int numeros = 0;
    for (const auto& n : escena.numeros) numeros += n.tipo == "normal";
    EXPECT_EQ(numeros, 6);
}

TEST_F(AsedioPrueba, ElGolpeBasicoLlegaConSuVuelo) {
    pelea();
    escena.hpos = {31.0f, 0.0f, 7.0f};
    const std::int64_t id = monstruo_en(31, 5).id, pasa = monstruo_en(20, 5).id;
    mon(pasa).pasa = true;
    a->golpe_jugador(id, "", "slash", 0.15);
    a->golpe_jugador(pasa, "", "slash", 0.0);
    cuadros(1);
    EXPECT_DOUBLE_EQ(mon(id).hp, 100);
    EXPECT_LT(mon(pasa).hp, 100);
    EXPECT_EQ(mon(pasa).blanco, 0);
    cuadros(1);
    EXPECT_LT(mon(id).hp, 100);
    EXPECT_EQ(mon(id).blanco, CampoAsedio::ID_JUGADOR);
    EXPECT_EQ(escena.efectos.front(), std::to_string(pasa) + ":slash");
}

TEST_F(AsedioPrueba, CaerYLevantarse) {
    pelea();
    escena.objetivo = 77;
    a->golpe_unidad(CampoAsedio::ID_JUGADOR, 1e9, 0);
    EXPECT_DOUBLE_EQ(a->s.pj_hp, 0);
    EXPECT_DOUBLE_EQ(a->s.pj_caido, 6);
    EXPECT_EQ(escena.soltados, 1);
    EXPECT_EQ(escena.anims.back(), "morir");
    EXPECT_TRUE(aviso_con("Caíste: te levantás en 6 segundos"));
    V me = V::nuevo_dic();
    a->pisar_yo(me);
    EXPECT_EQ(me.ent("hp"), 0);
    // Down: no strikes; a potion raises the life but the player stays down.
    const std::int64_t id = monstruo_en(31, 5).id;
    a->golpe_jugador(id, "", "slash", 0);
    a->pocion("hp", 100);
    EXPECT_DOUBLE_EQ(a->s.pj_hp, 250);
    cuadros(59);
    EXPECT_DOUBLE_EQ(mon(id).hp, 100);
    EXPECT_GT(a->s.pj_caido, 0);
    EXPECT_DOUBLE_EQ(a->s.pj_hp, 250);  // no regeneration on the ground
    cuadros(1);
    EXPECT_DOUBLE_EQ(a->s.pj_caido, 0);
    EXPECT_DOUBLE_EQ(a->s.pj_hp, 1000);
    EXPECT_TRUE(aviso_con("¡De pie! A defender la torre"));
}

TEST_F(AsedioPrueba, VidaMaximaQueCambiaYRegeneracion) {
    ses->yo["stats"].poner("max_hp", 800);
    a->poner_plan(plan(V::de({{"n", 1}})));
    a->s.pj_hp = 400;
    ses->yo["stats"].poner("max_hp", 1000);
    cuadros(1);
    // 400 of 800 is 500 of 1000, then a pause step regenerates 4.5 % a second.
    EXPECT_NEAR(a->s.pj_hp, 500 + 4.5, 1e-9);
    cuadros(10);
    EXPECT_NEAR(a->s.pj_hp, 504.5 + 45, 1e-6);
    // In a fight only 3 s after the last hit, at 1.5 % a second.
    a->ya();
    cuadros(1);
    a->s.t_salida = 1e9;
    a->golpe_unidad(CampoAsedio::ID_JUGADOR, 100, 0);
    const double tras = a->s.pj_hp;
    cuadros(29);
    EXPECT_DOUBLE_EQ(a->s.pj_hp, tras);
    cuadros(11);
    EXPECT_NEAR(a->s.pj_hp, tras + 1000 * 0.015 * 0.1 * 10, 1.6);
}

TEST_F(AsedioPrueba, LaVidaQueVenLasFotos) {
    a->poner_plan(plan(V::de({{"n", 1}})));
    ASSERT_TRUE(ses->pisar_yo);
    a->s.pj_hp = 0.4;
    V me = V::de({{"hp", 999}, {"mp", 999}});
    ses->pisar_yo(me);
    EXPECT_EQ(me.ent("hp"), 1);
    EXPECT_EQ(me.ent("mp"), 100);
    a->s.pj_caido = 3;
    ses->pisar_yo(me);
    EXPECT_EQ(me.ent("hp"), 0);
    // A freed run hands the snapshots back and clears its figures.
    nuevo();
    EXPECT_FALSE(ses->pisar_yo);
    EXPECT_GE(figs.limpiezas, 1);
}

}  // namespace
}  // namespace prueba
