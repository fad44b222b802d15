#include "core/acceso_ajustes.h"

namespace velmora {

AccesoAjustes& AccesoAjustes::del_juego() {
    static AjustesEnMemoria g_memoria;
    return g_memoria;
}

}  // namespace velmora
