/*
 * Builds the second context in one pass on the main thread: the window's context is made current,
 * sharing is switched on, a hidden window and its context are created, and both the attribute and
 * the current context are put back. The worker then brackets its use with hacer_actual and soltar,
 * and the destructor frees what was made.
 */
#include "motor/plataforma/contexto_compartido.h"

#include <SDL2/SDL.h>

#include <string>

#include "motor/base/log.h"
#include "motor/plataforma/ventana.h"

namespace motor {

std::unique_ptr<ContextoCompartido> ContextoCompartido::crear(Ventana& v) {
    if (!v.abierta() || !v.contexto()) {
        avisar("[ventana] sin contexto compartido: la ventana no tiene contexto");
        return nullptr;
    }
    std::unique_ptr<ContextoCompartido> c(new ContextoCompartido());
    // A shared context is made while the one it shares with is current, and
    // becomes current itself: the window's is put back after.
    v.hacer_actual();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    c->_ventana = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (c->_ventana) c->_contexto = SDL_GL_CreateContext(c->_ventana);
    // The error text is copied at once, because the SDL calls below may replace it.
    const std::string fallo = c->_contexto ? std::string() : std::string(SDL_GetError());
    // The attribute is global to SDL: left at 1, contexts created later would share too.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    v.hacer_actual();
    if (!c->_contexto) {
        avisar("[ventana] sin contexto compartido: " + fallo);
        // Leaving here destroys c, which also closes a hidden window made without a context.
        return nullptr;
    }
    return c;
}

ContextoCompartido::~ContextoCompartido() {
    // The context goes before the window it was created for.
    if (_contexto) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_contexto));
    if (_ventana) SDL_DestroyWindow(_ventana);
}

bool ContextoCompartido::hacer_actual() {
    return SDL_GL_MakeCurrent(_ventana, static_cast<SDL_GLContext>(_contexto)) == 0;
}

void ContextoCompartido::soltar() {
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_TLSCleanup();
}

}  // namespace motor
