/*
 * Pins the seeded random generator to known output, checks its ranges and helpers at edge inputs,
 * and compares the clocks with one another. Generators sharing a seed are drawn in step to show
 * that equal seeds give equal sequences. The range checks use a fixed seed, so their draws repeat
 * on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "motor/base/azar.h"
#include "motor/base/reloj.h"

using motor::Azar;

TEST(Azar, SeedGivesTheSameSequenceEverywhere) {
    // Reference values of xoshiro256** seeded by splitmix64 with 42 (computed
    // independently): a change here breaks every seeded map and decoration.
    Azar a(42);
    EXPECT_EQ(a.siguiente(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(a.siguiente(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(a.siguiente(), 0xae17533239e499a1ULL);

    Azar b(7), c(7), d(8);
    bool distinta = false;
    for (int i = 0; i < 100; ++i) {
        auto x = b.entero(-5, 5);
        EXPECT_EQ(x, c.entero(-5, 5));
        // The compound |= does not short-circuit, so d is drawn on each turn and stays in step
        // with b and c.
        distinta |= x != d.entero(-5, 5);
    }
    EXPECT_TRUE(distinta);
    b.sembrar(7);
    c.sembrar(7);
    EXPECT_EQ(b.real01(), c.real01());
    // The seed reported is the one passed to sembrar, unaffected by the draw just made.
    EXPECT_EQ(b.semilla(), 7u);
}

TEST(Azar, RangesStayInsideAndReachBothEnds) {
    // The pair {6, 1} has swapped bounds and must act as 1..6. The pairs at the int64 limits catch
    // arithmetic that steps outside the type.
    struct Caso {
        std::int64_t min, max;
    } casos[] = {{0, 0}, {1, 6}, {6, 1}, {-3, 3}, {INT64_MIN, INT64_MIN + 1}, {INT64_MAX - 1, INT64_MAX}};
    Azar a(1);
    for (auto c : casos) {
        std::int64_t lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        std::set<std::int64_t> vistos;
        // The widest case has 7 values, so missing a given end in 400 draws has a chance near
        // (6/7)^400, practically zero.
        for (int i = 0; i < 400; ++i) {
            auto x = a.entero(c.min, c.max);
            ASSERT_GE(x, lo);
            ASSERT_LE(x, hi);
            vistos.insert(x);
        }
        EXPECT_TRUE(vistos.count(lo) && vistos.count(hi)) << lo << ".." << hi;
    }
    a.entero(INT64_MIN, INT64_MAX);  // the whole range does not loop forever
    for (int i = 0; i < 1000; ++i) {
        double r = a.real01();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    // Empty input has a defined answer: index 0, and a zero value for the element picked.
    EXPECT_EQ(a.indice(0), 0u);
    EXPECT_EQ(a.elegir(std::vector<int>{}), 0);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    a.barajar(v);
    // Sorting undoes the shuffle, which shows that no element was lost or duplicated.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Azar, GlobalIsSeededAtRandom) {
    // Two runs would start from the same sequence if the seed were fixed.
    EXPECT_NE(Azar::global().semilla(), 0u);
    Azar otra;
    otra.aleatorizar();
    EXPECT_NE(otra.semilla(), Azar::global().semilla());
}

TEST(Reloj, MonotonicAndUnixClocks) {
    auto u0 = motor::Reloj::us();
    auto m0 = motor::Reloj::ms();
    for (int i = 0; i < 1000; ++i) {
        auto u = motor::Reloj::us();
        ASSERT_GE(u, u0);
        u0 = u;
    }
    EXPECT_GE(motor::Reloj::ms(), m0);
    // Both readings count from the same origin; the extra 1 ms absorbs truncation and the time
    // between the calls.
    EXPECT_LE(motor::Reloj::ms(), motor::Reloj::us() / 1000 + 1);
    EXPECT_GT(motor::Reloj::unix_s(), 1700000000);  // after 2023
    auto ums = motor::Reloj::unix_ms();
    // The second may turn over between the two readings, so a difference of 1 is accepted.
    EXPECT_LE(std::abs(ums / 1000 - motor::Reloj::unix_s()), 1);
}
