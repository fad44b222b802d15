/*
 * Opens an SDL window with an OpenGL context, presents its frames and copies them back into
 * images. abrir() acquires the video system, the window and the context in that order; cerrar()
 * releases whichever of them exist, so it serves a failed opening, an explicit close and the
 * destructor alike. Methods called without an open window leave SDL and GL alone. The sizes are
 * cached by _leer_tamano(), and its callers compare the pixels before and after to decide whether
 * to emit tamano_cambio. Frames in flight are tracked by one fence each in _vallas.
 */
#include "motor/plataforma/ventana.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <string_view>

#include "motor/base/log.h"
#include "motor/plataforma/salida_imagen.h"

namespace motor {
namespace {
// Not an owner: abrir() sets it once everything has succeeded, and cerrar() clears it only if it
// still points to the window being closed.
Ventana* g_actual = nullptr;

// Keeps the GL driver's libraries loaded until the process ends. Drivers keep
// allocations for their whole life; unloaded at exit, the leak checker can no
// longer tell whose they are (and some drivers do not survive being loaded a
// second time after a restart of the video system).
void fijar_driver_gl() {
    // Walks the shared objects loaded at this moment, so it has to run after the context is
    // created: that is what brings the driver in.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            std::string_view n = info->dlpi_name ? info->dlpi_name : "";
            if (n.find("_dri.so") != std::string_view::npos || n.find("libgallium") != std::string_view::npos ||
                n.find("libGLX_") != std::string_view::npos || n.find("libEGL_") != std::string_view::npos ||
                n.find("libLLVM") != std::string_view::npos || n.find("libglapi") != std::string_view::npos) {
                std::string ruta(n);
                // RTLD_NOLOAD: only marks what is already loaded; the handle is kept on purpose.
                dlopen(ruta.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Zero goes on to the next library; another value would end the walk, and several of
            // them can match.
            return 0;
        },
        nullptr);
}
}

Ventana* Ventana::actual() { return g_actual; }

Ventana::~Ventana() { cerrar(); }

bool Ventana::abrir(const OpcionesVentana& o) {
    // A second call on an open window succeeds without applying the new options.
    if (_ventana) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error(std::string("[ventana] no arranca el video: ") + SDL_GetError());
        return false;
    }
    // SDL counts the users of each subsystem. This records that one count is ours, so cerrar()
    // gives back exactly one, also when a later step fails.
    _video_propio = true;
    // The attributes have to be set before SDL_CreateWindow, which chooses the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth or stencil: the 3D scene is drawn into targets of its own and
    // only flat layers reach the window (a 1280 x 720 depth buffer is 4 MB).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Written even when no samples are wanted, because SDL keeps attributes between windows and an
    // earlier request would otherwise carry over.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, o.muestras > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, o.muestras > 0 ? o.muestras : 0);

