// The command-line developer tools, run as programs: what each prints,
// writes and returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "motor/plataforma/imagen.h"
#include "tools_dev/correr.h"
#include "world/herramientas/lagos.h"
#include "world/herramientas/mats.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {
// Runs the command-line tools, whose paths come from the HERRAMIENTA_ macros, through
// correr_programa and checks their text, files and exit codes. For the lake and material tools the
// expected values come from calling Lagos and Mats in the test process, so those tests compare the
// program's output with the same code linked here. correr_programa merges the error stream into
// salida, and lineas_con picks the wanted lines out of that mix by prefix, keeping their order.
std::vector<std::string> lineas_con(const std::string& salida, const std::string& prefijo) {
    std::vector<std::string> r;
    std::istringstream in(salida);
    for (std::string l; std::getline(in, l);)
        if (l.starts_with(prefijo)) r.push_back(l);
    return r;
}
}  // namespace

TEST(HerramientasDev, LagosPrintsTheNearestLakeCell) {
    CarpetaTemporal casa;
    Corrida c = correr_programa(HERRAMIENTA_LAGOS, "", casa);
    EXPECT_EQ(c.codigo, 0) << c.salida;
    // The added newline requires the printed line to end where the computed one does.
    EXPECT_TRUE(c.tiene(Lagos::linea(Lagos::buscar()) + "\n")) << c.salida;
}

TEST(HerramientasDev, MatsListsEveryClassModelInOrder) {
    CarpetaTemporal casa;
    Corrida c = correr_programa(HERRAMIENTA_MATS, "", casa);
    EXPECT_EQ(c.codigo, 0) << c.salida;
    std::vector<std::string> l = lineas_con(c.salida, "pj_");
    const std::vector<std::string> modelos = Mats::modelos();
    // Has to stop the test on a mismatch, because the loop below indexes modelos with positions of
    // l.
    ASSERT_EQ(l.size(), modelos.size()) << c.salida;
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_TRUE(l[i].starts_with(modelos[i] + ": ")) << l[i];  // every generated class model is there
        EXPECT_NE(l[i].find('/'), std::string::npos) << l[i];
    }
}

TEST(HerramientasDev, LargosPrintsTheNineClipsInOrder) {
    CarpetaTemporal casa;
    Corrida c = correr_programa(HERRAMIENTA_LARGOS, "", casa);
    EXPECT_EQ(c.codigo, 0) << c.salida;
    const char* clips[] = {"golpe ",    "golpe2 ", "patada ", "disparar ", "conjuro ",
                           "conjuro2 ", "dolor ",  "morir ",  "bloquear "};
    std::size_t desde = 0;
    for (const char* n : clips) {
        // The leading newline ties the match to the start of a line, and the space after the name
        // keeps "golpe " from matching "golpe2 ". Searching from desde enforces the order: in
        // "\ngolpe 1\ngolpe2 2" the first hit is at 0, desde becomes 1, and the next hit is at 8.
        std::size_t p = c.salida.find(std::string("\n") + n, desde);
        ASSERT_NE(p, std::string::npos) << n << c.salida;
        desde = p + 1;
    }
}

TEST(HerramientasDev, ElencoFotoWritesTheSheetAndNeedsAnOutput) {
    CarpetaTemporal casa;
    const std::string png = casa / "hoja.png";
    Corrida c = correr_programa(HERRAMIENTA_ELENCO_FOTO,
                                "-- --salida=" + png +
                                    " mob_zombi persona_h mob_zombi persona_h mob_zombi "
                                    "persona_h mob_zombi persona_h",
                                casa);
    EXPECT_EQ(c.codigo, 0) << c.salida;
    auto img = leer_foto(png);
    ASSERT_TRUE(img.has_value()) << c.salida;
    EXPECT_EQ(img->ancho, 1280);
    // Not a blank picture: the figures stand out of the grey-blue background.
    int distintos = 0;
    // The background is sampled near a corner instead of being written here as a fixed colour, so
    // the check survives a change of shade.
    const std::uint8_t* fondo = img->pixel(2, 2);
    for (int y = 0; y < img->alto; y += 8)
        for (int x = 0; x < img->ancho; x += 8) {
            const std::uint8_t* p = img->pixel(x, y);
            // Sums the differences of the three colour channels: 10 in each gives 30 and does not
            // count, 15 in each gives 45 and does.
            if (std::abs(p[0] - fondo[0]) + std::abs(p[1] - fondo[1]) + std::abs(p[2] - fondo[2]) > 40) ++distintos;
        }
    EXPECT_GT(distintos, 100);

    Corrida sin = correr_programa(HERRAMIENTA_ELENCO_FOTO, "-- mob_zombi", casa);
    EXPECT_EQ(sin.codigo, 1) << sin.salida;
    EXPECT_TRUE(sin.tiene("--salida=")) << sin.salida;
}
