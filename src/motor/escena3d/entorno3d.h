// Entorno3D: how a 3D view looks around what it draws: the background (a
// procedural sky or a plain colour), ambient light, fog, glow and tone
// mapping. Colours are linear.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>

namespace motor {

enum class Fondo : std::uint8_t { CIELO, COLOR };
enum class ModoNiebla : std::uint8_t { NINGUNA, DENSIDAD, DISTANCIA };
enum class MapeoTonos : std::uint8_t { LINEAL, REINHARD, FILMICO };
// How the glow joins the picture: added, or as a soft light (brightens lit
// parts, leaves black black).
enum class MezclaBrillo : std::uint8_t { SUMA, LUZ_SUAVE };

struct CieloProcedural {
    glm::vec3 alto{0.18f, 0.42f, 0.8f};       // overhead
    glm::vec3 horizonte{0.65f, 0.78f, 0.9f};  // at eye level
    glm::vec3 suelo{0.3f, 0.28f, 0.25f};      // below the horizon
    float curva = 0.6f;                       // how fast the top colour takes over
    // The sun's glow around its disc: it fades out `sol_angulo_max` radians
    // from the sun's centre, as (1 - t) ^ (1 / sol_curva) over the way from
    // the disc's edge (t = 0) to there (t = 1). 0: the disc alone.
    float sol_angulo_max = 0.0f;
    float sol_curva = 0.15f;
};

struct Entorno3D {
    Fondo fondo = Fondo::COLOR;
    glm::vec3 color_fondo{0.05f, 0.05f, 0.07f};
    CieloProcedural cielo;

    glm::vec3 ambiente{0.25f};
    float energia_ambiente = 1.0f;

    ModoNiebla niebla = ModoNiebla::NINGUNA;
    glm::vec3 color_niebla{0.6f, 0.7f, 0.8f};
    float densidad_niebla = 0.01f;  // DENSIDAD: 1 - exp(-distance * density)
    float niebla_inicio = 20.0f;    // DISTANCIA: from nothing at the start...
    float niebla_fin = 120.0f;      // ...to all at the end
    float niebla_maxima = 1.0f;
    float curva_niebla = 1.0f;       // DISTANCIA: the share of the way raised to this power (above 1: thinner near)
    float dispersion_sol = 0.0f;     // fog looking towards the sun takes on the sun's light by this much

    bool brillo = false;  // glow: what exceeds the threshold bleeds around
    float brillo_umbral = 1.0f;
    float brillo_intensidad = 0.8f;
    float brillo_bloom = 0.0f;  // share of the whole picture that glows, above the threshold or not
    MezclaBrillo brillo_mezcla = MezclaBrillo::SUMA;

    MapeoTonos tonos = MapeoTonos::LINEAL;
    float exposicion = 1.0f;
    float blanco = 6.0f;  // white point of Reinhard and filmic (the brightness that maps to white)

    // Colour adjustments on the tone-mapped picture (display values):
    // brightness multiplies, contrast spreads around mid grey, saturation
    // moves away from (or towards) each pixel's grey.
    bool ajustes = false;
    float luminosidad = 1.0f;
    float contraste = 1.0f;
    float saturacion = 1.0f;
};

}  // namespace motor
