// Timers, deferred calls and tweens driven by a controlled clock: every frame
// is an Arbol::paso with a delta chosen by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "motor/base/arbol.h"
#include "motor/base/temporizador.h"
#include "motor/base/tween.h"

using namespace motor;

namespace {
void pasos(Arbol& a, int n, double delta) {
    for (int i = 0; i < n; ++i) a.paso(delta);
}
}  // namespace

TEST(Temporizador, OneShotFiresOnceAtItsTime) {
    Arbol a;
    auto* t = a.raiz()->crear<Temporizador>(0.5, true);
    int veces = 0;
    t->vencio.conectar(t, [&] { ++veces; });
    t->iniciar();
    pasos(a, 4, 0.1);
    EXPECT_EQ(veces, 0);
    EXPECT_NEAR(t->restante(), 0.1, 1e-9);
    pasos(a, 1, 0.1);
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(t->detenido());
    pasos(a, 10, 0.1);
    EXPECT_EQ(veces, 1);
}

TEST(Temporizador, RepeatingKeepsPhase) {
    Arbol a;
    auto* t = a.raiz()->crear<Temporizador>(0.25, false);
    std::vector<double> cuando;
    t->vencio.conectar(t, [&] { cuando.push_back(a.tiempo()); });
    t->iniciar();
    pasos(a, 10, 0.1);  // 1.0 s: fires at 0.3, 0.5, 0.8, 1.0 (phase kept, not restarted per frame)
    ASSERT_EQ(cuando.size(), 4u);
    EXPECT_NEAR(cuando[0], 0.3, 1e-9);
    EXPECT_NEAR(cuando[1], 0.5, 1e-9);
    EXPECT_NEAR(cuando[2], 0.8, 1e-9);
    EXPECT_NEAR(cuando[3], 1.0, 1e-9);
}

TEST(Temporizador, DiesWithItsNodeAndCallsNothingAfter) {
    Arbol a;
    auto* padre = a.raiz()->crear<Nodo>("padre");
    int veces = 0;
    Temporizador::despues(*padre, 0.3, [&] { ++veces; });
    a.paso(0.1);
    padre->liberar();
    a.paso(0.1);  // freed at the end of this frame
    pasos(a, 5, 0.1);
    EXPECT_EQ(veces, 0);
}

TEST(Temporizador, OneShotHelperFreesItself) {
    Arbol a;
    int veces = 0;
    Ref<Nodo> t(Temporizador::despues(*a.raiz(), 0.1, [&] { ++veces; }));
    pasos(a, 3, 0.1);
    EXPECT_EQ(veces, 1);
    EXPECT_FALSE(t.get());
}

TEST(Temporizador, PauseAndTimeScale) {
    Arbol a;
    auto* normal = a.raiz()->crear<Temporizador>(1.0);
    auto* siempre = a.raiz()->crear<Temporizador>(1.0);
    siempre->poner_ignora_pausa(true);
    auto* real = a.raiz()->crear<Temporizador>(1.0);
    real->poner_ignora_escala(true);
    normal->iniciar();
    siempre->iniciar();
    real->iniciar();

    a.poner_pausa(true);
    a.paso(0.5);
    EXPECT_NEAR(normal->restante(), 1.0, 1e-9);
    EXPECT_NEAR(siempre->restante(), 0.5, 1e-9);
    a.poner_pausa(false);

    a.poner_escala_tiempo(0.5);
    a.paso(0.4);
    EXPECT_NEAR(normal->restante(), 0.8, 1e-9);  // scaled: 0.2
    EXPECT_NEAR(real->restante(), 0.6, 1e-9);    // real time, but it stopped with the pause
}

TEST(ArbolDespues, OwnerBoundAndCancellable) {
    Arbol a;
    int llamadas = 0;
    auto dueno = std::make_unique<Nodo>("dueno");
    a.despues(0.2, [&] { ++llamadas; }, dueno.get());
    auto id = a.despues(0.2, [&] { llamadas += 10; });
    auto id2 = a.despues(0.3, [&] { llamadas += 100; }, nullptr, /*ignora_pausa=*/true, /*ignora_escala=*/true);
    EXPECT_TRUE(a.activo(id));
    dueno.reset();
    EXPECT_TRUE(a.cancelar(id));
    EXPECT_FALSE(a.cancelar(id));
    a.poner_pausa(true);
    a.poner_escala_tiempo(0.0);
    pasos(a, 3, 0.1);
    EXPECT_EQ(llamadas, 100);
    EXPECT_FALSE(a.activo(id2));
}

