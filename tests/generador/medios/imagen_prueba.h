// Helpers of the picture tests: decode a generated picture with the engine's
// own reader, and tell whether it shows something (not one flat colour).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"

namespace prueba {

inline std::optional<motor::Imagen> imagen_recurso(const std::string& ruta) {
    auto bytes = motor::Recursos::global().leer_bytes(ruta);
    if (!bytes) return std::nullopt;
    return motor::decodificar_imagen(*bytes, ruta);
}

struct Contenido {
    double cubierto = 0;  // share of pixels that are not transparent
    double contraste = 0; // standard deviation of the luminance of those pixels (0 … 255)
};

inline Contenido contenido(const motor::Imagen& im) {
    Contenido c;
    double n = 0, s = 0, s2 = 0;
    for (int y = 0; y < im.alto; ++y)
        for (int x = 0; x < im.ancho; ++x) {
            const std::uint8_t* p = im.pixel(x, y);
            if (p[3] < 128) continue;
            double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            n += 1;
            s += l;
            s2 += l * l;
        }
    c.cubierto = n / (static_cast<double>(im.ancho) * im.alto);
    if (n > 0) c.contraste = std::sqrt(std::max(0.0, s2 / n - (s / n) * (s / n)));
    return c;
}

}  // namespace prueba
