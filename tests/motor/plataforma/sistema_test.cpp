/*
 * Exercises what Sistema learns from its surroundings (command line, locale variables, PATH,
 * firmware model) and what it hands back to them: opened addresses, clipboard text and restarts.
 * Parsing is checked with tables of inputs through functions that take the raw values as
 * parameters. Starting programs is checked twice over, with a replaceable launcher that records
 * the argument list and with real scripts placed on PATH. Much of this state is process-wide, so
 * tests that change PATH, the launchers or the build features put them back before they end.
 */
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/sistema.h"

using motor::Sistema;

namespace {

// The array of pointers dies with this call, while the tests read the arguments later, so
// guardar_argumentos() has to keep its own list.
void poner_linea(std::vector<const char*> v) { Sistema::guardar_argumentos(static_cast<int>(v.size()), v.data()); }

}  // namespace

// The program name appears in neither half, though argv() still counts it. Only the first "--"
// splits the line: in "-- a -- b" the second one is an ordinary user argument. An empty argument
// is kept too.
TEST(Sistema, UserArgumentsAreThoseAfterTheFirstDoubleDash) {
    struct Caso {
        std::vector<const char*> linea;
        std::vector<std::string> antes, usuario;
    } casos[] = {
        {{"velmora"}, {}, {}},
        {{"velmora", "--"}, {}, {}},
        {{"velmora", "-v", "--", "--servidor=http://127.0.0.1:8080", "--hd"},
         {"-v"},
         {"--servidor=http://127.0.0.1:8080", "--hd"}},
        {{"velmora", "--", "a", "--", "b"}, {}, {"a", "--", "b"}},
        {{"velmora", "--hd"}, {"--hd"}, {}},
        {{"velmora", "--", ""}, {}, {""}},
    };
    for (auto& c : casos) {
        poner_linea(c.linea);
        EXPECT_EQ(Sistema::argumentos(), c.antes) << c.linea.size();
        EXPECT_EQ(Sistema::argumentos_usuario(), c.usuario) << c.linea.size();
        EXPECT_EQ(Sistema::argv().size(), c.linea.size());
    }
    poner_linea({"velmora", "--hd", "--", "--servidor=http://x:1", "--hd", "--servidor=segundo", "--vacio="});
    EXPECT_EQ(Sistema::valor_argumento("--servidor="), "http://x:1");  // the first one counts
    // "--vacio=" is present with an empty value, so the fallback "r" is not used; it is for
    // arguments that are absent.
    EXPECT_EQ(Sistema::valor_argumento("--vacio=", "r"), "");
    EXPECT_EQ(Sistema::valor_argumento("--falta=", "r"), "r");
    EXPECT_TRUE(Sistema::tiene_argumento("--hd"));
    // The whole argument has to match, not just its beginning.
    EXPECT_FALSE(Sistema::tiene_argumento("--h"));
    poner_linea({"velmora", "--hd"});
    EXPECT_FALSE(Sistema::tiene_argumento("--hd"));  // before "--": not a user switch
}

// The variables are tried in the order of the parameters, and null, empty, "C" and "POSIX" pass
// the choice on to the next one. So LC_ALL = "C" with LANG = "pt_BR.UTF-8" gives "pt". Of a list
// such as "de:en" the first entry counts, and the result is in lower case: "IT" becomes "it".
TEST(Sistema, LanguageFromTheEnvironment) {
    struct Caso {
        const char *language, *lc_all, *lc_messages, *lang, *esperado;
    } casos[] = {
        {nullptr, nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, nullptr, "C.UTF-8", ""},
        {"", "C", "POSIX", "C", ""},
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", "es"},
        {"", "", "", "fr_FR", "fr"},
        {"de:en", nullptr, nullptr, "es_ES.UTF-8", "de"},
        {nullptr, "C", nullptr, "pt_BR.UTF-8", "pt"},
        {nullptr, "POSIX", "C.UTF-8", nullptr, ""},
        {nullptr, nullptr, "IT", nullptr, "it"},
        {nullptr, nullptr, nullptr, "eng_GB", ""},  // three letters: not taken
        {nullptr, nullptr, nullptr, "ru@latin", "ru"},
    };
    for (auto& c : casos)
        EXPECT_EQ(Sistema::idioma_de(c.language, c.lc_all, c.lc_messages, c.lang), c.esperado)
            << (c.lang ? c.lang : "-");
    // The real environment is not known here, so only the form is checked: two letters or nothing.
    EXPECT_LE(Sistema::idioma().size(), 2u);
}

