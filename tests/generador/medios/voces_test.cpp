// The voices: every line of the welcome script with text in a language gets
// its clip there, and only those; ids that are not plain names are refused;
// a text that looks like an option is spoken, not obeyed.
#include "generador/medios/voces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "apoyo/carpeta_temporal.h"
#include "motor/sonido/clip.h"

namespace {

std::string leer(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Voces, LasLineasSonLasFilasConTextoEnCadaIdioma) {
    auto lineas = gen::medios::lineas_de_guion(leer(VELMORA_FIXTURES "/generador/bienvenida_mini.json"));
    std::set<std::string> claves;
    for (const auto& l : lineas) claves.insert(l.idioma + "/" + l.id);
    // "-v" is a plain id (its text "--help" is spoken, never taken as an option).
    std::set<std::string> esperadas = {"es/h_corona", "en/h_corona", "pt/h_corona", "es/t_hola", "es/c_nivel",
                                       "pt/c_nivel", "es/-v", "es/r_joya"};
    EXPECT_EQ(claves, esperadas);
    for (const auto& l : lineas) {
        if (l.id == "c_nivel" && l.idioma == "es") {
            EXPECT_EQ(l.texto, "Subiste de nivel.");
        }
    }
}

TEST(Voces, UnIdQueNoEsUnNombreSimpleNoNombraArchivo) {
    EXPECT_TRUE(gen::medios::id_valido("s_smith_0"));
    EXPECT_TRUE(gen::medios::id_valido("nv-10"));
    for (const char* malo : {"", "../fuera", "a/b", "a b", "x.ogg", "\xc3\xb1"}) EXPECT_FALSE(gen::medios::id_valido(malo)) << malo;
}

TEST(Voces, UnGuionIlegibleNoDaLineas) {
    EXPECT_TRUE(gen::medios::lineas_de_guion("no es json").empty());
    EXPECT_TRUE(gen::medios::lineas_de_guion("[1, 2]").empty());
    EXPECT_TRUE(gen::medios::lineas_de_guion("{\"historia\": 3, \"elara\": [1, {\"id\": 4}]}").empty());
}

TEST(Voces, CadaLineaSeDiceEnUnOggQueSeLee) {
    CarpetaTemporal dir;
    gen::Contexto c;
    c.salida = dir.ruta();
    auto lineas = gen::medios::lineas_de_guion(leer(VELMORA_FIXTURES "/generador/bienvenida_mini.json"));
    ASSERT_TRUE(gen::medios::hacer_voces_de(c, lineas));
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.idioma + "/" + l.id);
        std::string ogg = leer(c.salida / "voz" / l.idioma / (l.id + ".ogg"));
        motor::Clip::Pcm pcm;
        std::string error;
        ASSERT_TRUE(motor::Clip::decodificar_ogg(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size(), pcm, &error))
            << error;
        double segundos = static_cast<double>(pcm.muestras.size()) / pcm.canales / pcm.frecuencia;
        EXPECT_GT(segundos, 0.4);
        EXPECT_LT(segundos, 8.0);
    }
    EXPECT_FALSE(std::filesystem::exists(c.salida / "voz" / "en" / "t_hola.ogg"));  // empty text: no clip
    EXPECT_FALSE(std::filesystem::exists(c.salida / "fuera.ogg"));
}

}  // namespace
