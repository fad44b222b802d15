// PlanoCiudad: where every piece of a walled town goes, worked out from the
// tile grid and the map record alone (no models, no GL), so every client
// places the same town and tests can read the layout without drawing it.
//
// The pieces are the 34 model names of MODELOS: a simple set ("muro",
// "torre", "casa_0" … "fuente"), a prop set (prefix "ph_") and a realistic
// set (prefix "sfc_") used when `realista` holds. Walls and towers go on the
// wall tiles (none in the outer 3-tile band, none on the labyrinth map,
// whose walls move with every layout), houses on the map's house
// list, ornaments from the map's ornament list (or, without one, a fountain
// in the middle of the paved floor and a few random props around it), and
// the arena maps get a layout of their own. Choices on a tile come from the
// position hash (Siembra::azar). Pure functions; any thread.
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class Terreno;

// One piece of the town: origin (x, height, z), yaw about the vertical axis
// and uniform scale.
struct Colocacion {
    float x = 0, y = 0, z = 0;
    float giro = 0;
    float escala = 1;
};

// A vertical cylinder that hides the hero from a third-person camera.
struct Oclusor {
    float x = 0, z = 0, radio = 0, arriba = 0;
};

class PlanoCiudad {
public:
    static constexpr std::size_t N_MODELOS = 35;
    // Every model the town loads, in placing order.
    static const std::array<std::string_view, N_MODELOS>& MODELOS();
    static const std::array<std::string_view, 6>& CASAS_SF();
    static const std::array<std::string_view, 3>& PUESTOS_SF();

    // The recipe of a model's material; "" for the "ph_" and "sfc_" sets,
    // which keep their own materials; "roca" for a name not listed.
    static std::string_view receta(std::string_view modelo);
    // The model of an ornament kind ("cajon" for a kind not listed).
    static std::string_view adorno(std::string_view tipo);
    // The realistic replacement of a kind: nullptr when it has none, "" when
    // it is one of the stalls of PUESTOS_SF.
    static const char* adorno_sf(std::string_view tipo);
    // The occluder size (radius, height) of a model, {0, 0} when it hides nothing.
    struct Tapa {
        float radio = 0, alto = 0;
    };
    static Tapa tapa_de(std::string_view modelo);
    // Whether the model keeps the materials it was modelled with.
    static bool materiales_propios(std::string_view modelo);

    // Fountain heights: pool water, basin water, spout top.
    static constexpr float FUENTE_PILETA = 0.64f;
    static constexpr float FUENTE_TAZA = 1.735f;
    static constexpr float FUENTE_CHORRO = 2.34f;

    // The whole layout: model name -> its placements, in the order they were made.
    using Plano = std::map<std::string, std::vector<Colocacion>, std::less<>>;
    static Plano trazar(const Terreno& t, const motor::Valor& mapa, bool realista);

    // Occluders of a model's placements.
    static void oclusores(std::string_view modelo, const std::vector<Colocacion>& c, std::vector<Oclusor>& fuera);

    // The 12 reals (rows of a 3 × 4 matrix) of a placement.
    static void filas(const Colocacion& c, float* doce);

private:
    static void _murallas(const Terreno& t, bool realista, Plano& p);
    static void _arena(const Terreno& t, bool realista, Plano& p);
    static void _casas(const Terreno& t, const motor::Valor& casas, bool realista, Plano& p);
    static void _adornos(const Terreno& t, const motor::Valor& mapa, bool realista, Plano& p);
    static void _sin_adornos(const Terreno& t, Plano& p);
};

}  // namespace velmora
