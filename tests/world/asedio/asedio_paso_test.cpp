// The fight's clock and step: steps per frame, the stopped run, monsters'
// slows, stuns and choice of target, hits on the player and the keep.
#include <gtest/gtest.h>

#include "asedio_prueba.h"

namespace prueba {
namespace {

using velmora::CampoAsedio;

// Each step takes 0.1 s off the pause, so the pause's loss divided by 0.1 counts the steps run. A
// new run without op.ya starts that pause at 18 s.
TEST_F(AsedioPrueba, PasosPorCuadro) {
    struct Caso {
        const char* nombre;
        std::vector<double> cuadros;
        int pasos;
    };
    // At most four steps run in a frame. In the third case 0.45 s runs four and drops the rest, so
    // the next 0.05 adds none; in the last, 0.25 s runs two and keeps 0.05, which the next 0.05
    // completes to a third.
    const Caso casos[] = {
        {"0,05 no da paso", {0.05}, 0},
        {"dos de 0,05 dan uno", {0.05, 0.05}, 1},
        {"0,45 da cuatro y tira el resto", {0.45, 0.05}, 4},
        {"1 s da cuatro", {1.0}, 4},
        {"0,25 da dos y guarda 0,05", {0.25, 0.05}, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        nuevo();
        a->poner_plan(plan(V::de({{"n", 1}})));
        for (double dt : c.cuadros) arbol.paso(dt);
        EXPECT_NEAR((18.0 - a->s.pausa) / 0.1, c.pasos, 1e-6);
    }
}

TEST_F(AsedioPrueba, DetenidoNadaSeMueveYElRelojSigue) {
    pelea();
    const std::int64_t id = monstruo_en(31, 8).id;
    mon(id).lento = 0.5;
    // This limit and the hit's 0.3 s both fall inside the second spent stopped below. The limit is
    // held against the clock, which runs on, while the hit waits for the first step after the
    // stop.
    mon(id).lento_hasta = a->reloj() + 0.5;
    bool golpe = false;
    a->despues(0.3, [&] { golpe = true; });
    a->s.detenido = true;
    const double z = mon(id).z, t = a->reloj();
    cuadros(10);
    EXPECT_DOUBLE_EQ(mon(id).z, z);
    EXPECT_FALSE(golpe);
    EXPECT_NEAR(a->reloj() - t, 1.0, 1e-9);
    a->s.detenido = false;
    cuadros(1);
    EXPECT_TRUE(golpe);
    // The slow ran out meanwhile: a whole step at full speed.
    EXPECT_NEAR(glm::length(glm::vec2(mon(id).x - 31, mon(id).z - z)), mon(id).vel * 0.1, 1e-6);
}

TEST_F(AsedioPrueba, AturdidoYLento) {
    pelea();
    // Ids are kept, not references: monstruo_en returns a reference into vivos, and adding the
    // second monster may move the first.
    const std::int64_t quieto = monstruo_en(31, 8).id, lento = monstruo_en(10, 31).id;
    mon(quieto).t_atk = 1.0;
    mon(quieto).aturdido = a->reloj() + 5;
    mon(lento).t_atk = 1.0;
    mon(lento).lento = 0.35;
    mon(lento).lento_hasta = a->reloj() + 5;
    const glm::vec2 p0(mon(lento).x, mon(lento).z);
    cuadros(5);
    EXPECT_DOUBLE_EQ(mon(quieto).t_atk, 1.0);
    EXPECT_DOUBLE_EQ(mon(quieto).z, 8.0);
    // The slow stretches the attack timer as well as the walk: 0.5 s counts as 0.325, which leaves
    // 0.675 on the timer and a way of 0.4875 at speed 1.5.
    EXPECT_NEAR(mon(lento).t_atk, 1.0 - 5 * 0.1 * 0.65, 1e-9);
    EXPECT_NEAR(glm::length(glm::vec2(mon(lento).x, mon(lento).z) - p0), 5 * 0.1 * 0.65 * 1.5, 1e-4);
}

TEST_F(AsedioPrueba, ElGuardianAtraeSiNadieEstaMuchoMasCerca) {
    const V guardian = V::de({{"heroes", V::lista_de({V::de({{"k", "guardian"}, {"r", 1}})})}});
    struct Caso {
        double al_guardian;
        std::int64_t blanco;
    };
    // The player stands 1.0 away in both cases. The guardian still draws the monster when he is
    // 1.0 farther off than the player, but no longer at 1.6 farther.
    for (const Caso& c : {Caso{2.0, CampoAsedio::ID_HEROE}, Caso{2.6, CampoAsedio::ID_JUGADOR}}) {
        SCOPED_TRACE(c.al_guardian);
        nuevo();
        pelea(guardian);
        const std::int64_t id = monstruo_en(31, 26).id;
        escena.hpos = {32.0f, 0.0f, 26.0f};
        a->s.heroes[0]->x = 31 - c.al_guardian;
        a->s.heroes[0]->z = 26;
        a->s.heroes[0]->t_atk = 99;  // he stands still
        cuadros(1);
        EXPECT_EQ(mon(id).blanco, c.blanco);
    }
}

TEST_F(AsedioPrueba, QuienPasaNoSeDetieneANadie) {
    pelea();
    const std::int64_t id = monstruo_en(31, 26).id;
    mon(id).pasa = true;
    escena.hpos = {31.5f, 0.0f, 26.0f};
    cuadros(3);
    EXPECT_EQ(mon(id).blanco, 0);
    EXPECT_GT(mon(id).z, 26.0);
}

TEST_F(AsedioPrueba, JuntoALaTorreLaGolpeaCadaIntervaloSinMoverse) {
    pelea();
    const std::int64_t id = monstruo_en(31, 29).id;
    std::vector<int> golpes;
    for (int i = 0; i < 32; ++i) {
        const double antes = a->s.torre_hp;
        cuadros(1);
        if (a->s.torre_hp < antes) golpes.push_back(i);
    }
    ASSERT_GE(golpes.size(), 2u);
    // atk is 1.4 s, so at least 14 steps of 0.1 s lie between hits, and the 32 steps above leave
    // room for two.
    for (std::size_t i = 1; i < golpes.size(); ++i) EXPECT_GE(golpes[i] - golpes[i - 1], 14);
    EXPECT_DOUBLE_EQ(mon(id).x, 31.0);
    EXPECT_DOUBLE_EQ(mon(id).z, 29.0);
    // The first hit gives the notice at once; the next ones within 8 s none.
    int n = 0;
    for (const auto& [t, k] : avisos) n += t.find("¡Están atacando la Torre del Homenaje! (") == 0;
    EXPECT_EQ(n, 1);
    // Six more seconds make 9.2 s in all, past the 8 s of silence after the first notice but too
    // short for a third.
    cuadros(60);
    n = 0;
    for (const auto& [t, k] : avisos) n += t.find("¡Están atacando") == 0;
    EXPECT_EQ(n, 2);
}

TEST_F(AsedioPrueba, LaAbsorcionDelJugadorTopeaEnSeisDecimos) {
    struct Caso {
        int absorb;
        double parte;
    };
    // absorb is a percentage taken off the hit of 45, capped at 60: 80 leaves 0.4 and not 0.2, so
    // the loss is 18, spread by 15 % either way to 15.3 to 20.7.
    for (const Caso& c : {Caso{0, 1.0}, Caso{30, 0.7}, Caso{80, 0.4}}) {
        SCOPED_TRACE(c.absorb);
        ses->yo["stats"].poner("absorb", c.absorb);
        nuevo();
        pelea();
        escena.hpos = {31.0f, 0.0f, 10.5f};
        monstruo_en(31, 10);
        const double antes = a->s.pj_hp;
        escena.numeros.clear();
        escena.golpeado = 0;
        cuadros(1);
        const double perdida = antes - a->s.pj_hp;
        EXPECT_GE(perdida, 45 * c.parte * 0.85 - 1e-9);
        EXPECT_LE(perdida, 45 * c.parte * 1.15 + 1e-9);
        ASSERT_FALSE(escena.numeros.empty());
        EXPECT_EQ(escena.numeros.back().tipo, "recibido");
        EXPECT_EQ(escena.golpeado, 1);
    }
}

TEST_F(AsedioPrueba, UnGolpeDemoradoQueMataAlUltimoGanaLaOleada) {
    pelea();
    // pelea() leaves entries in the queue, and a wave is won only when both the queue and the live
    // table are empty.
    a->s.cola.clear();
    const std::int64_t id = monstruo_en(31, 8, 10).id;
    // Due at 0.05 s, the hit lands inside the next step, and the win must be seen in that same
    // frame.
    a->despues(0.05, [this, id] { a->danar(mon(id), 50, "h", false); });
    cuadros(1);
    EXPECT_EQ(a->s.fase, "cobrando");
    EXPECT_TRUE(a->s.vivos.empty());
    // The shields' sign over it; its figure leaves 1.8 s later.
    bool escudo = false;
    for (const auto& n : escena.numeros) escudo |= n.texto == "+1" && n.tipo == "escudo";
    EXPECT_TRUE(escudo);
    cuadros(15);
    EXPECT_TRUE(figs.quitadas.empty());
    cuadros(5);
    EXPECT_EQ(figs.quitadas, std::vector<std::int64_t>{id});
}

TEST_F(AsedioPrueba, ElMonstruoSiguePorElCampoHastaLaTorre) {
    pelea();
    const std::int64_t id = monstruo_en(31, 3).id;
    cuadros(350);
    // With no lateral offset it takes the last of equal tiles, a diagonal,
    // and goes the long way round; within 35 s it stands at the ring.
    EXPECT_EQ(a->campo().d(CampoAsedio::casilla(mon(id).x, mon(id).z)), 1);
    EXPECT_LT(a->s.torre_hp, a->s.torre_max);
}

}  // namespace
}  // namespace prueba
