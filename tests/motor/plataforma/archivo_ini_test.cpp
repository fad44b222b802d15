/*
 * Writes typed values into an INI store, reads them back through a file or from text, and so fixes
 * the format. Values sit under a section and a key, and both keep the order in which they first
 * appeared. The type comes from how a value is written, with text in quotes, so a round trip must
 * preserve the spelling as well as the value. The fixture puts the files under a temporary
 * user-data root.
 */
#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/archivo_ini.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"

using motor::ArchivoIni;
using motor::Valor;

namespace {

class IniArchivo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(motor::DatosUsuario::global().usar_raiz(_tmp.ruta())); }
    void TearDown() override { motor::DatosUsuario::global().usar_raiz(""); }
    CarpetaTemporal _tmp{"velmora-ini"};
};

}  // namespace

TEST_F(IniArchivo, EveryTypeRoundTripsThroughAFileWithItsType) {
    ArchivoIni a;
    // An entry takes one line, so quotes and line breaks inside a text must be escaped on writing
    // and restored on reading.
    a.escribir("red", "servidor", "https://juego.example/ruta \"con\" comillas\n y salto");
    a.escribir("red", "personaje", 0);
    a.escribir("video", "calidad", 2);
    a.escribir("video", "auto", true);
    a.escribir("video", "alto_extra", 1.0);
    a.escribir("audio", "sonido", 0.8);
    // This is 2^53 + 1, the first whole number a double cannot hold; passing through one would
    // bring back a value ending in 992.
    a.escribir("audio", "grande", static_cast<long long>(9007199254740993LL));
    a.escribir("juego", "poderes_7", Valor::lista_de({"k_corte", "k_giro"}));
    a.escribir("juego", "mezcla", Valor::lista_de({1, 2.5, true, "x", Valor::lista_de({-3})}));
    a.escribir("juego", "vacio", "");
    ASSERT_TRUE(a.guardar("ajustes.cfg"));

    // A second object, so that what it returns can only come from the file.
    ArchivoIni b;
    ASSERT_TRUE(b.cargar("ajustes.cfg"));
    EXPECT_EQ(b.lineas_malas(), 0);
    EXPECT_EQ(b.secciones(), (std::vector<std::string>{"red", "video", "audio", "juego"}));
    EXPECT_EQ(b.claves("video"), (std::vector<std::string>{"calidad", "auto", "alto_extra"}));
    EXPECT_EQ(b.leer("red", "servidor").a_texto(), "https://juego.example/ruta \"con\" comillas\n y salto");
    EXPECT_TRUE(b.leer("red", "personaje").es_entero());
    EXPECT_TRUE(b.leer("video", "calidad").es_entero());
    EXPECT_EQ(b.leer("video", "calidad").a_entero(), 2);
    EXPECT_TRUE(b.leer("video", "auto").es_logico());
    EXPECT_TRUE(b.leer("video", "alto_extra").es_real());  // 1.0 stays a real
    EXPECT_DOUBLE_EQ(b.leer("audio", "sonido").a_real(), 0.8);
    EXPECT_EQ(b.leer("audio", "grande").a_entero(), 9007199254740993LL);
    EXPECT_EQ(b.leer("juego", "poderes_7"), Valor::lista_de({"k_corte", "k_giro"}));
    EXPECT_EQ(b.leer("juego", "mezcla"), Valor::lista_de({1, 2.5, true, "x", Valor::lista_de({-3})}));
    EXPECT_TRUE(b.leer("juego", "mezcla").en(1).es_real());
    // An empty text comes back as text, not as null.
    EXPECT_TRUE(b.leer("juego", "vacio").es_texto());
    // Writing out what was read gives the same text, so loading and saving again changes nothing.
    EXPECT_EQ(b.a_texto(), a.a_texto());
}

TEST_F(IniArchivo, MissingKeysGiveTheFallbackAndMissingFileFails) {
    ArchivoIni a;
    EXPECT_FALSE(a.cargar("no_existe.cfg"));
    // After the failed load the object still answers, with the fallback or with null when none is
    // given.
    EXPECT_EQ(a.leer("video", "calidad", 1).a_entero(), 1);
    EXPECT_TRUE(a.leer("video", "calidad").es_nulo());
    a.cargar_texto("[video]\ncalidad=0\n");
    // A stored 0 wins over the fallback 1: what counts is whether the key exists, not its value.
    EXPECT_EQ(a.leer("video", "calidad", 1).a_entero(), 0);
    EXPECT_EQ(a.leer("video", "otra", "x").a_texto(), "x");
}

