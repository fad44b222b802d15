/*
 * Does its work in the first `procesar` call and then asks the scene to end, with 0 on success and
 * 1 when reading or writing fails. `listar` is the pure text part, apart from files.
 */
#include "world/herramientas/listar_monstruos.h"

#include "core/catalogo/elenco.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/recursos.h"
#include "world/herramientas/escena_herramientas.h"

namespace velmora {

ListarMonstruos::ListarMonstruos(EscenaHerramientas& e) : motor::Nodo("listar_monstruos"), _e(e) {
    poner_proceso(true);
}

std::string ListarMonstruos::listar(std::string_view tabla) {
    std::string r;
    for (std::string_view linea : motor::partir(tabla, '\n')) {
        // Splitting at '\n' leaves the '\r' of a Windows line ending on the line.
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        std::vector<std::string_view> c = motor::partir(linea, '\t');
        // Blank and short lines drop out here. The fifth field is required but not copied.
        if (c.size() < 5) continue;
        r.append(c[0]).append("\t").append(c[1]).append("\t").append(c[2]).append("\t").append(c[3]).append("\t");
        // The model is chosen from the sprite (third field) and the code (first).
        r += Elenco::modelo_de_monstruo(c[2], c[0]);
        r += "\n";
    }
    return r;
}

void ListarMonstruos::procesar(double) {
    if (_hecho) return;
    _hecho = true;
    std::optional<std::string> tabla = motor::Recursos::global().leer_texto(TABLA);
    if (!tabla) {
        motor::error(std::string("[listar] no se pudo leer ") + TABLA);
        _e.terminar(1);
        return;
    }
    if (!motor::DatosUsuario::global().escribir_texto(SALIDA, listar(*tabla))) {
        motor::error(std::string("[listar] no se pudo escribir ") + SALIDA);
        _e.terminar(1);
        return;
    }
    motor::imprimir("[listar] listo");
    _e.terminar(0);
}

}  // namespace velmora
