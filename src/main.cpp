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
//   --medir-cuadros  log the frame gaps once a quit is asked for (or at the
//                    end): frames, median, longest and when it came
//                    ("[velmora] cuadros n=… mediana=…ms mayor=…ms a los …s")
// The game's switch --plataforma=tienda|web (after "--") is acted on here,
// before any scene: it installs our stand-ins of the phone app's plugins and
// the build facts of a store or web build (world/mundo/plataforma_prueba.h),
// answering as --resultados= chooses (a failed advert, a pending purchase…).
#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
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
#include "world/mundo/plataforma_prueba.h"

namespace {

struct Opciones {
    std::uint64_t salir_tras = 0;
    bool vsync = true;
    double fps = 0.0;
    bool medir_cuadros = false;
};

// The wall-clock gap between one drawn frame and the next, kept for the
// lines of figures a hostile-input run reads from the log. Times are seconds
// since the program started.
class MedidaCuadros {
public:
    static constexpr std::size_t LARGOS = 40;  // the longest frames named one by one

    void cuadro() {
        const auto ahora = std::chrono::steady_clock::now();
        const double t = std::chrono::duration<double>(ahora - _inicio).count();
        if (_hay_anterior) _gaps.push_back({std::chrono::duration<double, std::milli>(ahora - _anterior).count(), t});
        _anterior = ahora;
        _hay_anterior = true;
        if (motor::GuardiaSalida::pedida()) informar();
    }
    // Once: the figures so far, and the longest frames as "ms@s" (when each ended).
    void informar() {
        if (_dicho) return;
        _dicho = true;
        std::vector<std::pair<double, double>> orden = _gaps;
        std::sort(orden.begin(), orden.end());
        const double mediana = orden.empty() ? 0.0 : orden[orden.size() / 2].first;
        const auto mayor = orden.empty() ? std::pair<double, double>{0.0, 0.0} : orden.back();
        motor::imprimir(motor::fmt("[velmora] cuadros n=%zu mediana=%.1fms mayor=%.1fms a los %.2fs", orden.size(),
                                   mediana, mayor.first, mayor.second));
        std::string largos = "[velmora] cuadros largos";
        for (std::size_t i = 0; i < std::min(LARGOS, orden.size()); ++i) {
            const auto& g = orden[orden.size() - 1 - i];
            largos += motor::fmt(" %.1f@%.2f", g.first, g.second);
        }
        motor::imprimir(largos);
    }

private:
    std::chrono::steady_clock::time_point _inicio = std::chrono::steady_clock::now(), _anterior;
    bool _hay_anterior = false, _dicho = false;
    std::vector<std::pair<double, double>> _gaps;  // (gap ms, end s)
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
            if (!leer_numero(a.substr(13), n))
                motor::avisar("[velmora] número de cuadros no válido: " + std::string(a));
            else
                o.salir_tras = n;
        } else if (a == "--medir-cuadros") {
            o.medir_cuadros = true;
        } else if (a == "--sin-vsync") {
            o.vsync = false;
        } else if (a.starts_with("--fps=")) {
            if (!leer_numero(a.substr(6), n))
                motor::avisar("[velmora] límite de fps no válido: " + std::string(a));
            else
                o.fps = static_cast<double>(n);
        } else {
            motor::avisar("[velmora] opción desconocida: " + std::string(a));
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    MedidaCuadros medida;  // first: its clock starts with the program
    motor::Sistema::guardar_argumentos(argc, argv);
    motor::imprimir("[velmora] Velmora " VELMORA_VERSION);
    Opciones op = leer_opciones();
    // Outlives the tree: the panels listen to its stand-ins.
    std::unique_ptr<velmora::PlataformaPrueba> plataforma;
    if (const std::string p = motor::Sistema::valor_argumento("--plataforma="); !p.empty()) {
        velmora::PlataformaPrueba::Tipo tipo;
        if (velmora::PlataformaPrueba::tipo_de(p, tipo)) {
            plataforma = std::make_unique<velmora::PlataformaPrueba>(tipo);
            plataforma->instalar();
            motor::imprimir("[velmora] plataforma de prueba: " + p);
            const std::string r = motor::Sistema::valor_argumento("--resultados=");
            for (const std::string& mala : plataforma->elegir(r))
                motor::avisar("[velmora] resultado de prueba desconocido: " + mala);
        } else {
            motor::avisar("[velmora] plataforma desconocida: " + p);
        }
    }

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

            if (op.medir_cuadros) bucle.agregar_dibujo(1e9, [&medida](const motor::InfoDibujo&) { medida.cuadro(); });
            velmora::crear_servicios(*arbol);
            if (plataforma)
                arbol->agregar_avance(
                    [&plataforma](double s, double) {
                        plataforma->atender(s);
                        return true;
                    },
                    nullptr, true);
            velmora::registrar_escenas(*arbol);
            if (!arbol->cambiar_escena("boot")) {
                motor::error("[velmora] no hay escena de arranque");
                return 1;
            }
            codigo = bucle.correr();
            if (op.medir_cuadros) medida.informar();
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
