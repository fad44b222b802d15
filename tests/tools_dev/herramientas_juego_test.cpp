// The in-world developer tools, run in the game as a developer runs them:
// the real program under the offscreen driver, a fresh user data folder and
// working directory; what each wrote, printed and returned.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools_dev/correr.h"

namespace fs = std::filesystem;

namespace {
// Launches the game through correr_programa with one developer switch and judges the run from
// outside: exit code, printed lines and the files left behind. Where a tool needs a plan, the test
// first writes it as JSON under trabajo, and that folder becomes the working directory, so
// relative names in the switch resolve there. correr_programa returns after the process has closed
// its output and ended, so archivos and leer_foto can then read finished files. The temporary
// folder casa doubles as HOME and data folder.
const std::string JUEGO = std::string(VELMORA_EXE);
// Goes to the shell unquoted and ends in a space so that a switch can be appended. A switch
// containing | has to bring its own single quotes, or the shell would take it as a pipe.
const std::string BASE = "-- --sin-actualizar --prueba ";

// Paths come back relative to carpeta and with forward slashes. The error_code overload turns a
// folder that cannot be opened into an empty list, so the comparison in the test fails instead of
// an exception being thrown.
std::vector<std::string> archivos(const std::string& carpeta) {
    std::vector<std::string> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(carpeta, ec))
        if (e.is_regular_file()) r.push_back(fs::relative(e.path(), carpeta).generic_string());
    // Directory iteration has no defined order. The lists the tests compare against must therefore
    // be written in sorted order too.
    std::sort(r.begin(), r.end());
    return r;
}
}  // namespace

// Shot a lasts 3 s and reports 90 frames, yet with foto set it leaves one PNG; shot b lasts 1 s
// and leaves 30 JPEGs. The third id tries to climb out of the output folder, and the final count
// of 2 shows it is not taken as a shot.
TEST(HerramientasJuego, CinematicWritesEachShotsFramesAndEnds) {
    CarpetaTemporal casa;
    casa.escribir("trabajo/plan.json", R"({"ancho":160,"alto":90,"tomas":[
        {"id":"a","dur":3,"foto":true},
        {"id":"b","dur":1,"cam":{"desde":{"en":[0,2,6]},"hasta":{"en":[2,2,6]}},
         "actores":[{"m":"persona_h","en":[0,0],"va":[1,0]}],"fx":[{"t":0.5,"tipo":"chispas"}]},
        {"id":"../fuera"}]})");
    const std::string trabajo = casa / "trabajo";
    Corrida c = correr_programa(JUEGO, BASE + "'--cinematica=plan.json|cine'", casa, trabajo);
    EXPECT_EQ(c.codigo, 0) << c.salida;
    std::vector<std::string> esperados = {"a/00000.png"};
    // Frame numbers start at 0 and are padded to five digits, so i = 7 expects b/00007.jpg and the
    // last one is b/00029.jpg.
    for (int i = 0; i < 30; ++i) {
        char b[32];
        std::snprintf(b, sizeof b, "b/%05d.jpg", i);
        esperados.push_back(b);
    }
    EXPECT_EQ(archivos(trabajo + "/cine"), esperados);
    EXPECT_TRUE(c.tiene("[cine] toma a 90 cuadros")) << c.salida;
    EXPECT_TRUE(c.tiene("[cine] toma b 30 cuadros")) << c.salida;
    EXPECT_TRUE(c.tiene("[cine] listo: 2 tomas")) << c.salida;
    EXPECT_FALSE(fs::exists(casa / "fuera"));
    auto foto = leer_foto(trabajo + "/cine/a/00000.png");
    ASSERT_TRUE(foto);
    EXPECT_EQ(foto->ancho, 160);
    EXPECT_EQ(foto->alto, 90);
    EXPECT_FALSE(c.tiene("interruptores sin efecto")) << c.salida;
}

TEST(HerramientasJuego, CinematicWithAnUnreadablePlanFails) {
    CarpetaTemporal casa;
    // This file's content plays no part; writing it makes trabajo exist. Without the folder the cd
    // in the command would fail and the game would not start.
    casa.escribir("trabajo/otro.txt", "");
    const std::string trabajo = casa / "trabajo";
    Corrida rota = correr_programa(JUEGO, BASE + "--cinematica=no_existe.json", casa, trabajo);
    EXPECT_EQ(rota.codigo, 1) << rota.salida;
    EXPECT_TRUE(rota.tiene("[cine] no se pudo leer no_existe.json")) << rota.salida;
}

