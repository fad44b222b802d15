// elenco_foto: a contact sheet of models in the game's renderer.
//   elenco_foto -- --salida=<png> <model> <model> …
#include "world/herramientas/elenco_foto.h"
#include "core/arranque/herramienta_dev.h"
#include "motor/base/nodo.h"
#include "motor/plataforma/sistema.h"

int main(int argc, char** argv) {
    return velmora::correr_herramienta_dev(argc, argv, "elenco_foto", [] {
        std::unique_ptr<motor::Nodo> n;
        velmora::ElencoFoto::desde_argumentos(motor::Sistema::argumentos_usuario(), n);
        return n;
    });
}
