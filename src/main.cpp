// velmora: the game client. Opens the window, creates the global services in
// their order, opens the start-up scene and runs frames until the window is
// closed or the game quits; a restart asked for while running starts the
// program again once everything is closed. A quit asked for (SIGTERM, the
// window's close) ends the program within two seconds (motor::GuardiaSalida).
//
// Switches of the program itself (before any "--"):
//   --salir-tras=N   quit with code 0 after N frames (also VELMORA_SALIR_TRAS=N)
//   --sin-vsync      do not wait for the display's refresh
//   --fps=N          cap the frame rate
#include <SDL2/SDL.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/arranque/escenas.h"
#include "core/arranque/servicios.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/guardia_salida.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"

namespace {

struct Opciones {
    std::uint64_t salir_tras = 0;
    bool vsync = true;
    double fps = 0.0;
};

bool leer_numero(std::string_view s, std::uint64_t& n) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && p == s.data() + s.size();
}

Opciones leer_opciones() {
    Opciones o;
    if (const char* e = std::getenv("VELMORA_SALIR_TRAS")) {
        if (!leer_numero(e, o.salir_tras)) motor::avisar(std::string("[velmora] VELMORA_SALIR_TRAS no válido: ") + e);
    }
    // The program's own switches; those after "--" belong to the game.
    for (const std::string& arg : motor::Sistema::argumentos()) {
        std::string_view a = arg;
        std::uint64_t n = 0;
        if (a.starts_with("--salir-tras=")) {
            if (!leer_numero(a.substr(13), n)) motor::avisar("[velmora] número de cuadros no válido: " + std::string(a));
            else o.salir_tras = n;
        } else if (a == "--sin-vsync") {
            o.vsync = false;
        } else if (a.starts_with("--fps=")) {
            if (!leer_numero(a.substr(6), n)) motor::avisar("[velmora] límite de fps no válido: " + std::string(a));
            else o.fps = static_cast<double>(n);
        } else {
            motor::avisar("[velmora] opción desconocida: " + std::string(a));
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    motor::Sistema::guardar_argumentos(argc, argv);
    motor::imprimir("[velmora] Velmora " VELMORA_VERSION);
    Opciones op = leer_opciones();

    int codigo = 0;
    {
        motor::Ventana ventana;
        motor::OpcionesVentana ov;
        ov.vsync = op.vsync;
        if (!ventana.abrir(ov)) {
            motor::error("[velmora] sin ventana no se puede jugar");
            SDL_Quit();
            return 1;
        }
        // After the window (it chains the window layer's signal handlers);
        // lives through the whole stop, so a stop that hangs still ends in time.
        motor::GuardiaSalida guardia;
        guardia.escuchar();
        // The tree goes before the window: nodes free their GL objects with the context alive.
        auto arbol = std::make_unique<motor::Arbol>();
        {
            motor::Bucle bucle(*arbol, &ventana, &motor::Entrada::global());
            bucle.poner_limite_fps(op.fps);
            bucle.poner_max_cuadros(op.salir_tras);

            velmora::crear_servicios(*arbol);
            velmora::registrar_escenas(*arbol);
            if (!arbol->cambiar_escena("boot")) {
                motor::error("[velmora] no hay escena de arranque");
                return 1;
            }
            codigo = bucle.correr();
        }
        arbol.reset();
        ventana.cerrar();
    }
    SDL_Quit();
    // A restart asked for while running (Sistema::reiniciar) replaces the program now.
    if (motor::Sistema::reinicio_pendiente() && !motor::Sistema::ejecutar_reinicio_pendiente()) return 1;
    motor::imprimir("[velmora] fin, código " + std::to_string(codigo));
    return codigo;
}
