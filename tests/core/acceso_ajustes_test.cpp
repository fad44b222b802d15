// The sound, text and graphics services on the game's settings service.
#include <gtest/gtest.h>

#include <filesystem>

#include "apoyo/carpeta_temporal.h"
#include "core/acceso_ajustes.h"
#include "core/audio.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/archivo_ini.h"
#include "motor/plataforma/datos_usuario.h"

using namespace velmora;
using motor::Valor;

namespace {

// Gives each test its own user-data root in a temporary folder, so settings are written and read
// there. `archivo` prepares the settings file and `arrancar` starts the service on it, so
// `archivo` has to come first.
class AjustesJuego : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is process-wide, so the earlier one is kept here for TearDown to put back;
        // otherwise later tests would run on a folder that is gone.
        _antes = motor::DatosUsuario::global().raiz();
        ASSERT_TRUE(motor::DatosUsuario::global().usar_raiz(_datos.ruta()));
        _pistas.escribir("musica/campo.ogg", "no importa: sólo se mira que esté");
    }
    void TearDown() override { motor::DatosUsuario::global().usar_raiz(_antes); }

    // Starts the service with fixed machine facts, so the results don't depend on the computer
    // running the test. The tree takes ownership: the returned pointer is good only while `arbol`
    // lives.
    Cfg* arrancar(motor::Arbol& arbol) {
        Cfg::Arranque a;
        a.sistema = "Linux";
        a.idioma_sistema = "pt_BR.UTF-8";
        a.nucleos = 4;
        auto c = std::make_unique<Cfg>();
        c->iniciar(a);
        return arbol.registrar_global("Cfg", std::move(c));
    }
    void archivo(const std::string& texto) {
        ASSERT_TRUE(motor::DatosUsuario::global().escribir_texto(Cfg::ARCHIVO, texto));
    }
    LectorRecursos pistas() const { return LectorRecursos::de_carpeta(_pistas.ruta()); }

    CarpetaTemporal _datos{"ajustes-juego"};
    CarpetaTemporal _pistas{"ajustes-pistas"};
    std::string _antes;
};

}  // namespace

// No tree is made here, so no "Cfg" is registered and the accessor has to answer with its own
// defaults.
TEST_F(AjustesJuego, WithoutTheSettingsServiceTheDefaultsOfAFirstStart) {
    AccesoAjustes& a = AccesoAjustes::del_juego();
    EXPECT_EQ(a.idioma(), "es");
    EXPECT_DOUBLE_EQ(a.sonido(), 0.8);
    EXPECT_DOUBLE_EQ(a.musica(), 0.5);
}

TEST_F(AjustesJuego, FieldsAndKeysComeFromTheSettingsService) {
    archivo("[video]\ncalidad=2\ncontorno=false\nalto_extra=60.0\n[audio]\nsonido=0.25\n");
    motor::Arbol arbol;
    Cfg* cfg = arrancar(arbol);
    AccesoAjustes& a = AccesoAjustes::del_juego();
    // The file sets no language, so it comes from the system's "pt_BR.UTF-8", cut down to "pt".
    EXPECT_EQ(a.idioma(), "pt");
    EXPECT_DOUBLE_EQ(a.sonido(), 0.25);
    EXPECT_EQ(a.calidad(), 2);
    EXPECT_FALSE(a.contorno());
    EXPECT_DOUBLE_EQ(a.leer("video", "alto_extra", 0.0).a_real(), 60.0);

    Quality q;  // the game's settings and view
    // The file said 2. Applying level 0 must change the service's own field, and the file is read
    // again only after `guardar`, which proves the new value reached the disk.
    q.aplicar(0);
    EXPECT_EQ(cfg->calidad, 0);  // kept for the next save
    cfg->guardar();
    motor::ArchivoIni f;
    ASSERT_TRUE(f.cargar(Cfg::ARCHIVO));
    EXPECT_EQ(f.leer("video", "calidad").a_entero(), 0);
}

// Each block is one run of the game: leaving it destroys the tree and its settings service, so the
// next block can know only what was saved to the file.
TEST_F(AjustesJuego, MusicSwitchOfTheSettingsScreenSurvivesSavesAndRestarts) {
    {
        motor::Arbol arbol;
        Cfg* cfg = arrancar(arbol);
        Audio audio(AccesoAjustes::del_juego(), pistas());
        EXPECT_TRUE(audio.musica_prendida());
        // The settings screen writes the switch where the volume lives, then refreshes.
        cfg->escribir("audio", "musica", false);
        audio.refrescar_musica();
        EXPECT_FALSE(audio.musica_prendida());
        // Only the field in memory changes here. The `escribir` that follows saves the whole set,
        // which is why the next run finds 0.3 without a call to `guardar`.
        cfg->musica = 0.3;
        cfg->escribir("camara", "dist", 14.0);  // any later save
        EXPECT_FALSE(audio.musica_prendida());
        EXPECT_DOUBLE_EQ(audio.nivel_de_musica(), 0.0);
    }
    {
        motor::Arbol arbol;
        Cfg* cfg = arrancar(arbol);
        EXPECT_DOUBLE_EQ(cfg->musica, 0.3);  // the volume is still a real
        Audio audio(AccesoAjustes::del_juego(), pistas());
        EXPECT_FALSE(audio.musica_prendida());
        // Turning the switch on brings back the stored 0.3, so switching off had silenced the
        // music without losing its volume.
        audio.poner_musica_prendida(true);
        EXPECT_TRUE(audio.musica_prendida());
        EXPECT_DOUBLE_EQ(audio.nivel_de_musica(), 0.3);
    }
    motor::Arbol arbol;
    arrancar(arbol);
    EXPECT_TRUE(Audio(AccesoAjustes::del_juego(), pistas()).musica_prendida());
}

// Here the volume key itself holds `false`. It must read as the switch being off, and still do so
// after `guardar` rewrites the file and a second run loads it.
TEST_F(AjustesJuego, OlderFileWithTheSwitchInTheVolumeKey) {
    archivo("[audio]\nsonido=0.8\nmusica=false\n");
    {
        motor::Arbol arbol;
        Cfg* cfg = arrancar(arbol);
        Audio audio(AccesoAjustes::del_juego(), pistas());
        EXPECT_FALSE(audio.musica_prendida());
        cfg->guardar();
        EXPECT_FALSE(audio.musica_prendida());
    }
    motor::Arbol arbol;
    arrancar(arbol);
    EXPECT_FALSE(Audio(AccesoAjustes::del_juego(), pistas()).musica_prendida());
}
