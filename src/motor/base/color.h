// Color: an RGBA colour of four reals, with hexadecimal parsing and the sRGB
// transfer function. Colours that get blended (terrain, sky, fog) are kept
// linear; a colour drawn as is in 2D is turned back to sRGB.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace motor {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa" (either case), each pair a
    // byte / 255; no alpha pair means 1. Anything else gives nothing.
    static std::optional<Color> desde_hex(std::string_view texto);
    // "#rrggbb" of the channels as they are (clamped to 0 … 1), alpha left out
    // when it is 1, else "#rrggbbaa".
    std::string a_hex() const;

    // The IEC 61966-2-1 transfer function and its inverse, for one channel.
    static float srgb_a_lineal(float c);
    static float lineal_a_srgb(float c);
    // Red, green and blue through the transfer function; alpha unchanged.
    Color a_lineal() const;
    Color a_srgb() const;

    // Red, green and blue times 1 − k (darkening) / moved toward white by k.
    Color oscurecido(float k) const;
    Color aclarado(float k) const;
    // The straight blend of all four channels, t = 0 gives this colour.
    Color mezcla(const Color& otro, float t) const;

    glm::vec4 vec4() const { return {r, g, b, a}; }
    glm::vec3 vec3() const { return {r, g, b}; }

    bool operator==(const Color&) const = default;
};

}  // namespace motor