TEST(Sistema, PlatformProcessorsAndBuildFeatures) {
    EXPECT_EQ(Sistema::nombre(), "Linux");
    EXPECT_GE(Sistema::nucleos(), 1);
    auto f = Sistema::funciones();
    EXPECT_FALSE(f.tienda);
    EXPECT_FALSE(f.web);
    // The override holds for the whole process until restaurar_funciones(), so it must be undone
    // before other tests read the features.
    Sistema::poner_funciones({true, true, false});
    EXPECT_TRUE(Sistema::funciones().exportado);
    EXPECT_TRUE(Sistema::funciones().tienda);
    Sistema::restaurar_funciones();
    EXPECT_FALSE(Sistema::funciones().tienda);
}

// The firmware's model name goes to the server in reports: one printable line.
TEST(Sistema, TheModelIsOnePrintableBoundedLine) {
    const std::string largo(80, 'x');
    const struct {
        std::string_view bytes;
        std::string modelo;
    } casos[] = {
        {"Standard PC (Q35)\n", "Standard PC (Q35)"},
        {std::string_view("Placa Uno 4\0basura", 19), "Placa Uno 4"},  // device tree: ends at the NUL
        {"  Portatil \t  14  \r\nsegunda", "Portatil 14"},
        {"Mod\x1b[2Jelo \xc3\xa9", "Mod[2Jelo"},
        {"", ""},
        {" \n", ""},
        {largo, std::string(Sistema::MODELO_MAX, 'x')},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const auto& c : casos) EXPECT_EQ(Sistema::modelo_de(c.bytes), c.modelo) << c.bytes;
    const std::string real = Sistema::modelo();
    EXPECT_LE(real.size(), Sistema::MODELO_MAX);
    // Cleaning an already clean name must not change it.
    EXPECT_EQ(Sistema::modelo_de(real), real);
}

