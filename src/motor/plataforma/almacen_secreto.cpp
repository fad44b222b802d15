/*
 * Keeps each secret as a file of its own inside CARPETA, going through DatosUsuario. leer(),
 * escribir() and borrar() all get their path from ruta(), which checks the name first; as neither
 * "/" nor "." is allowed, a name cannot point outside the folder.
 */
#include "motor/plataforma/almacen_secreto.h"

#include <sys/stat.h>

#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"

namespace motor {
namespace {

std::optional<std::string> ruta(std::string_view nombre) {
    if (!AlmacenSecreto::nombre_valido(nombre)) {
        avisar(fmt("[secretos] nombre no valido: \"%.*s\"", static_cast<int>(nombre.size()), nombre.data()));
        return std::nullopt;
    }
    return std::string(AlmacenSecreto::CARPETA) + "/" + std::string(nombre);
}

// The folder exists and only the user may enter it.
bool carpeta_privada() {
    auto& datos = DatosUsuario::global();
    if (!datos.crear_carpeta(AlmacenSecreto::CARPETA)) return false;
    auto real = datos.ruta_real(AlmacenSecreto::CARPETA);
    // Set on every write, so a folder that already existed with wider permissions is narrowed too.
    return real && ::chmod(real->c_str(), 0700) == 0;
}

}  // namespace

bool AlmacenSecreto::nombre_valido(std::string_view nombre) {
    if (nombre.empty() || nombre.size() > 64) return false;
    for (char c : nombre)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

std::optional<std::string> AlmacenSecreto::leer(std::string_view nombre) {
    auto r = ruta(nombre);
    if (!r) return std::nullopt;
    auto& datos = DatosUsuario::global();
    auto real = datos.ruta_real(*r);
    struct stat st{};
    // A secret that was never stored ends here, without a log message.
    if (!real || ::stat(real->c_str(), &st) != 0) return std::nullopt;
    // 077 covers the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
    if ((st.st_mode & 077) != 0) {
        avisar(fmt("[secretos] %s se podia leer por otros: se vuelve privado", r->c_str()));
        ::chmod(real->c_str(), 0600);
    }
    return datos.leer_texto(*r);
}

bool AlmacenSecreto::escribir(std::string_view nombre, std::string_view valor) {
    auto r = ruta(nombre);
    if (!r) return false;
    if (!carpeta_privada()) {
        avisar("[secretos] no se pudo preparar la carpeta de secretos");
        return false;
    }
    if (!DatosUsuario::global().escribir_texto(*r, valor, 0600)) {
        // Logs the path, never the value.
        avisar("[secretos] no se pudo guardar " + *r);
        return false;
    }
    return true;
}

bool AlmacenSecreto::borrar(std::string_view nombre) {
    auto r = ruta(nombre);
    if (!r) return false;
    auto& datos = DatosUsuario::global();
    // A missing secret counts as erased, so erasing twice succeeds both times.
    if (!datos.existe(*r)) return true;
    return datos.borrar(*r);
}

}  // namespace motor
