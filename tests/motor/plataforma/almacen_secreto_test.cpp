/*
 * Saves secrets under a temporary user-data root and looks at the resulting files from outside
 * with stat, link and chmod. The fixture points the global DatosUsuario at that root before each
 * test and resets it afterwards, so the stored files stay out of the usual data folder. The checks
 * cover permissions, replacement of an old value, and names that are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/almacen_secreto.h"
#include "motor/plataforma/datos_usuario.h"

using motor::AlmacenSecreto;
using motor::DatosUsuario;

namespace {

class Secretos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(DatosUsuario::global().usar_raiz(_tmp / "datos")); }
    void TearDown() override { DatosUsuario::global().usar_raiz(""); }

    // An unresolved path becomes an empty string, on which stat fails, so the helpers below return
    // their failure values.
    std::string real(const char* rel) { return DatosUsuario::global().ruta_real(rel).value_or(""); }
    static unsigned modo(const std::string& ruta) {
        struct stat st{};
        // Keeps the permission bits and drops the file type. 0xffff is above any such mode, so a
        // missing file cannot pass a check.
        return ::stat(ruta.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xffff;
    }
    static ino_t nodo(const std::string& ruta) {
        struct stat st{};
        return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // gtest builds a new fixture object for each test, and this member outlives TearDown, so the
    // root is reset before the folder object is destroyed.
    CarpetaTemporal _tmp{"velmora-secretos"};
};

}  // namespace

TEST_F(Secretos, TokenIsPrivateFileInPrivateFolder) {
    ::umask(0);  // the modes must not depend on the umask of whoever starts the game
    ASSERT_TRUE(AlmacenSecreto::escribir(AlmacenSecreto::TOKEN, "abc.def.ghi"));
    ::umask(022);
    EXPECT_EQ(modo(real("secretos")), 0700u);
    EXPECT_EQ(modo(real("secretos/token")), 0600u);
    EXPECT_EQ(AlmacenSecreto::leer(AlmacenSecreto::TOKEN).value_or("?"), "abc.def.ghi");
}

TEST_F(Secretos, RewriteReplacesTheFileAtomicallyAndLeavesNoTemporary) {
    ASSERT_TRUE(AlmacenSecreto::escribir("token", "viejo"));
    const std::string ruta = real("secretos/token");
    // A second name for the old file: a write in place would change it too.
    const std::string enlace = _tmp / "enlace";
    ASSERT_EQ(::link(ruta.c_str(), enlace.c_str()), 0);
    // The link keeps the old file's inode in use, so the new file cannot be given the same number
    // and the comparison below is sound.
    const ino_t antes = nodo(ruta);

    ASSERT_TRUE(AlmacenSecreto::escribir("token", "nuevo"));
    EXPECT_NE(nodo(ruta), antes);  // a new file was renamed over the old one
    EXPECT_EQ(modo(ruta), 0600u);
    EXPECT_EQ(AlmacenSecreto::leer("token").value_or("?"), "nuevo");
    std::ifstream f(enlace);
    std::string viejo((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(viejo, "viejo");
    // The listing also shows that no half-written file stays beside the token.
    EXPECT_EQ(DatosUsuario::global().listar("secretos").value_or(std::vector<std::string>{}),
              std::vector<std::string>{"token"});
}

TEST_F(Secretos, WiderPermissionsAreNarrowedWhenRead) {
    ASSERT_TRUE(AlmacenSecreto::escribir("token", "t"));
    ASSERT_EQ(::chmod(real("secretos/token").c_str(), 0644), 0);
    // Reading is what narrows the mode, so it has to come before the check, and it must still
    // return the value.
    EXPECT_EQ(AlmacenSecreto::leer("token").value_or("?"), "t");
    EXPECT_EQ(modo(real("secretos/token")), 0600u);
}

TEST_F(Secretos, MissingDeletedAndBadNames) {
    EXPECT_FALSE(AlmacenSecreto::leer("token").has_value());
    EXPECT_TRUE(AlmacenSecreto::borrar("token"));  // nothing stored: already gone
    ASSERT_TRUE(AlmacenSecreto::escribir("token", "t"));
    EXPECT_TRUE(AlmacenSecreto::borrar("token"));
    EXPECT_FALSE(AlmacenSecreto::leer("token").has_value());
    // Path separators, dots, spaces and the empty name are refused, by reading as well as by
    // writing.
    for (const char* malo : {"", "../token", "a/b", ".", "con espacio", "punto.txt"}) {
        EXPECT_FALSE(AlmacenSecreto::escribir(malo, "x")) << malo;
        EXPECT_FALSE(AlmacenSecreto::leer(malo).has_value()) << malo;
    }
    // 65 characters are too many; letters, digits, underscore and hyphen are accepted.
    EXPECT_FALSE(AlmacenSecreto::nombre_valido(std::string(65, 'a')));
    EXPECT_TRUE(AlmacenSecreto::nombre_valido("token_2-b"));
}
