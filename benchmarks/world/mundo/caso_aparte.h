// What the world benchmarks share to run each case in a process of its own:
// a settings folder of its own (a first start), the window and the game's
// services with its world scene, the process's peak memory and where its memory is,
// and the child run itself, whose one "resultado campo=valor …" line is read
// back as figures by field name.
#pragma once
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/reloj_hilo.h"

#include "core/arranque/servicios.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/ventana.h"
#include "world/mundo/mundo.h"

namespace banco {

// HOME and the XDG folders in a new folder under the temporary folder named
// after `prefijo`, removed when the process ends. Once a process.
inline void casa_nueva(const std::string& prefijo) {
    static const CarpetaTemporal casa(prefijo);
    if (const std::string& d = casa.ruta(); !d.empty()) {
        setenv("HOME", d.c_str(), 1);
        setenv("XDG_DATA_HOME", (d + "/datos").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (d + "/config").c_str(), 1);
    }
}

// The window every case draws into: 1280 x 720 without vsync, so frames are
// not held to the display; false (with a line) when none opens.
inline bool abrir_ventana(motor::Ventana& ventana) {
    motor::OpcionesVentana ov;
    ov.ancho = 1280;
    ov.alto = 720;
    ov.vsync = false;
    if (ventana.abrir(ov)) return true;
    std::fprintf(stderr, "[banco] sin ventana\n");
    return false;
}

// The game's services and its world scene started with these user arguments,
// as a start of the game does; the scene is put in place on the next frame.
inline void abrir_mundo(motor::Arbol& arbol, std::vector<std::string> argumentos) {
    velmora::crear_servicios(arbol);
    velmora::Mundo::Opciones op;
    op.argumentos = std::move(argumentos);
    op.exportado = false;
    arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
}

// The resident memory now (VmRSS), in MB.
inline double mb_residente() {
    double mb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char linea[256];
        long kb = 0;
        while (std::fgets(linea, sizeof linea, f))
            if (std::sscanf(linea, "VmRSS: %ld", &kb) == 1) mb = kb / 1024.0;
        std::fclose(f);
    }
    return mb;
}

inline double mb_pico() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Where the resident memory is now: "anon_mb=… archivos_mb=…" (heap and
// driver memory against mapped libraries) and glibc's heap, in use and
// freed but still held ("heap_uso_mb=… heap_libre_mb=…").
inline std::string memoria_ahora() {
    double anon = 0, archivos = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char linea[256];
        while (std::fgets(linea, sizeof linea, f)) {
            long kb = 0;
            if (std::sscanf(linea, "RssAnon: %ld", &kb) == 1) anon = kb / 1024.0;
            if (std::sscanf(linea, "RssFile: %ld", &kb) == 1) archivos = kb / 1024.0;
        }
        std::fclose(f);
    }
    const struct mallinfo2 mi = mallinfo2();
    const double mb = 1024.0 * 1024.0;
    char t[200];
    std::snprintf(t, sizeof t, "anon_mb=%.0f archivos_mb=%.0f heap_uso_mb=%.0f heap_libre_mb=%.0f", anon, archivos,
                  static_cast<double>(mi.uordblks + mi.hblkhd) / mb, static_cast<double>(mi.fordblks) / mb);
    return t;
}

// The figures of a result line ("caso" is a name, left out).
inline std::map<std::string, double> leer_resultado(const std::string& linea) {
    std::map<std::string, double> r;
    std::istringstream s(linea);
    std::string campo;
    while (s >> campo) {
        const auto igual = campo.find('=');
        if (igual == std::string::npos || campo.substr(0, igual) == "caso") continue;
        r[campo.substr(0, igual)] = std::atof(campo.c_str() + igual + 1);
    }
    return r;
}

// This very program run with `argumentos` (already quoted for the shell);
// the figures of its result line, none when it printed none.
inline std::map<std::string, double> correr_aparte(const std::string& argumentos) {
    const std::string orden = "'/proc/" + std::to_string(getpid()) + "/exe' " + argumentos;
    FILE* p = popen(orden.c_str(), "r");
    std::string linea;
    char buf[1024];
    while (p && std::fgets(buf, sizeof buf, p))
        if (std::string_view(buf).starts_with("resultado ")) linea = buf;
    if (p) pclose(p);
    return linea.empty() ? std::map<std::string, double>{} : leer_resultado(linea);
}

}  // namespace banco
