/*
 * Runs a developer tool as a scene in the frame loop and hands back its exit code. A one-call task
 * is wrapped in a node that does the work on its first frame and then asks the tree to quit, so
 * both kinds of tool share one path through window, services, scene and loop.
 */
#include "core/arranque/herramienta_dev.h"

#include <string>

#include "core/arranque/servicios.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/nodo.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"

namespace velmora {
namespace {

class TareaUnica : public motor::Nodo {
public:
    explicit TareaUnica(std::function<int()> t) : motor::Nodo("tarea"), _trabajo(std::move(t)) { poner_proceso(true); }

protected:
    void procesar(double) override {
        if (!_trabajo) return;
        const int codigo = _trabajo();
        // Dropped after the call, so a further frame before the loop stops does not run the job
        // again.
        _trabajo = nullptr;
        if (arbol()) arbol()->salir(codigo);
    }

private:
    std::function<int()> _trabajo;
};

}  // namespace

int correr_herramienta_dev(int argc, char** argv, const char* nombre, const HacerHerramienta& hacer) {
    motor::Sistema::guardar_argumentos(argc, argv);
    motor::Ventana ventana;
    motor::OpcionesVentana ov;
    ov.titulo = nombre;
    ov.vsync = false;
    if (!ventana.abrir(ov)) {
        motor::error(std::string("[") + nombre + "] sin ventana no se puede correr");
        return 1;
    }
    int codigo = 0;
    {
        // The tree goes before the window: nodes free their GL objects with the context alive.
        auto arbol = std::make_unique<motor::Arbol>();
        {
            motor::Bucle bucle(*arbol, &ventana, &motor::Entrada::global());
            crear_servicios(*arbol);
            // The services are registered first, so the tool's node enters a tree that already has
            // them.
            arbol->cambiar_escena(hacer());
            codigo = bucle.correr();
        }
        arbol.reset();
    }
    ventana.cerrar();
    return codigo;
}

int correr_tarea_dev(int argc, char** argv, const char* nombre, std::function<int()> trabajo) {
    // The factory moves trabajo out, so it can build a working node only once.
    return correr_herramienta_dev(argc, argv, nombre,
                                  [&trabajo] { return std::make_unique<TareaUnica>(std::move(trabajo)); });
}

}  // namespace velmora
