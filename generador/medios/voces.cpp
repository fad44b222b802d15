/*
 * Turns the rows of a JSON script into spoken Ogg Vorbis clips, one for each id and language, with
 * the external program espeak-ng as the speaker. The script is flattened into a list of lines,
 * which up to eight threads then share. For each line, text and sound pass through temporary files
 * before the result is decoded, levelled and encoded. A line that fails makes the whole run report
 * failure but does not stop the others, while a missing script counts as success.
 */
#include "generador/medios/voces.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "generador/medios/vorbis.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"
#include "motor/sonido/clip.h"

// POSIX leaves the declaration of this variable to the program. It is handed to the child so that
// it inherits the environment.
extern char** environ;

namespace gen::medios {

namespace {

constexpr const char* IDIOMAS[] = {"es", "en", "pt"};
// The groups of the welcome script whose rows are spoken.
constexpr const char* GRUPOS[] = {"historia", "elara", "consejos", "niveles", "npcs", "eventos", "reri", "saludos"};

// espeak-ng's voice of a language: Latin American Spanish (the game's texts
// are Rioplatense), American English, Brazilian Portuguese.
const char* voz_de(const std::string& idioma) {
    if (idioma == "en") return "en-us";
    if (idioma == "pt") return "pt-br";
    return "es-419";
}

// A temporary file that is removed when it goes out of scope.
struct Temporal {
    // Empty when the file could not be created; users must check it, and the destructor then
    // removes nothing.
    std::string ruta;
    explicit Temporal(const char* sufijo) {
        std::string plantilla = (std::filesystem::temp_directory_path() / "velmora-voz-XXXXXX").string() + sufijo;
        std::vector<char> b(plantilla.begin(), plantilla.end());
        b.push_back('\0');
        // mkstemps replaces the X's in place, hence the writable, null-terminated copy. It needs
        // the suffix length (4 for ".txt") to find them.
        int fd = mkstemps(b.data(), static_cast<int>(std::string(sufijo).size()));
        if (fd >= 0) {
            // Only the name is needed: the file stays on disk to reserve it and is reopened by
            // path.
            close(fd);
            ruta = b.data();
        }
    }
    ~Temporal() {
        if (!ruta.empty()) std::remove(ruta.c_str());
    }
    // A copy would remove the same file twice, the first time while the other still uses it.
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
};

// Runs a program with its arguments (no shell) and waits; true when it exited with 0.
bool correr(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv;
    // The pointers borrow the strings of `argumentos`, which outlive the call. The cast only
    // satisfies the signature; posix_spawnp does not modify them.
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // Output is discarded and input is empty, but stderr is left alone, so the program's own error
    // messages still appear.
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int r = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (r != 0) return false;
    int estado = 0;
    if (waitpid(pid, &estado, 0) != pid) return false;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

// The id becomes a file name under voz/<language>/, so slashes, dots and non-ASCII letters are
// refused.
bool id_valido(const std::string& id) {
    if (id.empty() || id.size() > 80) return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<Linea> lineas_de_guion(const std::string& texto) {
    std::vector<Linea> r;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(texto, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        motor::avisar(std::string("[generador] ") + GUION + " no es un objeto JSON: sin voces");
        return r;
    }
    for (const char* grupo : GRUPOS) {
        auto g = j.find(grupo);
        if (g == j.end() || !g->is_array()) continue;
        for (const auto& fila : *g) {
            if (!fila.is_object() || !fila.contains("id") || !fila["id"].is_string()) continue;
            const std::string id = fila["id"].get<std::string>();
            if (!id_valido(id)) {
                motor::avisar("[generador] id de voz no válido en " + std::string(grupo) + ": " + id);
                continue;
            }
            for (const char* idioma : IDIOMAS) {
                // A row gives one line for each language it has: with "es" and "en" but no "pt" it
                // gives two.
                auto t = fila.find(idioma);
                if (t == fila.end() || !t->is_string() || t->get<std::string>().empty()) continue;
                // The first row of an id wins, as in the game's lookup.
                bool repetida = std::any_of(r.begin(), r.end(),
                                            [&](const Linea& l) { return l.id == id && l.idioma == idioma; });
                if (!repetida) r.push_back({id, idioma, t->get<std::string>()});
            }
        }
    }
    return r;
}

std::string hablar(const Linea& l) {
    Temporal texto(".txt"), wav(".wav");
    if (texto.ruta.empty() || wav.ruta.empty()) return {};
    {
        // The inner scope closes the stream, which flushes the text to disk before espeak-ng opens
        // it.
        std::ofstream f(texto.ruta, std::ios::binary);
        f << l.texto;
    }
    if (!correr({"espeak-ng", "-v", voz_de(l.idioma), "-s", "150", "-w", wav.ruta, "-f", texto.ruta})) {
        motor::error("[generador] espeak-ng falló con voz/" + l.idioma + "/" + l.id + " (¿está instalado?)");
        return {};
    }
    std::ifstream f(wav.ruta, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    motor::Clip::Pcm pcm;
    std::string error;
    if (!motor::Clip::decodificar_wav(bytes.data(), bytes.size(), pcm, &error)) {
        motor::error("[generador] espeak-ng dio un WAV ilegible para " + l.id + ": " + error);
        return {};
    }
    Pcm p;
    p.frecuencia = pcm.frecuencia;
    p.canales = pcm.canales;
    p.m.resize(pcm.muestras.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::size_t i = 0; i < pcm.muestras.size(); ++i) p.m[i] = pcm.muestras[i] / 32768.0f;
    normalizar(p, 0.85);
    auto ogg = ogg_vorbis(p, 0.1f);
    return ogg ? *ogg : std::string();
}

bool hacer_voces_de(const Contexto& c, const std::vector<Linea>& lineas) {
    std::atomic<std::size_t> siguiente{0};
    std::atomic<bool> ok{true};
    auto trabajar = [&] {
        // The atomic increment hands each index to one thread, so a slow line does not hold up the
        // rest.
        for (std::size_t i = siguiente++; i < lineas.size(); i = siguiente++) {
            const Linea& l = lineas[i];
            std::string ogg = hablar(l);
            if (ogg.empty() || !escribir(c, "voz/" + l.idioma + "/" + l.id + ".ogg", ogg)) ok = false;
        }
    };
    std::vector<std::thread> hilos;
    // hardware_concurrency() may return 0 when unknown, which becomes 1; 16 cores give 8.
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned k = 0; k < n; ++k) hilos.emplace_back(trabajar);
    // The threads use this function's locals by reference, so they must end before it returns and
    // before `ok` is read.
    for (auto& h : hilos) h.join();
    return ok;
}

bool hacer_voces(const Contexto& c) {
    auto texto = motor::Recursos::global().existe(GUION) ? motor::Recursos::global().leer_texto(GUION) : std::nullopt;
    if (!texto) {
        motor::imprimir(std::string("[generador] sin ") + GUION + ": no hay líneas que decir");
        return true;
    }
    return hacer_voces_de(c, lineas_de_guion(*texto));
}

GEN_FAMILIA("voces", hacer_voces);

}  // namespace gen::medios
