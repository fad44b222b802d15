// Settings: detection, the settings file round trip, the token kept apart.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "apoyo/captura_log.h"
#include "core/cfg.h"
#include "motor/plataforma/almacen_secreto.h"
#include "motor/plataforma/archivo_ini.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/sistema.h"

using motor::Valor;
using velmora::Cfg;

namespace {

// Points the process-wide user data folder at a new temporary one for each test, so settings and
// token from one test cannot reach the next or touch the real ones. Several Cfg objects made
// within one test share that folder, which is how the tests imitate a restart.
class CfgTest : public ::testing::Test {
protected:
    // The old root is read before it is replaced, since TearDown has to restore it. mkdtemp writes
    // the final name over the X characters in the buffer, so the template must be a writable
    // string and is copied to _raiz only afterwards. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        _antes = motor::DatosUsuario::global().raiz();
        std::string plantilla = (std::filesystem::temp_directory_path() / "velmora-cfg-XXXXXX").string();
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        _raiz = plantilla;
        ASSERT_TRUE(motor::DatosUsuario::global().usar_raiz(_raiz));
    }
    // The root goes back first, so the shared object never points at a deleted folder. The
    // error_code form of remove_all does not throw on a file system error.
    void TearDown() override {
        motor::DatosUsuario::global().usar_raiz(_antes);
        std::error_code ec;
        std::filesystem::remove_all(_raiz, ec);
    }

    // A fixed desktop start: system, language and core count are given, so the results do not
    // depend on the machine that runs the tests. Tests change single fields of the returned copy.
    static Cfg::Arranque escritorio(std::string idioma = "es_AR.UTF-8") {
        Cfg::Arranque a;
        a.sistema = "Linux";
        a.idioma_sistema = std::move(idioma);
        a.nucleos = 8;
        return a;
    }
    // ASSERT needs a function that returns void and leaves just this helper; after a failed write
    // the calling test still goes on.
    void escribir_archivo(const std::string& texto) {
        ASSERT_TRUE(motor::DatosUsuario::global().escribir_texto(Cfg::ARCHIVO, texto));
    }
    // A file that does not exist reads as empty text.
    std::string archivo() const { return motor::DatosUsuario::global().leer_texto(Cfg::ARCHIVO).value_or(""); }
    // Masks out the file type and keeps the nine permission bits. A path that cannot be resolved
    // or read gives 0, which cannot match the expected 0600.
    unsigned modo(const std::string& rel) const {
        struct stat st{};
        auto real = motor::DatosUsuario::global().ruta_real(rel);
        if (!real || ::stat(real->c_str(), &st) != 0) return 0;
        return st.st_mode & 0777;
    }

    std::string _antes, _raiz;
};

// With no file, the quality comes from the device: high on a desktop, low on a phone or with
// --movil. The fourth case shows that low quality and es_movil are separate results, as a web page
// without touch gets the first but not the second.
TEST_F(CfgTest, PrimerArranqueSegunElAparato) {
    struct Caso {
        bool movil, web, tactil;
        std::vector<std::string> args;
        int calidad;
        bool es_movil;
    } casos[] = {
        {false, false, false, {}, Cfg::ALTA, false},
        {true, false, false, {}, Cfg::BAJA, true},
        {false, false, false, {"--movil"}, Cfg::BAJA, true},
        {false, true, false, {"--movil"}, Cfg::BAJA, false},  // on the web only the touch screen counts
        {false, true, true, {}, Cfg::BAJA, true},
    };
    for (auto& c : casos) {
        // A fresh Cfg is not enough for a first start: the file must be gone too, because a file
        // without a quality means MEDIA, as ArchivoSinCalidadDaMedia shows.
        motor::DatosUsuario::global().borrar(Cfg::ARCHIVO);
        Cfg cfg;
        Cfg::Arranque a = escritorio();
        a.movil = c.movil;
        a.web = c.web;
        a.tactil = c.tactil;
        a.argumentos = c.args;
        a.pagina = "https://juego.example/jugar/index.html";
        cfg.iniciar(a);
        EXPECT_EQ(cfg.calidad, c.calidad) << c.movil << c.web << c.tactil;
        EXPECT_EQ(cfg.es_movil, c.es_movil) << c.movil << c.web << c.tactil;
        EXPECT_EQ(cfg.es_web, c.web);
        EXPECT_EQ(cfg.nucleos, 8);
        if (c.web) {
            EXPECT_EQ(cfg.servidor, "https://juego.example");
        }
    }
}

