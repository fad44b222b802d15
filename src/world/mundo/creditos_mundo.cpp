#include "world/mundo/creditos_mundo.h"

#include <memory>

#include "ui/pantallas/creditos.h"
#include "ui/pantallas/portada.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

CreditosMundo::CreditosMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor("creditos", [this] { abrir(); });
}

void CreditosMundo::abrir() {
    if (!_creditos) _creditos = _m.paneles().nueva(std::make_unique<Creditos>(), "creditos");
    if (!_creditos) return;
    // Over the title screen it must be drawn above it, and take its presses first.
    _creditos->poner_orden(_m.s.portada_visible ? Portada::ORDEN + 1 : Pantalla::ORDEN);
    _creditos->abrir();
}

}  // namespace velmora
