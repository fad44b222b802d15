/*
 * Runs the frame profiler Perfil on a hand-moved clock and compares the log lines it prints.
 * ConReloj installs the clock and clears the shared static state before and after a test, while
 * CapturaLog collects the output. Time passes when a test adds microseconds to reloj.us.
 */
#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "core/perfil.h"
#include "motor/base/log.h"

using namespace velmora;

namespace {

// The clock lambda captures this, so the destructor takes it out of Perfil before us goes away.
struct ConReloj {
    std::int64_t us = 1'000'000'000;
    ConReloj() {
        Perfil::reiniciar();
        Perfil::poner_reloj([this] { return us; });
    }
    ~ConReloj() {
        Perfil::poner_activo(false);
        Perfil::poner_reloj(nullptr);
        Perfil::reiniciar();
    }
};

}  // namespace

TEST(Perfil, OffItMeasuresAndPrintsNothing) {
    ConReloj reloj;
    prueba::CapturaLog log;
    Perfil::poner_activo(false);
    EXPECT_EQ(Perfil::desde(), 0);
    for (int i = 0; i < 100; ++i) {
        Perfil::cuadro();
        Perfil::hasta("m.hud", 0);
        reloj.us += 100'000;
    }
    EXPECT_TRUE(log.lineas().empty());
}

TEST(Perfil, AveragesPerFrameEveryFiveSeconds) {
    ConReloj reloj;
    prueba::CapturaLog log;
    Perfil::poner_activo(true);
    reloj.us += 3'000'000;  // switched on 3 s before the first frame
    // 50 frames of 100 ms: "m.combate" takes 2 ms each, "m.hud" 5 ms every other frame.
    for (int i = 0; i < 50; ++i) {
        Perfil::cuadro();
        std::int64_t t0 = Perfil::desde();
        EXPECT_EQ(t0, reloj.us);
        reloj.us += 2000;
        Perfil::hasta("m.combate", t0);
        if (i % 2 == 0) {
            t0 = Perfil::desde();
            reloj.us += 5000;
            Perfil::hasta("m.hud", t0);
        }
        reloj.us += 100'000 - 2000 - (i % 2 == 0 ? 5000 : 0);
    }
    EXPECT_TRUE(log.lineas().empty());  // 4.9 s after the first frame
    // Totals are divided by all 51 frames: m.hud 25 × 5 ms / 51 = 2.45, m.combate 50 × 2 ms / 51 =
    // 1.96.
    Perfil::cuadro();                 // 5.0 s: the 51st frame prints
    ASSERT_EQ(log.lineas().size(), 1u);
    EXPECT_EQ(log.lineas()[0], "[perfil] ms/cuadro (51 cuadros, 10 fps): m.hud 2.45  m.combate 1.96");
    reloj.us += 5'000'000;
    // The first report emptied the totals, so this one has no sections, and 1 frame in 5 s rounds
    // to 0 fps.
    Perfil::cuadro();
    ASSERT_EQ(log.lineas().size(), 2u);
    EXPECT_EQ(log.lineas()[1], "[perfil] ms/cuadro (1 cuadros, 0 fps): ");
}
