// valor_vista: the documents behind the lists and records that
// Valor::desde_json reads in place (the contract is in valor.h). A document
// is simdjson's own parse of the text, kept as it came out of the parser:
// its tape (one word per value, a list or record telling where it ends)
// and its text buffer. Nothing is copied out of it. A list or record handed
// out as a value gets a box, made the first time it is handed out and
// found again by its place on the tape, where the built Lista or Dic goes
// once something needs it. Documents come from a small shared pool and go
// back to it when the last value read from them goes.
//
// Places are tape indexes; 0 (the tape's opening word, never a value)
// stands for none.
//
// Internal to src/motor/base/valor*.cpp.
#pragma once
#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/valor.h"

namespace motor::vista {

struct Documento;

struct Caja {
    static constexpr std::uint8_t SIN_VER = 0, EN_SITIO = 1, ARMAR = 2;

    Documento* doc = nullptr;
    std::uint32_t sitio = 0;
    // Whether a record can be read in place, seen the first time it is read:
    // one with many keys, or a repeated key, is read only once built.
    std::uint8_t estado = SIN_VER;
    std::shared_ptr<void> hecho;  // the built Lista or Dic, once built
    // A list's entries' places, filled the first time one is asked for by number.
    std::vector<std::uint32_t> entradas;
};

// What valor.cpp asks of a read list or record (Valor's friend).
struct Acceso {
    // Parses `texto` into a pooled document and gives its root value (a
    // scalar as it is, a list or record read in place); the parser's error otherwise.
    static simdjson::error_code leer(simdjson::dom::parser& lector, std::string_view texto, Valor& salida);

    // The place of a list or record read in place and not built, or 0.
    static std::uint32_t sitio(const Valor& v);
    // The place of the value under a key (the last of a record read in place), or 0.
    static std::uint32_t hijo(const Valor& v, std::uint32_t sitio, std::string_view clave);
    static std::uint32_t en(const Valor& v, std::uint32_t sitio, std::size_t i);
    static std::size_t tam(const Valor& v, std::uint32_t sitio);
    static Valor::Tipo tipo(const Valor& v, std::uint32_t sitio);
    static std::string_view texto(const Valor& v, std::uint32_t sitio);  // "" when not a text
    // A value at a place (lists and records read in place, texts allocated).
    static Valor valor(const Valor& v, std::uint32_t sitio);
    // A scalar at a place as a value; null for texts, lists and records.
    static Valor escalar(const Valor& v, std::uint32_t sitio);
    static std::vector<std::string> claves(const Valor& v, std::uint32_t sitio);
    // Walks a list or record read in place and not built; false when it has
    // to be walked built. `con_repetidas`: a record is walked as the text has
    // it, repeated keys included, without the check for them.
    static bool recorrer(const Valor& v, void (*f)(void*, const Elemento&), void* contexto, bool con_repetidas);
    static Valor copia(const Valor& v);
    static bool igual(const Valor& vista, const Valor& otro);
    // The thing a list or record stands for (its box or its built object), for mismo().
    static const void* identidad(const Valor& v);
    // Builds (once) and gives the Lista or Dic.
    static void* hacer(const Valor& v);

private:
    static void leer_elemento(const Documento& d, std::uint32_t sitio, Elemento& e);
};

}  // namespace motor::vista
