/*
 * Drives the Audio player against a temporary folder of small WAV and OGG files and in-memory
 * settings. Playback is checked through the player's own counters, channels and levels instead of
 * by listening. Time is under test control: a settable clock feeds the guard against repeated
 * sounds, and avanzar moves music fades forward in fixed steps. A typical music test asks for a
 * track, runs frames until the level settles, changes one condition and runs frames again. The
 * tests of the music switch also let settings be saved in between, because a save rewrites keys
 * the player reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "apoyo/wav_prueba.h"
#include "core/audio.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"

using namespace velmora;
using motor::Valor;

namespace {

// Settings that save like the settings service does: every write also
// writes the owned fields, among them the music volume as a real in audio/musica.
struct AjustesComoCfg : AjustesEnMemoria {
    void escribir(std::string_view seccion, std::string_view clave, const Valor& valor) override {
        // The base write goes first and the owned fields second, so even a write aimed at
        // audio/musica ends up holding v_musica. An on/off state kept under that key would be lost
        // at the next save of an unrelated setting.
        AjustesEnMemoria::escribir(seccion, clave, valor);
        claves[{"audio", "sonido"}] = v_sonido;
        claves[{"audio", "musica"}] = v_musica;
    }
};

// Read in binary mode so the bytes reach the temporary folder unchanged. A fixture that cannot be
// opened gives an empty string, not an error here.
std::string ogg_de_prueba() {
    std::ifstream f(std::string(VELMORA_FIXTURES) + "/sonido/tono_estereo.ogg", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Fills a folder with the same short WAV under each sound name and the same OGG under each track
// name. A name left out of the lists is a missing file, which is how tests set up the fallback
// cases.
struct Recursos {
    CarpetaTemporal carpeta{"audio"};
    Recursos(std::initializer_list<const char*> sonidos, std::initializer_list<const char*> pistas) {
        std::string w = prueba::como_texto(prueba::wav(1, 22050, 16, 2205));
        for (const char* s : sonidos) carpeta.escribir(std::string("sonidos/") + s + ".wav", w);
        std::string o = ogg_de_prueba();
        for (const char* p : pistas) carpeta.escribir(std::string("musica/") + p + ".ogg", o);
    }
    // Tests declare the Recursos before the Audio, so the folder object is still alive for as long
    // as the player can load from it.
    LectorRecursos lector() const { return LectorRecursos::de_carpeta(carpeta.ruta()); }
};

// Runs frames of `dt` until the crossfade is over (or `tope` seconds pass); the time taken.
double hasta_fin_de_cruce(Audio& a, double dt = 0.05, double tope = 10.0) {
    // The result counts whole steps, so it can exceed the real fade length by up to one dt. A fade
    // that never ends returns about tope, which then fails the caller's limit instead of hanging
    // the test.
    double t = 0.0;
    while (a.cruzando() && t < tope) {
        a.avanzar(dt);
        t += dt;
    }
    return t;
}

// Stops once the level is within 0.01 of its target, which is why callers compare with a tolerance
// of 0.011. The cap of 200 frames is 10 s at the default step.
void hasta_objetivo(Audio& a, double dt = 0.05) {
    for (int i = 0; i < 200 && std::fabs(a.nivel_musica() - a.objetivo_musica()) > 0.01; ++i) a.avanzar(dt);
}

}  // namespace

// The third golpe comes 0.051 s after the first but only 0.021 s after the skipped one. It must
// play, so a skipped request may not restart the guard. The channels then read golpe, clic, golpe:
// the skipped request used none.
TEST(Audio, RepeatGuardIsPerName) {
    Recursos r({"golpe", "clic"}, {});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    double ahora = 100.0;
    a.poner_reloj([&] { return ahora; });
    a.sonar("golpe");
    ahora += 0.03;
    a.sonar("golpe");  // within 0.05 s: skipped
    a.sonar("clic");
    EXPECT_EQ(a.sonidos_iniciados(), 2);
    ahora += 0.021;  // 0.051 s after the first golpe
    a.sonar("golpe");
    EXPECT_EQ(a.sonidos_iniciados(), 3);
    EXPECT_EQ(a.en_canal(0), "golpe");
    EXPECT_EQ(a.en_canal(1), "clic");
    EXPECT_EQ(a.en_canal(2), "golpe");
}

// Eight players are used in turn: s0 to s7 fill channels 0 to 7, s8 wraps round to channel 0, and
// channel 1 is next. Nine different names keep the repeat guard out of the way.
TEST(Audio, NinthSoundTakesTheOldestPlayer) {
    const char* nombres[] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
    Recursos r({"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}, {});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    for (const char* n : nombres) a.sonar(n, 0.5, 3.0);
    EXPECT_EQ(a.en_canal(0), "s8");
    EXPECT_EQ(a.en_canal(1), "s1");
    EXPECT_EQ(a.siguiente_canal(), 1);
    EXPECT_DOUBLE_EQ(a.canal(0).tono(), 2.0);                 // pitch clamped to 0.5 ... 2
    EXPECT_NEAR(a.canal(0).volumen(), 0.5 * 0.8, 1e-6);       // times the effects volume
}

TEST(Audio, MissingSoundWarnsOncePerPath) {
    Recursos r({}, {});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    double ahora = 0.0;
    a.poner_reloj([&] { return ahora; });
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    for (int i = 0; i < 3; ++i) {
        a.sonar("nada");
        a.sonar("otro");
        // A full second between rounds puts each request outside the repeat guard, so the single
        // warning comes from remembering the missing path and not from a skipped request.
        ahora += 1.0;
    }
    // No test line asks for golpe, so its warning shows that preloading looks for the file itself.
    a.precalentar();
    EXPECT_EQ(avisos.contar("[audio] falta sonidos/nada.ogg"), 1);
    EXPECT_EQ(avisos.contar("[audio] falta sonidos/otro.ogg"), 1);
    EXPECT_EQ(avisos.contar("[audio] falta sonidos/golpe.ogg"), 1);
    EXPECT_EQ(a.sonidos_iniciados(), 0);
}

// Joined to the sounds folder, the name would lead to otro/x.wav, which does exist. Silence
// therefore comes from refusing the name, not from a missing file. The reader itself still serves
// that file by its plain relative path, but not an absolute one.
TEST(Audio, SoundNamesCannotLeaveTheirFolder) {
    Recursos r({}, {});
    r.carpeta.escribir("otro/x.wav", prueba::como_texto(prueba::wav(1, 8000, 16, 100)));
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.sonar("../otro/x");
    EXPECT_EQ(a.sonidos_iniciados(), 0);
    EXPECT_FALSE(r.lector().existe("/etc/passwd"));
    EXPECT_TRUE(r.lector().existe("otro/x.wav"));
}

TEST(Audio, OggSoundWhenThereIsNoWav) {
    Recursos r({}, {});
    r.carpeta.escribir("sonidos/trueno.ogg", ogg_de_prueba());
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.sonar("trueno");
    EXPECT_EQ(a.sonidos_iniciados(), 1);
    EXPECT_TRUE(a.canal(0).reproduciendo());
}

TEST(Audio, SilentAtZeroVolume) {
    Recursos r({"golpe"}, {});
    AjustesEnMemoria ajustes;
    // Small but not zero: the player has to treat a barely audible volume as off and start
    // nothing.
    ajustes.v_sonido = 0.001;
    Audio a(ajustes, r.lector());
    a.sonar("golpe");
    EXPECT_EQ(a.sonidos_iniciados(), 0);
}

TEST(Audio, EffectKindsChooseTheirSound) {
    const std::pair<const char*, const char*> casos[] = {
        {"meteor", "fuego"}, {"rain", "hielo"}, {"nova", "rayo"}, {"curse", "magia"},
        {"shot", "golpe"},   {"quake", "recibir"}, {"desconocido", "magia"}, {"", "magia"},
    };
    // Unknown and empty kinds both fall back to magia, so a new effect kind still has a sound.
    for (auto [fx, s] : casos) EXPECT_STREQ(Audio::sonido_de_efecto(fx), s) << fx;

    Recursos r({"magia"}, {});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    // Fixing the random source at 0 makes the varied pitch predictable: 0.88 for this effect.
    a.poner_azar([] { return 0.0; });
    a.sonar_efecto("raro");
    EXPECT_EQ(a.en_canal(0), "magia");
    EXPECT_NEAR(a.canal(0).tono(), 0.88, 1e-9);
}

TEST(Audio, ClimatesChooseTheirTrack) {
    const std::pair<const char*, const char*> casos[] = {
        {"meadow", "campo"}, {"desert", "campo"}, {"frozen", "nieve"}, {"void", "mazmorra"},
        {"volcano", "pelea"}, {"portada", "portada"}, {"otro", "campo"},
    };
    // A climate that is not in the table gets campo.
    for (auto [c, p] : casos) EXPECT_STREQ(Audio::pista_de_clima(c), p) << c;
}

// The first track starts at once, with nothing to fade from. On entering town only the requested
// track changes; the current one stays campo until it has faded out, and then ciudad starts near
// silence and rises to 0.5.
TEST(Audio, EnteringTownCrossfadesToTheTownTrack) {
    Recursos r({}, {"campo", "ciudad"});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.musica("meadow");
    EXPECT_EQ(a.pista_actual(), "campo");
    EXPECT_TRUE(a.musica_sonando());
    EXPECT_DOUBLE_EQ(a.objetivo_musica(), 0.5);
    hasta_objetivo(a);
    EXPECT_NEAR(a.nivel_musica(), 0.5, 0.011);

    a.en_ciudad(true);
    EXPECT_TRUE(a.cruzando());
    EXPECT_EQ(a.pista_pedida(), "ciudad");
    double t = hasta_fin_de_cruce(a);
    EXPECT_LE(t, 1.6 * 0.5 + 0.1);  // from 0.5 down to silence: at most the full 1.6 s
    EXPECT_EQ(a.pista_actual(), "ciudad");
    EXPECT_TRUE(a.musica_sonando());
    EXPECT_LT(a.nivel_musica(), 0.01);  // fades in
    hasta_objetivo(a);
    EXPECT_NEAR(a.nivel_musica(), 0.5, 0.011);
}

TEST(Audio, TurningBackDuringAFadeKeepsTheTrack) {
    Recursos r({}, {"campo", "ciudad"});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.musica("meadow");
    hasta_objetivo(a);
    a.en_ciudad(true);
    // Fading from 0.5 takes about 0.8 s, so after 0.2 s campo is still sounding. Leaving town now
    // has to cancel the fade and raise the same track again.
    a.avanzar(0.2);
    a.en_ciudad(false);  // back out before the field track has faded
    EXPECT_FALSE(a.cruzando());
    EXPECT_DOUBLE_EQ(a.objetivo_musica(), 0.5);
    hasta_objetivo(a);
    EXPECT_EQ(a.pista_actual(), "campo");
    EXPECT_NEAR(a.nivel_musica(), 0.5, 0.011);
}

// The town flag only matters when its track exists; fading towards a missing file would leave the
// player in silence.
TEST(Audio, WithoutTheTownTrackNothingChanges) {
    Recursos r({}, {"campo"});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.musica("sea");
    a.en_ciudad(true);
    EXPECT_FALSE(a.cruzando());
    EXPECT_EQ(a.pista_actual(), "campo");
}

TEST(Audio, OutdoorTrackWinsForOutdoorClimates) {
    Recursos r({}, {"campo", "afuera", "nieve"});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.musica("sky");
    EXPECT_EQ(a.pista_actual(), "afuera");
    a.musica("snow");
    // The current track changes only when the fade is over, so the check for nieve has to wait for
    // it.
    hasta_fin_de_cruce(a);
    EXPECT_EQ(a.pista_actual(), "nieve");
}

// The town flag is set before any track is requested, and ciudad is available, so only the
// priority of portada explains the result.
TEST(Audio, TitleScreenPlaysItsTrackEvenInTown) {
    Recursos r({}, {"campo", "ciudad", "portada"});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.en_ciudad(true);
    a.musica("portada");
    EXPECT_EQ(a.pista_actual(), "portada");
}

TEST(Audio, MissingTrackWarnsAndStaysSilent) {
    Recursos r({}, {});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    a.musica("dungeon");
    a.avanzar(0.1);
    EXPECT_EQ(avisos.contar("[audio] falta musica/mazmorra.ogg"), 1);
    EXPECT_FALSE(a.musica_sonando());
}

TEST(Audio, VoiceLinesDimTheMusic) {
    Recursos r({}, {"campo"});
    AjustesEnMemoria ajustes;
    Audio a(ajustes, r.lector());
    a.musica("meadow");
    hasta_objetivo(a);
    a.bajar_musica(true);
    // Dimming multiplies the target by 0.28, so 0.5 becomes 0.14, and the level glides there over
    // the following frames.
    EXPECT_NEAR(a.objetivo_musica(), 0.5 * 0.28, 1e-9);
    hasta_objetivo(a);
    EXPECT_NEAR(a.nivel_musica(), 0.14, 0.011);
    a.bajar_musica(false);
    hasta_objetivo(a);
    EXPECT_NEAR(a.nivel_musica(), 0.5, 0.011);
}

// The switch has to be stored apart from audio/musica, since AjustesComoCfg puts the volume back
// there on each write. The inner block ends the first player before a second one reads the same
// settings, which stands for a restart.
TEST(Audio, MusicSwitchSurvivesEverySave) {
    Recursos r({}, {"campo"});
    AjustesComoCfg ajustes;
    {
        Audio a(ajustes, r.lector());
        a.musica("meadow");
        EXPECT_TRUE(a.musica_prendida());
        a.poner_musica_prendida(false);
        EXPECT_FALSE(a.musica_prendida());
        EXPECT_DOUBLE_EQ(a.objetivo_musica(), 0.0);
        // Switching off fades before it stops, so the track may sound for some frames more; the
        // limit is 100 frames, or 5 s.
        for (int i = 0; i < 100 && a.musica_sonando(); ++i) a.avanzar(0.05);
        EXPECT_FALSE(a.musica_sonando());
        ajustes.escribir("camara", "dist", 12.0);  // somebody else saves
        EXPECT_FALSE(a.musica_prendida());
        EXPECT_TRUE(ajustes.leer("audio", "musica").es_real());  // the volume stays a real
        EXPECT_DOUBLE_EQ(ajustes.leer("audio", "musica").a_real(), 0.5);
    }
    Audio otra_vez(ajustes, r.lector());  // the next start
    EXPECT_FALSE(otra_vez.musica_prendida());
    otra_vez.poner_musica_prendida(true);
    otra_vez.musica("meadow");
    EXPECT_TRUE(otra_vez.musica_sonando());
}

// A track requested while music is off is remembered but not started; switching on plays it
// without a second request.
TEST(Audio, SwitchingMusicBackOnRestartsTheTrack) {
    Recursos r({}, {"campo"});
    AjustesComoCfg ajustes;
    Audio a(ajustes, r.lector());
    a.poner_musica_prendida(false);
    a.musica("meadow");
    EXPECT_FALSE(a.musica_sonando());
    a.poner_musica_prendida(true);
    EXPECT_TRUE(a.musica_sonando());
    EXPECT_DOUBLE_EQ(a.objetivo_musica(), 0.5);
}

// The key may hold a boolean switch, a volume or nothing. False and 0.0 mean off; true, 0.7 and an
// absent key mean on.
TEST(Audio, OlderFileWithABooleanMusicKey) {
    struct Caso {
        Valor musica;
        bool prendida;
    };
    const Caso casos[] = {{false, false}, {true, true}, {Valor(), true}, {0.0, false}, {0.7, true}};
    for (const Caso& c : casos) {
        AjustesComoCfg ajustes;
        if (!c.musica.es_nulo()) ajustes.claves[{"audio", "musica"}] = c.musica;
        if (c.musica.es_numero()) ajustes.v_musica = c.musica.a_real();  // as the settings loaded it
        // The old value has to be understood on construction, because the save below replaces it.
        // With false, the key becomes the real volume, yet the music must stay off.
        Audio a(ajustes, LectorRecursos{});
        EXPECT_EQ(a.musica_prendida(), c.prendida) << c.musica.como_texto();
        ajustes.escribir("video", "anime", true);  // a save writes the volume over audio/musica
        EXPECT_EQ(a.musica_prendida(), c.prendida) << c.musica.como_texto();
    }
}

// The setting is limited to 1 and multiplied by 0.8: 0.5 gives 0.4 and 3.0 gives 0.8. It is read
// at each call, so a change needs no new player. Voice paths are relative to the resource root,
// and a missing file returns null, with one warning for two requests.
TEST(Audio, VoiceVolumeAndPlayers) {
    Recursos r({}, {});
    r.carpeta.escribir("voz/es/intro_1.ogg", ogg_de_prueba());
    AjustesEnMemoria ajustes;
    ajustes.claves[{"audio", "voz"}] = 0.5;
    Audio a(ajustes, r.lector());
    EXPECT_NEAR(a.volumen_voz(), 0.4, 1e-9);
    ajustes.claves[{"audio", "voz"}] = 3.0;
    EXPECT_NEAR(a.volumen_voz(), 0.8, 1e-9);
    auto v = a.voz("voz/es/intro_1.ogg");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->duracion(), 1.0, 0.02);
    v->reproducir();
    EXPECT_TRUE(v->reproduciendo());
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    EXPECT_EQ(a.voz("voz/es/no_hay.ogg"), nullptr);
    EXPECT_EQ(a.voz("voz/es/no_hay.ogg"), nullptr);
    EXPECT_EQ(avisos.contar("[audio] falta voz/es/no_hay.ogg"), 1);
}

// The tree owns the player, so the returned pointer is good only while the tree lives.
TEST(Audio, KeepsRunningWhileThePauseHolds) {
    motor::Arbol arbol;
    AjustesEnMemoria ajustes;
    Audio* a = arbol.registrar_global("Audio", std::make_unique<Audio>(ajustes, LectorRecursos{}));
    EXPECT_EQ(Audio::uno(), a);
    arbol.poner_pausa(true);
    EXPECT_TRUE(a->puede_procesar());
}
