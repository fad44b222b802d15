// Arithmetic held to its type's range: sums, differences and products at the
// 64-bit edges, narrowing to int, and a server clock run on from a local tick.
#include "motor/base/cifras.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

TEST(Cifras, SumasRestasYProductosEnLosBordes) {
    struct Caso {
        std::int64_t a, b, suma, resta, producto;
    };
    // A result beyond either limit stops at that limit instead of wrapping. In the last row 10^12
    // * 10^7 = 10^19 passes the top, about 9.22 * 10^18, so the product is MAX while the sum and
    // difference stay exact.
    const Caso casos[] = {
        {2, 3, 5, -1, 6},
        {MAX, 1, MAX, MAX - 1, MAX},
        {MIN, -1, MIN, MIN + 1, MAX},
        {MIN, 1, MIN + 1, MIN, MIN},
        {0, MIN, MIN, MAX, 0},  // 0 - (-2^63) is past the top
        {MAX, MIN, -1, MAX, MIN},
        {-5, MAX, MAX - 5, MIN, MIN},
        {1'000'000'000'000, 10'000'000, 1'000'010'000'000, 999'990'000'000, MAX},
    };
    for (const Caso& c : casos) {
        // Names the operands of the failing row, since the three checks below are shared by all
        // rows.
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(motor::sumar_sat(c.a, c.b), c.suma);
        EXPECT_EQ(motor::restar_sat(c.a, c.b), c.resta);
        EXPECT_EQ(motor::multiplicar_sat(c.a, c.b), c.producto);
    }
}

TEST(Cifras, UnIntEsElMasCercano) {
    // Out-of-range values clamp to the nearer int limit rather than losing their high bits; a
    // value that fits, such as -7, passes through unchanged.
    const std::pair<std::int64_t, int> casos[] = {
        {2'147'483'648, std::numeric_limits<int>::max()},  // 2^31
        {4'294'967'386, std::numeric_limits<int>::max()},  // 2^32 + 90, not 90
        {-2'147'483'649, std::numeric_limits<int>::min()}, {MIN, std::numeric_limits<int>::min()}, {-7, -7},
    };
    for (const auto& [v, esperado] : casos) EXPECT_EQ(motor::a_int_sat(v), esperado) << v;
}

TEST(Cifras, ElRelojDelServidorCorreSinPasarseDeLosBordes) {
    struct Caso {
        std::int64_t srv, ahora, desde, esperado;
    };
    // The result is srv + (ahora - desde), held between 0 and MAX_HORA_MS. The first row gives
    // 1'000'000 + 2'500 - 0 = 1'002'500; in the fourth the elapsed time is hugely negative, so the
    // clock stops at 0.
    const Caso casos[] = {
        {1'000'000, 2'500, 0, 1'002'500},
        {MAX, 10, 0, motor::MAX_HORA_MS},
        {motor::MAX_HORA_MS, MAX, MIN, motor::MAX_HORA_MS},
        {5, MIN, MAX, 0},
        {MIN, 0, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(motor::hora_corrida(c.srv, c.ahora, c.desde), c.esperado)
            << c.srv << " " << c.ahora << " " << c.desde;
    // The single-value helpers keep the same kind of bounds: too large becomes the maximum,
    // negative becomes 0.
    EXPECT_EQ(motor::hora_s(MAX), motor::MAX_HORA_S);
    EXPECT_EQ(motor::hora_ms(-1), 0);
}

}  // namespace
