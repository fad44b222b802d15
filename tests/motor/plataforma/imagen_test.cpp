#include <gtest/gtest.h>
#include <webp/encode.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <string>
#include <vector>

#include "apoyo/captura_log.h"
#include "motor/plataforma/imagen.h"
#include "motor/base/log.h"

using namespace motor;

namespace {

// 4x2 picture: top row red, green, blue, white; bottom row half-transparent grey.
std::vector<std::uint8_t> muestra_rgba() {
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
            128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128};
}

void a_vector(void* ctx, void* datos, int n) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
    auto* p = static_cast<std::uint8_t*>(datos);
    v->insert(v->end(), p, p + n);
}

std::vector<std::uint8_t> codificar_png(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(a_vector, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

std::vector<std::uint8_t> codificar_webp(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::uint8_t* p = nullptr;
    std::size_t n = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &p);
    std::vector<std::uint8_t> out(p, p + n);
    WebPFree(p);
    return out;
}

}  // namespace

TEST(Imagen, DecodesLosslessFormatsToTheSamePixels) {
    auto rgba = muestra_rgba();
    for (auto bytes : {codificar_png(rgba, 4, 2), codificar_webp(rgba, 4, 2)}) {
        auto im = decodificar_imagen(bytes, "muestra");
        ASSERT_TRUE(im);
        EXPECT_EQ(im->ancho, 4);
        EXPECT_EQ(im->alto, 2);
        EXPECT_EQ(im->pixeles, rgba);
    }
}

TEST(Imagen, DecodesJpegApproximately) {
    std::vector<std::uint8_t> rgb(16 * 16 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 40, rgb[i + 2] = 90;
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(a_vector, &out, 16, 16, 3, rgb.data(), 95);
    ASSERT_EQ(detectar_formato_imagen(out.data(), out.size()), FormatoImagen::JPEG);
    auto im = decodificar_imagen(out);
    ASSERT_TRUE(im);
    const auto* p = im->pixel(8, 8);
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 90, 6);
    EXPECT_EQ(p[3], 255);
}

TEST(Imagen, BadBytesGiveNothingWithALogLine) {
    prueba::CapturaLog log;
    auto webp = codificar_webp(muestra_rgba(), 4, 2);
    std::vector<std::uint8_t> cortado(webp.begin(), webp.begin() + webp.size() / 2);
    auto png = codificar_png(muestra_rgba(), 4, 2);
    std::vector<std::uint8_t> png_cortado(png.begin(), png.begin() + 30);
    std::vector<std::uint8_t> basura = {'h', 'o', 'l', 'a'};
    EXPECT_FALSE(decodificar_imagen(cortado, "cortado.webp"));
    EXPECT_FALSE(decodificar_imagen(png_cortado, "cortado.png"));
    EXPECT_FALSE(decodificar_imagen(basura, "basura.bin"));
    EXPECT_FALSE(decodificar_imagen(nullptr, 0, "nada"));
    ASSERT_EQ(log.lineas().size(), 4u);
    EXPECT_NE(log.lineas()[2].find("[imagen] formato desconocido: basura.bin"), std::string::npos);
}

// A Huffman table of more than 256 codes (found by fuzzing): the JPEG decoder
// wrote past its table; the file is refused with a line instead.
TEST(Imagen, JpegWithAnOversizedHuffmanTableIsRefused) {
    std::vector<std::uint8_t> rgb(16 * 16 * 3, 90);
    std::vector<std::uint8_t> jpg;
    stbi_write_jpg_to_func(a_vector, &jpg, 16, 16, 3, rgb.data(), 95);
    std::size_t dht = 0;
    for (std::size_t i = 2; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC4) {
            dht = i;
            break;
        }
    ASSERT_GT(dht, 0u);
    ASSERT_TRUE(decodificar_imagen(jpg, "sana.jpg"));
    for (int k = 0; k < 16; ++k) jpg[dht + 5 + static_cast<std::size_t>(k)] = 17;  // 272 codes
    prueba::CapturaLog log;
    EXPECT_FALSE(decodificar_imagen(jpg, "rota.jpg"));
    EXPECT_TRUE(log.contiene("[imagen] JPEG no válido")) << (log.lineas().empty() ? "" : log.lineas()[0]);
}

TEST(Imagen, RawBytesFromRgbAndRgba) {
    const std::uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    auto a = Imagen::desde_crudo(2, 1, 3, rgb, 6);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixeles, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    prueba::CapturaLog log;
    EXPECT_FALSE(Imagen::desde_crudo(2, 2, 3, rgb, 6));  // size mismatch
    EXPECT_FALSE(Imagen::desde_crudo(2, 1, 2, rgb, 4));  // unsupported channel count
    EXPECT_EQ(log.lineas().size(), 2u);
}

TEST(Imagen, MissingResourceIsAWarningNotACrash) {
    prueba::CapturaLog log;
    EXPECT_FALSE(cargar_imagen("ui_iconos/no_existe.png"));
    EXPECT_FALSE(cargar_imagen("../fuera.png"));
    ASSERT_EQ(log.lineas().size(), 2u);
    EXPECT_NE(log.lineas()[0].find("falta ui_iconos/no_existe.png"), std::string::npos);
}

// Found by fuzzing: a PNG whose first data chunk is empty made the decoder
// copy zero bytes from a null buffer (undefined behaviour under the sanitizers).
TEST(Imagen, PngWithAnEmptyDataChunkIsReadWithoutFault) {
    const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb4, 0xf4, 0xae, 0xc6, 0x00, 0x00, 0x00,
        0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5e, 0x63, 0x3c, 0x91, 0x62, 0xf4, 0x00, 0xf1, 0x00, 0x00, 0x00, 0x13,
        0x08, 0x06, 0x00, 0x00, 0x00, 0xb4, 0xf4, 0xae, 0xc6, 0x00, 0x00, 0x00, 0xec, 0x15, 0x49, 0x00, 0x00, 0x49,
        0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    auto im = motor::decodificar_imagen(png, sizeof png, "hallazgo.png");
    if (im) {
        EXPECT_EQ(im->pixeles.size(), std::size_t(im->ancho) * im->alto * 4);
    }
}
