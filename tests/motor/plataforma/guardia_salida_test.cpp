// The quit guard: a SIGTERM reaches the frame loop as a quit of the tree, a
// quit that does not end in time ends the process (here a stand-in), and a
// program that ends in time is left alone.
#include "motor/plataforma/guardia_salida.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"

using motor::GuardiaSalida;

namespace {

// Waits up to `segundos` for the condition.
bool antes_de(double segundos, const std::function<bool()>& cond) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (std::chrono::steady_clock::now() < fin) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return cond();
}

TEST(GuardiaSalida, ASigtermIsAQuitOfTheTreeAtTheNextFrame) {
    std::atomic<int> terminada{-1};
    GuardiaSalida g(30.0, [&](int c) { terminada = c; });
    g.escuchar();
    motor::Arbol a;
    motor::Entrada en;
    motor::Bucle b(a, nullptr, &en);
    int avisos = 0;
    a.cierre_pedido.conectar(&a, [&] { ++avisos; });
    EXPECT_TRUE(b.cuadro());
    ASSERT_EQ(::raise(SIGTERM), 0);  // without the guard this ends the test program
    EXPECT_TRUE(GuardiaSalida::pedida());
    EXPECT_FALSE(b.cuadro());
    EXPECT_TRUE(a.saliendo());
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(terminada.load(), -1);
}

// The main thread stays busy (here: this test sleeping) long after the
// request: the guard ends the process with code 0 once its time is up.
TEST(GuardiaSalida, AQuitThatDoesNotEndInTimeEndsTheProcess) {
    std::atomic<int> terminada{-1};
    GuardiaSalida g(0.2, [&](int c) { terminada = c; });
    g.escuchar();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(antes_de(5.0, [&] { return terminada.load() != -1; }));
    const double tardo = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(terminada.load(), 0);
    EXPECT_TRUE(g.forzada());
    EXPECT_GE(tardo, 0.2);
}

TEST(GuardiaSalida, AProgramThatEndsInTimeOrIsNotAskedIsLeftAlone) {
    std::atomic<int> terminada{-1};
    struct sigaction antes {};
    sigaction(SIGTERM, nullptr, &antes);
    {
        GuardiaSalida g(0.3, [&](int c) { terminada = c; });
        g.escuchar();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // no request: nothing
        EXPECT_FALSE(GuardiaSalida::pedida());
        GuardiaSalida::pedir();  // the window's close
        EXPECT_TRUE(GuardiaSalida::pedida());
    }  // the normal end, before the time is up
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(terminada.load(), -1);
    // With no guard alive the handler that was there is given back.
    struct sigaction ahora {};
    sigaction(SIGTERM, nullptr, &ahora);
    EXPECT_EQ(ahora.sa_handler, antes.sa_handler);
}

}  // namespace
