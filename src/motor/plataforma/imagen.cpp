#include "motor/plataforma/imagen.h"

#include <webp/decode.h>

#include <cstring>

#include "motor/base/log.h"
#include "motor/plataforma/recurso_lienzo.h"

#include <stb_image.h>  // implementation in stb_imagen.cpp

namespace motor {

Imagen Imagen::llena(int ancho, int alto, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Imagen im;
    if (ancho <= 0 || alto <= 0) return im;
    im.ancho = ancho;
    im.alto = alto;
    im.pixeles.resize(static_cast<std::size_t>(ancho) * alto * 4);
    for (std::size_t i = 0; i < im.pixeles.size(); i += 4) {
        im.pixeles[i] = r;
        im.pixeles[i + 1] = g;
        im.pixeles[i + 2] = b;
        im.pixeles[i + 3] = a;
    }
    return im;
}

std::optional<Imagen> Imagen::desde_crudo(int ancho, int alto, int canales, const std::uint8_t* datos,
                                          std::size_t n) {
    if (ancho <= 0 || alto <= 0 || ancho > IMAGEN_LADO_MAX || alto > IMAGEN_LADO_MAX || (canales != 3 && canales != 4) ||
        !datos || n != static_cast<std::size_t>(ancho) * alto * canales) {
        avisar(fmt("[imagen] bytes crudos no válidos: %dx%d, %d canales, %zu bytes", ancho, alto, canales, n));
        return std::nullopt;
    }
    Imagen im;
    im.ancho = ancho;
    im.alto = alto;
    const std::size_t px = static_cast<std::size_t>(ancho) * alto;
    im.pixeles.resize(px * 4);
    if (canales == 4) {
        std::memcpy(im.pixeles.data(), datos, n);
    } else {
        for (std::size_t i = 0; i < px; ++i) {
            im.pixeles[i * 4] = datos[i * 3];
            im.pixeles[i * 4 + 1] = datos[i * 3 + 1];
            im.pixeles[i * 4 + 2] = datos[i * 3 + 2];
            im.pixeles[i * 4 + 3] = 255;
        }
    }
    return im;
}

FormatoImagen detectar_formato_imagen(const std::uint8_t* d, std::size_t n) {
    if (!d) return FormatoImagen::DESCONOCIDO;
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(d, png, 8) == 0) return FormatoImagen::PNG;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return FormatoImagen::JPEG;
    if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0) return FormatoImagen::WEBP;
    return FormatoImagen::DESCONOCIDO;
}

namespace {

// Whether every Huffman table of a JPEG holds at most 256 codes. The decoder
// of Debian's stb_image (2.27) writes past its table for a larger one, so
// such a file is refused before it gets there. Every FF C4 of the file is
// read as the decoder would read a table segment there (table after table
// while the declared length lasts, even past the segment's end): the decoder
// skips junk between segments, so any of them may be where it looks.
bool huffman_jpeg_sano(const std::uint8_t* d, std::size_t n) {
    for (std::size_t i = 0; i + 4 <= n; ++i) {
        if (d[i] != 0xFF || d[i + 1] != 0xC4) continue;
        long resto = (static_cast<long>(d[i + 2]) << 8 | d[i + 3]) - 2;
        std::size_t p = i + 4;  // class/id, 16 counts, the symbols
        while (resto > 0 && p < n) {
            std::size_t codigos = 0;
            for (std::size_t k = 1; k <= 16; ++k) codigos += p + k < n ? d[p + k] : 0;
            if (codigos > 256) return false;
            p += 17 + codigos;
            resto -= 17 + static_cast<long>(codigos);
        }
    }
    return true;
}

std::optional<Imagen> decodificar_stb(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    if (n > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    if (detectar_formato_imagen(datos, n) == FormatoImagen::JPEG && !huffman_jpeg_sano(datos, n)) {
        avisar(fmt("[imagen] JPEG no válido (tabla Huffman de más de 256 códigos): %.*s", (int)nombre.size(),
                   nombre.data()));
        return std::nullopt;
    }
    int w = 0, h = 0, c = 0;
    stbi_uc* p = stbi_load_from_memory(datos, static_cast<int>(n), &w, &h, &c, 4);
    if (!p) {
        avisar(fmt("[imagen] no se pudo leer %.*s: %s", (int)nombre.size(), nombre.data(), stbi_failure_reason()));
        return std::nullopt;
    }
    Imagen im;
    im.ancho = w;
    im.alto = h;
    im.pixeles.assign(p, p + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(p);
    return im;
}

std::optional<Imagen> decodificar_webp(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    int w = 0, h = 0;
    if (!WebPGetInfo(datos, n, &w, &h) || w <= 0 || h <= 0 || w > IMAGEN_LADO_MAX || h > IMAGEN_LADO_MAX) {
        avisar(fmt("[imagen] WebP no válido: %.*s", (int)nombre.size(), nombre.data()));
        return std::nullopt;
    }
    Imagen im;
    im.ancho = w;
    im.alto = h;
    im.pixeles.resize(static_cast<std::size_t>(w) * h * 4);
    if (!WebPDecodeRGBAInto(datos, n, im.pixeles.data(), im.pixeles.size(), w * 4)) {
        avisar(fmt("[imagen] WebP no válido: %.*s", (int)nombre.size(), nombre.data()));
        return std::nullopt;
    }
    return im;
}

}  // namespace

std::optional<Imagen> decodificar_imagen(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    switch (detectar_formato_imagen(datos, n)) {
        case FormatoImagen::PNG:
        case FormatoImagen::JPEG: return decodificar_stb(datos, n, nombre);
        case FormatoImagen::WEBP: return decodificar_webp(datos, n, nombre);
        case FormatoImagen::DESCONOCIDO: break;
    }
    avisar(fmt("[imagen] formato desconocido: %.*s", (int)nombre.size(), nombre.data()));
    return std::nullopt;
}

std::optional<Imagen> cargar_imagen(std::string_view ruta) {
    auto b = leer_recurso_lienzo(ruta, "imagen");
    if (!b) return std::nullopt;
    return decodificar_imagen(b->data(), b->size(), ruta);
}

}  // namespace motor
