/*
 * Checks that images in PNG, WebP, JPEG and raw form become RGBA pixels, and that bad input gives
 * no image and a log line. Samples are encoded in memory with stb_image_write and libwebp, then
 * decoded by the engine, so the expected pixels are known. Damaged files are made by cutting or
 * altering valid ones, or are given as fixed bytes.
 */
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

// Write callback for stb_image_write. It may be called several times for one picture, so it
// appends to the vector passed as ctx.
void a_vector(void* ctx, void* datos, int n) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
    auto* p = static_cast<std::uint8_t*>(datos);
    v->insert(v->end(), p, p + n);
}

std::vector<std::uint8_t> codificar_png(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::vector<std::uint8_t> out;
    // The last argument is the length of a row in bytes: four channels with no padding.
    stbi_write_png_to_func(a_vector, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

std::vector<std::uint8_t> codificar_webp(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::uint8_t* p = nullptr;
    // The library allocates the output and stores its address in p. The bytes are copied into a
    // vector before WebPFree releases them.
    std::size_t n = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &p);
    std::vector<std::uint8_t> out(p, p + n);
    WebPFree(p);
    return out;
}

}  // namespace

TEST(Imagen, DecodesLosslessFormatsToTheSamePixels) {
    // An exact comparison works because no pixel has alpha 0: the WebP lossless encoder may change
    // the colour of fully transparent pixels.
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
    // One flat colour over the whole picture keeps the JPEG loss small, so a tolerance of 6 per
    // channel is enough.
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
    // JPEG has no alpha, so the decoder must fill in full opacity.
    EXPECT_EQ(p[3], 255);
}

TEST(Imagen, BadBytesGiveNothingWithALogLine) {
    prueba::CapturaLog log;
    auto webp = codificar_webp(muestra_rgba(), 4, 2);
    std::vector<std::uint8_t> cortado(webp.begin(), webp.begin() + webp.size() / 2);
    auto png = codificar_png(muestra_rgba(), 4, 2);
    // The signature takes 8 bytes, the header chunk's length and type 8 more and its data 13,
    // which makes 29. The cut at 30 falls inside that chunk's checksum, before any pixel data.
    std::vector<std::uint8_t> png_cortado(png.begin(), png.begin() + 30);
    std::vector<std::uint8_t> basura = {'h', 'o', 'l', 'a'};
    EXPECT_FALSE(decodificar_imagen(cortado, "cortado.webp"));
    EXPECT_FALSE(decodificar_imagen(png_cortado, "cortado.png"));
    EXPECT_FALSE(decodificar_imagen(basura, "basura.bin"));
    EXPECT_FALSE(decodificar_imagen(nullptr, 0, "nada"));
    // One line per refusal, in call order, so index 2 belongs to basura.bin.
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
    // Starts after the two-byte start marker and finds the first FF C4, which opens a Huffman
    // table segment.
    for (std::size_t i = 2; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC4) {
            dht = i;
            break;
        }
    ASSERT_GT(dht, 0u);
    // The untouched file must decode first, so the later refusal can only come from the altered
    // counts.
    ASSERT_TRUE(decodificar_imagen(jpg, "sana.jpg"));
    // After the marker (2 bytes), the length (2) and the table id (1) come 16 counts, one per code
    // length. Setting each to 17 gives 16 * 17 = 272, above the 256 symbols a table can hold.
    for (int k = 0; k < 16; ++k) jpg[dht + 5 + static_cast<std::size_t>(k)] = 17;  // 272 codes
    prueba::CapturaLog log;
    EXPECT_FALSE(decodificar_imagen(jpg, "rota.jpg"));
    EXPECT_TRUE(log.contiene("[imagen] JPEG no válido")) << (log.lineas().empty() ? "" : log.lineas()[0]);
}

// A JPEG whose entropy-coded data takes a code prefix no Huffman code has
// (found by fuzzing): stb_image read a symbol from outside its table. The
// file decodes to a refusal with a line, and nothing reads out of bounds.
TEST(Imagen, JpegWithACodeOutsideItsTableIsRefusedSafely) {
    const std::string hex =
        "ffd8ffe000103abdbd98baff00f7ffffffbaff001113141515150c0f1718161418121415140103040405040509050509"
        "140d0b0d1414141414141414141414141414141414141414141414141414141414541414141414141414141414141414"
        "141414141414ffc00011080003000403012200021101031101ffc401a200000105010101010101000000000000000001"
        "0203040506070809090b010002010303020403050504040000017d01025d000411051221314106135161072271143281"
        "91a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738393a434445464748584a53575554"
        "4956595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3"
        "b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa010003"
        "0101010101010101010000000000000102030405000000000a0b11000201020404030407050404000102770001020311"
        "04052131061241510761711322318108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35"
        "363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a9293"
        "9495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6"
        "e7e8e9eaf2f3f4f5f6f7f8f9faffda000c03010002110311003f00ab45f7ff000000ffff0000017a7ad2d3d4d5d6d7d8"
        "d9dae2e3e4e5e6e7e8e9f2f2f3f4f5f6f7f8f9faffda000c0301007a7afffffeffffffffffffffffff0000";
    std::vector<std::uint8_t> jpg;
    // Each pair of hex digits becomes one byte.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        jpg.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    ASSERT_EQ(detectar_formato_imagen(jpg.data(), jpg.size()), FormatoImagen::JPEG);
    prueba::CapturaLog log;
    auto im = decodificar_imagen(jpg, "prefijo.jpg");
    // Either outcome passes: a refusal that names the file in the log, or an image whose buffer
    // matches its dimensions. The cast comes first so that the product is computed in size_t and
    // not in int.
    if (!im) EXPECT_TRUE(log.contiene("[imagen] JPEG no válido: prefijo.jpg"));
    else EXPECT_EQ(im->pixeles.size(), static_cast<std::size_t>(im->ancho) * im->alto * 4);
}

TEST(Imagen, RawBytesFromRgbAndRgba) {
    const std::uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    auto a = Imagen::desde_crudo(2, 1, 3, rgb, 6);
    ASSERT_TRUE(a);
    // Three-channel input gets an alpha of 255 after each pixel.
    EXPECT_EQ(a->pixeles, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    prueba::CapturaLog log;
    // 2 * 2 * 3 needs 12 bytes and only 6 are given.
    EXPECT_FALSE(Imagen::desde_crudo(2, 2, 3, rgb, 6));  // size mismatch
    // Here the size does match, 2 * 1 * 2 = 4, so the refusal is due to the channel count alone.
    EXPECT_FALSE(Imagen::desde_crudo(2, 1, 2, rgb, 4));  // unsupported channel count
    EXPECT_EQ(log.lineas().size(), 2u);
}

TEST(Imagen, MissingResourceIsAWarningNotACrash) {
    prueba::CapturaLog log;
    EXPECT_FALSE(cargar_imagen("ui_iconos/no_existe.png"));
    // A path that climbs out of the resources ends the same way as a missing file: no image and
    // one log line.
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
    // The test does not demand an image. It requires that decoding returns and that any result has
    // four bytes per pixel.
    if (im) {
        EXPECT_EQ(im->pixeles.size(), std::size_t(im->ancho) * im->alto * 4);
    }
}
