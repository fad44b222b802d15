#include "core/arranque/escenas.h"

#include "core/actualizador.h"
#include "core/arranque/boot.h"

#include <memory>

#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/base/log.h"

namespace velmora {
namespace {

// World scene until the world controller lands: a cleared screen.
class EscenaMundo : public motor::Nodo {
public:
    EscenaMundo() : motor::Nodo("mundo") {}

protected:
    void al_listo() override {
        if (motor::Bucle* b = motor::Bucle::actual()) b->poner_color_fondo(0.05f, 0.06f, 0.09f);
        motor::imprimir("[mundo] escena lista");
        // A start that lasts 8 s confirms the mounted patch as good.
        if (arbol()) {
            arbol()->despues(8.0, [this] {
                if (auto* act = arbol()->global_como<Actualizador>("Actualizador")) act->confirmar();
            }, this);
        }
    }
};

}  // namespace

void registrar_escenas(motor::Arbol& a) {
    a.registrar_escena("boot", [] { return std::make_unique<Boot>(); });
    a.registrar_escena("mundo", [] { return std::make_unique<EscenaMundo>(); });
}

}  // namespace velmora
