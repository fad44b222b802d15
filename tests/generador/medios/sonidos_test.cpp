// The generated sounds: every name the game asks for is there, decodes, is
// short, audible and never clipped; the fountain's murmur loops cleanly.
#include "generador/medios/sonidos.h"

#include <gtest/gtest.h>

#include "core/audio.h"
#include "pcm_prueba.h"

namespace {

TEST(SonidosGenerados, CadaNombreDelJuegoTieneSuWavCortoYSinSaturar) {
    auto nombres = gen::medios::nombres_sonidos();
    // Only the counts are compared here, so a name present in both lists counts twice. A mismatch
    // ends the test before any file is decoded.
    ASSERT_EQ(nombres.size(), velmora::Audio::PRECARGA.size() + velmora::Audio::OTROS_SONIDOS.size());
    for (const std::string& n : nombres) {
        SCOPED_TRACE(n);
        auto p = prueba::decodificar_recurso("sonidos/" + n + ".wav");
        ASSERT_TRUE(p) << "falta sonidos/" << n << ".wav";
        EXPECT_EQ(p->canales, 1);
        EXPECT_GE(prueba::duracion(*p), 0.03);
        EXPECT_LE(prueba::duracion(*p), 3.5);
        // With the next check this keeps the integer peak between 16384 and 31128, so a sound is
        // loud enough yet keeps headroom below full scale.
        EXPECT_GT(prueba::pico(*p), 32767 * 0.5) << "casi mudo";
        EXPECT_LT(prueba::pico(*p), 32767 * 0.95);
        EXPECT_EQ(prueba::saturadas(*p), 0u);
    }
}

TEST(SonidosGenerados, TodoSonidoDeEfectoTieneArchivo) {
    for (const auto& e : velmora::Audio::POR_EFECTO) {
        SCOPED_TRACE(e.fx);
        EXPECT_TRUE(motor::Recursos::global().existe(std::string("sonidos/") + e.sonido + ".wav"));
    }
    EXPECT_TRUE(motor::Recursos::global().existe(std::string("sonidos/") + velmora::Audio::sonido_de_efecto("?") + ".wav"));
}

TEST(SonidosGenerados, LosBordesEmpiezanYTerminanEnSilencio) {
    // A sound that starts or stops at a high level clicks.
    for (const std::string& n : gen::medios::nombres_sonidos()) {
        SCOPED_TRACE(n);
        auto p = prueba::decodificar_recurso("sonidos/" + n + ".wav");
        ASSERT_TRUE(p);
        // The limit of 600 is about 1.8% of full scale (600 / 32767).
        EXPECT_LT(std::abs(p->muestras.front()), 600);
        EXPECT_LT(std::abs(p->muestras.back()), 600);
    }
}

TEST(SonidosGenerados, ElMurmulloDeLaFuenteEsUnLazoSinCostura) {
    // The ".ogg" ending makes the helper pick the Vorbis reader instead of the WAV one.
    auto p = prueba::decodificar_recurso(std::string("sonidos/") + gen::medios::FUENTE + ".ogg");
    ASSERT_TRUE(p);
    EXPECT_GE(prueba::duracion(*p), 3.0);
    EXPECT_LE(prueba::duracion(*p), 12.0);
    EXPECT_EQ(prueba::saturadas(*p), 0u);
    auto u = prueba::union_del_lazo(*p);
    // The floor of 64 keeps a quiet loop from failing on a tiny step: with a usual step of 20 a
    // join of 50 passes, with 300 the join may reach 300.
    EXPECT_LE(u.salto, std::max(u.normal, 64.0)) << "salto " << u.salto << " contra " << u.normal;
}

TEST(SonidosGenerados, UnaRecetaDaSiempreLasMismasMuestras) {
    auto a = gen::medios::sonido("golpe");
    auto b = gen::medios::sonido("golpe");
    ASSERT_TRUE(a && b);
    // Equality has no tolerance, so state carried over from the first call that altered a sample
    // would fail here.
    EXPECT_EQ(a->m, b->m);
    EXPECT_FALSE(gen::medios::sonido("no_existe"));
}

}  // namespace
