/*
 * Picks a decoder from a file's first bytes, not from its name, and brings the result to tightly
 * packed RGBA rows whatever the source held. cargar_imagen reads the bytes, decodificar_imagen
 * detects the format and hands over to one of three private decoders. JPEG has its own error path,
 * because libjpeg reports fatal errors through a callback that must not return. llena and
 * desde_crudo build pictures without decoding.
 */
#include "motor/plataforma/imagen.h"

#include <webp/decode.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// libjpeg's header needs the standard types declared first.
#include <jpeglib.h>

#include "motor/base/log.h"
#include "motor/plataforma/recurso_lienzo.h"

#include <stb_image.h>  // implementation in stb_imagen.cpp

namespace motor {

// A side of zero or less gives the empty picture, with both sides 0 and no pixels, so a negative
// size never reaches resize.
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
    // The byte count must match exactly: 2x2 with 3 channels needs 12 bytes. The sides are limited
    // before the product is computed, so at most 16384 * 16384 * 4 = 2^30 bytes are asked for and
    // the product cannot overflow.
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
        // Source and target advance at different strides: pixel 2 is read from byte 6 and written
        // at byte 8, with an opaque alpha added.
        for (std::size_t i = 0; i < px; ++i) {
            im.pixeles[i * 4] = datos[i * 3];
            im.pixeles[i * 4 + 1] = datos[i * 3 + 1];
            im.pixeles[i * 4 + 2] = datos[i * 3 + 2];
            im.pixeles[i * 4 + 3] = 255;
        }
    }
    return im;
}

// Each length test comes before the bytes are compared, so a short buffer is reported as unknown
// and not read past its end. For WebP, bytes 4 to 7 are skipped because they hold the RIFF chunk
// size, which differs from file to file.
FormatoImagen detectar_formato_imagen(const std::uint8_t* d, std::size_t n) {
    if (!d) return FormatoImagen::DESCONOCIDO;
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(d, png, 8) == 0) return FormatoImagen::PNG;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return FormatoImagen::JPEG;
    if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0) return FormatoImagen::WEBP;
    return FormatoImagen::DESCONOCIDO;
}

