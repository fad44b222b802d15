// ContextoCompartido: a second OpenGL context that shares its objects
// (programs, textures, buffers) with a window's, for one worker thread. EGL
// lets a surface be current in one thread only, so it comes with a hidden
// 1 × 1 window of its own. Made and destroyed on the main thread (windows
// are made there), current on one worker at a time in between; the window's
// own context stays current on the main thread throughout.
#pragma once
#include <memory>

struct SDL_Window;

namespace motor {

class Ventana;

class ContextoCompartido {
public:
    // nullptr, with a log line, when the window has no context or the driver
    // will not make a second one.
    static std::unique_ptr<ContextoCompartido> crear(Ventana& v);
    ~ContextoCompartido();
    ContextoCompartido(const ContextoCompartido&) = delete;
    ContextoCompartido& operator=(const ContextoCompartido&) = delete;

    // On the worker: makes it current on the calling thread (false when the driver refuses).
    bool hacer_actual();
    // On the worker, before it ends (also when hacer_actual failed): no context
    // current on the calling thread, and SDL's records for the thread freed
    // (SDL keeps the current context per thread and frees that only for the
    // threads it started itself).
    void soltar();

private:
    ContextoCompartido() = default;
    SDL_Window* _ventana = nullptr;
    void* _contexto = nullptr;
};

}  // namespace motor
