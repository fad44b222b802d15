/*
 * Answers ground-height queries by interpolating between cached terrain samples. altura first
 * checks that the cache still belongs to the given terrain and grid, then limits the point, splits
 * it into block and offset, and gets that block's samples from _bloque. _bloque tries the last
 * block used, then a small direct-mapped table, then the map, and samples the terrain only when
 * all three miss.
 */
#include "world/actores/alturas_actores.h"

#include <algorithm>
#include <cmath>

#include "world/entorno/casilla_leida.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

constexpr double PASO = 1.0 / AlturasActores::PASOS_POR_CASILLA;

std::uint64_t clave_de(std::int64_t bx, std::int64_t bz) {
    // Going through uint32 keeps a negative bz from sign-extending over the bx half: (1, -1) gives
    // 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(bx)) << 32) | static_cast<std::uint32_t>(bz);
}

}  // namespace

void AlturasActores::limpiar() {
    _bloques.clear();
    _alturas.clear();
    _ultima_clave = ~0ull;
    _recientes.fill({~0ull, 0});
}

const float* AlturasActores::_bloque(const Terreno& t, std::int64_t bx, std::int64_t bz) {
    const std::uint64_t clave = clave_de(bx, bz);
    if (clave == _ultima_clave) return &_alturas[_ultimo];
    auto& reciente = _recientes[static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> (64 - BITS_RECIENTES))];
    if (reciente.first == clave) {
        _ultima_clave = clave;
        _ultimo = reciente.second;
        return &_alturas[_ultimo];
    }
    auto it = _bloques.find(clave);
    if (it == _bloques.end()) {
        if (_bloques.size() >= MAX_BLOQUES) limpiar();
        const std::size_t inicio = _alturas.size();
        // Growing may move the samples, so the pointer _bloque returns holds only until its next
        // call, while the stored offsets stay valid. The 9 samples a side include both edges, so
        // neighbouring blocks meet at the same heights.
        _alturas.resize(inicio + static_cast<std::size_t>(LADO * LADO));
        const double x0 = static_cast<double>(bx * BLOQUE), z0 = static_cast<double>(bz * BLOQUE);
        for (int j = 0; j < LADO; ++j)
            for (int i = 0; i < LADO; ++i)
                _alturas[inicio + static_cast<std::size_t>(j * LADO + i)] =
                    t.altura(static_cast<float>(x0 + i * PASO), static_cast<float>(z0 + j * PASO));
        it = _bloques.emplace(clave, inicio).first;
    }
    _ultima_clave = clave;
    _ultimo = it->second;
    reciente = {clave, _ultimo};
    return &_alturas[_ultimo];
}

float AlturasActores::altura(const Terreno* t, double x, double z) {
    if (!t) return 0.0f;
    if (t != _terreno || &t->tiles() != _rejilla) {
        limpiar();
        _terreno = t;
        _rejilla = &t->tiles();
        _retenida = t->rejilla();
    }
    x = posicion_leida(x);
    z = posicion_leida(z);
    const double fx = std::floor(x / BLOQUE), fz = std::floor(z / BLOQUE);
    const auto bx = static_cast<std::int64_t>(fx), bz = static_cast<std::int64_t>(fz);
    const float* a = _bloque(*t, bx, bz);
    // Bilinear between the four samples around the point.
    const double u = (x - fx * BLOQUE) * PASOS_POR_CASILLA, v = (z - fz * BLOQUE) * PASOS_POR_CASILLA;
    // For x = -0.25, fx is -1, u is 7.5, i is 7 and du is 0.5. The cap of 7 keeps i + 1 within the
    // 9 samples.
    const int i = std::clamp(static_cast<int>(u), 0, LADO - 2), j = std::clamp(static_cast<int>(v), 0, LADO - 2);
    const float du = static_cast<float>(u - i), dv = static_cast<float>(v - j);
    const float* f0 = a + j * LADO + i;
    const float* f1 = f0 + LADO;
    const float arriba = f0[0] + (f0[1] - f0[0]) * du, abajo = f1[0] + (f1[1] - f1[0]) * du;
    return arriba + (abajo - arriba) * dv;
}

}  // namespace velmora
