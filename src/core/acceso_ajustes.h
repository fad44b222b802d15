// AccesoAjustes: what the sound, text and graphics services read and write
// of the player's settings. The game's comes from Cfg; tests and tools hand
// the services one kept in memory (AjustesEnMemoria).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "motor/base/valor.h"

namespace velmora {

class AccesoAjustes {
public:
    virtual ~AccesoAjustes() = default;

    // Fields of the settings service.
    virtual std::string idioma() const = 0;
    virtual double sonido() const = 0;  // effects volume 0 ... 1
    virtual double musica() const = 0;  // music volume 0 ... 1
    virtual int calidad() const = 0;
    virtual void poner_calidad(int nivel) = 0;
    virtual bool calidad_auto() const = 0;
    virtual bool contorno() const = 0;
    virtual bool es_movil() const = 0;
    virtual bool es_web() const = 0;
    // No settings file could be read at start (the defaults of the device are in use).
    virtual bool primer_arranque() const { return false; }

    // Keys of other components in the settings file: the stored value or the
    // fallback; writing stores and saves at once.
    virtual motor::Valor leer(std::string_view seccion, std::string_view clave,
                              const motor::Valor& respaldo = motor::Valor()) const = 0;
    virtual void escribir(std::string_view seccion, std::string_view clave, const motor::Valor& valor) = 0;

    // The game's settings: Cfg's when it runs, else one in memory with the
    // defaults of a first start.
    static AccesoAjustes& del_juego();
};

// Settings kept in memory, with the defaults of the settings service.
class AjustesEnMemoria : public AccesoAjustes {
public:
    std::string v_idioma = "es";
    double v_sonido = 0.8;
    double v_musica = 0.5;
    int v_calidad = 1;
    bool v_calidad_auto = true;
    bool v_contorno = true;
    bool v_es_movil = false;
    bool v_es_web = false;
    bool v_primer_arranque = false;
    std::map<std::pair<std::string, std::string>, motor::Valor> claves;
    int escrituras = 0;

    std::string idioma() const override { return v_idioma; }
    double sonido() const override { return v_sonido; }
    double musica() const override { return v_musica; }
    int calidad() const override { return v_calidad; }
    void poner_calidad(int nivel) override { v_calidad = nivel; }
    bool calidad_auto() const override { return v_calidad_auto; }
    bool contorno() const override { return v_contorno; }
    bool es_movil() const override { return v_es_movil; }
    bool es_web() const override { return v_es_web; }
    bool primer_arranque() const override { return v_primer_arranque; }
    motor::Valor leer(std::string_view seccion, std::string_view clave,
                      const motor::Valor& respaldo = motor::Valor()) const override {
        auto it = claves.find({std::string(seccion), std::string(clave)});
        return it == claves.end() ? respaldo : it->second;
    }
    void escribir(std::string_view seccion, std::string_view clave, const motor::Valor& valor) override {
        claves[{std::string(seccion), std::string(clave)}] = valor;
        ++escrituras;
    }
};

}  // namespace velmora
