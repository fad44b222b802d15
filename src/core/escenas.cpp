#include "core/escenas.h"

#include <memory>

#include "motor/arbol.h"
#include "motor/bucle.h"
#include "motor/log.h"

namespace velmora {
namespace {

// Start-up scene until the update check lands: hands over to the world at once.
class EscenaArranque : public motor::Nodo {
public:
    EscenaArranque() : motor::Nodo("boot") {}

protected:
    void al_listo() override {
        motor::imprimir("[boot] Velmora " VELMORA_VERSION);
        if (arbol()) arbol()->cambiar_escena("mundo");
    }
};

// World scene until the world controller lands: a cleared screen.
class EscenaMundo : public motor::Nodo {
public:
    EscenaMundo() : motor::Nodo("mundo") {}

protected:
    void al_listo() override {
        if (motor::Bucle* b = motor::Bucle::actual()) b->poner_color_fondo(0.05f, 0.06f, 0.09f);
        motor::imprimir("[mundo] escena lista");
    }
};

}  // namespace

void registrar_escenas(motor::Arbol& a) {
    a.registrar_escena("boot", [] { return std::make_unique<EscenaArranque>(); });
    a.registrar_escena("mundo", [] { return std::make_unique<EscenaMundo>(); });
}

}  // namespace velmora
