/*
 * Turns hex colour text into linear colours and names into repeatable pseudo-random values; no
 * state is kept, so each result depends on the arguments alone.
 */
#include "generador/modelos/color.h"

#include <cmath>

namespace gen::modelos {

namespace {
int digito(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}
float lineal(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}  // namespace

glm::vec4 hex(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    // Text with fewer than six digits gives opaque white; characters past the sixth are ignored,
    // so an alpha pair has no effect.
    if (t.size() < 6) return glm::vec4(1.0f);
    auto canal = [&](std::size_t i) { return lineal(static_cast<float>(digito(t[i]) * 16 + digito(t[i + 1])) / 255.0f); };
    return {canal(0), canal(2), canal(4), 1.0f};
}

glm::vec4 oscurecer(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

std::uint32_t hash_nombre(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

float azar_nombre(std::string_view s, int sal) {
    std::uint32_t h = hash_nombre(s) ^ (static_cast<std::uint32_t>(sal) * 2654435761u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 24 bits fit a float exactly, so dividing by 2^24 stays below 1.
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

}  // namespace gen::modelos