namespace {

// JPEG through libjpeg-turbo: Debian's stb_image (2.27) reads past its
// Huffman tables on hostile files (an unused code prefix gives a symbol index
// outside the table), and no check of ours before it can see every such file.
// The library reports errors through a jump out of its own calls, which end
// here with nothing of ours to unwind.
struct ErrorJpeg {
    // Must stay the first member: the library knows only a pointer to this part, and error_jpeg
    // casts it back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf salto;
    char mensaje[JMSG_LENGTH_MAX];
};

// The text is formatted before the jump, while the decompressor still holds the error's details;
// jpeg_a_rgba destroys it right after landing. Returning from here is not an option, since libjpeg
// does not expect error_exit to come back.
[[noreturn]] void error_jpeg(j_common_ptr c) {
    auto* e = reinterpret_cast<ErrorJpeg*>(c->err);
    e->base.format_message(c, e->mensaje);
    std::longjmp(e->salto, 1);
}

void aviso_jpeg(j_common_ptr, int) {}  // warnings of damaged data: the result decides

// The decoding proper; no C++ object lives across the jump, so the pixels
// are written into a buffer the caller owns.
bool jpeg_a_rgba(const std::uint8_t* datos, std::size_t n, std::vector<std::uint8_t>& px, int& w, int& h,
                 ErrorJpeg& err) {
    jpeg_decompress_struct d;
    d.err = jpeg_std_error(&err.base);
    err.base.error_exit = error_jpeg;
    err.base.emit_message = aviso_jpeg;
    err.mensaje[0] = 0;
    // setjmp gives 0 on the first pass and 1 when error_jpeg jumps back, so this block is the
    // common exit for errors in the library calls below. It has to be set before the first of
    // them, or the jump would have no valid target.
    if (setjmp(err.salto)) {
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, datos, static_cast<unsigned long>(n));
    jpeg_read_header(&d, TRUE);
    // Checked on the header alone, before memory for the pixels is reserved. No library error
    // happened here, so the message for the log is written by hand.
    if (d.image_width == 0 || d.image_height == 0 || d.image_width > IMAGEN_LADO_MAX ||
        d.image_height > IMAGEN_LADO_MAX) {
        std::snprintf(err.mensaje, sizeof err.mensaje, "tamaño %ux%u", d.image_width, d.image_height);
        jpeg_destroy_decompress(&d);
        return false;
    }
    // An extension of libjpeg-turbo: the library itself writes four bytes a pixel with alpha 255,
    // so rows go straight into the picture without a conversion pass.
    d.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d);
    w = static_cast<int>(d.output_width);
    h = static_cast<int>(d.output_height);
    px.resize(static_cast<std::size_t>(w) * h * 4);
    while (d.output_scanline < d.output_height) {
        // output_scanline is advanced by the read below, so it serves both as loop counter and as
        // row index. With w = 100, row 3 starts at byte 1200.
        JSAMPROW fila = px.data() + static_cast<std::size_t>(d.output_scanline) * w * 4;
        jpeg_read_scanlines(&d, &fila, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return true;
}

// On failure the half-filled picture is dropped with its buffer; the caller gets nothing, and the
// log line carries the message left in err.
std::optional<Imagen> decodificar_jpeg(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    Imagen im;
    ErrorJpeg err;
    if (!jpeg_a_rgba(datos, n, im.pixeles, im.ancho, im.alto, err)) {
        avisar(fmt("[imagen] JPEG no válido: %.*s (%s)", (int)nombre.size(), nombre.data(), err.mensaje));
        return std::nullopt;
    }
    return im;
}

std::optional<Imagen> decodificar_png(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    if (n > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, c = 0;
    // The last argument asks for four channels whatever the file has; c receives the file's own
    // count and is not used further.
    stbi_uc* p = stbi_load_from_memory(datos, static_cast<int>(n), &w, &h, &c, 4);
    if (!p) {
        avisar(fmt("[imagen] no se pudo leer %.*s: %s", (int)nombre.size(), nombre.data(), stbi_failure_reason()));
        return std::nullopt;
    }
    Imagen im;
    im.ancho = w;
    im.alto = h;
    // The pixels are copied because stb_image's buffer must go back through stbi_image_free, which
    // a vector cannot do.
    im.pixeles.assign(p, p + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(p);
    return im;
}

std::optional<Imagen> decodificar_webp(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    int w = 0, h = 0;
    // Reads the size from the header without decoding, so the sides are checked before the buffer
    // is allocated.
    if (!WebPGetInfo(datos, n, &w, &h) || w <= 0 || h <= 0 || w > IMAGEN_LADO_MAX || h > IMAGEN_LADO_MAX) {
        avisar(fmt("[imagen] WebP no válido: %.*s", (int)nombre.size(), nombre.data()));
        return std::nullopt;
    }
    Imagen im;
    im.ancho = w;
    im.alto = h;
    im.pixeles.resize(static_cast<std::size_t>(w) * h * 4);
    // Decodes into the picture's own buffer, with rows w * 4 bytes apart. Damage after a good
    // header shows up here, which is why failure is tested a second time.
    if (!WebPDecodeRGBAInto(datos, n, im.pixeles.data(), im.pixeles.size(), w * 4)) {
        avisar(fmt("[imagen] WebP no válido: %.*s", (int)nombre.size(), nombre.data()));
        return std::nullopt;
    }
    return im;
}

}  // namespace

std::optional<Imagen> decodificar_imagen(const std::uint8_t* datos, std::size_t n, std::string_view nombre) {
    switch (detectar_formato_imagen(datos, n)) {
        case FormatoImagen::PNG: return decodificar_png(datos, n, nombre);
        case FormatoImagen::JPEG: return decodificar_jpeg(datos, n, nombre);
        case FormatoImagen::WEBP: return decodificar_webp(datos, n, nombre);
        case FormatoImagen::DESCONOCIDO: break;
    }
    avisar(fmt("[imagen] formato desconocido: %.*s", (int)nombre.size(), nombre.data()));
    return std::nullopt;
}

std::optional<Imagen> cargar_imagen(std::string_view ruta) {
    // A failed read ends here; `ruta` is passed on to name the picture in the decoder's log lines.
    auto b = leer_recurso_lienzo(ruta, "imagen");
    if (!b) return std::nullopt;
    return decodificar_imagen(b->data(), b->size(), ruta);
}

}  // namespace motor
