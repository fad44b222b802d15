/*
 * Looks the hub up in the current tree on each call.
 */
#include "core/bus.h"

#include "motor/base/arbol.h"

namespace velmora {

Bus* Bus::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Bus>("Bus") : nullptr;
}

}  // namespace velmora
