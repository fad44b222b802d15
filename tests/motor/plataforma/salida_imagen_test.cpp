/*
 * Encodes a small synthetic picture as PNG, JPEG and WebP, decodes the bytes again and compares
 * them with the original, exactly for the lossless forms and within a tolerance for the lossy
 * ones. The same encoders are then used through guardar(), which picks the format from the file
 * extension and writes below the user data root. That root belongs to a process-wide object, so
 * the test that sets it clears it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/salida_imagen.h"

using motor::Imagen;
using motor::SalidaImagen;

namespace {

// 16x8: a colour ramp, with the right half half-transparent.
Imagen muestra() {
    Imagen img = Imagen::llena(16, 8, 0, 0, 0);
    for (int y = 0; y < img.alto; ++y)
        for (int x = 0; x < img.ancho; ++x) {
            auto* p = img.pixel(x, y);
            // The ramps stay within a byte: x * 16 reaches 240 at x = 15, and y * 32 reaches 224
            // at y = 7.
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 32);
            p[2] = 200;
            p[3] = x < 8 ? 255 : 128;
        }
    return img;
}

// The largest difference in one channel. Pixels are four bytes, so i % 4 == 3 is the alpha byte.
// `b` is read up to the size of `a`, so the sizes must be compared before this is called.
int diferencia_max(const Imagen& a, const Imagen& b, bool con_alfa) {
    int d = 0;
    for (std::size_t i = 0; i < a.pixeles.size(); ++i) {
        if (!con_alfa && i % 4 == 3) continue;
        d = std::max(d, std::abs(int(a.pixeles[i]) - int(b.pixeles[i])));
    }
    return d;
}

}  // namespace

TEST(SalidaImagen, RoundTripThroughTheDecoder) {
    const Imagen img = muestra();
    struct Caso {
        const char* nombre;
        std::optional<SalidaImagen::Bytes> bytes;
        int tolerancia;  // 0: exact
        bool con_alfa;
    } casos[] = {
        {"png", SalidaImagen::png(img), 0, true},
        {"webp sin perdida", SalidaImagen::webp(img, 90, true), 0, true},
        {"webp", SalidaImagen::webp(img, 95), 40, true},
        {"jpg", SalidaImagen::jpg(img, 95), 40, false},
    };
    for (auto& c : casos) {
        ASSERT_TRUE(c.bytes.has_value()) << c.nombre;
        auto vuelta = motor::decodificar_imagen(*c.bytes, c.nombre);
        ASSERT_TRUE(vuelta.has_value()) << c.nombre;
        ASSERT_EQ(vuelta->ancho, img.ancho) << c.nombre;
        ASSERT_EQ(vuelta->alto, img.alto) << c.nombre;
        EXPECT_LE(diferencia_max(img, *vuelta, c.con_alfa), c.tolerancia) << c.nombre;
    }
    // JPEG has no alpha: it reads back opaque.
    auto jpg = motor::decodificar_imagen(*SalidaImagen::jpg(img), "jpg");
    // The source pixel had alpha 128.
    EXPECT_EQ(jpg->pixel(15, 0)[3], 255);
}

TEST(SalidaImagen, BadPicturesAreRefused) {
    Imagen vacia;
    Imagen corta = muestra();
    // The picture still claims 16x8, which needs 512 bytes, but holds 10. An encoder that trusted
    // the sizes would read past the end.
    corta.pixeles.resize(10);
    for (const Imagen* img : {&vacia, &corta}) {
        EXPECT_FALSE(SalidaImagen::png(*img).has_value());
        EXPECT_FALSE(SalidaImagen::jpg(*img).has_value());
        EXPECT_FALSE(SalidaImagen::webp(*img).has_value());
    }
}

TEST(SalidaImagen, SavesByExtensionIntoTheUserDataFolder) {
    CarpetaTemporal tmp{"velmora-salida"};
    auto& datos = motor::DatosUsuario::global();
    ASSERT_TRUE(datos.usar_raiz(tmp / "datos"));
    const Imagen img = muestra();
    // The upper-case JPG shows that letter case in the extension does not matter.
    for (const char* ruta : {"fotos/foto.png", "fotos/foto.JPG", "fotos/foto.jpeg", "fotos/foto.webp"}) {
        ASSERT_TRUE(SalidaImagen::guardar(ruta, img)) << ruta;
        auto b = datos.leer_bytes(ruta);
        ASSERT_TRUE(b.has_value()) << ruta;
        auto vuelta = motor::decodificar_imagen(*b, ruta);
        ASSERT_TRUE(vuelta.has_value()) << ruta;
        EXPECT_EQ(vuelta->ancho, 16);
    }
    // guardar() writes just the encoder's bytes, and encoding the same picture twice gives the
    // same result.
    EXPECT_EQ(datos.leer_bytes("fotos/foto.png"), SalidaImagen::png(img));
    EXPECT_FALSE(SalidaImagen::guardar("fotos/foto.bmp", img));
    EXPECT_FALSE(SalidaImagen::guardar("fotos/sin_extension", img));
    // The extension is fine here; the path is refused because it leaves the user data folder.
    EXPECT_FALSE(SalidaImagen::guardar("../fuera.png", img));
    EXPECT_FALSE(datos.existe("fotos/foto.bmp"));
    datos.usar_raiz("");
}
