#include "core/acceso_ajustes.h"

#include "core/cfg.h"

namespace velmora {

AccesoAjustes& AccesoAjustes::del_juego() {
    static AjustesEnMemoria g_memoria;
    if (Cfg::uno()) return Cfg::acceso();
    return g_memoria;
}

}  // namespace velmora
