// Siembra: the placement rules of the scattered vegetation and rocks, and
// the pure functions that turn a zone of the tile grid into instance
// transforms. Everything here only reads (the terrain and a grid snapshot)
// and may run on worker tasks. The same map always gives the same
// transforms: positions, turns and sizes come from a position hash of the
// tile, never from a random generator.
//
// Transforms are flat lists of 12 reals an instance, the rows of a 3 × 4
// matrix: basis row 0 then origin x, row 1 then y, row 2 then z.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class RejillaCasillas;
class Terreno;

// One kind of big prop: the tile code it grows on, its chance per tile and
// the range of its uniform scale.
struct ReglaSiembra {
    const char* tipo;
    int casilla;
    float probabilidad;
    float escala_min, escala_max;
};

// A kind in use for a map, with its hash salt.
struct SiembraActiva {
    std::string tipo;
    int casilla = 0;
    float probabilidad = 0.0f;
    float escala_min = 1.0f, escala_max = 1.0f;
    std::uint32_t sal = 0;
};

class Siembra {
public:
    // The kinds, in placing order.
    static const std::array<ReglaSiembra, 12> SIEMBRA;
    // Kinds left out at the low graphics level.
    static const std::array<const char*, 5> SOLO_CON_DETALLE;
    static bool solo_con_detalle(std::string_view tipo);
    // The recipe of the kinds drawn with the game's materials ("planta" by default).
    static const char* receta(std::string_view tipo);
    // The model of a kind in the theme's tree set, or nullptr (no set, or
    // the set does not replace that kind).
    static const char* arbol_tema(std::string_view tema, std::string_view tipo);
    // The underwater model of a kind on the theme "sea", or nullptr.
    static const char* submarino(std::string_view tipo);

    // Position hash in [0, 1): the same for the same arguments everywhere
    // (64-bit integer mixing; negative arguments wrap as two's complement).
    static double azar(std::int64_t x, std::int64_t z, std::int64_t sal);
    // 32-bit djb2 hash of a kind's name, its salt.
    static std::uint32_t sal_de(std::string_view nombre);

    // Appends the transform of one instance on tile (tx, tz).
    static void colocar(const Terreno& t, const RejillaCasillas& r, int tx, int tz, double h, std::int64_t sal,
                        float lo, float hi, std::vector<float>& salida);
    // Big props of zone (zx, zz) (32 × 32 tiles): one transform list per kind of `tipos`.
    static std::vector<std::vector<float>> zona(const Terreno& t, const RejillaCasillas& r,
                                                const std::vector<SiembraActiva>& tipos, int zx, int zz);
    // Grass blades of zone (zx, zz) (16 × 16 tiles) at density d.
    static std::vector<float> pasto(const Terreno& t, const RejillaCasillas& r, int zx, int zz, double d);

    static constexpr int ZONA = 32;
    static constexpr int ZONA_PASTO = 16;
    static constexpr float PASTO_MIN = 0.75f, PASTO_MAX = 1.35f;
};

}  // namespace velmora
