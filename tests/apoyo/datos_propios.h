// DatosPropios: a user data folder of the test's own. A test program runs
// many tests in one process, all on the one folder that the program's main
// made; what one test saves there (the settings file, the secret store, the
// update state) the next one would load. Holding one of these switches the
// folder to a fresh empty one and, when it goes, back to the one before and
// removes it. Declare it before anything that may save, so it goes last.
#pragma once
#include <string>

#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/datos_usuario.h"

namespace prueba {

class DatosPropios {
public:
    DatosPropios() : _carpeta("velmora-datos"), _antes(motor::DatosUsuario::global().raiz()) {
        motor::DatosUsuario::global().usar_raiz(_carpeta.ruta());
    }
    ~DatosPropios() { motor::DatosUsuario::global().usar_raiz(_antes); }
    DatosPropios(const DatosPropios&) = delete;
    DatosPropios& operator=(const DatosPropios&) = delete;

    const std::string& ruta() const { return _carpeta.ruta(); }

private:
    CarpetaTemporal _carpeta;
    std::string _antes;
};

}  // namespace prueba
