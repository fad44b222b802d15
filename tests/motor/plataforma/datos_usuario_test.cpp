/*
 * Exercises the user data folder on a real disk: path normalising, file operations, atomic
 * overwrite, refusal of paths that lead outside, and file permissions. The fixture gives each of
 * its tests a fresh temporary folder as the root of the global DatosUsuario and resets that root
 * afterwards. Files beside the root, made through the temporary folder itself, serve as targets
 * that must stay out of reach.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"
#include "motor/base/ruta_relativa.h"

using motor::DatosUsuario;

namespace {

// The root is a subfolder of _tmp, which leaves room for files outside it. _tmp lives until after
// TearDown, so the root is reset while the folder still exists.
class PlataformaDatos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(datos().usar_raiz(_tmp / "datos")); }
    void TearDown() override { datos().usar_raiz(""); }
    static DatosUsuario& datos() { return DatosUsuario::global(); }
    CarpetaTemporal _tmp{"velmora-datos"};
};

}  // namespace

TEST(PlataformaRuta, RelativePathsAreNormalisedAndEscapesRefused) {
    struct Caso {
        const char* ruta;
        const char* normal;  // nullptr: refused
    } casos[] = {
        {"actualizacion/estado.cfg", "actualizacion/estado.cfg"},
        {"carpeta/", "carpeta"},
        {"", ""},
        {"..", nullptr},
        {"../fuera", nullptr},
        {"a/../../b", nullptr},
        {"a/./b", nullptr},
        {"/etc/passwd", nullptr},
        {"/", nullptr},
        {"a//b", nullptr},
        {"a\\..\\b", nullptr},
        {"nombre\nmalo", nullptr},
    };
    // Dot segments are refused, not resolved. The case "a/../../b" would go into a, back to the
    // root and then one level above it. An empty path is valid and names the root, and a single
    // trailing slash is dropped.
    for (auto& c : casos) {
        auto n = motor::RutaRelativa::normalizar(c.ruta);
        if (c.normal) {
            ASSERT_TRUE(n.has_value()) << c.ruta;
            EXPECT_EQ(*n, c.normal);
        } else {
            EXPECT_FALSE(n.has_value()) << c.ruta;
        }
    }
}

TEST_F(PlataformaDatos, WritesReadsListsRenamesAndDeletes) {
    EXPECT_TRUE(datos().escribir_texto("actualizacion/estado.cfg", "hola"));  // folder made on the way
    EXPECT_TRUE(datos().es_carpeta("actualizacion"));
    EXPECT_EQ(datos().leer_texto("actualizacion/estado.cfg").value_or(""), "hola");
    EXPECT_EQ(datos().tamano("actualizacion/estado.cfg").value_or(-1), 4);
    // Holds 0 and 255, so handling the bytes as a terminated string would show.
    std::vector<std::uint8_t> b{0, 1, 2, 255};
    EXPECT_TRUE(datos().escribir_bytes("actualizacion/b.bin", b));
    EXPECT_EQ(datos().leer_bytes("actualizacion/b.bin").value_or(std::vector<std::uint8_t>{}), b);
    // b.bin was written second but is expected first: the listing is in name order.
    EXPECT_EQ(datos().listar("actualizacion").value(), (std::vector<std::string>{"b.bin", "estado.cfg"}));

    EXPECT_TRUE(datos().renombrar("actualizacion/b.bin", "actualizacion/estado.cfg"));  // replaces
    EXPECT_EQ(datos().tamano("actualizacion/estado.cfg").value_or(-1), 4);
    EXPECT_FALSE(datos().existe("actualizacion/b.bin"));

    // estado.cfg is still inside after the rename, so the plain delete must fail.
    EXPECT_FALSE(datos().borrar("actualizacion"));  // not empty
    EXPECT_TRUE(datos().crear_carpeta("retratos/a/b"));
    datos().escribir_texto("retratos/a/b/c.txt", "x");
    EXPECT_TRUE(datos().borrar_todo("retratos"));
    EXPECT_FALSE(datos().existe("retratos"));
    EXPECT_FALSE(datos().borrar_todo(""));  // never the folder itself
    EXPECT_TRUE(datos().existe(""));
    EXPECT_FALSE(datos().leer_texto("no/existe").has_value());
    EXPECT_FALSE(datos().tamano("actualizacion").has_value());  // a folder has no length
}

TEST_F(PlataformaDatos, OverwriteIsAtomicAndLeavesNoTemporaryFiles) {
    ASSERT_TRUE(datos().escribir_texto("ajustes.cfg", std::string(10000, 'a')));
    // Five bytes over 10000: writing in place without truncating would leave a tail of the old
    // text.
    ASSERT_TRUE(datos().escribir_texto("ajustes.cfg", "corto"));
    EXPECT_EQ(datos().leer_texto("ajustes.cfg").value_or(""), "corto");
    EXPECT_EQ(datos().listar("").value(), (std::vector<std::string>{"ajustes.cfg"}));
    // A folder where the file should go: the write fails and the folder stays as it was.
    ASSERT_TRUE(datos().crear_carpeta("ocupado"));
    EXPECT_FALSE(datos().escribir_texto("ocupado", "x"));
    EXPECT_TRUE(datos().es_carpeta("ocupado"));
    // Just ajustes.cfg and ocupado: the failed write left no temporary file behind either.
    EXPECT_EQ(datos().listar("").value().size(), 2u);
}

TEST_F(PlataformaDatos, PathsThatLeaveTheFolderAreRefusedWithALogLine) {
    prueba::CapturaLog log;
    _tmp.escribir("secreto_de_fuera.txt", "no");
    EXPECT_FALSE(datos().leer_texto("../secreto_de_fuera.txt").has_value());
    // An absolute path is refused even though the file it names exists.
    EXPECT_FALSE(datos().leer_texto(_tmp / "secreto_de_fuera.txt").has_value());
    EXPECT_FALSE(datos().escribir_texto("../escapado.txt", "x"));
    EXPECT_FALSE(datos().renombrar("a", "../a"));
    EXPECT_FALSE(datos().borrar("../secreto_de_fuera.txt"));
    // Symbolic links out of the folder, or to nowhere, are refused too.
    ASSERT_EQ(::symlink(_tmp.ruta().c_str(), (_tmp / "datos/enlace").c_str()), 0);
    ASSERT_EQ(::symlink((_tmp / "no_hay").c_str(), (_tmp / "datos/colgante").c_str()), 0);
    EXPECT_FALSE(datos().leer_texto("enlace/secreto_de_fuera.txt").has_value());
    EXPECT_FALSE(datos().escribir_texto("enlace/nuevo.txt", "x"));
    // Writing through the dangling link would create no_hay outside the folder, which is checked
    // below.
    EXPECT_FALSE(datos().escribir_texto("colgante", "x"));
    EXPECT_FALSE(datos().ruta_real("enlace").has_value());
    log.soltar();
    auto lineas = log.lineas();
    EXPECT_FALSE(std::filesystem::exists(_tmp / "escapado.txt"));
    EXPECT_FALSE(std::filesystem::exists(_tmp / "nuevo.txt"));
    EXPECT_FALSE(std::filesystem::exists(_tmp / "no_hay"));
    EXPECT_TRUE(std::filesystem::exists(_tmp / "secreto_de_fuera.txt"));
    // One line per refusal: five from the plain paths (two reads, a write, a rename, a delete) and
    // four through the links.
    ASSERT_GE(lineas.size(), 9u);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    for (auto& l : lineas) EXPECT_EQ(l.rfind("[datos] ruta rechazada", 0), 0u) << l;
    // A link that stays inside is fine.
    ASSERT_TRUE(datos().escribir_texto("dentro/a.txt", "si"));
    // Links are judged by where they lead: this one points to another folder under the same root.
    ASSERT_EQ(::symlink((_tmp / "datos/dentro").c_str(), (_tmp / "datos/atajo").c_str()), 0);
    EXPECT_EQ(datos().leer_texto("atajo/a.txt").value_or(""), "si");
}

TEST_F(PlataformaDatos, PrivateFilesAreCreatedOwnerOnly) {
    ::mode_t antes = ::umask(0);  // even a permissive umask gives 0600
    // The result is kept instead of asserted here, because a failing ASSERT returns at once and
    // would leave the process-wide umask at 0.
    bool ok = datos().escribir_texto("privado", "x", 0600);
    ::umask(antes);
    ASSERT_TRUE(ok);
    struct stat st{};
    ASSERT_EQ(::stat(datos().ruta_real("privado")->c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
