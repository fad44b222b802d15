/*
 * Converts colours between hex text, sRGB and linear light, and blends them channel by channel.
 * The arithmetic methods clamp nothing, so channels outside 0..1 pass through them and are only
 * held to that range when a_hex writes them.
 */
#include "motor/base/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace motor {

namespace {

int digito_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::desde_hex(std::string_view texto) {
    if (!texto.empty() && texto.front() == '#') texto.remove_prefix(1);
    if (texto.size() != 6 && texto.size() != 8) return std::nullopt;
    // Six digits leave alpha at 1: "#ff8000" gives 1, 128/255 and 0.
    float canal[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t k = 0; k < texto.size() / 2; ++k) {
        const int alto = digito_hex(texto[2 * k]);
        const int bajo = digito_hex(texto[2 * k + 1]);
        if (alto < 0 || bajo < 0) return std::nullopt;
        canal[k] = static_cast<float>(alto * 16 + bajo) / 255.0f;
    }
    return Color(canal[0], canal[1], canal[2], canal[3]);
}

std::string Color::a_hex() const {
    auto byte = [](float c) {
        if (!(c > 0.0f)) return 0;  // also NaN
        return static_cast<int>(std::lround(std::min(c, 1.0f) * 255.0f));
    };
    char buf[10];
    // Alpha is compared after rounding, so 0.999 (254.7, hence 255) is written without its two
    // digits.
    if (byte(a) == 255) {
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    } else {
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    }
    return buf;
}

float Color::srgb_a_lineal(float c) {
    return c < 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Color::lineal_a_srgb(float c) {
    // Negative input takes the straight segment, as pow would give NaN for it.
    return c < 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Color Color::a_lineal() const { return {srgb_a_lineal(r), srgb_a_lineal(g), srgb_a_lineal(b), a}; }
Color Color::a_srgb() const { return {lineal_a_srgb(r), lineal_a_srgb(g), lineal_a_srgb(b), a}; }

// k runs from 0 (unchanged) to 1 (black here, white in aclarado): 0.8 with k = 0.25 gives 0.6 here
// and 0.85 there.
Color Color::oscurecido(float k) const { return {r * (1.0f - k), g * (1.0f - k), b * (1.0f - k), a}; }
Color Color::aclarado(float k) const {
    return {r + (1.0f - r) * k, g + (1.0f - g) * k, b + (1.0f - b) * k, a};
}

Color Color::mezcla(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

}  // namespace motor