// A file that exists but lacks the quality is not a first start: it gives MEDIA where the same
// desktop without a file gives ALTA. The other missing keys take their defaults one by one, and
// the key that is present is kept.
TEST_F(CfgTest, ArchivoSinCalidadDaMedia) {
    escribir_archivo("[red]\npersonaje=4\n");
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_EQ(cfg.calidad, Cfg::MEDIA);
    EXPECT_EQ(cfg.personaje, 4);
    EXPECT_EQ(cfg.servidor, Cfg::SERVIDOR_BASE);
    EXPECT_DOUBLE_EQ(cfg.sonido, 0.8);
    EXPECT_TRUE(cfg.calidad_auto);
}

// Zero stands for no character, and anything below it is turned into 0. The two ends of the 64-bit
// range are read in full: the lowest becomes 0 because it is negative, and the highest comes back
// unchanged, so no narrower integer may be used on the way.
TEST_F(CfgTest, UnPersonajeGuardadoNegativoEsNinguno) {
    const std::pair<const char*, std::int64_t> casos[] = {
        {"-1", 0}, {"-9223372036854775808", 0}, {"9223372036854775807", 9223372036854775807}, {"7", 7}};
    for (const auto& [texto, esperado] : casos) {
        escribir_archivo(std::string("[red]\npersonaje=") + texto + "\n");
        Cfg cfg;
        cfg.iniciar(escritorio());
        EXPECT_EQ(cfg.personaje, esperado) << texto;
    }
}

// The language is the part before "_", "-" or ".", compared without regard to case, and must match
// es, pt or en as a whole: ptx is not pt. Anything else, the empty text included, gives es.
TEST_F(CfgTest, Idioma) {
    struct Caso {
        const char* locale;
        const char* esperado;
    } casos[] = {{"fr_FR.UTF-8", "es"}, {"pt_BR.UTF-8", "pt"}, {"en", "en"}, {"en-US", "en"},
                 {"", "es"},           {"C", "es"},           {"ptx", "es"}, {"EN_gb", "en"}};
    for (auto& c : casos) EXPECT_EQ(Cfg::idioma_de_sistema(c.locale), c.esperado) << c.locale;

    // An environment whose locale names no language ("C.UTF-8", "POSIX")
    // plays in Spanish, not in English.
    for (const char* sin_idioma : {"C.UTF-8", "C", "POSIX"})
        EXPECT_EQ(Cfg::idioma_de_sistema(motor::Sistema::idioma_de(nullptr, nullptr, nullptr, sin_idioma)), "es")
            << sin_idioma;

    // The saved language wins over the system one. The system here is French, which would give es,
    // so pt can come only from the file.
    escribir_archivo("[juego]\nidioma=\"pt\"\n");
    Cfg cfg;
    cfg.iniciar(escritorio("fr_FR"));
    EXPECT_EQ(cfg.idioma, "pt");

    // A value that could not go into a request header gives the detected language.
    escribir_archivo("[juego]\nidioma=\"en\\r\\nX-Admin: 1\"\n");
    Cfg otra;
    otra.iniciar(escritorio("en_US"));
    EXPECT_EQ(otra.idioma, "en");
}

// The file name goes first, then a final /jugar folder if there is one, so both page addresses
// lead to the same base. An empty page address falls back to the built-in server.
TEST_F(CfgTest, DireccionDePaginaWeb) {
    EXPECT_EQ(Cfg::base_de_pagina("https://a.example/juego/jugar/index.html"), "https://a.example/juego");
    EXPECT_EQ(Cfg::base_de_pagina("https://a.example/juego/index.html"), "https://a.example/juego");
    EXPECT_EQ(Cfg::base_de_pagina(""), Cfg::SERVIDOR_BASE);

    // On the web the page decides the server, and the address saved in the file is passed over.
    escribir_archivo("[red]\nservidor=\"https://otro.example/\"\n");
    Cfg cfg;
    Cfg::Arranque a = escritorio();
    a.web = true;
    a.pagina = "https://a.example/juego/index.html";
    cfg.iniciar(a);
    EXPECT_EQ(cfg.servidor, "https://a.example/juego");
}

