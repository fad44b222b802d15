// The resource generator's families. Every resource the game loads by path
// (models, clips, textures, pictures, icons, sounds, music, voices) is made by
// one family of this program, from the game's own tables, at build time.
//
// A family is a function that writes its files under the output folder
// (the build's resource folder) and says whether it succeeded. Families run
// in parallel on worker threads: a family touches no GL context unless it
// says so (`necesita_gl`; those run one after another on the main thread),
// shares no mutable state with another family, and writes only its own files.
//
// Registration is static, one line beside the family's code:
//     GEN_FAMILIA("sonidos", hacer_sonidos);
// What this folder may include: the engine and every game library (names
// come from the game's tables); the game never includes the generator.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "motor/plataforma/imagen.h"

namespace gen {

struct Contexto {
    std::filesystem::path salida;  // the build's resource folder
    bool rapido = false;           // --rapido: smaller outputs for quick test builds
};

using Hacer = bool (*)(const Contexto&);

struct Familia {
    std::string nombre;
    Hacer hacer = nullptr;
    bool necesita_gl = false;
};

// Every registered family, in registration order.
std::vector<Familia>& familias();

struct Registro {
    Registro(const char* nombre, Hacer hacer, bool necesita_gl = false) {
        familias().push_back(Familia{nombre, hacer, necesita_gl});
    }
};

// Writes `datos` to `salida/ruta` (folders made as needed), atomically.
bool escribir(const Contexto& c, const std::string& ruta, const std::string& datos);

// Encodes a drawn picture by the path's extension (.webp and .jpg at quality
// 88, anything else PNG) and writes it. A picture that could not be drawn
// (empty) or encoded logs the path and gives false.
bool escribir_imagen(const Contexto& c, const std::string& ruta, const std::optional<motor::Imagen>& img);

}  // namespace gen

#define GEN_CONCAT2(a, b) a##b
#define GEN_CONCAT(a, b) GEN_CONCAT2(a, b)
#define GEN_FAMILIA(nombre, funcion) static ::gen::Registro GEN_CONCAT(_gen_registro_, __LINE__)(nombre, funcion)
#define GEN_FAMILIA_GL(nombre, funcion) \
    static ::gen::Registro GEN_CONCAT(_gen_registro_, __LINE__)(nombre, funcion, true)
