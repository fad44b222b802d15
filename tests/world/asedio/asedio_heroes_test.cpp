// The fort's heroes: rebuilds on purchases, stages and looks, their attacks,
// the priestess's heals, their powers and regeneration.
#include <gtest/gtest.h>

#include <set>

#include "asedio_prueba.h"
#include "core/pool.h"

namespace prueba {
namespace {

using velmora::CampoAsedio;

// Position in the list is the hero's slot, and V() leaves a slot empty. Unlike turrets,
// a->s.heroes keeps those gaps, so a hero given second is read at index 1 and its figure has the
// id ID_HEROE - 1.
V heroes(std::initializer_list<V> l) {
    V h = V::nueva_lista();
    for (const V& x : l) h.agregar(x);
    return V::de({{"heroes", h}});
}
// lv decides the stage together with r, the branch; r = 0 means no branch taken.
V heroe(const char* k, int lv = 1, int r = 0) { return V::de({{"k", k}, {"lv", lv}, {"r", r}}); }

TEST_F(AsedioPrueba, UnaCompraEnPeleaSubeAlGuardianDeEtapaEnSuSitio) {
    pelea(heroes({V(), heroe("guardian", 19)}));
    auto& h = *a->s.heroes[1];
    EXPECT_EQ(h.etapa, 0);
    h.x = 30;
    h.z = 40;
    h.hp = h.max / 2;
    // Copied before the purchase, because the hero is rebuilt and its old maximum can't be read
    // afterwards.
    const double max_antes = h.max;
    a->poner_mejoras(heroes({V(), heroe("guardian", 20)}));
    const auto& n = *a->s.heroes[1];
    EXPECT_EQ(n.etapa, 2);
    EXPECT_GT(n.max, max_antes);
    // Life is carried over as a fraction: half of the old maximum becomes half of the larger new
    // one.
    EXPECT_NEAR(n.hp / n.max, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(n.x, 30);
    EXPECT_DOUBLE_EQ(n.z, 40);
    // The first wait for the power grows by 2 with the slot index, so slot 1 waits 8 and heroes do
    // not all fire together.
    EXPECT_DOUBLE_EQ(n.poder_t, 6 + 2 * 1);
    EXPECT_EQ(figs.brillos[CampoAsedio::ID_HEROE - 1], glm::vec3(0.55f, 0.75f, 1.0f));
    const V* p = figs.puesta(CampoAsedio::ID_HEROE - 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->texto("n"), "Guardián Doran");
    EXPECT_TRUE(p->logico("comp"));
    const V lk = p->dic("lk");
    EXPECT_EQ(lk.ent("g"), 12);
    EXPECT_EQ(lk.ent("gl"), 7);
    EXPECT_EQ(lk.ent("cp"), 3);
    // Only the first piece of equipment is compared, the 15 characters up to and including its
    // comma.
    EXPECT_EQ(lk.texto("eq").substr(0, 15), "kn10|#a8b4c8|9,");
    // The same figure id is dressed again in place; removing it first would show up here.
    EXPECT_TRUE(figs.quitadas.empty());
}

TEST_F(AsedioPrueba, OtroTipoEnElPuestoLoReemplaza) {
    pelea(heroes({V(), V(), heroe("arquera")}));
    // Life 1 and a shifted x mark the old hero, so anything wrongly handed on to the new kind
    // would show in the checks below.
    a->s.heroes[2]->hp = 1;
    a->s.heroes[2]->x = 33;
    a->poner_mejoras(heroes({V(), V(), heroe("hechicera")}));
    const auto& h = *a->s.heroes[2];
    EXPECT_EQ(h.k, "hechicera");
    EXPECT_DOUBLE_EQ(h.hp, h.max);
    // Casting to int compares cells: the newcomer starts at its slot's post, not where the archer
    // stood.
    EXPECT_EQ(glm::ivec2(int(h.x), int(h.z)), a->campo().puestos()[2]);
    EXPECT_EQ(figs.quitadas, std::vector<std::int64_t>{CampoAsedio::ID_HEROE - 2});
    // A kind the rules do not list, or one without a look, leaves the slot empty.
    V r = reglas();
    // "druida" gets rules but has no look, while "nadie" is in neither, so each slot tests one of
    // the two refusals.
    r["heroes"].poner("druida", V::de({{"n", "Druida"}}));
    V p = plan(V::de({{"n", 1}}), heroes({heroe("druida"), heroe("nadie")}));
    p.poner("reglas", r);
    nuevo();
    a->poner_plan(p);
    EXPECT_FALSE(a->s.heroes[0]);
    EXPECT_FALSE(a->s.heroes[1]);
    EXPECT_TRUE(a->heroes_estado().empty());
}

TEST_F(AsedioPrueba, UnHeroeCaidoConservaSuTiempoEnElSuelo) {
    pelea(heroes({heroe("guardian")}));
    a->golpe_unidad(CampoAsedio::ID_HEROE, 1e9, 0);
    auto& h = *a->s.heroes[0];
    EXPECT_DOUBLE_EQ(h.caido, 9);
    EXPECT_TRUE(figs.caidas[h.id]);
    // Four of the nine seconds pass, and the rebuild at level 2 must keep the 5 that remain, or a
    // purchase would raise the hero early.
    cuadros(40);
    a->poner_mejoras(heroes({heroe("guardian", 2)}));
    EXPECT_NEAR(a->s.heroes[0]->caido, 5, 1e-6);
    // 5.1 seconds, one frame more than needed, so rounding in the countdown can't leave the hero
    // down.
    cuadros(51);
    const auto& n = *a->s.heroes[0];
    EXPECT_DOUBLE_EQ(n.caido, 0);
    EXPECT_DOUBLE_EQ(n.hp, n.max);
    EXPECT_FALSE(figs.caidas[n.id]);
    // The state list gives life as a fraction of the maximum, so 1.0 is full.
    EXPECT_EQ(a->heroes_estado().front().hp, 1.0);
}

TEST_F(AsedioPrueba, ElGuardianDeLaRamaDosGolpeaALosTresPrimeros) {
    pelea(heroes({heroe("guardian", 1, 2)}));
    std::vector<std::int64_t> ids;
    // All five stand within reach, 0.1 apart. Their order of creation is also their order of
    // distance from the guardian.
    for (int i = 0; i < 5; ++i) ids.push_back(monstruo_en(31 + 0.1 * i, 26, 1000).id);
    for (auto id : ids) mon(id).aturdido = 1e9;
    auto& h = *a->s.heroes[0];
    h.x = 31;
    h.z = 27;
    // The chosen target is the fifth monster, yet the sweep hits the first three and leaves it
    // untouched.
    h.blanco = ids[4];
    cuadros(4);
    for (int i = 0; i < 3; ++i) EXPECT_LT(mon(ids[std::size_t(i)]).hp, 1000) << i;
    EXPECT_DOUBLE_EQ(mon(ids[3]).hp, 1000);
    EXPECT_DOUBLE_EQ(mon(ids[4]).hp, 1000);
    // A monster struck by the guardian turns on him.
    EXPECT_EQ(mon(ids[0]).blanco, h.id);
}

TEST_F(AsedioPrueba, LaHechiceraSinAreaNoDania) {
    V r = reglas();
    // Replaces the sorceress's whole entry with one that has a range but no area.
    r["heroes"].poner("hechicera", V::de({{"rng", 4.0}}));
    V p = plan(V::de({{"n", 1}, {"orden", orden(5)}, {"cada_ms", 100000}}), heroes({heroe("hechicera")}));
    p.poner("reglas", r);
    a->poner_plan(p);
    a->ya();
    cuadros(1);
    a->s.t_salida = 1e9;
    const std::int64_t id = monstruo_en(31, 25, 1000).id;
    mon(id).aturdido = 1e9;
    cuadros(20);
    // Shows that she did attack, so the untouched life below comes from the missing area and not
    // from her standing idle.
    EXPECT_GT(a->s.heroes[0]->n_golpe, 0);
    EXPECT_DOUBLE_EQ(mon(id).hp, 1000);
}

TEST_F(AsedioPrueba, LaSacerdotisaCuraAlPrimeroEnEmpate) {
    pelea(heroes({heroe("sacerdotisa", 1, 1), heroe("guardian")}));
    auto& cura = *a->s.heroes[0];
    auto& otro = *a->s.heroes[1];
    cura.x = otro.x = 31;
    cura.z = 24;
    otro.z = 24.5;
    escena.hpos = {31.5f, 0.0f, 24.0f};
    // Both wounded stand at 81 %, just under the 82 % at which she heals. On a tie the player is
    // taken before the other hero, who gets nothing.
    a->s.pj_hp = 810;
    otro.hp = otro.max * 0.81;
    cura.t_atk = 0;
    cuadros(1);
    EXPECT_DOUBLE_EQ(a->s.pj_hp, 1000);  // 0.2 × 1.6 × 1000 more, capped
    EXPECT_NEAR(otro.hp, otro.max * 0.81, 1e-6);
    // Nobody below 82 %: branch 1 heals the keep in a fight below 90 %.
    a->s.pj_hp = 1000;
    otro.hp = otro.max;
    a->s.torre_hp = 850;
    cura.t_atk = 0;
    cuadros(1);
    // The keep gets a quarter of her usual heal: 0.32 × 0.25 × 1000 = 80, from 850 to 930.
    EXPECT_NEAR(a->s.torre_hp, 850 + 0.32 * 0.25 * 1000, 1e-6);
    // 95 % is over the 90 % limit, so this turn is spent without healing the keep.
    a->s.torre_hp = 950;
    cura.t_atk = 0;
    cuadros(1);
    EXPECT_DOUBLE_EQ(a->s.torre_hp, 950);
}

TEST_F(AsedioPrueba, EnLaPausaUnHeroeSeRecuperaYSuPoderEsperaMonstruos) {
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(5)}, {"cada_ms", 100000}}), heroes({heroe("guardian", 20)})));
    auto& h = *a->s.heroes[0];
    h.hp = h.max / 2;
    // At 8 % a second the missing half takes 6.25 seconds: 62 frames bring 49.6 % and fall just
    // short, 64 bring 51.2 % and are capped at the maximum.
    cuadros(62);
    EXPECT_LT(h.hp, h.max);
    cuadros(2);
    EXPECT_DOUBLE_EQ(h.hp, h.max);
    // In the fight the stage-2 power waits for a monster within 7.
    a->ya();
    cuadros(1);
    a->s.t_salida = 1e9;
    h.poder_t = 0;
    cuadros(3);
    // A power that is ready but has no target stays ready; it does not fire into the air and start
    // its wait again.
    EXPECT_LE(h.poder_t, 0);
    const std::int64_t id = monstruo_en(h.x + 2, h.z, 1000).id;
    cuadros(1);
    // Firing sets the wait to 11 in the same frame, and the blow both stuns and wounds.
    EXPECT_NEAR(h.poder_t, 11, 1e-9);
    EXPECT_GT(mon(id).aturdido, a->reloj());
    EXPECT_LT(mon(id).hp, 1000);
}

