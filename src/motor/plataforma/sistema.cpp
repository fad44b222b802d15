/*
 * Answers the client's questions to Linux, SDL's clipboard and the process itself through static
 * functions. The arguments, the features, the two launchers and the arranged restart live in
 * globals without a lock. guardar_argumentos has to run before the argument queries, and before
 * reiniciar if the new run is to keep the program's name. Opening an address checks it, resolves
 * the program and forks a detached process, while a restart is first recorded and later carried
 * out by replacing this process.
 */
#include "motor/plataforma/sistema.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/texto_log.h"

namespace motor {
namespace {

// The values are positional, so the three blocks must keep the order of the fields in
// FuncionesBuild: exportado, tienda, web.
constexpr FuncionesBuild FUNCIONES_DE_COMPILACION{
#ifdef VELMORA_EXPORTADO
    true,
#else
    false,
#endif
#ifdef VELMORA_TIENDA
    true,
#else
    false,
#endif
#ifdef VELMORA_WEB
    true,
#else
    false,
#endif
};

std::vector<std::string> g_argv;
FuncionesBuild g_funciones = FUNCIONES_DE_COMPILACION;
// An empty launcher means the real one is used, for both addresses and restarts.
Sistema::Lanzador g_lanzador_url;
Sistema::Lanzador g_lanzador_reinicio;
std::vector<std::string> g_reinicio;
bool g_hay_reinicio = false;

// The pointers lead into the strings of linea, which must outlive the result and stay unchanged.
// The closing null is how execv finds the end of the list.
std::vector<char*> punteros(std::vector<std::string>& linea) {
    std::vector<char*> p;
    for (auto& s : linea) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

// The program's full path: itself when it names a path, else the first
// executable of that name along PATH.
std::optional<std::string> Sistema::ruta_programa(const std::string& programa) {
    if (programa.empty()) return std::nullopt;
    if (programa.find('/') != std::string::npos) {
        if (::access(programa.c_str(), X_OK) == 0) return programa;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // A PATH that is unset or empty falls back to the usual system folders.
    std::string_view resto = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        std::size_t p = resto.find(':');
        std::string carpeta(resto.substr(0, p));
        std::string ruta = carpeta + "/" + programa;
        // An empty entry, as in "/usr/bin::/bin", traditionally means the current folder; it is
        // skipped, so nothing is started from there by bare name.
        if (!carpeta.empty() && ::access(ruta.c_str(), X_OK) == 0) return ruta;
        if (p == std::string_view::npos) return std::nullopt;
        // For "/usr/bin:/bin" the colon is at 8, so 9 characters go and "/bin" is left for the
        // next turn.
        resto.remove_prefix(p + 1);
    }
}

namespace {

// Starts the program detached (a grandchild adopted by init), without a shell,
// its output to /dev/null. True when it was started.
bool lanzar_separado(const std::vector<std::string>& linea) {
    std::optional<std::string> ruta = linea.empty() ? std::nullopt : Sistema::ruta_programa(linea[0]);
    if (!ruta) {
        avisar("[sistema] no se encontro " + (linea.empty() ? std::string("el programa") : linea[0]));
        return false;
    }
    // Everything the child needs is made before fork: after it, a child of a
    // threaded process may only call async-signal-safe functions (no PATH
    // search, no allocation), so it calls execv on the resolved path.
    std::vector<std::string> copia = linea;
    std::vector<char*> args = punteros(copia);
    const char* programa = ruta->c_str();
    int tubo[2];
    // Close-on-exec on both ends keeps the pipe out of the started program, and it is also what
    // tells the parent that exec worked.
    if (::pipe2(tubo, O_CLOEXEC) != 0) return false;
    pid_t hijo = ::fork();
    if (hijo < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return false;
    }
    if (hijo == 0) {
        ::setsid();
        // The second fork lets the first child exit at once and be reaped below, so the started
        // program never becomes a zombie of this process, however long it runs.
        pid_t nieto = ::fork();
        if (nieto == 0) {
            int nulo = ::open("/dev/null", O_RDWR);
            if (nulo >= 0) {
                ::dup2(nulo, 0);
                ::dup2(nulo, 1);
                ::dup2(nulo, 2);
            }
            ::execv(programa, args.data());
            char fallo = 1;  // only reached when exec failed
            (void)!::write(tubo[1], &fallo, 1);
            ::_exit(127);
        }
        ::_exit(nieto < 0 ? 1 : 0);
    }
    ::close(tubo[1]);
    int estado = 0;
    // A signal can interrupt the wait, so it is repeated on EINTR.
    while (::waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
    }
    // The write end closes on a successful exec (close-on-exec) or carries one byte on failure.
    char fallo = 0;
    ssize_t n;
    // The read gives 0 only when no write end is left open, which is why the parent had to close
    // its own copy first; otherwise this would wait forever.
    while ((n = ::read(tubo[0], &fallo, 1)) < 0 && errno == EINTR) {
    }
    ::close(tubo[0]);
    // Exit status 0 of the first child shows that the second fork worked, and n == 0 that the pipe
    // closed without the failure byte. Either one alone would miss a case.
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 && n == 0;
}

bool reemplazar_programa(const std::vector<std::string>& linea) {
    // Exec discards this process's memory, and with it any output still in the stdio buffers, so
    // they are flushed first.
    std::fflush(nullptr);
    std::vector<std::string> copia = linea;
    std::vector<char*> args = punteros(copia);
    ::execv("/proc/self/exe", args.data());
    error(fmt("[sistema] no se pudo reiniciar: %s", std::strerror(errno)));
    return false;
}

std::string minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string Sistema::nombre() { return "Linux"; }

// A blank is only remembered in espacio and written before the next kept character. Leading and
// trailing blanks therefore vanish and runs become one: "  Mini  PC " gives "Mini PC".
std::string Sistema::modelo_de(std::string_view contenido) {
    std::string m;
    bool espacio = false;
    for (const char c : contenido) {
        if (c == '\0' || c == '\n' || c == '\r') break;
        const auto u = static_cast<unsigned char>(c);
        if (u == ' ' || u == '\t') {
            espacio = !m.empty();
            continue;
        }
        if (u < 0x21 || u > 0x7e) continue;  // controls and bytes outside ASCII say nothing here
        // Counts the remembered space together with the character. At 47 bytes a plain character
        // still fits, but a space plus a character would make 49, so the text ends there without a
        // trailing space.
        if (m.size() + (espacio ? 2 : 1) > MODELO_MAX) break;
        if (espacio) m += ' ';
        espacio = false;
        m += c;
    }
    return m;
}

std::string Sistema::modelo() {
    for (const char* ruta : {"/sys/class/dmi/id/product_name", "/sys/firmware/devicetree/base/model"}) {
        std::ifstream f(ruta, std::ios::binary);
        if (!f) continue;
        char bytes[256];
        f.read(bytes, sizeof bytes);
        // A file shorter than the buffer puts the stream in a failed state, yet gcount still holds
        // what was read. A file that opens but yields no usable text lets the loop go on to the
        // next one.
        const std::string m = modelo_de(std::string_view(bytes, static_cast<std::size_t>(f.gcount())));
        if (!m.empty()) return m;
    }
    return {};
}

int Sistema::nucleos() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Counts the processors in the process's affinity mask, so a run bound to 4 of 16 gives 4. If
    // that fails, hardware_concurrency serves, which may itself answer 0, hence the final 1.
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        int n = CPU_COUNT(&cpus);
        if (n > 0) return n;
    }
    int n = static_cast<int>(std::thread::hardware_concurrency());
    return n > 0 ? n : 1;
}

// The first variable that yields a language wins, in the order of the parameters. "es_MX.UTF-8"
// gives "es" and "pt:en" gives "pt"; "C.UTF-8" yields the single letter "c" and the search moves
// to the next variable.
std::string Sistema::idioma_de(const char* language, const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* v : {language, lc_all, lc_messages, lang}) {
        if (!v || !*v) continue;
        std::string_view s = v;
        s = s.substr(0, s.find(':'));  // LANGUAGE is a list; its first entry counts
        std::size_t fin = 0;
        while (fin < s.size() && std::isalpha(static_cast<unsigned char>(s[fin]))) ++fin;
        std::string codigo = minusculas(std::string(s.substr(0, fin)));
        if (codigo.size() != 2) continue;  // "C", "POSIX", or not a language
        // The two letters must end the value or be followed by a locale separator, so "es1" is not
        // taken for Spanish.
        if (fin < s.size() && s[fin] != '_' && s[fin] != '.' && s[fin] != '@' && s[fin] != '-') continue;
        return codigo;
    }
    return "";  // "C", "POSIX", "C.UTF-8": a locale without a language names none
}

std::string Sistema::idioma() {
    return idioma_de(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void Sistema::guardar_argumentos(int argc, const char* const* argv) {
    g_argv.clear();
    // The strings are copied, so later changes to argv do not matter, and a null entry becomes an
    // empty string to keep the positions.
    for (int i = 0; i < argc; ++i) g_argv.emplace_back(argv[i] ? argv[i] : "");
}

const std::vector<std::string>& Sistema::argv() { return g_argv; }

std::vector<std::string> Sistema::argumentos() {
    std::vector<std::string> a;
    for (std::size_t i = 1; i < g_argv.size() && g_argv[i] != "--"; ++i) a.push_back(g_argv[i]);
    return a;
}

std::vector<std::string> Sistema::argumentos_usuario() {
    std::vector<std::string> a;
    bool despues = false;
    for (std::size_t i = 1; i < g_argv.size(); ++i) {
        // This test comes before the one for "--", so only the first "--" separates and later ones
        // are passed on. From "velmora --a -- --b -- c" the user arguments are "--b", "--" and
        // "c", while argumentos() gives "--a".
        if (despues) a.push_back(g_argv[i]);
        else if (g_argv[i] == "--") despues = true;
    }
    return a;
}

// The prefix includes the equals sign: "--idioma=" finds "es" in "--idioma=es". The first match
// wins, and a switch with nothing after the sign gives an empty string, not respaldo.
std::string Sistema::valor_argumento(std::string_view prefijo, std::string_view respaldo) {
    for (auto& a : argumentos_usuario())
        if (a.size() >= prefijo.size() && a.compare(0, prefijo.size(), prefijo) == 0) return a.substr(prefijo.size());
    return std::string(respaldo);
}

bool Sistema::tiene_argumento(std::string_view argumento) {
    for (auto& a : argumentos_usuario())
        if (a == argumento) return true;
    return false;
}

FuncionesBuild Sistema::funciones() { return g_funciones; }
void Sistema::poner_funciones(const FuncionesBuild& f) { g_funciones = f; }
void Sistema::restaurar_funciones() { g_funciones = FUNCIONES_DE_COMPILACION; }

bool Sistema::url_abrible(std::string_view url) {
    std::string inicio = minusculas(std::string(url.substr(0, 8)));
    std::size_t largo_esquema;
    if (inicio.rfind("https://", 0) == 0) largo_esquema = 8;
    else if (inicio.rfind("http://", 0) == 0) largo_esquema = 7;
    else return false;
    if (url.size() <= largo_esquema || url.size() > 8192) return false;
    char primero = url[largo_esquema];
    if (primero == '/' || primero == '?' || primero == '#') return false;  // no host
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Refuses the space, all control characters and DEL. Bytes above 0x7f pass, so addresses
        // with UTF-8 letters are accepted.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Sistema::abrir_url(std::string_view url) {
    if (!url_abrible(url)) {
        avisar("[sistema] no se abre la direccion \"" + direccion_para_log(url) + "\": solo http y https");
        return false;
    }
    std::vector<std::string> linea{"xdg-open", std::string(url)};
    // Success here means that the launcher program started, not that a browser showed the page.
    bool ok = g_lanzador_url ? g_lanzador_url(linea) : lanzar_separado(linea);
    if (!ok) avisar("[sistema] no se pudo abrir " + direccion_para_log(url) + " en el navegador");
    return ok;
}

void Sistema::poner_lanzador_url(Lanzador l) { g_lanzador_url = std::move(l); }

bool Sistema::poner_portapapeles(std::string_view texto) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        avisar("[sistema] portapapeles sin video: no se copia");
        return false;
    }
    // SDL wants a terminated string, which a string_view does not promise, hence the copy. Text
    // with a NUL inside is cut there.
    if (SDL_SetClipboardText(std::string(texto).c_str()) != 0) {
        avisar(std::string("[sistema] no se pudo copiar: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Sistema::portapapeles() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        avisar("[sistema] portapapeles sin video: no se pega");
        return {};
    }
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    // SDL allocates the text it returns and the caller must release it with SDL_free, so it is
    // copied into s first.
    SDL_free(t);
    return s;
}

bool Sistema::reiniciar(const std::vector<std::string>& argumentos) {
    // Checked before anything is recorded or the tree is told to quit, so a refusal leaves the
    // current run going.
    if (!g_lanzador_reinicio && ::access("/proc/self/exe", X_OK) != 0) {
        avisar("[sistema] no se puede reiniciar: no se encuentra el programa");
        return false;
    }
    // A second request before the first has run replaces its command line.
    g_reinicio.clear();
    g_reinicio.push_back(g_argv.empty() ? std::string("velmora") : g_argv[0]);
    g_reinicio.insert(g_reinicio.end(), argumentos.begin(), argumentos.end());
    g_hay_reinicio = true;
    if (Arbol* a = Arbol::actual()) {
        a->salir(0);
        return true;
    }
    return ejecutar_reinicio_pendiente();
}

bool Sistema::reinicio_pendiente() { return g_hay_reinicio; }

bool Sistema::ejecutar_reinicio_pendiente() {
    if (!g_hay_reinicio) return false;
    // Cleared before the attempt, so a restart that fails is not tried again by a later call.
    g_hay_reinicio = false;
    imprimir("[sistema] reiniciando");
    return g_lanzador_reinicio ? g_lanzador_reinicio(g_reinicio) : reemplazar_programa(g_reinicio);
}

void Sistema::poner_lanzador_reinicio(Lanzador l) { g_lanzador_reinicio = std::move(l); }

void Sistema::salir(int codigo) {
    // With a tree this returns to the caller and the run ends later, so the code after the call
    // still executes. Without one it does not return, and std::exit runs the destructors of static
    // objects.
    if (Arbol* a = Arbol::actual()) {
        a->salir(codigo);
        return;
    }
    std::fflush(nullptr);
    std::exit(codigo);
}

bool Sistema::devolver_memoria() {
#if defined(__GLIBC__)
    // The 0 asks glibc to keep no spare room at the top of the heap.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

}  // namespace motor
