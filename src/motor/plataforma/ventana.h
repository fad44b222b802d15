// Ventana: the program's window with its OpenGL 3.3 core context (through
// libepoxy); its framebuffer has colour only, no depth or stencil. It also
// opens under SDL's offscreen video driver, so tests and screenshots need no
// display. It tells size and focus changes, swaps the frame, and reads the
// default framebuffer back as RGBA8 (screenshots).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "motor/plataforma/imagen.h"
#include "motor/base/senal.h"
#include "motor/base/vida.h"

struct SDL_Window;
union SDL_Event;

namespace motor {

struct OpcionesVentana {
    std::string titulo = "Velmora";
    int ancho = 1280;
    int alto = 720;
    bool vsync = true;
    bool redimensionable = true;
    bool oculta = false;
    bool pantalla_completa = false;
    int muestras = 0;  // multisampling of the default framebuffer (0: none)
};

class Ventana : public ConVida {
public:
    Ventana() = default;
    ~Ventana() override;
    Ventana(const Ventana&) = delete;
    Ventana& operator=(const Ventana&) = delete;

    // The window that is open (the last one opened and not closed).
    static Ventana* actual();

    // Opens the window and its context and makes it current. False (with a log
    // line) when the video system, the window or the context cannot be made.
    bool abrir(const OpcionesVentana& o = {});
    void cerrar();
    bool abierta() const { return _ventana != nullptr; }

    void hacer_actual();
    // Shows the frame drawn. At most CUADROS_EN_VUELO frames are submitted
    // and not yet finished by the GPU: past that, this waits for the oldest
    // (a fence per frame), so a driver whose swap never waits (offscreen,
    // vsync off) cannot queue frames without bound.
    void intercambiar();
    static constexpr int CUADROS_EN_VUELO = 2;
    int cuadros_en_vuelo() const { return static_cast<int>(_vallas.size()); }

    // Vsync: false when the driver refused the change.
    bool poner_vsync(bool v);
    bool vsync() const { return _vsync; }

    // Size in window units and in pixels of the drawable (render target).
    int ancho() const { return _ancho; }
    int alto() const { return _alto; }
    int ancho_px() const { return _ancho_px; }
    int alto_px() const { return _alto_px; }
    void poner_tamano(int ancho, int alto);
    void poner_titulo(const std::string& t);
    void poner_pantalla_completa(bool s);
    bool enfocada() const { return _enfocada; }

    // Reads what has been drawn into the default framebuffer (call before
    // intercambiar()). Empty image without a window.
    Imagen leer_pixeles() const;
    // Writes what has been drawn as a PNG file at `ruta` (any path: developer
    // screenshots; for the user data folder see SalidaImagen). False (with a log line) on failure.
    bool capturar(const std::string& ruta) const;

    // Takes a window event of SDL (size, focus); true when it was for this window.
    bool manejar_evento(const SDL_Event& e);

    SDL_Window* sdl() const { return _ventana; }
    void* contexto() const { return _contexto; }

    Senal<int, int> tamano_cambio;  // drawable size in pixels
    Senal<bool> foco_cambio;
    Senal<> cierre_pedido;          // the user asked to close this window
    // Emitted before the context goes: whatever holds contexts shared with it lets them go.
    Senal<> cerrando;

private:
    void _leer_tamano();

    SDL_Window* _ventana = nullptr;
    void* _contexto = nullptr;
    std::vector<void*> _vallas;  // fences of the frames in flight, oldest first
    bool _vsync = true;
    bool _enfocada = true;
    bool _video_propio = false;
    int _ancho = 0, _alto = 0, _ancho_px = 0, _alto_px = 0;
};

}  // namespace motor
