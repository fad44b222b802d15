/*
 * Builds a small resource tree in a temporary folder and asks the process-wide Recursos for files
 * by paths relative to its root. Packs are zip files written by the tests and then mounted over
 * that root, so a lookup goes through the mounted packs, latest first, and ends at the base
 * folder. The tests follow one text file through that order as packs come and go, and check that
 * shared bytes, listings and sizes agree with it. The rest covers packs that do not open, paths
 * that leave the root, and what is logged when the root has no files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "apoyo/zip_prueba.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"

using motor::Recursos;

namespace {

// Recursos is one object for the whole process, so the fixture sets its root before a test and
// clears it afterwards. LaterMountedPackWins ends with a pack still mounted while other tests
// expect an empty list, so in a shared process a change of root has to drop the packs too.
class PaqueteRecursos : public ::testing::Test {
protected:
    void SetUp() override {
        _tmp.escribir("res/datos/textos.json", "base");
        _tmp.escribir("res/datos/solo_base.txt", "solo");
        _tmp.escribir("res/models/heroe.glb", "modelo");
        _tmp.escribir("fuera.txt", "fuera");
        // A failed assertion here makes gtest skip the test body, so no test runs against a wrong
        // root.
        ASSERT_TRUE(recursos().usar_raiz(_tmp / "res"));
    }
    void TearDown() override { recursos().usar_raiz(""); }
    static Recursos& recursos() { return Recursos::global(); }
    // Writes a zip with the given name and content pairs into the temporary folder and returns its
    // path. It does not mount it; the test decides when, and in what order.
    std::string paquete(const std::string& nombre, std::initializer_list<std::pair<const char*, const char*>> archivos) {
        ZipPrueba z;
        for (auto& [n, c] : archivos) z.agregar(n, c);
        std::string ruta = _tmp / nombre;
        // EXPECT and not ASSERT: gtest's fatal assertions return without a value, which does not
        // compile in a function that returns a string.
        EXPECT_TRUE(z.guardar(ruta));
        return ruta;
    }
    CarpetaTemporal _tmp{"velmora-res"};
};

}  // namespace

TEST_F(PaqueteRecursos, ReadsListsAndAnswersExistsWithoutLoading) {
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "base");
    // The same read again, to show that the first one leaves nothing behind that changes the
    // answer.
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "base");
    EXPECT_TRUE(recursos().existe("models/heroe.glb"));
    EXPECT_TRUE(recursos().es_carpeta("models"));
    EXPECT_FALSE(recursos().existe("models/nada.glb"));
    // "modelo" has 6 bytes; -1 would mean that no size came back.
    EXPECT_EQ(recursos().tamano("models/heroe.glb").value_or(-1), 6);
    EXPECT_EQ(recursos().listar("datos"), (std::vector<std::string>{"solo_base.txt", "textos.json"}));
    // The empty path lists the root itself. fuera.txt lies beside res, so it must not appear.
    EXPECT_EQ(recursos().listar(""), (std::vector<std::string>{"datos", "models"}));
    EXPECT_FALSE(recursos().leer_bytes("datos/falta.json").has_value());
}

// Two loads of one path must return the same pointer, not just equal bytes. Mounting a pack must
// then keep later loads from getting the old cached bytes, while the buffer held by `a` stays
// alive and unchanged.
TEST_F(PaqueteRecursos, CachedLoadSharesBytesUntilAPackChangesThem) {
    auto a = recursos().cargar("datos/textos.json");
    auto b = recursos().cargar("datos/textos.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(recursos().cargar("datos/nada.json"), nullptr);
    ASSERT_TRUE(recursos().montar_paquete(paquete("p.pck", {{"datos/textos.json", "parche"}})));
    auto c = recursos().cargar("datos/textos.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(std::string(c->begin(), c->end()), "parche");
    EXPECT_EQ(std::string(a->begin(), a->end()), "base");  // old holders keep their bytes
}

TEST_F(PaqueteRecursos, MountedPackReplacesBaseFilesAndUnmountingRestoresThem) {
    std::string p = paquete("parche-2.4.1.pck", {{"datos/textos.json", "parche"}, {"datos/nuevo.txt", "nuevo"}});
    ASSERT_TRUE(recursos().montar_paquete(p));
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "parche");
    EXPECT_EQ(recursos().leer_texto("datos/nuevo.txt").value_or(""), "nuevo");
    EXPECT_EQ(recursos().leer_texto("datos/solo_base.txt").value_or(""), "solo");  // the rest still comes from the base
    EXPECT_EQ(recursos().listar("datos"), (std::vector<std::string>{"nuevo.txt", "solo_base.txt", "textos.json"}));
    // The origin names the pack that supplied the bytes, so a patched file can be told from the
    // base one.
    EXPECT_NE(recursos().origen("datos/textos.json").find("parche-2.4.1.pck"), std::string::npos);

    ASSERT_TRUE(recursos().desmontar_paquete(p));
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "base");
    EXPECT_FALSE(recursos().existe("datos/nuevo.txt"));
    // The first unmount removed the pack, so a second one finds nothing and reports false.
    EXPECT_FALSE(recursos().desmontar_paquete(p));
}

TEST_F(PaqueteRecursos, APackNeverMountedChangesNothing) {
    // The returned path is dropped on purpose: a pack lying on disk has no effect until
    // montar_paquete() is called.
    paquete("parche.pck", {{"datos/textos.json", "parche"}});
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "base");
    EXPECT_TRUE(recursos().paquetes().empty());
}

TEST_F(PaqueteRecursos, LaterMountedPackWins) {
    // Only `uno` holds solo_uno.txt, so reading it with `dos` on top shows that a lookup goes on
    // to lower packs when the top one lacks the file.
    std::string uno = paquete("uno.zip", {{"datos/textos.json", "uno"}, {"datos/solo_uno.txt", "1"}});
    std::string dos = paquete("dos.zip", {{"datos/textos.json", "dos"}});
    ASSERT_TRUE(recursos().montar_paquete(uno));
    ASSERT_TRUE(recursos().montar_paquete(dos));
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "dos");
    EXPECT_EQ(recursos().leer_texto("datos/solo_uno.txt").value_or(""), "1");
    ASSERT_TRUE(recursos().montar_paquete(uno));  // mounting again moves it to the top
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "uno");
    // Still two: mounting `uno` again moved its entry and did not add a second one.
    EXPECT_EQ(recursos().paquetes().size(), 2u);
    ASSERT_TRUE(recursos().desmontar_paquete(uno));
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "dos");
}

// One file is not a zip and the other does not exist. A failed mount must leave the pack list
// empty and the base readable.
TEST_F(PaqueteRecursos, BadPacksFailToMount) {
    _tmp.escribir("roto.pck", "esto no es un zip");
    EXPECT_FALSE(recursos().montar_paquete(_tmp / "roto.pck"));
    EXPECT_FALSE(recursos().montar_paquete(_tmp / "no_existe.pck"));
    EXPECT_TRUE(recursos().paquetes().empty());
    EXPECT_EQ(recursos().leer_texto("datos/textos.json").value_or(""), "base");
}

TEST_F(PaqueteRecursos, PathsOutsideTheRootAreRefused) {
    prueba::CapturaLog log;
    EXPECT_FALSE(recursos().leer_texto("../fuera.txt").has_value());
    EXPECT_FALSE(recursos().leer_texto("datos/../../fuera.txt").has_value());
    EXPECT_FALSE(recursos().leer_texto(_tmp / "fuera.txt").has_value());
    EXPECT_FALSE(recursos().existe("../fuera.txt"));
    EXPECT_EQ(recursos().cargar("/etc/hostname"), nullptr);
    EXPECT_TRUE(recursos().listar("..").empty());
    // A symbolic link under the root that points out of it is not followed.
    ASSERT_EQ(::symlink((_tmp / "fuera.txt").c_str(), (_tmp / "res/enlace.txt").c_str()), 0);
    // This path has no ".." and is relative, so looking at its text alone would let it pass; the
    // link's target has to be checked.
    EXPECT_FALSE(recursos().leer_texto("enlace.txt").has_value());
    log.soltar();
    // One line for each of the six refused paths above; the failed read of the link adds none
    // under this prefix.
    EXPECT_EQ(log.contar_prefijo("[recursos] ruta rechazada"), 6);
}

TEST_F(PaqueteRecursos, PackEntriesCannotReachOutside) {
    // The bad entry does not make the mount fail: the good entry is served and the other one
    // cannot be reached.
    std::string p = paquete("malo.zip", {{"../fuera.txt", "malo"}, {"datos/bien.txt", "bien"}});
    ASSERT_TRUE(recursos().montar_paquete(p));
    EXPECT_EQ(recursos().leer_texto("datos/bien.txt").value_or(""), "bien");
    EXPECT_FALSE(recursos().leer_texto("../fuera.txt").has_value());
    std::string fuera;
    std::ifstream(_tmp / "fuera.txt") >> fuera;
    // The file on disk still says "fuera", so the entry was not unpacked over it either.
    EXPECT_EQ(fuera, "fuera");
}

// Without resources the player gets one line that names where the client looked.
TEST(RecursosSinCarpeta, MissingOrEmptyFolderIsOneLineNamingIt) {
    CarpetaTemporal tmp{"velmora-sinres"};
    // Writing a file and removing it leaves the folder "vacia" behind, empty.
    tmp.escribir("vacia/.oculto_no", "");
    std::filesystem::remove(tmp / "vacia/.oculto_no");
    for (std::string carpeta : {tmp / "no_existe", tmp / "vacia"}) {
        prueba::CapturaLog avisos(motor::NivelLog::AVISO);
        Recursos::global().usar_raiz(carpeta);
        for (const char* f : {"datos/textos.json", "models/heroe.glb", "sonidos/golpe.wav"})
            EXPECT_FALSE(Recursos::global().cargar(f));
        // Setting the root and three failed loads together give one warning, so a client without
        // resources does not log a line per file.
        ASSERT_EQ(avisos.lineas().size(), 1u) << carpeta;
        EXPECT_TRUE(avisos.contiene(carpeta)) << avisos.lineas()[0];
        EXPECT_EQ(avisos.contar_prefijo("[recursos] "), 1);
    }
    Recursos::global().usar_raiz("");
}
