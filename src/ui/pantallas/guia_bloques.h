// The little makers the guide's section builders share: one block of each
// kind, a picture cell, a wide picture, and the text table's lookups with
// their fall-backs (the key's own text, filled, when the table is not
// there). Blocks are the lists the guide draws (see guia_secciones.h).
// Main thread only.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/textos.h"
#include "motor/base/valor.h"

namespace velmora::bloques_guia {

// ["h" | "p" | "i" | "d", text]
inline motor::Valor bloque(const char* k, const std::string& texto) { return motor::Valor::lista_de({k, texto}); }
// [folder, name, caption] of a picture row.
inline motor::Valor celda(const std::string& carpeta, const std::string& nombre, const std::string& cap) {
    return motor::Valor::lista_de({carpeta, nombre, cap});
}
// One wide picture.
inline motor::Valor imagen(const std::string& carpeta, const std::string& nombre) {
    return motor::Valor::lista_de({"img", carpeta, nombre, ""});
}
// A row of pictures given in place.
inline motor::Valor fila(std::initializer_list<motor::Valor> celdas) {
    return motor::Valor::lista_de({"imgs", motor::Valor::lista_de(celdas)});
}
// The text of a key with its placeholders, else the fall-back (else the key).
inline std::string t(std::string_view clave, const motor::Valor& vars = motor::Valor(),
                     std::string_view respaldo = "") {
    return Textos::texto(clave, vars, respaldo);
}
inline bool hay(std::string_view clave) {
    const Textos* tx = Textos::uno();
    return tx && tx->hay(clave);
}

}  // namespace velmora::bloques_guia
