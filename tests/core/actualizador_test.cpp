/*
 * Checks how an installed patch pack is chosen, mounted, confirmed, dropped and replaced at
 * start-up. A test writes a pack and a state file into the user-data folder, builds an
 * `Actualizador` on a made-up environment, and then reads back the version, the mounted resources
 * and the state file. Constructing the object is what plays a program start: it may mount the pack
 * and count the start as unconfirmed. The user data and the mounted packs are global, so the
 * fixture clears them around the tests.
 */
#include <gtest/gtest.h>

#include "apoyo/zip_prueba.h"
#include "core/actualizador.h"
#include "motor/plataforma/archivo_ini.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/recursos.h"

using velmora::Actualizador;
using motor::ArchivoIni;
using motor::DatosUsuario;
using motor::Valor;

namespace {

// The environment in which patches are accepted; the tests change single fields of it to show what
// each one alone does.
Actualizador::Entorno windows_exportado() {
    Actualizador::Entorno e;
    e.exportado = true;
    e.sistema = "windows";
    return e;
}

// Leaves a test with an empty update folder and no mounted packs, and lets it plant a patch and
// read the state file back.
class ActualizadorPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = DatosUsuario::global();
        // The folder is wiped and made again, so that packs and state left by an earlier test
        // can't be found by the next constructor.
        d.borrar_todo(Actualizador::CARPETA);
        d.crear_carpeta(Actualizador::CARPETA);
        for (auto& p : motor::Recursos::global().paquetes()) motor::Recursos::global().desmontar_paquete(p);
    }
    void TearDown() override {
        for (auto p : motor::Recursos::global().paquetes()) motor::Recursos::global().desmontar_paquete(p);
    }
    // A pack of version v installed as the state file says.
    std::string poner_parche(const std::string& v, int sin_confirmar, const std::string& base = Actualizador::BASE) {
        // The packed text names its version, so a test can tell from the content which pack
        // answered a read.
        ZipPrueba zip;
        zip.agregar("datos/prueba_parche.txt", "del parche " + v);
        std::string rel = std::string(Actualizador::CARPETA) + "/parche-" + v + ".pck";
        std::string bytes = zip.bytes();
        DatosUsuario::global().escribir_bytes(rel, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ArchivoIni ini;
        // The state names the pack by its real path on disk, while the pack itself was written
        // with a path relative to the user-data root.
        ini.escribir("parche", "archivo", Valor(*DatosUsuario::global().ruta_real(rel)));
        ini.escribir("parche", "version", Valor(v));
        ini.escribir("parche", "base", Valor(base));
        ini.escribir("parche", "sin_confirmar", Valor(sin_confirmar));
        ini.guardar(Actualizador::ESTADO);
        return rel;
    }
    // Loads the file afresh on each call, so the checks see what was really written and not a copy
    // held in memory.
    ArchivoIni estado() {
        ArchivoIni ini;
        ini.cargar(Actualizador::ESTADO);
        return ini;
    }
};

}  // namespace

// The build's own version (what the program prints, and what a store or web
// build sends as its application version) is the game's.
TEST(ActualizadorVersiones, TheBuildHasOneVersion) {
    EXPECT_STREQ(VELMORA_VERSION, Actualizador::BASE);
    EXPECT_TRUE(Actualizador::version_valida(VELMORA_VERSION));
}

