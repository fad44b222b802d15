/*
 * Turns numbers, vectors and lists into short decimal text and reads numbers back, with a fallback
 * for bad input. Both directions use charconv, so the point stays a point whatever the locale.
 */
#include "world/herramientas/formato.h"

#include <charconv>
#include <cmath>

namespace velmora::formato {

namespace {
// Writes the fewest digits that read back as the same T, without an exponent. The type matters:
// 0.1f gives "0.1", but widened to double first it would give a long tail. The buffer holds the
// longest double, which needs over 300 characters.
template <class T>
std::string corto(T v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == T(0)) v = T(0);  // no "-0"
    char b[400];
    auto [p, ec] = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(b, p) : std::to_string(v);
}
}  // namespace

std::string real(double v) { return corto(v); }
std::string real(float v) { return corto(v); }

std::string vec(glm::ivec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
std::string vec(glm::vec2 v) { return "(" + real(v.x) + ", " + real(v.y) + ")"; }
std::string vec(glm::vec3 v) { return "(" + real(v.x) + ", " + real(v.y) + ", " + real(v.z) + ")"; }

std::string lista(const std::vector<double>& v) {
    std::string r = "[";
    for (std::size_t i = 0; i < v.size(); ++i) r += (i ? ", " : "") + real(v[i]);
    return r + "]";
}

double leer_real(std::string_view t, double si_no) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // from_chars does not accept a leading plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0.0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text has to be a finite number: "1.5x", "inf" and "" give si_no.
    return ec == std::errc() && p == t.data() + t.size() && std::isfinite(v) ? v : si_no;
}

// Drops the fraction toward zero: "3.9" gives 3.
long long leer_entero(std::string_view t, long long si_no) {
    const double v = leer_real(t, static_cast<double>(si_no));
    return std::abs(v) < 1e15 ? static_cast<long long>(v) : si_no;
}

double redondear(double v, double paso) {
    if (paso <= 0.0 || !std::isfinite(v)) return v;
    // Through the decimal text of the step's count, so 0.43 prints as 0.43 and not 0.43000000000000005.
    const double n = std::round(v / paso);
    // For step 0.01, 0.43 counts 43 and returns 43 / 100. Step 0.3 has no whole inverse, so 1.0
    // counts 3 and gives 3 × 0.3.
    const double inv = 1.0 / paso;
    return std::abs(inv - std::round(inv)) < 1e-9 ? n / std::round(inv) : n * paso;
}

}  // namespace velmora::formato