// The pause shows, once each and dressed, every look a hero can take before
// the next pause: the hired ones' stages, the stage a level or a branch
// brings, each kind as it is hired. A purchase during the fight shows
// nothing then (that would cost the fight frame); its new looks wait for the
// next pause, and a look shown once this run is not shown again.
TEST_F(AsedioPrueba, LaPausaVisteUnaVezCadaAparienciaQueUnHeroePuedeTomarEnLaPelea) {
    // The pool must exist with these recipes before the plan arrives, since the looks are shown on
    // figures taken from it.
    auto* pool = arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    for (const char* clave : {"fig:mob_zombie", "fig:mob_ogro", "fig:cuerpo_1"})
        pool->registrar(clave, [] { return std::make_unique<motor::Nodo3D>("fig"); });
    escena.hpos = {30.0f, 1.5f, 26.0f};
    const auto vistos = [&](std::size_t desde) {
        // A multiset ignores the order in which looks appear but still counts repeats, so showing
        // one twice fails.
        std::multiset<std::string> r;
        for (std::size_t i = desde; i < figs.vestidos.size(); ++i) r.insert(figs.vestidos[i].a_json());
        return r;
    };
    const auto looks = [](std::initializer_list<std::pair<const char*, int>> l) {
        std::multiset<std::string> r;
        for (const auto& [k, e] : l) r.insert(velmora::look_heroe(k, e).a_json());
        return r;
    };
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(5)}, {"cada_ms", 100000}}),
                       heroes({heroe("guardian", 19), V(), heroe("arquera", 30, 1)})));
    // The monster types' seven frames come first.
    cuadros(7);
    EXPECT_TRUE(figs.vestidos.empty());
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        cuadros(1);
        ASSERT_EQ(figs.vestidos.size(), std::size_t(i + 1));
        // One look a frame: each new one takes off the one before, so after frame i there are i +
        // 1 dressed and i undressed. The figure is visible and at the hero's place so that it is
        // really drawn, but squashed almost flat.
        auto* f = a->buscar_como<motor::Nodo3D>("fig", false);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->visible());
        EXPECT_EQ(f->posicion(), escena.hpos);
        EXPECT_LT(f->escala().y, 0.05f);
        EXPECT_EQ(figs.desvestidos, i);
    }
    // Extra frames prove that the round ends after seven: the last look comes off and the body
    // goes back to the pool.
    cuadros(3);
    EXPECT_EQ(figs.vestidos.size(), 7u);
    EXPECT_EQ(figs.desvestidos, 7);
    EXPECT_FALSE(a->buscar("fig", false));
    EXPECT_EQ(pool->parqueados("fig:cuerpo_1"), 1u);
    // Guardian 19: stage 0, 2 at level 20, 1 with a branch; archer 30 on a
    // branch: stage 3; every kind hired: stage 0.
    EXPECT_EQ(vistos(0), looks({{"guardian", 0},
                                {"guardian", 2},
                                {"guardian", 1},
                                {"arquera", 3},
                                {"arquera", 0},
                                {"hechicera", 0},
                                {"sacerdotisa", 0}}));

    a->ya();
    cuadros(1);
    ASSERT_EQ(a->s.fase, "pelea");
    a->s.t_salida = 1e9;
    // Level 29 keeps the guardian at stage 2 but brings stage 3 within one level, a look not shown
    // so far.
    a->poner_mejoras(heroes({heroe("guardian", 29), V(), heroe("arquera", 30, 1)}));
    EXPECT_EQ(a->s.heroes[0]->etapa, 2);
    cuadros(20);
    EXPECT_EQ(figs.vestidos.size(), 7u);
    EXPECT_FALSE(a->buscar("fig", false));

    a->poner_plan(plan(V::de({{"n", 2}, {"orden", orden(5)}}), heroes({heroe("guardian", 29), V(), heroe("arquera", 30, 1)}),
                       1));
    ASSERT_EQ(a->s.fase, "pausa");
    cuadros(20);
    // Skips the seven looks of the first pause. Stages 1 and 2 were among them, so stage 3 is the
    // only one left to show.
    EXPECT_EQ(vistos(7), looks({{"guardian", 3}}));
}

}  // namespace
}  // namespace prueba