// Versions compare number by number, not as text: 10 beats 9 in "2.4.10" against "2.4.9". Parts
// that are absent count as zero, so "2.5" and "2.5.0" are equal and neither is newer.
TEST(ActualizadorVersiones, MasNueva) {
    struct Caso { const char* a; const char* b; bool r; };
    for (Caso c : {Caso{"2.4.10", "2.4.9", true}, Caso{"2.5", "2.5.0", false}, Caso{"2.4.0", "2.4.1", false},
                   Caso{"3", "2.99.99", true}, Caso{"2.4.1", "2.4", true}, Caso{"", "0", false},
                   Caso{"2.4.0", "2.4.0", false}}) {
        EXPECT_EQ(Actualizador::mas_nueva(c.a, c.b), c.r) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(Actualizador::version_valida("2.4.1"));
    // A version becomes part of the pack's file name, so texts with slashes, dots alone, letters
    // or a trailing dot must be refused.
    for (const char* v : {"", "2.4/../../x", "2.4.a", "..", "2.4.", "/etc/x"}) EXPECT_FALSE(Actualizador::version_valida(v)) << v;
}

TEST_F(ActualizadorPrueba, ABuildThatCannotPatchNeverReadsTheState) {
    poner_parche("2.4.1", 0);
    Actualizador::Entorno e;  // this Linux build
    Actualizador a(e);
    EXPECT_FALSE(Actualizador::puede_actualizar());
    EXPECT_FALSE(a.con_parche());
    EXPECT_EQ(a.version(), "2.4.0");
    // Still 0: a start that mounted the pack would have raised it to 1, so this shows the planted
    // patch was left alone.
    EXPECT_EQ(estado().leer("parche", "sin_confirmar").a_entero(), 0);
}

TEST_F(ActualizadorPrueba, StoreBuildTakesTheApplicationVersion) {
    Actualizador::Entorno e = windows_exportado();
    // The environment is still an exported one; being a store build is enough to take the version
    // from `version_app` and to rule out patching.
    e.tienda = true;
    e.sistema = "android";
    e.version_app = "2.6.3";
    Actualizador a(e);
    EXPECT_EQ(a.version(), "2.6.3");
    EXPECT_FALSE(Actualizador::puede_actualizar());
}

TEST_F(ActualizadorPrueba, MountsThePatchAndItsFilesReplaceTheBase) {
    poner_parche("2.4.1", 0);
    Actualizador a(windows_exportado());
    EXPECT_TRUE(a.con_parche());
    EXPECT_EQ(a.version(), "2.4.1");
    EXPECT_EQ(motor::Recursos::global().leer_texto("datos/prueba_parche.txt").value_or(""), "del parche 2.4.1");
    // The start is counted on disk as soon as the pack is mounted, before anyone knows whether it
    // works. `confirmar` sets the count back to 0.
    EXPECT_EQ(estado().leer("parche", "sin_confirmar").a_entero(), 1);
    a.confirmar();
    EXPECT_EQ(estado().leer("parche", "sin_confirmar").a_entero(), 0);
}

// The count goes 0, 1, 2, 3 over three starts that are never confirmed. The fourth start finds 3,
// so it drops the pack, deletes its file, clears the state and remembers 2.4.2 as the bad version.
TEST_F(ActualizadorPrueba, APatchThatNeverStartsIsDroppedOnTheFourthStart) {
    std::string rel = poner_parche("2.4.2", 0);
    for (int arranque = 1; arranque <= 3; ++arranque) {
        Actualizador a(windows_exportado());
        EXPECT_TRUE(a.con_parche()) << arranque;
        EXPECT_EQ(estado().leer("parche", "sin_confirmar").a_entero(), arranque);
        // A real restart would begin with nothing mounted; the pack is taken out by hand to
        // imitate that within one process.
        motor::Recursos::global().desmontar_paquete(a.paquete_montado());
    }
    Actualizador cuarto(windows_exportado());
    EXPECT_FALSE(cuarto.con_parche());
    EXPECT_EQ(cuarto.version(), "2.4.0");
    EXPECT_EQ(cuarto.version_mala(), "2.4.2");
    EXPECT_EQ(estado().leer("parche", "archivo").a_texto(), "");
    EXPECT_FALSE(DatosUsuario::global().existe(rel));
}

TEST_F(ActualizadorPrueba, PatchForAnotherBaseIsCleared) {
    // The pack was made for base 2.3.0 while this build is 2.4.0, so it is removed at once,
    // without waiting for failed starts.
    std::string rel = poner_parche("2.3.9", 0, "2.3.0");
    Actualizador a(windows_exportado());
    EXPECT_FALSE(a.con_parche());
    EXPECT_FALSE(DatosUsuario::global().existe(rel));
    EXPECT_EQ(estado().leer("parche", "archivo").a_texto(), "");
}

// The version, the base and the count are all acceptable and the file exists, so its place outside
// the update folder is the only reason left to refuse it. `borrar_parche` must not follow that
// path either.
TEST_F(ActualizadorPrueba, AStateNamingAFileOutsideTheFolderNamesNoPatch) {
    // A file the updater must never mount nor delete.
    DatosUsuario::global().escribir_texto("ajeno.pck", "no es nuestro");
    ArchivoIni ini;
    ini.escribir("parche", "archivo", Valor(*DatosUsuario::global().ruta_real("ajeno.pck")));
    ini.escribir("parche", "version", Valor("2.4.1"));
    ini.escribir("parche", "base", Valor(Actualizador::BASE));
    ini.escribir("parche", "sin_confirmar", Valor(0));
    ini.guardar(Actualizador::ESTADO);
    Actualizador a(windows_exportado());
    EXPECT_FALSE(a.con_parche());
    a.borrar_parche();
    EXPECT_TRUE(DatosUsuario::global().existe("ajeno.pck"));
}

TEST_F(ActualizadorPrueba, InstallWritesTheStateAndDeletesOlderPacks) {
    poner_parche("2.4.1", 0);
    DatosUsuario::global().escribir_texto("actualizacion/parche-2.3.0.pck", "viejo");
    DatosUsuario::global().escribir_texto("actualizacion/descarga.tmp", "nuevo");
    Actualizador a(windows_exportado());
    ASSERT_TRUE(a.con_parche());
    ASSERT_TRUE(a.instalar("actualizacion/descarga.tmp", "2.4.3"));
    ArchivoIni ini = estado();
    EXPECT_EQ(ini.leer("parche", "version").a_texto(), "2.4.3");
    EXPECT_EQ(ini.leer("parche", "base").a_texto(), Actualizador::BASE);
    // The -1 default tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(ini.leer("parche", "sin_confirmar").a_entero(-1), 0);
    auto& d = DatosUsuario::global();
    EXPECT_TRUE(d.existe("actualizacion/parche-2.4.3.pck"));
    EXPECT_FALSE(d.existe("actualizacion/parche-2.3.0.pck"));
    EXPECT_FALSE(d.existe("actualizacion/descarga.tmp"));
    // The previous pack was the one named by the state: it goes too.
    EXPECT_FALSE(d.existe("actualizacion/parche-2.4.1.pck"));
    // The source file exists, so the refusal can only come from the version text, which would lead
    // out of the folder.
    EXPECT_FALSE(a.instalar("actualizacion/parche-2.4.3.pck", "../fuera"));
}

TEST_F(ActualizadorPrueba, ConfirmWithoutAMountedPatchWritesNothing) {
    Actualizador a(windows_exportado());
    a.confirmar();
    EXPECT_FALSE(DatosUsuario::global().existe(Actualizador::ESTADO));
}

TEST_F(ActualizadorPrueba, RestartPassesTheUserArgumentsAgainAfterTheSeparator) {
    Actualizador::Entorno e = windows_exportado();
    std::vector<std::string> pedidos;
    bool salio = false;
    e.argumentos = {"--verbose"};
    e.argumentos_usuario = {"--perfil", "--hd"};
    // Stands in for starting a new process: it records the arguments and reports success, after
    // which `reiniciar` is expected to call `salir`.
    e.relanzar = [&](const std::vector<std::string>& a) { pedidos = a; return true; };
    e.salir = [&] { salio = true; };
    Actualizador a(e);
    EXPECT_TRUE(a.reiniciar(nullptr));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"--verbose", "--", "--perfil", "--hd"}));
    EXPECT_TRUE(salio);

    // With no `relanzar` given there is no way to start again, so `reiniciar` reports false.
    Actualizador::Entorno sin = windows_exportado();
    Actualizador b(sin);
    EXPECT_FALSE(b.reiniciar(nullptr));
}