TEST(ArbolDespues, CancelFromInsideAnotherTimer) {
    Arbol a;
    int llamadas = 0;
    Arbol::IdAvance segundo = 0;
    a.despues(0.1, [&] { a.cancelar(segundo); });
    segundo = a.despues(0.1, [&] { ++llamadas; });
    pasos(a, 3, 0.1);
    EXPECT_EQ(llamadas, 0);
}

TEST(Diferir, RunsAtEndOfFrameInOrderAndSkipsGoneOwner) {
    Arbol a;
    std::vector<int> orden;
    auto dueno = std::make_unique<Nodo>("d");
    a.diferir([&] { orden.push_back(1); });
    a.diferir([&] { orden.push_back(2); }, dueno.get());
    a.diferir([&] { orden.push_back(3); });
    dueno.reset();
    EXPECT_TRUE(orden.empty());
    a.paso(0.016);
    EXPECT_EQ(orden, (std::vector<int>{1, 3}));
}

// ---------------------------------------------------------------- easing

TEST(Suavizado, EndsAndMidpoints) {
    struct Caso {
        Suavizado s;
        double medio;
    };
    const Caso casos[] = {
        {Suavizado::LINEAL, 0.5},           {Suavizado::SENO_ENTRA, 1.0 - std::cos(M_PI / 4)},
        {Suavizado::SENO_SALE, std::sin(M_PI / 4)}, {Suavizado::SENO_ENTRA_SALE, 0.5},
        {Suavizado::CUAD_ENTRA, 0.25},      {Suavizado::CUAD_SALE, 0.75},
        {Suavizado::CUAD_ENTRA_SALE, 0.5},  {Suavizado::CUBICA_ENTRA, 0.125},
        {Suavizado::CUBICA_SALE, 0.875},    {Suavizado::CUBICA_ENTRA_SALE, 0.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.s));
        EXPECT_NEAR(suavizar(c.s, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(suavizar(c.s, 1.0), 1.0, 1e-12);
        EXPECT_NEAR(suavizar(c.s, 0.5), c.medio, 1e-12);
        EXPECT_NEAR(suavizar(c.s, -3.0), 0.0, 1e-12);  // clamped
        EXPECT_NEAR(suavizar(c.s, 7.0), 1.0, 1e-12);
    }
    EXPECT_NEAR(suavizar(Suavizado::ATRAS_SALE, 1.0), 1.0, 1e-12);
    EXPECT_GT(suavizar(Suavizado::ATRAS_SALE, 0.8), 1.0);  // overshoots
}

TEST(Suavizado, SineInOutIsSymmetric) {
    for (double t = 0.0; t <= 1.0; t += 0.05)
        EXPECT_NEAR(suavizar(Suavizado::SENO_ENTRA_SALE, t) + suavizar(Suavizado::SENO_ENTRA_SALE, 1.0 - t), 1.0,
                    1e-12);
}

// ---------------------------------------------------------------- tweens

TEST(Tween, ValueFollowsEasingWithTheTreeClock) {
    Arbol a;
    auto* n = a.raiz()->crear<Nodo>("n");
    float v = -1.0f;
    bool termino = false;
    auto t = Tween::crear(n);
    t->valor<float>([&](float x) { v = x; }, 10.0f, 20.0f, 1.0, Suavizado::SENO_ENTRA_SALE);
    t->termino.conectar(n, [&] { termino = true; });
    a.paso(0.25);
    EXPECT_NEAR(v, 10.0f + 10.0f * suavizar(Suavizado::SENO_ENTRA_SALE, 0.25), 1e-4);
    a.paso(0.25);
    EXPECT_NEAR(v, 15.0f, 1e-4);
    a.paso(0.75);  // past the end: lands exactly on the end value
    EXPECT_FLOAT_EQ(v, 20.0f);
    EXPECT_TRUE(termino);
    EXPECT_FALSE(t->activo());
}

TEST(Tween, PingPongLoopsForEver) {
    Arbol a;
    auto* n = a.raiz()->crear<Nodo>("n");
    float v = 0.0f;
    int bucles = 0;
    auto t = Tween::crear(n);
    t->valor<float>([&](float x) { v = x; }, 0.0f, 1.0f, 1.0).bucles(0).ida_y_vuelta();
    t->bucle_hecho.conectar(n, [&](int) { ++bucles; });
    std::vector<float> vistos;
    for (int i = 0; i < 12; ++i) {
        a.paso(0.5);
        vistos.push_back(v);
    }
    // up 0.5 1, down 0.5 0, up ...
    const std::vector<float> esperado = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    for (std::size_t i = 0; i < esperado.size(); ++i) EXPECT_NEAR(vistos[i], esperado[i], 1e-5) << i;
    EXPECT_EQ(bucles, 6);
    EXPECT_TRUE(t->activo());
}

TEST(Tween, SequenceParallelWaitAndCall) {
    Arbol a;
    auto* n = a.raiz()->crear<Nodo>("n");
    float x = 0, y = 0;
    std::vector<double> llamadas;
    auto t = Tween::crear(n);
    t->valor<float>([&](float v) { x = v; }, 0.f, 1.f, 1.0)
        .en_paralelo()
        .valor<float>([&](float v) { y = v; }, 0.f, 2.f, 0.5)
        .espera(0.5)
        .llamar([&] { llamadas.push_back(a.tiempo()); });
    EXPECT_DOUBLE_EQ(t->duracion(), 1.5);
    a.paso(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-5);
    EXPECT_NEAR(y, 2.0f, 1e-5);
    a.paso(0.5);
    EXPECT_TRUE(llamadas.empty());
    a.paso(0.6);
    ASSERT_EQ(llamadas.size(), 1u);
    EXPECT_FALSE(t->activo());
}

TEST(Tween, NeverSetsAfterOwnerIsGoneAndFollowsPause) {
    Arbol a;
    auto* n = a.raiz()->crear<Nodo>("n");
    int puestas = 0;
    auto t = Tween::crear(n);
    t->valor<float>([&](float) { ++puestas; }, 0.f, 1.f, 10.0);
    a.paso(0.1);
    EXPECT_EQ(puestas, 1);
    a.poner_pausa(true);
    a.paso(0.1);
    EXPECT_EQ(puestas, 1);  // paused with its node
    a.poner_pausa(false);
    n->liberar();
    a.paso(0.1);  // still alive during this frame
    int antes = puestas;
    pasos(a, 3, 0.1);
    EXPECT_EQ(puestas, antes);
    EXPECT_FALSE(t->activo());
}

TEST(Tween, TimeScaleAndIgnoringIt) {
    Arbol a;
    auto* n = a.raiz()->crear<Nodo>("n");
    float escalado = 0, real = 0;
    Tween::crear(n)->valor<float>([&](float v) { escalado = v; }, 0.f, 1.f, 1.0);
    Tween::crear(n)->valor<float>([&](float v) { real = v; }, 0.f, 1.f, 1.0).ignora_escala();
    a.poner_escala_tiempo(0.25);
    a.paso(0.4);
    EXPECT_NEAR(escalado, 0.1f, 1e-5);
    EXPECT_NEAR(real, 0.4f, 1e-5);
}

TEST(Tween, StoppedFromItsOwnSetter) {
    Arbol a;
    auto* n = a.raiz()->crear<Nodo>("n");
    int puestas = 0;
    bool termino = false;
    auto t = Tween::crear(n);
    t->valor<float>([&](float) {
        ++puestas;
        t->detener();
    }, 0.f, 1.f, 1.0);
    t->termino.conectar(n, [&] { termino = true; });
    pasos(a, 5, 0.3);
    EXPECT_EQ(puestas, 1);
    EXPECT_FALSE(termino);
}

TEST(EscalaTiempo, NegativeOrNaNStopsTimeInsteadOfRunningItBack) {
    Arbol a;
    auto* t = a.raiz()->crear<Temporizador>(1.0);
    t->iniciar();
    for (double e : {-2.0, std::nan("")}) {
        a.poner_escala_tiempo(e);
        EXPECT_EQ(a.escala_tiempo(), 0.0);
        a.paso(0.5);
        EXPECT_NEAR(t->restante(), 1.0, 1e-9);
    }
    a.poner_escala_tiempo(2.0);
    a.paso(0.25);
    EXPECT_NEAR(t->restante(), 0.5, 1e-9);
}
