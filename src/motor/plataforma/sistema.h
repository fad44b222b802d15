// Sistema: what the client asks of the operating system: its name, processor
// count and language, the command-line arguments, the features of this build,
// opening a web address in the browser, the clipboard, restarting and quitting.
//
// Command line: main() stores the full argv with guardar_argumentos() first
// thing. The arguments after the first "--" are the user arguments (the
// developer switches: `velmora -- --servidor=http://127.0.0.1:8080 --hd`).
//
// Build features: an exported build (a player's build, not a development run),
// the store build and the web build. They come from the compile definitions
// VELMORA_EXPORTADO, VELMORA_TIENDA and VELMORA_WEB; a plain Linux build has
// none. Tests replace them with poner_funciones().
//
// Opening a web address never goes through a shell: only http and https
// addresses without spaces or control characters are accepted, and the
// address is handed as one argument to xdg-open, started detached. Tests
// replace the launcher with poner_lanzador_url() so no browser opens.
//
// Restarting replaces the program by a new run of itself (/proc/self/exe)
// with the given arguments. While a node tree runs, the restart is arranged
// for when the run ends: the tree is told to quit, and main() calls
// ejecutar_reinicio_pendiente() after the tree is gone.
//
// devolver_memoria() hands the heap's free pages back to the system (glibc:
// a large build frees much in the middle of the heap, which stays resident
// otherwise); nothing where the C library cannot.
//
// modelo() is the machine's model as the firmware names it (the DMI product
// name, or the device tree's model on boards without one): printable ASCII
// only, spaces folded, at most MODELO_MAX bytes; empty when none is known.
//
// Main thread only, except nombre(), modelo(), nucleos(), idioma() and devolver_memoria().
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

struct FuncionesBuild {
    bool exportado = false;
    bool tienda = false;
    bool web = false;
};

class Sistema {
public:
    static std::string nombre();  // "Linux"
    static constexpr std::size_t MODELO_MAX = 48;
    static std::string modelo();
    // The model out of the firmware file's bytes (they end at a NUL or a line break).
    static std::string modelo_de(std::string_view contenido);
    static int nucleos();         // processors this process may use, at least 1
    // Two lower-case letters ("es") from LANGUAGE, LC_ALL, LC_MESSAGES or LANG,
    // the first that names a language; empty when none does ("C.UTF-8" and
    // "POSIX" name no language, so the caller's own default holds).
    static std::string idioma();
    static std::string idioma_de(const char* language, const char* lc_all, const char* lc_messages, const char* lang);

    static void guardar_argumentos(int argc, const char* const* argv);
    static const std::vector<std::string>& argv();            // as stored, the program first
    static std::vector<std::string> argumentos();             // before "--", without the program
    static std::vector<std::string> argumentos_usuario();     // after "--"
    // The value of a user switch "--nombre=valor", or `respaldo`; tiene_argumento for "--nombre".
    static std::string valor_argumento(std::string_view prefijo, std::string_view respaldo = "");
    static bool tiene_argumento(std::string_view argumento);

    static FuncionesBuild funciones();
    static void poner_funciones(const FuncionesBuild& f);
    static void restaurar_funciones();

    // The full path of a program: the name itself when it holds a '/', else the
    // first executable of that name along PATH; nothing when there is none.
    // Programs are started by this path, resolved before the process forks.
    static std::optional<std::string> ruta_programa(const std::string& programa);

    // Receives the command line to start (program first); false when it could not start.
    using Lanzador = std::function<bool(const std::vector<std::string>& linea)>;
    static bool url_abrible(std::string_view url);
    static bool abrir_url(std::string_view url);
    static void poner_lanzador_url(Lanzador l);  // nullptr: the real one

    // The clipboard; needs SDL's video to be running (else a log line and false / "").
    static bool poner_portapapeles(std::string_view texto);
    static std::string portapapeles();

    // Restart with `argumentos` (without the program). False when it cannot be arranged.
    static bool reiniciar(const std::vector<std::string>& argumentos);
    static bool reinicio_pendiente();
    // Runs an arranged restart. The real one does not return when it works;
    // false when there was none or it failed.
    static bool ejecutar_reinicio_pendiente();
    // Receives the command line of the restart instead of replacing the program (tests).
    static void poner_lanzador_reinicio(Lanzador l);

    // Quits: through the running tree when there is one, else at once.
    static void salir(int codigo = 0);
    // Whether free heap pages were given back (false where the C library cannot).
    static bool devolver_memoria();
};

}  // namespace motor