// All slashes at the end of the base and at the start of the path are removed and one is put
// between them. The path may therefore be written with or without a leading slash.
TEST_F(CfgTest, UrlConUnaSolaBarra) {
    Cfg cfg;
    cfg.servidor = "https://a.example/base//";
    EXPECT_EQ(cfg.url("//api/state.php"), "https://a.example/base/api/state.php");
    EXPECT_EQ(cfg.url("api/state.php"), "https://a.example/base/api/state.php");
}

TEST_F(CfgTest, AccionesRegistradas) {
    std::vector<std::string> nombres;
    std::vector<std::vector<int>> teclas;
    Cfg::Arranque a = escritorio();
    // iniciar calls this once per action. Names and keys go into two lists in step, so an index in
    // one is valid in the other, and the dead zone is checked on every call.
    a.registrar_accion = [&](const std::string& n, const std::vector<int>& t, float zona) {
        nombres.push_back(n);
        teclas.push_back(t);
        EXPECT_FLOAT_EQ(zona, 0.2f);
    };
    Cfg cfg;
    cfg.iniciar(a);
    ASSERT_EQ(nombres.size(), 21u);
    // An unknown name gives an empty list, so the comparison fails with a readable message instead
    // of indexing past the end.
    auto teclas_de = [&](const char* n) {
        auto it = std::find(nombres.begin(), nombres.end(), n);
        return it == nombres.end() ? std::vector<int>{} : teclas[it - nombres.begin()];
    };
    EXPECT_EQ(teclas_de("atacar"), std::vector<int>{44});
    EXPECT_EQ(teclas_de("arriba"), (std::vector<int>{26, 82}));
    EXPECT_EQ(teclas_de("cam_alejar"), std::vector<int>{78});
    EXPECT_EQ(teclas_de("poder_6"), std::vector<int>{35});
    EXPECT_EQ(teclas_de("menu"), std::vector<int>{41});
}

// The first Cfg is destroyed at the end of the inner block, so what the second one holds must have
// come from disk. The camara and juntar keys are not fields of Cfg, yet guardar has to carry them
// over with their types: 7.5 real, 2 integer, true logical.
TEST_F(CfgTest, IdaYVueltaConClavesAjenas) {
    escribir_archivo("[camara]\ndist=7.5\nmodo=2\n[juntar]\nactivo=true\n");
    {
        Cfg cfg;
        cfg.iniciar(escritorio());
        cfg.servidor = "http://127.0.0.1:8080/";
        cfg.personaje = 42;
        cfg.ultimo_usuario = "ana";
        cfg.idioma = "en";
        cfg.calidad = Cfg::BAJA;
        cfg.calidad_auto = false;
        cfg.contorno = false;
        cfg.sacudon = false;
        cfg.rendimiento = true;
        cfg.sonido = 0.25;
        cfg.musica = 1.0;
        cfg.guardar();
    }
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_EQ(cfg.servidor, "http://127.0.0.1:8080/");
    EXPECT_EQ(cfg.personaje, 42);
    EXPECT_EQ(cfg.ultimo_usuario, "ana");
    EXPECT_EQ(cfg.idioma, "en");
    EXPECT_EQ(cfg.calidad, Cfg::BAJA);
    EXPECT_FALSE(cfg.calidad_auto);
    EXPECT_FALSE(cfg.contorno);
    EXPECT_FALSE(cfg.sacudon);
    EXPECT_TRUE(cfg.rendimiento);
    EXPECT_DOUBLE_EQ(cfg.sonido, 0.25);
    EXPECT_DOUBLE_EQ(cfg.musica, 1.0);
    EXPECT_TRUE(cfg.leer("camara", "dist").es_real());
    EXPECT_DOUBLE_EQ(cfg.leer("camara", "dist").a_real(), 7.5);
    EXPECT_EQ(cfg.leer("camara", "modo").a_entero(), 2);
    EXPECT_TRUE(cfg.leer("juntar", "activo").a_logico());
    // A missing key gives the default passed in, or a null value when there is none.
    EXPECT_EQ(cfg.leer("social", "gp", Valor(3)).a_entero(), 3);
    EXPECT_TRUE(cfg.leer("social", "gp").es_nulo());
}

