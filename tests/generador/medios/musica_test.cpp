// The generated music: a track for every climate the game knows, for the
// title screen, the town and the outdoors; each decodes, lasts one to two
// minutes, is stereo, does not clip, and joins its end to its start without
// a jump.
#include "generador/medios/musica.h"

#include <gtest/gtest.h>

#include "core/audio.h"
#include "generador/medios/vorbis.h"
#include "pcm_prueba.h"
#include "world/entorno/temas.h"

namespace {

TEST(MusicaGenerada, CadaClimaYTemaEspecialTieneSuPista) {
    std::vector<std::string> pedidas = {velmora::Audio::pista_de_clima("portada"), velmora::Audio::TEMA_CIUDAD,
                                        velmora::Audio::TEMA_AFUERA, velmora::Audio::pista_de_clima("otro")};
    for (const auto& fila : velmora::Temas::TEMAS) pedidas.emplace_back(velmora::Audio::pista_de_clima(fila.nombre));
    auto nombres = gen::medios::nombres_pistas();
    for (const std::string& p : pedidas) {
        SCOPED_TRACE(p);
        EXPECT_NE(std::find(nombres.begin(), nombres.end(), p), nombres.end());
        EXPECT_TRUE(motor::Recursos::global().existe("musica/" + p + ".ogg"));
    }
}

TEST(MusicaGenerada, CadaPistaDuraDeUnoADosMinutosSinSaturarYSinCostura) {
    for (const std::string& n : gen::medios::nombres_pistas()) {
        SCOPED_TRACE(n);
        auto p = prueba::decodificar_recurso("musica/" + n + ".ogg");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->canales, 2);
        EXPECT_GE(prueba::duracion(*p), 60.0);
        EXPECT_LE(prueba::duracion(*p), 120.0);
        EXPECT_GT(prueba::pico(*p), 32767 * 0.4);
        EXPECT_LT(prueba::saturadas(*p), 8u);
        auto u = prueba::union_del_lazo(*p);
        EXPECT_LE(u.salto, std::max(u.normal, 64.0)) << "salto " << u.salto << " contra " << u.normal;
    }
}

TEST(MusicaGenerada, ElLazoEsCircularAntesDeCodificar) {
    // Rendered on a circular buffer: the sample after the last is the first.
    gen::medios::Pcm p = gen::medios::pista("pelea", true);
    ASSERT_TRUE(p.circular);
    EXPECT_EQ(gen::medios::compases_de("pelea", true), 4);
    const std::size_t n = p.cuadros();
    ASSERT_GT(n, 1000u);
    double salto = std::fabs(p.m[0] - p.m[(n - 1) * 2]);
    double maximo = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) maximo = std::max(maximo, double(std::fabs(p.m[(i + 1) * 2] - p.m[i * 2])));
    EXPECT_LE(salto, maximo);
    EXPECT_LT(salto, 0.05);
}

TEST(MusicaGenerada, VorbisConservaLaCantidadExactaDeCuadros) {
    gen::medios::Pcm p = gen::medios::Pcm::de_duracion(1.2345, 32000, 2, false);
    for (std::size_t i = 0; i < p.m.size(); ++i) p.m[i] = 0.3f * std::sin(0.01f * static_cast<float>(i));
    auto ogg = gen::medios::ogg_vorbis(p);
    ASSERT_TRUE(ogg);
    motor::Clip::Pcm d;
    std::string error;
    ASSERT_TRUE(motor::Clip::decodificar_ogg(reinterpret_cast<const std::uint8_t*>(ogg->data()), ogg->size(), d, &error))
        << error;
    EXPECT_EQ(d.muestras.size(), p.m.size());
    EXPECT_EQ(d.frecuencia, 32000);
}

}  // namespace
