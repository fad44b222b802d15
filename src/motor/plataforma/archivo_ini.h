// ArchivoIni: a settings file in INI form with sections and typed values.
//
//     [video]
//     calidad=2
//     auto=true
//     alto_extra=1.0
//     ; a comment
//     [red]
//     servidor="https://juego.example/"
//     poderes=["k_corte", "k_giro"]
//
// A value keeps the type with which it was written: texts are quoted, whole
// numbers have no point, reals always have one (1.0 reads back as a real, 1
// as an integer), booleans are true/false; arrays (and records) of those nest.
// The value text is JSON, written on one line. Sections and keys keep their
// order; keys before the first section belong to the section "".
//
// A line that cannot be read (no "=", a bad value, a stray "[") is logged with
// its number and skipped; the rest of the file still loads. Saving writes a
// temporary file and renames it over the old one (see DatosUsuario).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/base/valor.h"

namespace motor {

class ArchivoIni {
public:
    // Parses text, replacing what was held. The bad lines are counted (and logged).
    void cargar_texto(std::string_view texto, std::string_view nombre = "ini");
    // Loads a file of the user data folder; false when it cannot be read (then
    // the file holds nothing).
    bool cargar(std::string_view ruta_datos);
    // Loads a resource (read only).
    bool cargar_recurso(std::string_view ruta_recurso);
    // Saves to the user data folder, atomically.
    bool guardar(std::string_view ruta_datos) const;
    std::string a_texto() const;

    // The value stored, or `respaldo` when there is none.
    Valor leer(std::string_view seccion, std::string_view clave, const Valor& respaldo = Valor()) const;
    // Stores a value (a null value erases the key). False for a section or
    // key name that the file could not hold (newlines, "=", "]", ...).
    bool escribir(std::string_view seccion, std::string_view clave, Valor valor);
    bool tiene_seccion(std::string_view seccion) const;
    bool tiene_clave(std::string_view seccion, std::string_view clave) const;
    std::vector<std::string> secciones() const;
    std::vector<std::string> claves(std::string_view seccion) const;
    bool borrar_clave(std::string_view seccion, std::string_view clave);
    bool borrar_seccion(std::string_view seccion);
    void limpiar() { _secciones.clear(); }

    int lineas_malas() const { return _malas; }

    static bool nombre_seccion_valido(std::string_view s);
    static bool nombre_clave_valido(std::string_view k);

private:
    Dic* _seccion(std::string_view nombre, bool crear);
    const Dic* _seccion(std::string_view nombre) const;

    std::vector<std::pair<std::string, Dic>> _secciones;
    int _malas = 0;
};

}  // namespace motor
