/*
 * Keeps one atomic byte total and answers questions about the current GL context.
 */
#include "motor/gl3d.h"

#include <SDL2/SDL.h>

#include <atomic>

namespace motor::gl3d {

namespace {
std::atomic<std::ptrdiff_t> g_bytes{0};
}

bool hay_contexto() { return SDL_GL_GetCurrentContext() != nullptr; }

void sumar_bytes(std::ptrdiff_t d) { g_bytes += d; }
std::size_t bytes() {
    std::ptrdiff_t b = g_bytes.load();
    // A negative total would become a huge number when cast.
    return b > 0 ? static_cast<std::size_t>(b) : 0;
}

bool es_gles() { return hay_contexto() && !epoxy_is_desktop_gl(); }

}  // namespace motor::gl3d