TEST_F(IniArchivo, BadLinesAreLoggedAndSkipped) {
    prueba::CapturaLog log;
    ArchivoIni a;
    // Besides the bad lines, this mixes in a byte order mark, both kinds of line ending, comments,
    // and spaces around keys, values and section names, none of which may count as errors.
    a.cargar_texto(
        "\xEF\xBB\xBF; comentario\r\n"
        "global=1\n"
        "[red]\r\n"
        "servidor=\"https://a.example\"\r\n"
        "sin igual\n"
        "texto_sin_comillas=hola\n"
        "=5\n"
        "[sin cerrar\n"
        "lista=[1, 2\n"
        "  personaje = 12  \n"
        "# otro comentario\n"
        "\n"
        "[ video ]\n"
        "calidad=2\n"
        "[red]\n"
        "usuario=\"ana\"\n",
        "ajustes.cfg");
    log.soltar();
    auto lineas = log.lineas();
    // The five are the line with no equals sign, the unquoted text, the empty key, the unclosed
    // header and the unclosed list.
    EXPECT_EQ(a.lineas_malas(), 5);
    ASSERT_EQ(lineas.size(), 5u);
    EXPECT_EQ(lineas[0].rfind("[ini] ajustes.cfg:5:", 0), 0u) << lineas[0];
    EXPECT_EQ(a.leer("", "global").a_entero(), 1);
    EXPECT_EQ(a.leer("red", "servidor").a_texto(), "https://a.example");
    // The unclosed header before this key does not change the section, so the key still lands in
    // red.
    EXPECT_EQ(a.leer("red", "personaje").a_entero(), 12);
    EXPECT_EQ(a.leer("red", "usuario").a_texto(), "ana");  // a repeated section adds to the first
    EXPECT_EQ(a.leer("video", "calidad").a_entero(), 2);
    EXPECT_FALSE(a.tiene_clave("red", "texto_sin_comillas"));
    EXPECT_EQ(a.secciones(), (std::vector<std::string>{"", "red", "video"}));
    // Keys without a section are written first, before any header.
    EXPECT_EQ(a.a_texto().rfind("global=1\n\n[red]\n", 0), 0u) << a.a_texto();
}

TEST_F(IniArchivo, EraseKeysAndSectionsAndRefuseNamesTheFileCannotHold) {
    ArchivoIni a;
    a.escribir("red", "token", "viejo");
    a.escribir("red", "servidor", "s");
    a.escribir("camara", "dist", 9.5);
    EXPECT_TRUE(a.borrar_clave("red", "token"));
    // The first call removed the key, so the second has nothing to erase and says so.
    EXPECT_FALSE(a.borrar_clave("red", "token"));
    EXPECT_TRUE(a.escribir("camara", "dist", Valor()));  // null erases
    EXPECT_FALSE(a.tiene_clave("camara", "dist"));
    EXPECT_TRUE(a.borrar_seccion("camara"));
    EXPECT_FALSE(a.tiene_seccion("camara"));
    // Each name would be read back as something else: an equals sign ends the key, a line break
    // splits the entry, an opening bracket starts a header, a closing one ends it, and outer
    // spaces are trimmed.
    for (auto [s, k] : std::initializer_list<std::pair<const char*, const char*>>{
             {"red", "a=b"}, {"red", "a\nb"}, {"red", ""}, {"red", "[x"}, {"re]d", "k"}, {"r\nd", "k"}, {"red", " k"}})
        EXPECT_FALSE(a.escribir(s, k, 1)) << s << " " << k;
    // Neither the refused names nor the erased entries leave a trace in the text.
    EXPECT_EQ(a.a_texto(), "[red]\nservidor=\"s\"\n");
    // Overwriting keeps the key's place.
    a.escribir("red", "otra", 1);
    // The new value takes the old one's position, so servidor still comes before otra.
    a.escribir("red", "servidor", "t");
    EXPECT_EQ(a.claves("red"), (std::vector<std::string>{"servidor", "otra"}));
}
