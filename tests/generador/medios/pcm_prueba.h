// Helpers of the media tests: read a generated file through the engine's
// resource layer and decode it with the engine's own sound readers, then
// measure it (length, peak, clipping, the jump where a loop joins itself).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "motor/plataforma/recursos.h"
#include "motor/sonido/clip.h"

namespace prueba {

inline std::optional<motor::Clip::Pcm> decodificar_recurso(const std::string& ruta) {
    auto bytes = motor::Recursos::global().leer_bytes(ruta);
    if (!bytes) return std::nullopt;
    motor::Clip::Pcm pcm;
    std::string error;
    bool ok = ruta.ends_with(".wav") ? motor::Clip::decodificar_wav(bytes->data(), bytes->size(), pcm, &error)
                                     : motor::Clip::decodificar_ogg(bytes->data(), bytes->size(), pcm, &error);
    if (!ok || pcm.canales <= 0 || pcm.frecuencia <= 0) {
        ADD_FAILURE() << ruta << ": " << error;
        return std::nullopt;
    }
    return pcm;
}

inline double duracion(const motor::Clip::Pcm& p) {
    return static_cast<double>(p.muestras.size()) / p.canales / p.frecuencia;
}

inline int pico(const motor::Clip::Pcm& p) {
    int m = 0;
    for (auto v : p.muestras) m = std::max(m, std::abs(static_cast<int>(v)));
    return m;
}

// Samples at full scale: a clipped file has runs of them.
inline std::size_t saturadas(const motor::Clip::Pcm& p) {
    std::size_t n = 0;
    for (auto v : p.muestras) n += (v >= 32760 || v <= -32760);
    return n;
}

// The step from the last frame to the first, against the steps inside the
// file: a seamless loop's join is no bigger than the usual ones.
struct Union {
    double salto = 0;   // largest |first - last| over the channels
    double normal = 0;  // 99.9th percentile of |x[i+1] - x[i]|
};
inline Union union_del_lazo(const motor::Clip::Pcm& p) {
    Union u;
    const std::size_t c = static_cast<std::size_t>(p.canales);
    const std::size_t n = p.muestras.size() / c;
    if (n < 2) return u;
    std::vector<double> pasos;
    pasos.reserve(n * c);
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t k = 0; k < c; ++k)
            pasos.push_back(std::fabs(double(p.muestras[(i + 1) * c + k]) - double(p.muestras[i * c + k])));
    std::size_t q = pasos.size() * 999 / 1000;
    std::nth_element(pasos.begin(), pasos.begin() + static_cast<std::ptrdiff_t>(q), pasos.end());
    u.normal = pasos[q];
    for (std::size_t k = 0; k < c; ++k)
        u.salto = std::max(u.salto, std::fabs(double(p.muestras[k]) - double(p.muestras[(n - 1) * c + k])));
    return u;
}

}  // namespace prueba
