// The largest map the client accepts, 4096 × 4096 with every row given (open
// grass in a wall, a lake in the middle), as the server's answer arrives: the
// answer's text read, the map record made from it (Ses::armar_mapa), the world
// build started from the record (Armado::arrancar, headless: no 3D view), and
// then the frames of 1/60 s while the ground is read and the world built, until
// its first chunks are placed. Prints the time of each step and the longest
// frame; the goal is no frame over one second.
//   banco_mapa_grande [--lado=4096] [--cuadros=240]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apoyo/reloj_hilo.h"
#include "core/bus.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "core/pool.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/valor.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/entorno/terreno.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace {

std::string respuesta(int lado) {
    std::string s = "{\"ok\":true,\"id\":\"grande\",\"w\":" + std::to_string(lado) + ",\"h\":" + std::to_string(lado) +
                    ",\"theme\":\"meadow\",\"rows\":[";
    for (int y = 0; y < lado; ++y) {
        s += y ? ",\"" : "\"";
        for (int x = 0; x < lado; ++x) {
            const bool borde = x == 0 || y == 0 || x == lado - 1 || y == lado - 1;
            const int dx = x - lado / 2, dy = y - lado / 2;
            s += borde ? '8' : (dx * dx + dy * dy < lado * lado / 64 ? '1' : '0');
        }
        s += '"';
    }
    return s + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    int lado = 4096, cuadros = 240;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.rfind("--lado=", 0) == 0) lado = std::atoi(argv[i] + 7);
        if (a.rfind("--cuadros=", 0) == 0) cuadros = std::atoi(argv[i] + 10);
    }
    const std::string d = (std::filesystem::temp_directory_path() / "velmora-banco-mapa").string();
    std::filesystem::create_directories(d);
    setenv("VELMORA_DATOS", d.c_str(), 1);
    std::int64_t ahora = 1000;
    motor::Arbol arbol;
    arbol.poner_salir_al_cerrar(false);
    auto* cfg = arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
    arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
    arbol.registrar_global("Net", std::make_unique<velmora::Net>());
    auto* ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
    arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    cfg->servidor = "http://127.0.0.1:9/";
    ses->poner_reloj([&] { return ahora; });
    velmora::Mundo::Opciones op;
    op.argumentos = {"--servidor=http://127.0.0.1:9/"};
    op.exportado = false;
    op.reloj = [&] { return ahora; };
    op.con_vista = false;
    arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
    arbol.paso(0.0);
    auto* m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
    if (!m) return 1;

    const std::string texto = respuesta(lado);
    auto t0 = std::chrono::steady_clock::now();
    const motor::Valor r = motor::Valor::desde_json(texto);
    const double leer = prueba::ms_desde(t0);
    t0 = std::chrono::steady_clock::now();
    const motor::Valor mapa = velmora::Ses::armar_mapa(r);
    const double registro = prueba::ms_desde(t0);
    t0 = std::chrono::steady_clock::now();
    m->armado().arrancar(mapa);
    const double armar = prueba::ms_desde(t0);
    // Frames of 1/60 s (paced in real time, as the game's are) until the world
    // is built from the map and the first ground chunks are placed.
    double peor = 0.0, total = 0.0;
    int hechos = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (; hechos < cuadros || m->armado().leyendo() || m->s.cargando; ++hechos) {
        if (std::chrono::steady_clock::now() > limite) break;
        t0 = std::chrono::steady_clock::now();
        ahora += 16;
        arbol.paso(1.0 / 60.0);
        const double c = prueba::ms_desde(t0);
        peor = std::max(peor, c);
        total += c;
        if (!m->armado().leyendo() && !m->s.cargando && m->s.terreno && m->s.terreno->cuantos() > 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(std::max(0.0, 16667.0 - c * 1000.0))));
    }
    std::printf("mapa %d x %d (%zu MB de respuesta)\n", lado, lado, texto.size() >> 20);
    std::printf("  leer la respuesta      %9.1f ms\n", leer);
    std::printf("  registro del mapa      %9.1f ms\n", registro);
    std::printf("  armar (el cuadro de la respuesta) %9.1f ms\n", armar);
    std::printf("  cuadros hasta el mundo y el suelo %9d (peor %.1f ms, en total %.1f ms)\n", hechos + 1, peor, total);
    // The answer's callback makes the record and starts the build in one frame.
    const double cuadro_largo = std::max(registro + armar, peor);
    std::printf("  cuadro más largo       %9.1f ms  (meta: <= 1000 ms) %s\n", cuadro_largo,
                cuadro_largo <= 1000.0 ? "ok" : "NO");
    return 0;
}