    Uint32 banderas = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.redimensionable) banderas |= SDL_WINDOW_RESIZABLE;
    if (o.oculta) banderas |= SDL_WINDOW_HIDDEN;
    // This mode keeps the desktop's resolution instead of switching the display to ancho x alto.
    if (o.pantalla_completa) banderas |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int ancho = o.ancho > 0 ? o.ancho : 1280;
    int alto = o.alto > 0 ? o.alto : 720;
    _ventana = SDL_CreateWindow(o.titulo.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ancho, alto, banderas);
    // Multisampling is optional: if the window fails with it, a second attempt is made without it
    // before giving up.
    if (!_ventana && o.muestras > 0) {
        avisar("[ventana] sin multimuestreo: " + std::string(SDL_GetError()));
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        _ventana = SDL_CreateWindow(o.titulo.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ancho, alto,
                                    banderas);
    }
    if (!_ventana) {
        error(std::string("[ventana] no se pudo abrir la ventana: ") + SDL_GetError());
        // Called after the message is built, since the SDL calls in cerrar() could replace the
        // error text. At this point only the video system is given back; cerrando is not emitted,
        // as there is no context yet.
        cerrar();
        return false;
    }
    _contexto = SDL_GL_CreateContext(_ventana);
    if (!_contexto) {
        error(std::string("[ventana] no hay contexto OpenGL 3.3: ") + SDL_GetError());
        cerrar();
        return false;
    }
    SDL_GL_MakeCurrent(_ventana, _contexto);
    fijar_driver_gl();
    // The swap interval belongs to the current context, so this comes after SDL_GL_MakeCurrent. A
    // refusal is only logged and the window still opens.
    poner_vsync(o.vsync);
    _leer_tamano();
    // A hidden window does not receive input focus, so it is counted as focused from the start.
    _enfocada = (SDL_GetWindowFlags(_ventana) & SDL_WINDOW_INPUT_FOCUS) != 0 || o.oculta;
    g_actual = this;
    const char* driver = SDL_GetCurrentVideoDriver();
    imprimir(fmt("[ventana] %dx%d (%dx%d px) video %s, OpenGL %s", _ancho, _alto, _ancho_px, _alto_px,
                 driver ? driver : "?", reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
}

// Each resource is cleared once released, so a repeated call, such as the destructor after an
// explicit close, does nothing.
void Ventana::cerrar() {
    // Listeners run while the window and context still exist, so they can release what depends on
    // them.
    if (_contexto) cerrando.emitir();
    if (_contexto) {
        // Fences are GL objects and must be deleted before their context.
        for (void* v : _vallas) glDeleteSync(static_cast<GLsync>(v));
        _vallas.clear();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_contexto));
        _contexto = nullptr;
    }
    if (_ventana) {
        SDL_DestroyWindow(_ventana);
        _ventana = nullptr;
    }
    if (_video_propio) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _video_propio = false;
    }
    if (g_actual == this) g_actual = nullptr;
}

void Ventana::hacer_actual() {
    if (_ventana) SDL_GL_MakeCurrent(_ventana, static_cast<SDL_GLContext>(_contexto));
}

void Ventana::intercambiar() {
    if (!_ventana) return;
    // With two frames allowed and fences A and B queued, this swap waits for A, removes it and
    // adds its own fence C, leaving B and C.
    SDL_GL_SwapWindow(_ventana);
    if (!_contexto) return;
    // Wait for the oldest frames until fewer than CUADROS_EN_VUELO are queued,
    // then fence this one.
    while (static_cast<int>(_vallas.size()) >= CUADROS_EN_VUELO) {
        auto v = static_cast<GLsync>(_vallas.front());
        // The flush bit sends the pending commands, including the fence, to the GPU; without it
        // the wait might never be satisfied. The result is not examined: after a timeout the fence
        // is dropped too, so a stalled GPU delays the loop instead of stopping it.
        glClientWaitSync(v, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);  // 1 s at most
        glDeleteSync(v);
        _vallas.erase(_vallas.begin());
    }
    // A fence that could not be created is not queued, so the frame simply goes uncounted.
    if (GLsync v = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) _vallas.push_back(v);
}

