// valor_vista: the flat documents behind the lists and records that
// Valor::desde_json reads in place (the contract is in valor.h). A document
// is one copy of simdjson's parse: every value a node, the children of each
// list or record a run of node numbers, every text and key in one buffer,
// and one box per list or record, where the built Lista or Dic goes once
// something needs it. Documents come from a small shared pool and go back
// to it when the last value read from them goes.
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

struct Nodo {
    static constexpr std::uint8_t ARMAR = 1;  // a record read only once built (many keys, or a repeated key)

    Valor::Tipo tipo = Valor::Tipo::NULO;
    std::uint8_t marcas = 0;
    std::uint32_t clave = 0, clave_n = 0;  // the entry's key in the text buffer (entries of records)
    std::uint32_t caja = 0;                // box number (lists and records)
    std::uint64_t prefijo = 0;             // the key's first 8 bytes, zero-padded
    union {
        std::int64_t i = 0;  // whole numbers and booleans
        double r;
        struct {
            std::uint32_t desde, n;  // texts: bytes in the buffer; lists and records: run in `hijos`
        } t;
    };
};

struct Caja {
    Documento* doc = nullptr;
    std::uint32_t nodo = 0;
    std::shared_ptr<void> hecho;  // the built Lista or Dic, once built
};

struct Documento {
    std::vector<Nodo> nodos;
    std::vector<std::uint32_t> hijos;
    std::vector<std::uint32_t> pila;  // children being read (scratch)
    std::string textos;
    std::vector<Caja> cajas;
};

// What valor.cpp asks of a read list or record (Valor's friend).
struct Acceso {
    // The value of a parsed document: scalars as they are, a list or record read in place.
    static Valor leer(simdjson::dom::element raiz);

    // The node of a list or record read in place and not built yet, or null.
    static const Nodo* nodo(const Valor& v);
    static const Nodo* hijo(const Valor& v, const Nodo& n, std::string_view clave);
    static const Nodo* en(const Valor& v, const Nodo& n, std::size_t i);
    static std::string_view texto(const Valor& v, const Nodo& n);
    static std::string_view clave(const Valor& v, const Nodo& n);
    // A child as a value (lists and records read in place, texts allocated).
    static Valor valor(const Valor& v, const Nodo& hijo);
    // A scalar child as a value; null for texts, lists and records.
    static Valor escalar(const Nodo& hijo);
    static std::vector<std::string> claves(const Valor& v, const Nodo& n);
    static Valor copia(const Valor& v);
    static bool igual(const Valor& vista, const Valor& otro);
    // The thing a list or record stands for (its box or its built object), for mismo().
    static const void* identidad(const Valor& v);
    // Builds (once) and gives the Lista or Dic.
    static void* hacer(const Valor& v);
};

}  // namespace motor::vista
