// A hidden OpenGL 3.3 core context for tests that draw (SDL offscreen driver
// on machines without a display). One per test process, made current on the
// calling thread.
#pragma once
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

namespace prueba {

class ContextoGL {
public:
    // Never destroyed: the GL driver stays loaded until the process ends, so the
    // leak checker can name (and the suppressions file skip) what it keeps.
    static ContextoGL& uno(int ancho = 256, int alto = 256) {
        static ContextoGL* c = new ContextoGL(ancho, alto);
        return *c;
    }
    bool ok() const { return _ctx != nullptr; }
    SDL_Window* ventana() const { return _ventana; }
    void hacer_actual() { SDL_GL_MakeCurrent(_ventana, _ctx); }

private:
    ContextoGL(int ancho, int alto) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "[prueba] SDL video: %s\n", SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        _ventana = SDL_CreateWindow("prueba", 0, 0, ancho, alto, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_ventana) {
            std::fprintf(stderr, "[prueba] ventana: %s\n", SDL_GetError());
            return;
        }
        _ctx = SDL_GL_CreateContext(_ventana);
        if (!_ctx) std::fprintf(stderr, "[prueba] contexto GL: %s\n", SDL_GetError());
    }
    ~ContextoGL() {
        if (_ctx) SDL_GL_DeleteContext(_ctx);
        if (_ventana) SDL_DestroyWindow(_ventana);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* _ventana = nullptr;
    SDL_GLContext _ctx = nullptr;
};

}  // namespace prueba