// The file is loaded through ArchivoIni and not another Cfg, to see what was written and not what
// iniciar would fill in. The lists are compared whole, so an extra key such as a token, a missing
// one or a changed order fails.
TEST_F(CfgTest, ClavesPropiasEnOrden) {
    Cfg cfg;
    cfg.iniciar(escritorio());
    cfg.guardar();
    motor::ArchivoIni f;
    ASSERT_TRUE(f.cargar(Cfg::ARCHIVO));
    EXPECT_EQ(f.secciones(), (std::vector<std::string>{"red", "juego", "video", "audio"}));
    EXPECT_EQ(f.claves("red"), (std::vector<std::string>{"servidor", "personaje", "usuario"}));
    EXPECT_EQ(f.claves("video"), (std::vector<std::string>{"calidad", "auto", "contorno", "sacudon", "rendimiento"}));
    EXPECT_EQ(f.claves("audio"), (std::vector<std::string>{"sonido", "musica"}));
    EXPECT_TRUE(f.leer("audio", "musica").es_real()) << "0.5 stays a real";
    EXPECT_TRUE(f.leer("red", "personaje").es_entero());
}

// escribir saves at once, without a call to guardar. It also writes the fields changed since the
// last save: the character 9 reaches the file and the token reaches the secret store, although the
// call names only the camera distance.
TEST_F(CfgTest, EscribirReescribeLasClavesPropias) {
    Cfg cfg;
    cfg.iniciar(escritorio());
    cfg.personaje = 9;
    cfg.token = "t-9";
    cfg.escribir("camara", "dist", 12.0);
    motor::ArchivoIni f;
    ASSERT_TRUE(f.cargar(Cfg::ARCHIVO));
    EXPECT_DOUBLE_EQ(f.leer("camara", "dist").a_real(), 12.0);
    EXPECT_EQ(f.leer("red", "personaje").a_entero(), 9);
    EXPECT_EQ(motor::AlmacenSecreto::leer(motor::AlmacenSecreto::TOKEN).value_or(""), "t-9");
    EXPECT_DOUBLE_EQ(cfg.leer("camara", "dist").a_real(), 12.0);
}

// The token lives in the secret store, in a file of its own that just the owner may read and write
// (0600). The general access by section and key is closed to it both ways: escribir does not store
// red/token and leer gives null, while the token field still works.
TEST_F(CfgTest, ElTokenNuncaVaAlArchivo) {
    {
        Cfg cfg;
        cfg.iniciar(escritorio());
        cfg.token = "secreto-123";
        cfg.guardar();
        cfg.escribir("red", "token", "otro");  // refused
    }
    EXPECT_EQ(archivo().find("secreto-123"), std::string::npos);
    EXPECT_EQ(archivo().find("token"), std::string::npos);
    EXPECT_EQ(modo(std::string(motor::AlmacenSecreto::CARPETA) + "/" + motor::AlmacenSecreto::TOKEN), 0600u);
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_EQ(cfg.token, "secreto-123");
    EXPECT_TRUE(cfg.leer("red", "token").es_nulo());

    // Signing out clears it from the store too.
    cfg.token.clear();
    // Saving with an empty token removes the entry. The store then has no value at all, which
    // differs from holding an empty text.
    cfg.guardar();
    EXPECT_FALSE(motor::AlmacenSecreto::leer(motor::AlmacenSecreto::TOKEN).has_value());
}

// An old file with the token inside does not sign the player out: iniciar takes it from there and
// puts it in the store with the same 0600 mode. The file must lose the token but keep the
// character and the foreign camera key.
TEST_F(CfgTest, TokenDeUnArchivoViejoSeMuda) {
    escribir_archivo("[red]\nservidor=\"https://a.example/\"\ntoken=\"viejo-77\"\npersonaje=3\n[camara]\ndist=5.0\n");
    {
        Cfg cfg;
        cfg.iniciar(escritorio());
        EXPECT_EQ(cfg.token, "viejo-77") << "still signed in";
        EXPECT_EQ(motor::AlmacenSecreto::leer(motor::AlmacenSecreto::TOKEN).value_or(""), "viejo-77");
        EXPECT_EQ(modo(std::string(motor::AlmacenSecreto::CARPETA) + "/" + motor::AlmacenSecreto::TOKEN), 0600u);
        cfg.guardar();
    }
    EXPECT_EQ(archivo().find("viejo-77"), std::string::npos);
    motor::ArchivoIni f;
    ASSERT_TRUE(f.cargar(Cfg::ARCHIVO));
    EXPECT_FALSE(f.tiene_clave("red", "token"));
    EXPECT_EQ(f.leer("red", "personaje").a_entero(), 3);
    EXPECT_DOUBLE_EQ(f.leer("camara", "dist").a_real(), 5.0);
    // By now the file has no token, so this start can get it only from the store.
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_EQ(cfg.token, "viejo-77");
}

