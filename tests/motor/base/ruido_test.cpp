/*
 * Checks coherent noise for repeatability, range, continuity and tolerance of extreme settings.
 * The parameterised tests run once for each noise kind, and the plain tests at the end compare the
 * kinds and probe odd values. Sampling has two levels: muestra applies the settings held by the
 * object, while base evaluates one raw layer from a kind, a seed and a point. Sample points come
 * from loops or fixed-seed generators, so no run depends on a random seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "motor/base/ruido.h"

using motor::AjustesRuido;
using motor::Ruido;
using motor::TipoRuido;

namespace {

AjustesRuido ajustes(TipoRuido tipo, std::int64_t semilla, double frecuencia, int octavas, double ganancia = 0.5) {
    AjustesRuido a;
    a.tipo = tipo;
    a.semilla = semilla;
    a.frecuencia = frecuencia;
    a.octavas = octavas;
    a.ganancia = ganancia;
    return a;
}

// Carries no state of its own; the parameter is the noise kind, supplied by the instantiation
// further down.
class RuidoPorTipo : public ::testing::TestWithParam<TipoRuido> {};

}  // namespace

TEST_P(RuidoPorTipo, SameSettingsGiveTheSameValues) {
    const Ruido a(ajustes(GetParam(), 20260913, 0.035, 5));
    const Ruido b(ajustes(GetParam(), 20260913, 0.035, 5));
    for (int y = -20; y < 20; ++y) {
        for (int x = -20; x < 20; ++x) {
            // Compared exactly, not within a tolerance: equal settings must give identical values,
            // on negative coordinates as well.
            EXPECT_EQ(a.muestra(x * 1.37, y * 0.91), b.muestra(x * 1.37, y * 0.91));
        }
    }
}

TEST_P(RuidoPorTipo, StaysWithinOneAndUsesTheRange) {
    for (int octavas : {1, 3}) {
        const Ruido r(ajustes(GetParam(), 7, 1.0, octavas));
        // The extremes start at the opposite ends of the range, so the samples themselves must
        // pull them apart.
        double minimo = 1.0, maximo = -1.0, suma = 0.0;
        std::mt19937 gen(5);
        std::uniform_real_distribution<double> d(-500.0, 500.0);
        const int N = 200000;
        for (int k = 0; k < N; ++k) {
            const double v = r.muestra(d(gen), d(gen));
            ASSERT_GE(v, -1.0);
            ASSERT_LE(v, 1.0);
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
            suma += v;
        }
        // Normalised to the range, not squeezed into a corner of it.
        EXPECT_GT(maximo, 0.5) << octavas;
        EXPECT_LT(minimo, -0.5) << octavas;
        // The mean must sit near zero, which catches a field that fills the range but leans to one
        // side.
        EXPECT_NEAR(suma / N, 0.0, 0.02) << octavas;
    }
}

TEST_P(RuidoPorTipo, DifferentSeedsGiveDifferentFields) {
    const Ruido a(ajustes(GetParam(), 100, 0.1, 2));
    const Ruido b(ajustes(GetParam(), 101, 0.1, 2));
    int distintos = 0;
    for (int k = 0; k < 100; ++k) {
        if (std::fabs(a.muestra(k * 3.1, k * 1.7) - b.muestra(k * 3.1, k * 1.7)) > 1e-6) ++distintos;
    }
    // Leaves room for a few points where two unrelated fields happen to agree.
    EXPECT_GT(distintos, 90);
}

TEST_P(RuidoPorTipo, ContinuousAcrossTheLatticeEdges) {
    // Points on the three families of triangle edges of the skewed lattice,
    // where a corner left out of the sum would show as a step.
    constexpr double G = 0.21132486540518711775;  // unskew factor (3 − √3) / 6
    // Takes skewed lattice coordinates back to the plane. For (1, 0), t is about 0.211 and the
    // result is about (0.789, -0.211).
    auto plano = [&](double xs, double ys) {
        const double t = (xs + ys) * G;
        return std::pair<double, double>{xs - t, ys - t};
    };
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double peor = 0.0;
    for (int k = 0; k < 3000; ++k) {
        // The cast to int comes before the subtraction; in unsigned arithmetic, values below 25
        // would wrap. The cells run from -25 to 24.
        const int i = static_cast<int>(gen() % 50) - 25, j = static_cast<int>(gen() % 50) - 25;
        const double s = d(gen);
        double xs, ys;
        switch (k % 3) {
            case 0: xs = i + s, ys = j + s; break;  // the cell's diagonal
            case 1: xs = i + s, ys = j; break;      // a row edge
            default: xs = i, ys = j + s; break;     // a column edge
        }
        auto [x, y] = plano(xs, ys);
        for (std::int64_t semilla : {3, 99}) {
            // The pair straddles the edge point. Its step has slope -0.3, which matches none of
            // the edge directions (slopes 1, about -0.27 and about -3.73), so it crosses all three
            // families.
            const double e = 1e-7;
            const double a = Ruido::base(GetParam(), semilla, x - e, y + e * 0.3);
            const double b = Ruido::base(GetParam(), semilla, x + e, y - e * 0.3);
            peor = std::max(peor, std::fabs(a - b));
        }
    }
    // Across a gap of about 2e-7 a continuous field barely moves, so a larger jump means a step at
    // an edge.
    EXPECT_LT(peor, 1e-5);
}

TEST_P(RuidoPorTipo, SmallStepsGiveSmallChanges) {
    const Ruido r(ajustes(GetParam(), 42, 0.05, 3));
    double peor = 0.0;
    for (int k = 0; k < 20000; ++k) {
        // Only x moves between the two samples, by 0.01 * 0.05 = 0.0005 in noise space before
        // octaves; y drifts slowly so the path crosses different cells.
        const double x = k * 0.01, y = 3.0 + k * 0.003;
        peor = std::max(peor, std::fabs(r.muestra(x + 0.01, y) - r.muestra(x, y)));
    }
    EXPECT_LT(peor, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Tipos, RuidoPorTipo, ::testing::Values(TipoRuido::OPENSIMPLEX2, TipoRuido::OPENSIMPLEX2S));

TEST(Ruido, FrequencyScalesTheInputAndOctavesAddDetail) {
    const Ruido una(ajustes(TipoRuido::OPENSIMPLEX2S, 9, 0.25, 1));
    const Ruido varias(ajustes(TipoRuido::OPENSIMPLEX2S, 9, 0.25, 4));
    // With frequency 0.25, (8, -4) becomes (2, -1). One octave must equal the raw layer, so
    // normalising leaves it unchanged and the first layer uses the seed as given.
    EXPECT_DOUBLE_EQ(una.muestra(8.0, -4.0), Ruido::base(TipoRuido::OPENSIMPLEX2S, 9, 2.0, -1.0));
    EXPECT_NE(una.muestra(8.3, -4.1), varias.muestra(8.3, -4.1));
    // The kinds are different fields.
    EXPECT_NE(Ruido::base(TipoRuido::OPENSIMPLEX2, 9, 2.3, -1.1), Ruido::base(TipoRuido::OPENSIMPLEX2S, 9, 2.3, -1.1));
}

TEST(Ruido, OddSettingsAndPointsStayInRange) {
    // Asks for 40 octaves, which are cut to MAX_OCTAVAS, and a gain of 3 that makes later octaves
    // louder than earlier ones; the output must still be normalised.
    const Ruido r(ajustes(TipoRuido::OPENSIMPLEX2, -5, 1.0, 40, 3.0));
    EXPECT_EQ(r.ajustes().octavas, Ruido::MAX_OCTAVAS);
    for (double x : {0.0, 1e12, -1e15, 1e300, std::nan(""), static_cast<double>(INFINITY)}) {
        const double v = r.muestra(x, 0.5);
        // Comparisons with NaN are false, so this also rejects a NaN result for the infinite and
        // NaN inputs.
        EXPECT_TRUE(v >= -1.0 && v <= 1.0) << x;
    }
    const Ruido cero(ajustes(TipoRuido::OPENSIMPLEX2S, 1, 1.0, 0));
    // Zero octaves is raised to one, so there is a layer to sample.
    EXPECT_EQ(cero.ajustes().octavas, 1);
}
