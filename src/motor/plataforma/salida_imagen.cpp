/*
 * Encodes RGBA8 pictures in memory with stb_image_write and libwebp, and passes the bytes to the
 * user data folder. Each encoder calls valida first, because the libraries trust the given size
 * and would read past a shorter buffer. The guardar functions all end in escribir, so a picture
 * that failed to encode writes nothing. stb's implementation is compiled in here as static
 * functions.
 */
#include "motor/plataforma/salida_imagen.h"

#include <webp/encode.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace motor {
namespace {

// The product is taken in size_t because four bytes per pixel can exceed an int on large sides. A
// picture of 100x50 must hold exactly 20000 bytes.
bool valida(const Imagen& img, const char* formato) {
    if (img.vacia() || img.ancho > IMAGEN_LADO_MAX || img.alto > IMAGEN_LADO_MAX ||
        img.pixeles.size() != static_cast<std::size_t>(img.ancho) * img.alto * 4) {
        avisar(fmt("[imagen] no se puede escribir %s de %dx%d con %zu bytes", formato, img.ancho, img.alto,
                   img.pixeles.size()));
        return false;
    }
    return true;
}

// stb may call this several times for one picture; contexto is the Bytes passed to the encoder,
// and each piece goes at its end.
void juntar(void* contexto, void* datos, int n) {
    auto* b = static_cast<SalidaImagen::Bytes*>(contexto);
    auto* p = static_cast<const std::uint8_t*>(datos);
    b->insert(b->end(), p, p + n);
}

bool escribir(std::string_view ruta, const std::optional<SalidaImagen::Bytes>& b) {
    return b && DatosUsuario::global().escribir_bytes(ruta, *b);
}

}  // namespace

std::optional<SalidaImagen::Bytes> SalidaImagen::png(const Imagen& img) {
    if (!valida(img, "PNG")) return std::nullopt;
    Bytes b;
    // The last argument is the distance between rows in bytes. Rows are packed without padding, so
    // a width of 100 gives 400.
    if (!stbi_write_png_to_func(juntar, &b, img.ancho, img.alto, 4, img.pixeles.data(), img.ancho * 4)) {
        avisar("[imagen] fallo la codificacion PNG");
        return std::nullopt;
    }
    return b;
}

std::optional<SalidaImagen::Bytes> SalidaImagen::jpg(const Imagen& img, int calidad) {
    if (!valida(img, "JPEG")) return std::nullopt;
    Bytes b;
    if (!stbi_write_jpg_to_func(juntar, &b, img.ancho, img.alto, 4, img.pixeles.data(), std::clamp(calidad, 1, 100))) {
        avisar("[imagen] fallo la codificacion JPEG");
        return std::nullopt;
    }
    return b;
}

std::optional<SalidaImagen::Bytes> SalidaImagen::webp(const Imagen& img, int calidad, bool sin_perdida) {
    if (!valida(img, "WebP")) return std::nullopt;
    std::uint8_t* salida = nullptr;
    // calidad has no effect in the lossless case.
    std::size_t n = sin_perdida
                        ? WebPEncodeLosslessRGBA(img.pixeles.data(), img.ancho, img.alto, img.ancho * 4, &salida)
                        : WebPEncodeRGBA(img.pixeles.data(), img.ancho, img.alto, img.ancho * 4,
                                         static_cast<float>(std::clamp(calidad, 1, 100)), &salida);
    if (n == 0 || !salida) {
        // libwebp allocates the output itself, so it is released with WebPFree on both ways out,
        // here and after the copy into the vector.
        WebPFree(salida);
        avisar("[imagen] fallo la codificacion WebP");
        return std::nullopt;
    }
    Bytes b(salida, salida + n);
    WebPFree(salida);
    return b;
}

bool SalidaImagen::guardar_png(std::string_view ruta, const Imagen& img) { return escribir(ruta, png(img)); }

bool SalidaImagen::guardar_jpg(std::string_view ruta, const Imagen& img, int calidad) {
    return escribir(ruta, jpg(img, calidad));
}

bool SalidaImagen::guardar_webp(std::string_view ruta, const Imagen& img, int calidad, bool sin_perdida) {
    return escribir(ruta, webp(img, calidad, sin_perdida));
}

// Only what follows the last dot counts, in any letter case: "fotos/Cara.JPG" is written as JPEG.
// A path without a dot gives an empty extension and is refused. WebP is written lossy here, since
// sin_perdida keeps its default.
bool SalidaImagen::guardar(std::string_view ruta, const Imagen& img, int calidad) {
    std::string r(ruta);
    std::size_t punto = r.rfind('.');
    std::string ext = punto == std::string::npos ? "" : r.substr(punto + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "png") return guardar_png(ruta, img);
    if (ext == "jpg" || ext == "jpeg") return guardar_jpg(ruta, img, calidad);
    if (ext == "webp") return guardar_webp(ruta, img, calidad);
    avisar("[imagen] formato desconocido para " + r);
    return false;
}

}  // namespace motor
