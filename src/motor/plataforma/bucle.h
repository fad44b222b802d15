// Bucle: the main loop. Each frame it reads the window's events (input goes
// to Entrada and then through the tree's input phases; size, focus and close
// requests go to the window and the tree), delivers injected input, runs one
// step of the tree, draws (the registered draw callbacks in order: 3D first,
// then the 2D layers), takes a pending screenshot, shows the frame, and waits
// for the frame cap. It ends when the tree quits, with the tree's exit code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motor/base/evento.h"
#include "motor/base/senal.h"
#include "motor/base/vida.h"

union SDL_Event;

namespace motor {

class Arbol;
class Entrada;
class Ventana;

// What a draw callback knows of the frame.
struct InfoDibujo {
    int ancho_px = 0;  // render target size
    int alto_px = 0;
    double delta = 0.0;  // real seconds of this frame
    std::uint64_t cuadro = 0;
};

// Frame timing numbers (for the profiler and the performance line).
struct TiemposCuadro {
    double delta = 0.0;       // real seconds since the previous frame
    double entrada_ms = 0.0;  // events and input phases
    double proceso_ms = 0.0;  // tree step: processing, timers, tweens, deferred work
    double dibujo_ms = 0.0;   // draw callbacks (CPU side)
    double cuadro_ms = 0.0;   // the whole frame without the cap's wait and the swap
    double fps = 0.0;         // averaged over the last second
    std::uint64_t cuadros = 0;
};

// Order of the draw callbacks: 3D views first, then the 2D layers by layer number.
constexpr double ORDEN_3D = -1000.0;
constexpr double ORDEN_2D = 0.0;  // a 2D layer n draws at ORDEN_2D + n

using IdDibujo = std::uint64_t;

class Bucle : public ConVida {
public:
    // ventana may be null: the loop then runs the tree without drawing (tools, tests).
    Bucle(Arbol& arbol, Ventana* ventana, Entrada* entrada = nullptr);
    ~Bucle() override;
    Bucle(const Bucle&) = delete;
    Bucle& operator=(const Bucle&) = delete;

    // The running loop (the last one made and not destroyed).
    static Bucle* actual();

    // Runs frames until the tree quits; gives its exit code.
    int correr();
    // One frame; false once the tree is quitting.
    bool cuadro();

    // ---- pacing
    void poner_vsync(bool v);
    void poner_limite_fps(double fps) { _limite_fps = fps > 0 ? fps : 0.0; }  // 0: no cap
    double limite_fps() const { return _limite_fps; }
    // Quit with code 0 after this many frames (0: never). For CI and scripted runs.
    void poner_max_cuadros(std::uint64_t n) { _max_cuadros = n; }
    // Longest frame delta handed to the tree (a stall does not become a leap).
    void poner_delta_max(double s) { _delta_max = s > 0 ? s : 1.0; }
    // A fixed delta instead of the clock (reproducible runs, screenshots); 0: the clock.
    void poner_delta_fijo(double s) { _delta_fijo = s > 0 ? s : 0.0; }

    // ---- drawing
    void poner_color_fondo(float r, float g, float b, float a = 1.0f);
    // Adds a draw callback; equal orders draw in the order added. Bound to the
    // owner when given (dropped once it is gone).
    IdDibujo agregar_dibujo(double orden, std::function<void(const InfoDibujo&)> f, const ConVida* dueno = nullptr);
    void quitar_dibujo(IdDibujo id);
    std::size_t num_dibujos() const { return _dibujos.size(); }

    // Saves the next frame drawn as a PNG file (before it is shown); the signal
    // tells the path and whether it was written.
    void pedir_captura(std::string ruta);
    Senal<const std::string&, bool> captura_hecha;

    const TiemposCuadro& tiempos() const { return _tiempos; }
    Arbol& arbol() { return _arbol; }
    Ventana* ventana() { return _ventana; }
    Entrada& entrada() { return *_entrada; }

    // Turns an SDL event into an input event (touch positions scaled to a
    // window of the given size in pixels). Fingers get indexes from 0 up in
    // the order they touch, the lowest free one first. False for events that
    // are not input.
    bool traducir(const SDL_Event& s, Evento& e, int ancho, int alto);

private:
    void _leer_eventos();
    void _dibujar(double delta);
    void _esperar_limite(std::uint64_t inicio);

    struct Dibujo {
        IdDibujo id;
        double orden;
        std::function<void(const InfoDibujo&)> f;
        TestigoVida dueno;
        bool atado;
    };

    Arbol& _arbol;
    Ventana* _ventana;
    Entrada* _entrada;
    std::vector<Dibujo> _dibujos;
    IdDibujo _siguiente = 0;
    bool _dibujos_sucios = false;
    float _fondo[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> _capturas;
    double _limite_fps = 0.0;
    double _delta_max = 1.0;
    double _delta_fijo = 0.0;
    std::uint64_t _max_cuadros = 0;
    bool _cierre_dado = false;  // a quit request (signal or window) was passed to the tree
    std::uint64_t _hechos = 0;
    std::uint64_t _anterior = 0;  // performance counter at the previous frame start
    std::uint64_t _fps_desde = 0;
    std::uint64_t _fps_cuadros = 0;
    TiemposCuadro _tiempos;
    std::vector<std::int64_t> _dedos;  // SDL finger id by finger index (-1: free)
};

}  // namespace motor