TEST(Sistema, OnlyWebAddressesAreOpenedAndGoAsOneArgument) {
    struct Caso {
        const char* url;
        bool valida;
    } casos[] = {
        {"https://velmora.example/tienda?x=1&y=2", true},
        {"HTTP://host", true},
        {"http://host/$(rm${IFS}-rf${IFS}~);`id`", true},  // harmless: no shell sees it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///camino", false},
        {"https://host/a b", false},
        {"https://host/\n--flag", false},
        {"-https://host", false},
        {"", false},
    };
    std::vector<std::vector<std::string>> lanzadas;
    // Replaces the real launcher, so no browser opens. It records each argument list, which lets
    // the test see that a refused address starts nothing.
    Sistema::poner_lanzador_url([&](const std::vector<std::string>& l) {
        lanzadas.push_back(l);
        return true;
    });
    for (auto& c : casos) {
        EXPECT_EQ(Sistema::url_abrible(c.url), c.valida) << c.url;
        lanzadas.clear();
        EXPECT_EQ(Sistema::abrir_url(c.url), c.valida) << c.url;
        if (c.valida) {
            ASSERT_EQ(lanzadas.size(), 1u);
            // The address arrives whole as a single argument, with its "$(" and ";" untouched.
            EXPECT_EQ(lanzadas[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(lanzadas.empty()) << c.url;
        }
    }
    // The lambda refers to the local `lanzadas`, so it must be removed before the test returns.
    Sistema::poner_lanzador_url(nullptr);
}

// A refused address may come from a server (a shop's link): its log line is
// one line, without terminal controls, query values or 8 KB of text.
TEST(Sistema, LaDireccionRechazadaLlegaAlLogEscapadaYAcotada) {
    prueba::CapturaLog log;
    // Everything after "token=" counts as the query value, including the line break, the false log
    // line and the 8000 letters, so the logged text stops at the "=".
    const std::string url = "javascript:x?token=abc\n[net] falso\x1b[2J" + std::string(8000, 'a');
    EXPECT_FALSE(Sistema::abrir_url(url));
    ASSERT_EQ(log.lineas().size(), 1u);
    const std::string linea = log.lineas()[0];
    EXPECT_EQ(linea, "[sistema] no se abre la direccion \"javascript:x?token=\": solo http y https");
    // This address has no query to cut, so the control characters show up as visible escapes and
    // the 8000 letters have to be shortened by length.
    EXPECT_FALSE(Sistema::abrir_url("ftp://host/\x1b]0;t\x07" + std::string(8000, 'b')));
    const std::string otra = log.lineas().at(1);
    EXPECT_EQ(otra.find('\x1b'), std::string::npos);
    EXPECT_NE(otra.find("\\u{001B}]0;t\\u{0007}"), std::string::npos);
    EXPECT_LT(otra.size(), 400u);
}

TEST(Sistema, ProgramsAreFoundAlongPathBeforeStarting) {
    CarpetaTemporal tmp{"velmora-ruta"};
    tmp.escribir("a/herramienta", "#!/bin/sh\n");
    tmp.escribir("b/herramienta", "#!/bin/sh\n");
    // Same content, but the execute bit is not set below, so the search has to pass over it.
    tmp.escribir("a/sin_permiso", "#!/bin/sh\n");
    ASSERT_EQ(::chmod((tmp / "a/herramienta").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((tmp / "b/herramienta").c_str(), 0755), 0);
    const char* path_antes = std::getenv("PATH");
    // Copied because a later setenv() may invalidate the pointer that getenv() returned.
    std::string path_viejo = path_antes ? path_antes : "";
    ::setenv("PATH", (tmp / "a:" + tmp.ruta() + "/b").c_str(), 1);
    EXPECT_EQ(Sistema::ruta_programa("herramienta"), tmp / "a/herramienta");  // the first along PATH
    EXPECT_EQ(Sistema::ruta_programa("sin_permiso"), std::nullopt);
    EXPECT_EQ(Sistema::ruta_programa("no_existe"), std::nullopt);
    // A name that contains a slash is taken as a path and not searched for: the PATH order would
    // have given the one in "a".
    EXPECT_EQ(Sistema::ruta_programa(tmp / "b/herramienta"), tmp / "b/herramienta");
    EXPECT_EQ(Sistema::ruta_programa(""), std::nullopt);
    ::setenv("PATH", path_viejo.c_str(), 1);
}

TEST(Sistema, RealLauncherStartsTheOpenerWithoutAShell) {
    // A stand-in xdg-open on PATH writes the argument it received.
    CarpetaTemporal tmp{"velmora-abrir"};
    const std::string salida = tmp / "recibido";
    // The script writes to a side file and renames it, so the polling loop below cannot read a
    // half-written address.
    tmp.escribir("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + salida + ".tmp' && mv '" + salida +
                                     ".tmp' '" + salida + "'\n");
    ASSERT_EQ(::chmod((tmp / "bin/xdg-open").c_str(), 0755), 0);
    const char* path_antes = std::getenv("PATH");
    std::string path_viejo = path_antes ? path_antes : "";
    ::setenv("PATH", (tmp / "bin:" + path_viejo).c_str(), 1);

    // A shell would split this at the ";" and run touch, which would create "pwned". That file's
    // absence shows that no shell read the address.
    const std::string url = "https://host/a;touch${IFS}" + tmp.ruta() + "/pwned";
    EXPECT_TRUE(Sistema::abrir_url(url));
    std::string recibido;
    // The opener runs as a separate process, so the result is polled for up to 500 * 10 ms, about
    // 5 seconds.
    for (int i = 0; i < 500 && recibido.empty(); ++i) {
        std::ifstream f(salida);
        recibido.assign(std::istreambuf_iterator<char>(f), {});
        if (recibido.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(recibido, url);
    EXPECT_FALSE(std::filesystem::exists(tmp / "pwned"));

    ::setenv("PATH", tmp.ruta().c_str(), 1);  // no opener at all
    EXPECT_FALSE(Sistema::abrir_url("https://host/"));
    ::setenv("PATH", path_viejo.c_str(), 1);
}

// The child starts the very file resolved before fork, and nothing else: a
// file with no interpreter line is not handed to /bin/sh, as an exec that
// searches PATH after fork would do.
TEST(Sistema, RealLauncherExecsTheResolvedFileItself) {
    CarpetaTemporal tmp{"velmora-sinlinea"};
    const std::string salida = tmp / "recibido";
    tmp.escribir("bin/xdg-open", "printf '%s' \"$1\" > '" + salida + "'\n");  // no "#!" line
    ASSERT_EQ(::chmod((tmp / "bin/xdg-open").c_str(), 0755), 0);
    const char* path_antes = std::getenv("PATH");
    std::string path_viejo = path_antes ? path_antes : "";
    ::setenv("PATH", (tmp / "bin:" + path_viejo).c_str(), 1);
    // The kernel will not execute a text file without an interpreter line, and that failure in the
    // child must come back as false.
    EXPECT_FALSE(Sistema::abrir_url("https://host/"));
    // Gives a shell started by mistake time to write the file before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(salida));
    ::setenv("PATH", path_viejo.c_str(), 1);
}

TEST(Sistema, ClipboardNeedsVideoAndRoundTrips) {
    // Without SDL's video: refused, no crash. Checked in a fresh child process,
    // whatever this one has started already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the copy was refused and reading gives an empty text.
    // SDL_Quit() comes first so that video is surely off.
    EXPECT_EXIT(
        {
            SDL_Quit();
            const bool copio = Sistema::poner_portapapeles("x");
            std::exit(!copio && Sistema::portapapeles().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The accented letter checks that text beyond ASCII comes back unchanged.
    ASSERT_TRUE(Sistema::poner_portapapeles("código 123"));
    EXPECT_EQ(Sistema::portapapeles(), "código 123");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Sistema, RestartHandsTheCommandLineToTheLauncher) {
    // Only the program path should survive from this line: the arguments passed to reiniciar()
    // replace the old ones, so "--hd" is gone from the first restart.
    poner_linea({"/ruta/velmora", "--", "--hd"});
    std::vector<std::vector<std::string>> recibidas;
    Sistema::poner_lanzador_reinicio([&](const std::vector<std::string>& l) {
        recibidas.push_back(l);
        return true;
    });
    EXPECT_FALSE(Sistema::ejecutar_reinicio_pendiente());  // none arranged

    // Without a running tree the restart happens at once.
    ASSERT_TRUE(Sistema::reiniciar({"--", "--servidor=http://x"}));
    ASSERT_EQ(recibidas.size(), 1u);
    EXPECT_EQ(recibidas[0], (std::vector<std::string>{"/ruta/velmora", "--", "--servidor=http://x"}));
    EXPECT_FALSE(Sistema::reinicio_pendiente());

    // With one, the tree is told to quit and main() restarts after it is gone.
    {
        // It is enough that a tree exists. While it does, reiniciar() only stores the new command
        // line and asks the tree to quit, so the launcher's count stays at 1.
        motor::Arbol arbol;
        ASSERT_TRUE(Sistema::reiniciar({"--hd"}));
        EXPECT_TRUE(arbol.saliendo());
        EXPECT_TRUE(Sistema::reinicio_pendiente());
        EXPECT_EQ(recibidas.size(), 1u);
    }
    // The tree went away with the block above, and only now is the stored restart handed over.
    // Doing so also clears it, so it cannot run twice.
    EXPECT_TRUE(Sistema::ejecutar_reinicio_pendiente());
    ASSERT_EQ(recibidas.size(), 2u);
    EXPECT_EQ(recibidas[1], (std::vector<std::string>{"/ruta/velmora", "--hd"}));
    EXPECT_FALSE(Sistema::reinicio_pendiente());
    Sistema::poner_lanzador_reinicio(nullptr);
}
