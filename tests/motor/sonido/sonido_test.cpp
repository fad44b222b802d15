/*
 * Takes sound from encoded bytes to playback. WAV bytes built in memory and Ogg fixtures read from
 * disk are decoded into a Clip, which an EmisorSonido plays, while a Flujo takes the Ogg bytes
 * themselves and is fed by repeated calls to actualizar. Bad input has to come back as a null clip
 * or a false load. The last test switches the process-wide Sonido to run without a device and back
 * again, so the order of its steps matters to whatever runs after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "apoyo/captura_log.h"
#include "apoyo/wav_prueba.h"
#include "motor/sonido/clip.h"
#include "motor/sonido/emisor_sonido.h"
#include "motor/sonido/flujo.h"
#include "motor/base/log.h"
#include "motor/sonido/sonido.h"

using namespace motor;

namespace {

// Reads a fixture whole. A missing file gives an empty vector rather than an error, so the
// caller's own check on the result is what reports it.
std::vector<std::uint8_t> fixture(const std::string& nombre) {
    std::ifstream f(std::string(VELMORA_FIXTURES) + "/sonido/" + nombre, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Clip, DecodesTheWavLayoutsItAccepts) {
    struct Caso {
        int canales, frecuencia, bits;
        std::uint16_t formato;
    };
    // Each row is channels, rate, bits and format tag. Tag 1 marks integer samples and tag 3
    // floating point ones.
    const Caso casos[] = {{1, 22050, 8, 1}, {1, 44100, 16, 1}, {2, 48000, 16, 1}, {2, 44100, 24, 1},
                          {1, 8000, 32, 1}, {2, 44100, 32, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.canales << "ch " << c.bits << "bit fmt " << c.formato);
        std::string motivo;
        auto clip = Clip::desde_bytes(prueba::wav(c.canales, c.frecuencia, c.bits, 1000, c.formato), &motivo);
        ASSERT_NE(clip, nullptr) << motivo;
        EXPECT_EQ(clip->canales(), c.canales);
        EXPECT_EQ(clip->frecuencia(), c.frecuencia);
        EXPECT_EQ(clip->cuadros(), 1000u);
        // Frames over rate, whatever the channel count: 1000 frames at 8000 Hz last 0.125 s.
        EXPECT_NEAR(clip->duracion(), 1000.0 / c.frecuencia, 1e-9);
    }
}

TEST(Clip, SampleValuesOfEachDepthComeOutAsSixteenBits) {
    Clip::Pcm pcm;
    // 8-bit unsigned: 0x80 is silence, 0xff near full positive.
    ASSERT_TRUE(Clip::decodificar_wav(prueba::wav(1, 8000, 8, 2, 1, {0x80, 0xff}).data(), 46, pcm, nullptr));
    // Unsigned bytes are recentred on 0x80 and moved to the high byte: 0xff gives 127 * 256 =
    // 32512, a little under the 32767 limit.
    EXPECT_EQ(pcm.muestras, (std::vector<std::int16_t>{0, 127 << 8}));
    // 24-bit keeps its top 16 bits.
    auto w24 = prueba::wav(1, 8000, 24, 1, 1, {0x11, 0x34, 0x12});
    ASSERT_TRUE(Clip::decodificar_wav(w24.data(), w24.size(), pcm, nullptr));
    // The bytes are little-endian, so the sample is 0x123411 and dropping its low byte leaves
    // 0x1234. The same pcm is passed again, so this also shows that decoding replaces the earlier
    // samples instead of adding to them.
    EXPECT_EQ(pcm.muestras, (std::vector<std::int16_t>{0x1234}));
    // Float beyond the range is clamped.
    float uno_y_medio = 1.5f;
    std::vector<std::uint8_t> f(4);
    std::memcpy(f.data(), &uno_y_medio, 4);
    auto wf = prueba::wav(1, 8000, 32, 1, 3, f);
    ASSERT_TRUE(Clip::decodificar_wav(wf.data(), wf.size(), pcm, nullptr));
    EXPECT_EQ(pcm.muestras, (std::vector<std::int16_t>{32767}));
}

TEST(Clip, BadDataGivesNoClipAndAReason) {
    auto cortado = prueba::wav(1, 22050, 16, 100);
    cortado.resize(30);  // inside the format chunk
    // From here the headers are whole but hold values the decoder refuses: three channels, 12
    // bits, a rate of zero that would leave the duration undefined.
    auto mas_canales = prueba::wav(3, 22050, 16, 10);
    auto mal_formato = prueba::wav(1, 22050, 12, 10);
    auto frecuencia_cero = prueba::wav(1, 0, 16, 10);
    std::vector<std::uint8_t> ogg_roto = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
    std::vector<std::uint8_t> vacio;
    std::vector<std::uint8_t> otra_cosa = {'I', 'D', '3', 4, 0, 0};
    for (const auto* b : {&cortado, &mas_canales, &mal_formato, &frecuencia_cero, &ogg_roto, &vacio, &otra_cosa}) {
        // Declared inside the loop, so a reason left by the previous case cannot make this one
        // pass.
        std::string motivo;
        EXPECT_EQ(Clip::desde_bytes(*b, &motivo), nullptr);
        EXPECT_FALSE(motivo.empty());
    }
}

TEST(Clip, DataChunkLongerThanTheFileKeepsWhatItHas) {
    auto w = prueba::wav(1, 8000, 16, 100);
    // Mono 16-bit frames take 2 bytes, so 100 of the 200 data bytes remain, which is 50 frames,
    // while the header still announces 200.
    w.erase(w.end() - 100, w.end());  // 50 frames are gone
    auto clip = Clip::desde_bytes(w);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->cuadros(), 50u);
}

TEST(Clip, DecodesOggVorbis) {
    std::string motivo;
    auto clip = Clip::desde_bytes(fixture("tono_mono.ogg"), &motivo);
    ASSERT_NE(clip, nullptr) << motivo;
    EXPECT_EQ(clip->canales(), 1);
    EXPECT_EQ(clip->frecuencia(), 22050);
    EXPECT_NEAR(clip->duracion(), 0.5, 0.01);
}

// Found by fuzzing: a damaged header made the old decoder free a pointer it
// never allocated. A damaged file is refused (or cut short) with a reason.
TEST(Clip, DamagedOggIsRefusedNotACrash) {
    auto roto = fixture("vorbis_roto.ogg");
    ASSERT_FALSE(roto.empty());
    std::string motivo;
    auto clip = Clip::desde_bytes(roto, &motivo);
    // Both outcomes are accepted here. What counts is that the call returns, and that a refusal
    // explains itself.
    if (!clip) {
        EXPECT_FALSE(motivo.empty());
    }
    // Every prefix of a good file, too.
    auto bueno = fixture("tono_estereo.ogg");
    // Starts at 4 to keep the leading mark whole and moves in steps of 97, so the cuts fall inside
    // headers and audio alike.
    for (std::size_t n = 4; n < bueno.size(); n += 97) {
        // A copy of its own ends exactly at the cut, so the rest of the good file does not lie
        // behind it.
        std::vector<std::uint8_t> corto(bueno.begin(), bueno.begin() + static_cast<std::ptrdiff_t>(n));
        (void)Clip::desde_bytes(corto, &motivo);
    }
    auto estereo = Clip::desde_bytes(bueno, &motivo);
    ASSERT_NE(estereo, nullptr) << motivo;
    EXPECT_EQ(estereo->canales(), 2);
}

TEST(EmisorSonido, PlaysAClipAndReportsItsLengthAndPosition) {
    auto clip = Clip::desde_bytes(fixture("tono_mono.ogg"));
    ASSERT_NE(clip, nullptr);
    EmisorSonido e;
    EXPECT_FALSE(e.reproduciendo());
    e.reproducir();  // without a clip: nothing
    EXPECT_FALSE(e.reproduciendo());
    e.poner_clip(clip);
    e.poner_volumen(2.0);
    e.poner_tono(0.0);
    // Both setters clamp: a volume of 2.0 becomes 1.0 and a pitch of 0.0 becomes 0.01.
    EXPECT_DOUBLE_EQ(e.volumen(), 1.0);
    EXPECT_DOUBLE_EQ(e.tono(), 0.01);
    e.poner_tono(1.0);
    e.reproducir();
    EXPECT_TRUE(e.reproduciendo());
    EXPECT_NEAR(e.duracion(), 0.5, 0.01);
    EXPECT_GE(e.posicion(), 0.0);
    EXPECT_LE(e.posicion(), e.duracion());
    e.detener();
    EXPECT_FALSE(e.reproduciendo());
    // Stopping also rewinds.
    EXPECT_DOUBLE_EQ(e.posicion(), 0.0);
}

TEST(Flujo, StreamsAnOggTrackInALoop) {
    auto datos = std::make_shared<const std::vector<std::uint8_t>>(fixture("tono_estereo.ogg"));
    Flujo f;
    std::string motivo;
    ASSERT_TRUE(f.cargar(datos, &motivo)) << motivo;
    EXPECT_EQ(f.canales(), 2);
    EXPECT_EQ(f.frecuencia(), 44100);
    EXPECT_NEAR(f.duracion(), 1.0, 0.02);
    f.poner_bucle(true);
    f.poner_volumen(0.5);
    f.reproducir();
    // Stands in for the frame loop, which has to keep calling this while a track plays.
    for (int i = 0; i < 5; ++i) f.actualizar();
    EXPECT_TRUE(f.reproduciendo());
    EXPECT_LT(f.posicion(), f.duracion());
    f.detener();
    EXPECT_FALSE(f.reproduciendo());
}

TEST(Flujo, RefusesWhatIsNoOgg) {
    Flujo f;
    std::string motivo;
    // A well-formed WAV, which Clip would accept: the stream takes Ogg alone.
    auto wav = std::make_shared<const std::vector<std::uint8_t>>(prueba::wav(1, 8000, 16, 10));
    EXPECT_FALSE(f.cargar(wav, &motivo));
    EXPECT_FALSE(motivo.empty());
    EXPECT_FALSE(f.cargado());
    f.reproducir();
    EXPECT_FALSE(f.reproduciendo());
    EXPECT_FALSE(f.cargar(nullptr));
}

TEST(Sonido, WithoutADeviceEverythingKeepsItsStateSilently) {
    prueba::CapturaLog avisos(NivelLog::AVISO);
    // Set before the shared Sonido is asked for below, so that it is opened without a device.
    Sonido::poner_sin_dispositivo(true);
    {
        auto clip = Clip::desde_bytes(prueba::wav(1, 8000, 16, 8000));  // 1 s
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(Sonido::compartido()->disponible());
        EXPECT_EQ(clip->buffer(), 0u);
        EmisorSonido e;
        e.poner_clip(clip);
        e.reproducir();
        EXPECT_TRUE(e.reproduciendo());
        EXPECT_GE(e.posicion(), 0.0);
        EXPECT_LT(e.posicion(), 1.0);

        Flujo f;
        ASSERT_TRUE(f.cargar(std::make_shared<const std::vector<std::uint8_t>>(fixture("tono_estereo.ogg"))));
        f.reproducir();
        f.actualizar();
        EXPECT_TRUE(f.reproduciendo());
    }
    { EmisorSonido otra_vez; }  // opened again without a device: no second line
    Sonido::poner_sin_dispositivo(false);
    avisos.soltar();
    // The notice is given once although Sonido was used in two separate scopes.
    EXPECT_EQ(avisos.contar("[audio] sin dispositivo de sonido, se sigue en silencio"), 1);
    EXPECT_TRUE(Sonido::compartido()->disponible());  // the null driver of the test machine is back
}
