// PluginAnuncios: what the rewarded-advert panel asks of the platform's
// advert plugin: start it with an ad unit, whether an advert is loaded, load
// one, show it with the server's ticket and the character id, and switch
// later loads to another unit. Its answers come as the four signals below,
// on the main thread. Only the phone app has such a plugin ("VLMAds"); a
// plain build finds none (buscar() is null until a platform layer or a test
// installs one), so Publicidad::admob() gives null and the panel tells the
// player where the videos are.
#pragma once
#include <string>

#include "motor/base/enchufe.h"
#include "motor/base/senal.h"

namespace velmora {

class PluginAnuncios : public motor::Enchufe<PluginAnuncios> {
public:
    static constexpr const char* NOMBRE = "VLMAds";

    virtual ~PluginAnuncios() = default;

    virtual void iniciar(const std::string& unidad) = 0;
    virtual bool listo() const = 0;
    virtual void cargar() = 0;
    virtual void mostrar(const std::string& boleto, const std::string& personaje) = 0;
    // Whether the plugin can switch units (unidad() does nothing otherwise).
    virtual bool cambia_unidad() const { return false; }
    virtual void unidad(const std::string& /*unidad*/) {}

    motor::Senal<const std::string&, int> premio;  // the advert earned its reward
    motor::Senal<> cerrado;                        // the advert was closed
    motor::Senal<const std::string&> fallo;        // a failure, "carga <code>" for a load
    motor::Senal<> cargado;                        // an advert is loaded
};

}  // namespace velmora
