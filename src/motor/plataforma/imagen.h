// Imagen: a picture in memory, 8-bit RGBA rows from the top, and decoding of
// PNG, JPEG (stb_image) and WebP (libwebp) files into it. Decoding is safe on
// any thread; failures come back as nothing with a log line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace motor {

enum class FormatoImagen : std::uint8_t { DESCONOCIDO, PNG, JPEG, WEBP };

struct Imagen {
    int ancho = 0;
    int alto = 0;
    std::vector<std::uint8_t> pixeles;  // ancho * alto * 4 bytes, RGBA, top row first

    bool vacia() const { return ancho <= 0 || alto <= 0; }
    std::uint8_t* pixel(int x, int y) { return pixeles.data() + (static_cast<std::size_t>(y) * ancho + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return pixeles.data() + (static_cast<std::size_t>(y) * ancho + x) * 4;
    }

    // A picture of one colour.
    static Imagen llena(int ancho, int alto, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // From raw rows of 3 (RGB8) or 4 (RGBA8) bytes a pixel; nothing when the size does not match.
    static std::optional<Imagen> desde_crudo(int ancho, int alto, int canales, const std::uint8_t* datos,
                                             std::size_t n);
};

// Largest side accepted when decoding (a guard against hostile headers).
inline constexpr int IMAGEN_LADO_MAX = 16384;

FormatoImagen detectar_formato_imagen(const std::uint8_t* datos, std::size_t n);

// Decodes a PNG, JPEG or WebP file held in memory. `nombre` only names it in log lines.
std::optional<Imagen> decodificar_imagen(const std::uint8_t* datos, std::size_t n, std::string_view nombre = "");
inline std::optional<Imagen> decodificar_imagen(const std::vector<std::uint8_t>& b, std::string_view nombre = "") {
    return decodificar_imagen(b.data(), b.size(), nombre);
}

// Reads and decodes the resource at `ruta` ("ui_iconos/base_boton.png").
std::optional<Imagen> cargar_imagen(std::string_view ruta);

}  // namespace motor
