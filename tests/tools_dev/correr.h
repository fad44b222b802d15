// Runs a program of the build as a developer does (offscreen video, a fresh
// user data folder as HOME) and keeps its exit code and everything it printed.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/imagen.h"

struct Corrida {
    int codigo = -1;
    std::string salida;
    bool tiene(const std::string& t) const { return salida.find(t) != std::string::npos; }
};

inline Corrida correr_programa(const std::string& programa, const std::string& args, const CarpetaTemporal& casa,
                               const std::string& carpeta_trabajo = {}) {
    setenv("HOME", casa.ruta().c_str(), 1);
    setenv("XDG_DATA_HOME", (casa / "datos").c_str(), 1);
    setenv("VELMORA_DATOS", (casa / "datos/velmora").c_str(), 1);  // the test runner sets one of its own
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string orden = (carpeta_trabajo.empty() ? std::string() : "cd '" + carpeta_trabajo + "' && ") + "'" +
                        programa + "' " + args + " 2>&1";
    Corrida c;
    FILE* p = popen(orden.c_str(), "r");
    if (!p) return c;
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) c.salida += buf;
    const int st = pclose(p);
    c.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return c;
}

// A picture file the program wrote (PNG, JPEG or WebP), or nothing.
inline std::optional<motor::Imagen> leer_foto(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.empty()) return std::nullopt;
    return motor::decodificar_imagen(b, ruta);
}
