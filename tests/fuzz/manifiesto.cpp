// The update manifest handed to the start-up scene of a build that patches
// (no network: the answer is handed in), then a few frames of what it decides.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apoyo_fuzz.h"
#include "core/actualizador.h"
#include "core/arranque/boot.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/vida.h"
#include "motor/plataforma/datos_usuario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static bool carpeta = [] {
        char plantilla[] = "/tmp/velmora-fuzz-boot-XXXXXX";
        return mkdtemp(plantilla) && motor::DatosUsuario::global().usar_raiz(plantilla);
    }();
    if (!carpeta) return 0;
    velmora::Actualizador::Entorno e;
    e.exportado = true;
    e.sistema = "windows";
    e.argumentos = {"velmora"};
    e.relanzar = [](const std::vector<std::string>&) { return true; };
    e.salir = [] {};
    motor::Arbol arbol;
    auto* cfg = arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
    cfg->servidor = "http://127.0.0.1:9";  // nothing listens there: any request fails at once
    arbol.registrar_global("Actualizador", std::make_unique<velmora::Actualizador>(e));
    arbol.registrar_escena("mundo", [] { return std::make_unique<motor::Nodo>("mundo"); });
    arbol.cambiar_escena(std::make_unique<velmora::Boot>());
    arbol.paso(0.016);
    motor::Ref<velmora::Boot> b(dynamic_cast<velmora::Boot*>(arbol.escena_actual()));
    if (!b) return 0;
    motor::RespuestaHttp r;
    r.estado = 200;
    r.cuerpo.assign(reinterpret_cast<const char*>(datos), n);
    b->recibir_manifiesto(r);
    for (int i = 0; i < 3 && b; ++i) arbol.paso(0.016);
    return 0;
}