bool Ventana::poner_vsync(bool v) {
    // Holds what was requested, even if the driver refuses it below. Without a context nothing
    // else happens; abrir() calls this again with its own option.
    _vsync = v;
    if (!_contexto) return true;
    if (SDL_GL_SetSwapInterval(v ? 1 : 0) != 0) {
        avisar(std::string("[ventana] no se pudo cambiar vsync: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Ventana::_leer_tamano() {
    SDL_GetWindowSize(_ventana, &_ancho, &_alto);
    SDL_GL_GetDrawableSize(_ventana, &_ancho_px, &_alto_px);
    // Without a usable drawable size, one pixel per window unit is assumed.
    if (_ancho_px <= 0 || _alto_px <= 0) {
        _ancho_px = _ancho;
        _alto_px = _alto;
    }
}

void Ventana::poner_tamano(int ancho, int alto) {
    if (!_ventana || ancho <= 0 || alto <= 0) return;
    SDL_SetWindowSize(_ventana, ancho, alto);
    int pw = _ancho_px, ph = _alto_px;
    // Reading the size at once lets listeners react before the event arrives. When that event
    // comes with the same pixel size, manejar_evento() finds no difference and emits nothing more.
    _leer_tamano();
    if (pw != _ancho_px || ph != _alto_px) tamano_cambio.emitir(_ancho_px, _alto_px);
}

void Ventana::poner_titulo(const std::string& t) {
    if (_ventana) SDL_SetWindowTitle(_ventana, t.c_str());
}

void Ventana::poner_pantalla_completa(bool s) {
    if (_ventana) SDL_SetWindowFullscreen(_ventana, s ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Ventana::manejar_evento(const SDL_Event& e) {
    // SDL_Event is a union, so e.window may be read only after the type is known to be a window
    // event.
    if (!_ventana || e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(_ventana)) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for a single resize; comparing the pixel size makes the second
        // one silent.
        case SDL_WINDOWEVENT_RESIZED: {
            int pw = _ancho_px, ph = _alto_px;
            _leer_tamano();
            if (pw != _ancho_px || ph != _alto_px) tamano_cambio.emitir(_ancho_px, _alto_px);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Comparing with the stored state gives one emission per real change, even if SDL
            // repeats the event.
            if (!_enfocada) {
                _enfocada = true;
                foco_cambio.emitir(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (_enfocada) {
                _enfocada = false;
                foco_cambio.emitir(false);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // Only passes the request on; the window stays open until cerrar() is called.
            cierre_pedido.emitir();
            break;
        default:
            break;
    }
    // Also true for window events ignored above: the result tells whose event it was, not whether
    // anything changed.
    return true;
}

Imagen Ventana::leer_pixeles() const {
    Imagen img;
    if (!_ventana || _ancho_px <= 0 || _alto_px <= 0) return img;
    img.ancho = _ancho_px;
    img.alto = _alto_px;
    std::size_t fila = static_cast<std::size_t>(img.ancho) * 4;
    std::vector<std::uint8_t> abajo_arriba(fila * static_cast<std::size_t>(img.alto));
    // The read binding and the pack alignment are saved here and put back after the read, so a
    // capture in mid-frame does not disturb the renderer's own reads.
    GLint fbo_lectura = 0, alineacion = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &fbo_lectura);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alineacion);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.ancho, img.alto, GL_RGBA, GL_UNSIGNED_BYTE, abajo_arriba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alineacion);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(fbo_lectura));
    // GL rows go from the bottom; images from the top.
    img.pixeles.resize(abajo_arriba.size());
    // With 720 rows, image row 0 comes from GL row 719 and image row 719 from GL row 0.
    for (int y = 0; y < img.alto; ++y)
        std::memcpy(&img.pixeles[static_cast<std::size_t>(y) * fila],
                    &abajo_arriba[static_cast<std::size_t>(img.alto - 1 - y) * fila], fila);
    return img;
}

bool Ventana::capturar(const std::string& ruta) const {
    Imagen img = leer_pixeles();
    if (img.ancho <= 0 || img.alto <= 0 ||
        img.pixeles.size() != static_cast<std::size_t>(img.ancho) * static_cast<std::size_t>(img.alto) * 4) {
        error("[ventana] imagen vacía, no se guarda " + ruta);
        return false;
    }
    auto png = SalidaImagen::png(img);
    if (!png) {
        error("[ventana] no se pudo codificar la captura " + ruta);
        return false;
    }
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    f.close();
    // Checked after close(), which flushes the buffer, so a late write error shows here. A file
    // that could not be opened ends here too.
    if (!f) {
        error("[ventana] no se pudo escribir " + ruta);
        return false;
    }
    return true;
}

}  // namespace motor
