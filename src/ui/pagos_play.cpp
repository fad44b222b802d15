/*
 * Answers from the platform's feature flags, read at each call.
 */
#include "ui/pagos_play.h"

#include "motor/sistema.h"

namespace velmora {

bool PagosPlay::es_play() { return motor::Sistema::funciones().tienda; }

}  // namespace velmora
