// PluginAvisos: the phone app's own push-notice plugin ("VLMAvisos"), which
// also opens the system's share menu. Asked for the permission it answers
// with the signal `permiso`, on the main thread; every other call answers at
// once or not at all. Only the store build has one; a plain build finds none
// (buscar() is null).
//
// PaginaWeb: the functions of the web page that hosts the web build, as the
// game calls them: vlmAvisosEstado (whether the browser takes notices;
// "sin_soporte" when it cannot), vlmAvisos (starts the browser's
// subscription), the result __vlmAvisosRes the page sets when that is done
// ("ok:<token>", "sin_permiso" or another failure; empty until then) and
// vlmCompartir (the browser's share; "ok" when shared). Only the web build
// has a page; a plain build finds none.
#pragma once
#include <cstdint>
#include <string>

#include "motor/base/enchufe.h"
#include "motor/base/senal.h"

namespace velmora {

class PluginAvisos : public motor::Enchufe<PluginAvisos> {
public:
    static constexpr const char* NOMBRE = "VLMAvisos";

    virtual ~PluginAvisos() = default;

    virtual void limpiar() = 0;
    virtual bool permitido() const = 0;
    virtual void pedir_permiso() = 0;
    virtual void configurar(const std::string& url, const std::string& token) = 0;
    virtual void apagar() = 0;
    virtual void compartir(const std::string& texto) = 0;

    motor::Senal<bool> permiso;  // the answer of pedir_permiso
};

class PaginaWeb : public motor::Enchufe<PaginaWeb> {
public:
    virtual ~PaginaWeb() = default;

    virtual std::string avisos_estado() = 0;
    virtual void avisos(const std::string& url, const std::string& token, std::int64_t personaje,
                        const std::string& clave) = 0;
    virtual std::string avisos_resultado() = 0;
    virtual std::string compartir(const std::string& texto) = 0;
};

}  // namespace velmora
