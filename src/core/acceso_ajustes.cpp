/*
 * Answers settings queries from the running Cfg when there is one, and from an AjustesEnMemoria
 * held inside the object otherwise. The choice is made anew on each call, so the one shared object
 * that del_juego() hands out starts following Cfg as soon as Cfg::uno() returns it. Nothing is
 * carried over between the two: what was written to memory earlier stays there.
 */
#include "core/acceso_ajustes.h"

#include "core/cfg.h"

namespace velmora {
namespace {

// The settings service of the running tree, else settings in memory with the
// defaults of a first start (tools and tests without a tree).
class AjustesDelJuego : public AccesoAjustes {
public:
    std::string idioma() const override { return cfg() ? cfg()->idioma : _memoria.idioma(); }
    double sonido() const override { return cfg() ? cfg()->sonido : _memoria.sonido(); }
    double musica() const override { return cfg() ? cfg()->musica : _memoria.musica(); }
    int calidad() const override { return cfg() ? cfg()->calidad : _memoria.calidad(); }
    // Sets the field alone and asks for no save here, unlike escribir, whose contract is to store
    // and save at once.
    void poner_calidad(int nivel) override {
        if (Cfg* c = cfg())
            c->calidad = nivel;
        else
            _memoria.poner_calidad(nivel);
    }
    bool calidad_auto() const override { return cfg() ? cfg()->calidad_auto : _memoria.calidad_auto(); }
    bool contorno() const override { return cfg() ? cfg()->contorno : _memoria.contorno(); }
    bool es_movil() const override { return cfg() ? cfg()->es_movil : _memoria.es_movil(); }
    bool es_web() const override { return cfg() ? cfg()->es_web : _memoria.es_web(); }
    bool primer_arranque() const override { return cfg() ? cfg()->primer_arranque : _memoria.primer_arranque(); }
    motor::Valor leer(std::string_view seccion, std::string_view clave, const motor::Valor& respaldo) const override {
        return cfg() ? cfg()->leer(seccion, clave, respaldo) : _memoria.leer(seccion, clave, respaldo);
    }
    void escribir(std::string_view seccion, std::string_view clave, const motor::Valor& valor) override {
        if (Cfg* c = cfg())
            c->escribir(seccion, clave, valor);
        else
            _memoria.escribir(seccion, clave, valor);
    }

private:
    static Cfg* cfg() { return Cfg::uno(); }
    AjustesEnMemoria _memoria;
};

}  // namespace

AccesoAjustes& AccesoAjustes::del_juego() {
    // Built on the first call and kept until the program ends; callers hold a reference and must
    // not delete it.
    static AjustesDelJuego g_ajustes;
    return g_ajustes;
}

}  // namespace velmora
