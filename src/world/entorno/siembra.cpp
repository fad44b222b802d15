/*
 * Turns the tiles of one zone into instance transforms for props and grass. zona and pasto walk
 * the zone's tiles, draw a number from azar for each candidate, drop those above the chance and
 * give the rest to colocar, which appends twelve floats. Nothing is stored between calls, and the
 * variation comes from tile coordinates and salts, so zones can be built in any order with the
 * same result. The name lookups stand apart and choose models and recipes.
 */
#include "world/entorno/siembra.h"

#include <algorithm>
#include <cmath>

#include "world/entorno/terreno.h"

namespace velmora {

// The rows are tested independently, so one tile can carry several kinds. With the seven rows for
// code 4 all in use, such a tile gets about 0.755 props on average.
const std::array<ReglaSiembra, 12> Siembra::SIEMBRA = {{
    {"arbol_0", 4, 0.24f, 0.85f, 1.35f},
    {"arbol_1", 4, 0.15f, 0.8f, 1.25f},
    {"arbol_2", 4, 0.06f, 0.75f, 1.15f},
    {"arbusto_0", 4, 0.14f, 0.7f, 1.2f},
    {"arbusto_1", 0, 0.014f, 0.6f, 1.05f},
    {"ph_roca_0", 3, 0.4f, 0.7f, 1.55f},
    {"ph_roca_1", 3, 0.28f, 0.65f, 1.5f},
    {"ph_roca_2", 0, 0.008f, 0.55f, 1.1f},
    {"ph_mata_2", 4, 0.07f, 0.8f, 1.4f},
    {"ph_helecho", 4, 0.07f, 0.85f, 1.45f},
    {"ph_mata", 0, 0.004f, 0.7f, 1.3f},
    {"ph_rama", 4, 0.025f, 0.7f, 1.2f},
}};

const std::array<const char*, 5> Siembra::SOLO_CON_DETALLE = {"arbusto_1", "ph_roca_2", "ph_mata", "ph_rama",
                                                              "ph_helecho"};

namespace {

struct ArbolTema {
    const char* tipo;
    const char* modelo;
};
// Tree sets by name, and the themes that use them.
constexpr ArbolTema REAL[] = {{"arbol_0", "sfa_roble"}, {"arbol_1", "sfa_arbol_b"}, {"arbol_2", "sfa_abedul_2"}};
constexpr ArbolTema REAL_FRIO[] = {{"arbol_0", "sfa_pino_1"}, {"arbol_1", "sfa_arbol_a"}, {"arbol_2", "sfa_pino_2"}};

struct Submarino {
    const char* tipo;
    const char* modelo;
};
constexpr Submarino SUBMARINO[] = {
    {"arbol_0", "sub_alga"},    {"arbol_1", "sub_alga"},    {"arbol_2", "sub_alga"},
    {"ph_helecho", "sub_alga"}, {"ph_rama", "sub_alga"},    {"arbusto_0", "sub_coral"},
    {"arbusto_1", "sub_coral"}, {"ph_mata_2", "sub_coral"}, {"ph_mata", "sub_coral"},
};

}  // namespace

bool Siembra::solo_con_detalle(std::string_view tipo) {
    return std::find(SOLO_CON_DETALLE.begin(), SOLO_CON_DETALLE.end(), tipo) != SOLO_CON_DETALLE.end();
}

const char* Siembra::receta(std::string_view tipo) { return tipo == "arbol_2" ? "corteza" : "planta"; }

const char* Siembra::arbol_tema(std::string_view tema, std::string_view tipo) {
    const ArbolTema* set = nullptr;
    if (tema == "meadow" || tema == "sky")
        set = REAL;
    else if (tema == "snow" || tema == "frozen")
        set = REAL_FRIO;
    if (!set) return nullptr;
    // Both tree sets must keep three entries, as the pointer carries no length.
    for (int i = 0; i < 3; ++i)
        if (tipo == set[i].tipo) return set[i].modelo;
    return nullptr;
}

const char* Siembra::submarino(std::string_view tipo) {
    for (const auto& s : SUBMARINO)
        if (tipo == s.tipo) return s.modelo;
    return nullptr;
}

double Siembra::azar(std::int64_t x, std::int64_t z, std::int64_t sal) {
    // Unsigned arithmetic wraps as 64-bit two's complement does.
    const auto ux = static_cast<std::uint64_t>(x), uz = static_cast<std::uint64_t>(z),
               us = static_cast<std::uint64_t>(sal);
    // Masking to 31 bits keeps the next product below 2^62, so it cannot overflow 64 bits.
    std::uint64_t n = (374761393ULL * ux + 668265263ULL * uz + 1274126177ULL * us) & 2147483647ULL;
    n = (n ^ (n >> 13)) * 1274126177ULL;
    // The remainder is at most 100002, so the result stays below 1.
    return static_cast<double>((n & 2147483647ULL) % 100003ULL) / 100003.0;
}

std::uint32_t Siembra::sal_de(std::string_view nombre) {
    std::uint32_t h = 5381;
    // The cast matters for bytes above 127, which would be negative where char is signed. The sum
    // wraps at 32 bits; "a" gives 5381 × 33 + 97 = 177670.
    for (char c : nombre) h = h * 33u + static_cast<unsigned char>(c);
    return h;
}

void Siembra::colocar(const Terreno& t, const RejillaCasillas& r, int tx, int tz, double h, std::int64_t sal, float lo,
                      float hi, std::vector<float>& salida) {
    const double a = azar(tx + sal, tz - sal, 17), b = azar(tx - sal, tz + sal, 53);
    // The shift is at most 0.41 either way, so props on neighbouring tiles stay at least 0.18
    // apart along the axis between them.
    const double px = tx + 0.82 * (a - 0.5), pz = tz + 0.82 * (b - 0.5);
    const double e = lo + std::clamp(h, 0.0, 1.0) * (hi - lo);
    const double giro = 2.0 * 3.14159265358979323846 * a;
    // Sunk by a twentieth of its scale, so that the foot does not hover on sloping ground.
    const double py = t.altura(r, static_cast<float>(px), static_cast<float>(pz)) - 0.05 * e;
    const float c = static_cast<float>(e * std::cos(giro)), s = static_cast<float>(e * std::sin(giro)),
                ef = static_cast<float>(e);
    salida.insert(salida.end(), {c, 0.0f, s, static_cast<float>(px), 0.0f, ef, 0.0f, static_cast<float>(py), -s, 0.0f,
                                 c, static_cast<float>(pz)});
}

std::vector<std::vector<float>> Siembra::zona(const Terreno& t, const RejillaCasillas& r,
                                              const std::vector<SiembraActiva>& tipos, int zx, int zz) {
    // One list per kind from the start, so salida[k] belongs to tipos[k] even when it stays empty;
    // a zone outside the map returns empty lists.
    std::vector<std::vector<float>> salida(tipos.size());
    const int x0 = zx * ZONA, z0 = zz * ZONA;
    for (int tz = std::max(z0, 0); tz < std::min(z0 + ZONA, t.alto()); ++tz) {
        for (int tx = std::max(x0, 0); tx < std::min(x0 + ZONA, t.ancho()); ++tx) {
            const int c = r.casilla(tx, tz);
            // Rock masses rise as relief instead.
            if (c == codigo(Casilla::ROCA) && t.roca_alrededor(tx, tz) > 0.55f) continue;
            for (std::size_t k = 0; k < tipos.size(); ++k) {
                const SiembraActiva& s = tipos[k];
                if (s.casilla != c) continue;
                const double h = azar(tx, tz, s.sal);
                if (h > s.probabilidad) continue;
                colocar(t, r, tx, tz, h, 0, s.escala_min, s.escala_max, salida[k]);
            }
        }
    }
    return salida;
}

std::vector<float> Siembra::pasto(const Terreno& t, const RejillaCasillas& r, int zx, int zz, double d) {
    std::vector<float> salida;
    // Density acts on both the tries and the chance: 1.0 gives three tries at 0.52, about 1.56
    // blades a tile; 0.5 gives two at 0.26, about 0.52.
    const int cuenta = std::max(1, static_cast<int>(std::round(3.0 * d)));
    const double corte = 0.52 * d;
    const int x0 = zx * ZONA_PASTO, z0 = zz * ZONA_PASTO;
    for (int tz = std::max(z0, 0); tz < std::min(z0 + ZONA_PASTO, t.alto()); ++tz) {
        for (int tx = std::max(x0, 0); tx < std::min(x0 + ZONA_PASTO, t.ancho()); ++tx) {
            if (r.casilla(tx, tz) != codigo(Casilla::PASTO)) continue;
            for (int k = 0; k < cuenta; ++k) {
                const double h = azar(7 * tx + k, 13 * tz + k, 991);
                if (h > corte) continue;
                // Dividing by corte stretches the accepted hashes back over 0 to 1, so blades use
                // the full size range, and the floor of 0.01 avoids a division by zero at density
                // 0. The salt 37 * k separates the blades of one tile.
                colocar(t, r, tx, tz, h / std::max(corte, 0.01), 37 * k, PASTO_MIN, PASTO_MAX, salida);
            }
        }
    }
    return salida;
}

}  // namespace velmora