// A base must be http or https with a host, and may have a port and a path. Since url appends a
// path to it, a query or fragment would swallow what follows. Also refused are a user name, spaces
// and line breaks, an empty port or one above 65535 such as 123456, a "%" without two hex digits,
// and an IPv6 host whose bracket is not closed.
TEST_F(CfgTest, DireccionBaseSinConsultaNiFragmento) {
    struct Caso { const char* d; bool ok; };
    for (Caso c : {Caso{"https://juego.example/", true}, Caso{"http://127.0.0.1:8080", true},
                   Caso{"https://juego.example/api/v2", true}, Caso{"https://[::1]/", true},
                   Caso{"https://juego.example/?q=1", false}, Caso{"https://juego.example/;p#f", false},
                   Caso{"https://juego.example#f", false}, Caso{"https://usuario@juego.example", false},
                   Caso{"https://juego.example/a b", false}, Caso{"https://juego.example\n", false},
                   Caso{"https://:80/", false}, Caso{"https://juego.example:/", false},
                   Caso{"https://juego.example:123456", false}, Caso{"file:///etc/passwd", false},
                   Caso{"https://juego.example/%zz", false}, Caso{"https://[::1/", false}}) {
        EXPECT_EQ(Cfg::base_valida(c.d), c.ok) << c.d;
    }
}

TEST_F(CfgTest, DireccionDelArchivoNoValidaDaLaPropia) {
    escribir_archivo("[red]\nservidor=\"https://juego.example/?q=1#\"\n");
    // The capture must exist before iniciar runs, since that is where the warning is written. The
    // count is exact: one bad address gives one warning, and the game goes on with its built-in
    // server.
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_EQ(cfg.servidor, Cfg::SERVIDOR_BASE);
    EXPECT_EQ(avisos.contar_prefijo("[cfg] dirección de servidor no válida"), 1);
}

// The clear copy leaves the file as soon as the move succeeds, with no save in between.
TEST_F(CfgTest, TokenMudadoSaleDelArchivoAlMomento) {
    escribir_archivo("[red]\nservidor=\"https://a.example/\"\ntoken=\"viejo-78\"\npersonaje=4\n[camara]\ndist=6.0\n");
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_EQ(cfg.token, "viejo-78");
    // Unlike in TokenDeUnArchivoViejoSeMuda, guardar is not called before this look at the file,
    // so iniciar itself must have rewritten it. The two searches below rule out that the file was
    // simply deleted or emptied.
    EXPECT_EQ(archivo().find("viejo-78"), std::string::npos) << archivo();
    EXPECT_NE(archivo().find("dist"), std::string::npos) << "the other keys stay";
    EXPECT_NE(archivo().find("personaje"), std::string::npos);
}

// The switch and the volume are both addressed as audio/musica: ClavesPropiasEnOrden finds the
// volume there as a real, while leer and escribir treat the name as an on/off value. Neither may
// overwrite the other, so turning music off leaves the volume at 0.5.
TEST_F(CfgTest, InterruptorDeMusicaSobreviveAlGuardar) {
    Cfg cfg;
    cfg.iniciar(escritorio());
    EXPECT_TRUE(cfg.leer("audio", "musica", Valor(true)).a_logico(true)) << "missing key: on";
    cfg.escribir("audio", "musica", false);
    // This second save rewrites the volume along with the other own keys, and the switch has to
    // survive it.
    cfg.guardar();
    EXPECT_FALSE(cfg.leer("audio", "musica", Valor(true)).a_logico(true));
    EXPECT_DOUBLE_EQ(cfg.musica, 0.5) << "the volume stays";
    Cfg otra;
    otra.iniciar(escritorio());
    // The default passed is true, so a false result proves that the switch was read back from
    // disk.
    EXPECT_FALSE(otra.leer("audio", "musica", Valor(true)).a_logico(true));
    EXPECT_DOUBLE_EQ(otra.musica, 0.5);
    otra.escribir("audio", "musica", true);
    EXPECT_TRUE(otra.leer("audio", "musica", Valor(true)).a_logico(false));
}

}  // namespace
