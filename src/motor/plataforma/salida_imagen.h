// SalidaImagen: writes RGBA8 pictures (rows from the top) as PNG, JPEG or WebP,
// into memory or into a file of the user data folder (screenshots "foto.png",
// portraits, guide pictures). JPEG drops the alpha channel. Safe on any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/plataforma/imagen.h"

namespace motor {

class SalidaImagen {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Encoded file bytes; nothing when the picture is empty, its size does not
    // match, or the encoder fails. `calidad` is 1 … 100.
    static std::optional<Bytes> png(const Imagen& img);
    static std::optional<Bytes> jpg(const Imagen& img, int calidad = 90);
    static std::optional<Bytes> webp(const Imagen& img, int calidad = 90, bool sin_perdida = false);

    // Encode and write to the user data folder (atomically).
    static bool guardar_png(std::string_view ruta_datos, const Imagen& img);
    static bool guardar_jpg(std::string_view ruta_datos, const Imagen& img, int calidad = 90);
    static bool guardar_webp(std::string_view ruta_datos, const Imagen& img, int calidad = 90,
                             bool sin_perdida = false);
    // By the extension of the path (.png, .jpg/.jpeg, .webp).
    static bool guardar(std::string_view ruta_datos, const Imagen& img, int calidad = 90);
};

}  // namespace motor
