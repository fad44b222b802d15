#include "ui/pantallas/pagos_play.h"

#include "motor/plataforma/sistema.h"

namespace velmora {

bool PagosPlay::es_play() { return motor::Sistema::funciones().tienda; }

PagosPlay& PagosPlay::uno() {
    static PagosPlay p;
    return p;
}

void PagosPlay::iniciar() {}

}  // namespace velmora