TEST(HerramientasJuego, GuidePortraits) {
    CarpetaTemporal casa;
    casa.escribir("trabajo/guia.json", R"({"n":["herrero"],"x":["mob_zombi","no_hay_tal"],"m":[{"s":"zombie","c":"z1"}],
        "cabezas":[{"n":"h"}]})");
    const std::string trabajo = casa / "trabajo";
    Corrida g = correr_programa(JUEGO, BASE + "--fotos-guia=guia.json", casa, trabajo);
    EXPECT_EQ(g.codigo, 0) << g.salida;
    EXPECT_TRUE(g.tiene("[fotos-guia] sin modelo: x/no_hay_tal")) << g.salida;
    EXPECT_TRUE(g.tiene("[fotos-guia] listo: 4 imágenes en ")) << g.salida;
    const std::string guia = casa / "datos/velmora/guia";
    // The count printed above is 4 while five files are expected: the single head entry h gives
    // two pictures, h_a and h_b. The monster's file is named after its c value, z1, and not after
    // its s value.
    EXPECT_EQ(archivos(guia), (std::vector<std::string>{"cabezas/h_a.webp", "cabezas/h_b.webp", "m/z1.webp",
                                                        "n/herrero.webp", "x/mob_zombi.webp"}));
    auto n = leer_foto(guia + "/n/herrero.webp");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ancho, 200);
    EXPECT_EQ(n->alto, 240);
    EXPECT_EQ(n->pixel(0, 0)[3], 0) << "transparent background";
    auto m = leer_foto(guia + "/m/z1.webp");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ancho, 200);
    EXPECT_EQ(m->alto, 200);
}

// Of three pieces just daga yields an icon: falta names a weapon that does not exist and is
// reported, and nada leaves no file.
TEST(HerramientasJuego, PieceIcons) {
    CarpetaTemporal casa;
    casa.escribir("trabajo/piezas.json", R"([{"code":"daga","arma":"arma_daga","tier":12,"color":"#c08040"},
        {"code":"nada","set":"placas","slot":7},{"code":"falta","arma":"no_hay_tal"}])");
    const std::string trabajo = casa / "trabajo";
    Corrida r = correr_programa(JUEGO, BASE + "'--retratos-piezas=piezas.json|iconos'", casa, trabajo);
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(r.tiene("[retratos] sin arma: falta no_hay_tal")) << r.salida;
    EXPECT_TRUE(r.tiene("[retratos] listo: 1")) << r.salida;
    EXPECT_EQ(archivos(trabajo + "/iconos"), std::vector<std::string>{"daga.png"});
    auto ic = leer_foto(trabajo + "/iconos/daga.png");
    ASSERT_TRUE(ic);
    EXPECT_EQ(ic->ancho, 256);
    EXPECT_EQ(ic->pixel(0, 0)[3], 0);
    EXPECT_EQ(ic->pixel(255, 255)[3], 0);
}

TEST(HerramientasJuego, ViewerBonesInTheRunningGame) {
    CarpetaTemporal casa;
    Corrida v = correr_programa(JUEGO, BASE + "--mirar=persona_h --mirar-huesos --foto=200", casa);
    EXPECT_EQ(v.codigo, 0) << v.salida;
    EXPECT_TRUE(v.tiene("[mirar] animaciones: ")) << v.salida;
    EXPECT_TRUE(v.tiene("[huesos] persona_h Hips r=")) << v.salida;
    EXPECT_TRUE(v.tiene("[huesos] persona_h Head r=")) << v.salida;
    EXPECT_FALSE(v.tiene("interruptores sin efecto")) << v.salida;
}

TEST(HerramientasJuego, MonsterListAndPoseCheckEndTheProgram) {
    CarpetaTemporal casa;
    // Both act on the first frame: the list ends the program, the check still runs in that frame.
    Corrida c = correr_programa(JUEGO, BASE + "--listar-monstruos --revisar-poses", casa);
    EXPECT_EQ(c.codigo, 0) << c.salida;
    EXPECT_TRUE(c.tiene("[listar] listo")) << c.salida;
    std::ifstream f(casa / "datos/velmora/monstruos_modelo.tsv");
    std::string linea;
    int n = 0;
    while (std::getline(f, linea)) {
        ++n;
        EXPECT_EQ(std::count(linea.begin(), linea.end(), '\t'), 4) << linea;
    }
    // Also catches a missing file: the loop would then not run at all and n would stay 0, with no
    // per-line check having failed.
    EXPECT_GT(n, 50);
    EXPECT_TRUE(c.tiene("[tpose] revisados ")) << c.salida;
}
