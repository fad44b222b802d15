/*
 * Ties each scene name to a factory, so the scene object is built only when its factory is called.
 */
#include "core/arranque/escenas.h"

#include "core/arranque/boot.h"

#include <memory>

#include "motor/base/arbol.h"
#include "world/mundo/mundo.h"

namespace velmora {

void registrar_escenas(motor::Arbol& a) {
    a.registrar_escena("boot", [] { return std::make_unique<Boot>(); });
    a.registrar_escena("mundo", [] { return std::make_unique<Mundo>(); });
}

}  // namespace velmora
