/*
 * Drives the program frame by frame on SDL and OpenGL, and lets long work between two frames find
 * out that a quit was asked for. One frame goes in a fixed order: events, injected input, tree
 * step, drawing, buffer swap, then the wait for the cap, with a clock reading between stages for
 * the timings. The constructor records the loop and its thread in two globals, which mirar_cierre
 * uses to decide whether it may touch SDL. Quit requests meet in the quit guard and reach the tree
 * from there or from the event queue. Draw callbacks are kept by id, so they can change the list
 * while it is being walked.
 */
#include "motor/plataforma/bucle.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/plataforma/cierre.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/guardia_salida.h"
#include "motor/plataforma/ventana.h"

namespace motor {
namespace {
Bucle* g_actual = nullptr;
std::thread::id g_hilo_bucle;  // the thread that made the running loop

// The steady clock never runs backwards, so subtracting an earlier reading from a later one cannot
// wrap the unsigned type. Only differences mean anything.
std::uint64_t ahora_ns() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}
double ms_entre(std::uint64_t a, std::uint64_t b) { return static_cast<double>(b - a) / 1e6; }

// SDL numbers the middle button 2 and the right one 3; events number right 2, middle 3.
int boton_de_sdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        case SDL_BUTTON_X1: return 8;
        case SDL_BUTTON_X2: return 9;
        // 0 makes traducir refuse the event, so an unlisted button never reaches the input.
        default: return 0;
    }
}
// Bits follow the event numbering, not SDL's: bit 0 left, bit 1 right, bit 2 middle. With only the
// right button held, SDL's mask is 4 and the result is 2.
int mascara_de_sdl(Uint32 m) {
    int r = 0;
    if (m & SDL_BUTTON_LMASK) r |= 1 << 0;
    if (m & SDL_BUTTON_RMASK) r |= 1 << 1;
    if (m & SDL_BUTTON_MMASK) r |= 1 << 2;
    return r;
}
}  // namespace

Bucle* Bucle::actual() { return g_actual; }

// Meant to be called often. The guard is asked first because that answer serves every thread; the
// rest pumps SDL events, which belongs to the thread that runs the window, so other threads stop
// at the id test.
bool mirar_cierre() {
    if (GuardiaSalida::pedida()) return true;
    if (std::this_thread::get_id() != g_hilo_bucle) return false;
    Bucle* b = g_actual;
    if (!b || !b->ventana() || !b->ventana()->abierta()) return false;
    // Only the loop's thread gets this far, so the static needs no lock. Its 0 lets the first call
    // through; later ones look at the queue at most once per MIRAR_CADA_MS.
    static std::uint64_t ultima = 0;
    const std::uint64_t t = ahora_ns();
    if (ultima != 0 && t - ultima < static_cast<std::uint64_t>(MIRAR_CADA_MS) * 1000000ull) return false;
    ultima = t;
    // Pumping fills the queue and SDL_HasEvent only peeks at it, so the quit event and any input
    // stay there for _leer_eventos to handle in the next frame.
    SDL_PumpEvents();
    if (!SDL_HasEvent(SDL_QUIT)) return false;
    GuardiaSalida::pedir();
    return true;
}

Bucle::Bucle(Arbol& arbol, Ventana* ventana, Entrada* entrada)
    : _arbol(arbol), _ventana(ventana), _entrada(entrada ? entrada : &Entrada::global()) {
    g_actual = this;
    g_hilo_bucle = std::this_thread::get_id();
    if (_ventana) {
        // A key let go while another window has the focus sends no release here, so losing the
        // focus releases everything instead of leaving keys held.
        _ventana->foco_cambio.conectar(this, [this](bool enfocada) {
            if (!enfocada) _entrada->soltar_todo();
        });
    }
}

Bucle::~Bucle() {
    // A newer loop may have taken the global over; destroying the older one must not clear it.
    if (g_actual == this) g_actual = nullptr;
}

void Bucle::poner_vsync(bool v) {
    if (_ventana) _ventana->poner_vsync(v);
}

void Bucle::poner_color_fondo(float r, float g, float b, float a) {
    _fondo[0] = r;
    _fondo[1] = g;
    _fondo[2] = b;
    _fondo[3] = a;
}

IdDibujo Bucle::agregar_dibujo(double orden, std::function<void(const InfoDibujo&)> f, const ConVida* dueno) {
    // Ids start at 1 and are not reused, so an old id can never remove someone else's callback.
    IdDibujo id = ++_siguiente;
    // `atado` tells a callback without an owner from one whose owner has died; both could hold a
    // witness that is not alive, but only the second is dropped.
    _dibujos.push_back({id, orden, std::move(f), dueno ? dueno->vida() : TestigoVida{}, dueno != nullptr});
    _dibujos_sucios = true;
    return id;
}

void Bucle::quitar_dibujo(IdDibujo id) {
    // Erasing keeps the order of the rest, so no new sort is needed. An unknown id changes
    // nothing.
    std::erase_if(_dibujos, [id](const Dibujo& d) { return d.id == id; });
}

void Bucle::pedir_captura(std::string ruta) { _capturas.push_back(std::move(ruta)); }

int Bucle::correr() {
    while (cuadro()) {
    }
    return _arbol.codigo_salida();
}

bool Bucle::cuadro() {
    if (_arbol.saliendo()) return false;
    std::uint64_t inicio = ahora_ns();
    double delta;
    if (_delta_fijo > 0) {
        delta = _delta_fijo;
    } else {
        // The first frame has no predecessor and takes 1/60 s. After a 3 s stall with _delta_max
        // at 1.0, the tree gets 1.0. A fixed delta skips this clamp.
        delta = _anterior ? static_cast<double>(inicio - _anterior) / 1e9 : 1.0 / 60.0;
        delta = std::clamp(delta, 0.0, _delta_max);
    }
    // Stored with a fixed delta too, so going back to the clock measures one frame and not the
    // whole fixed stretch.
    _anterior = inicio;

    _entrada->nuevo_cuadro();
    _leer_eventos();
    // A signal caught by the quit guard, when the window layer did not turn it into its event.
    if (GuardiaSalida::pedida() && !_cierre_dado) {
        _cierre_dado = true;
        _arbol.pedir_cierre();
    }
    _entrada->entregar_inyectados(_arbol);
    std::uint64_t t_entrada = ahora_ns();

    _arbol.paso(delta);
    std::uint64_t t_proceso = ahora_ns();

    _dibujar(delta);
    std::uint64_t t_dibujo = ahora_ns();

    ++_hechos;
    _tiempos.delta = delta;
    _tiempos.entrada_ms = ms_entre(inicio, t_entrada);
    _tiempos.proceso_ms = ms_entre(t_entrada, t_proceso);
    _tiempos.dibujo_ms = ms_entre(t_proceso, t_dibujo);
    _tiempos.cuadro_ms = ms_entre(inicio, t_dibujo);
    _tiempos.cuadros = _hechos;
    if (!_fps_desde) _fps_desde = inicio;
    ++_fps_cuadros;
    // Divides by the real length of the window, which ends on the first frame past one second: 60
    // frames in 1.005 s give 59.7. Until then fps keeps its last value.
    if (inicio - _fps_desde >= 1000000000ull) {
        _tiempos.fps = static_cast<double>(_fps_cuadros) * 1e9 / static_cast<double>(inicio - _fps_desde);
        _fps_desde = inicio;
        _fps_cuadros = 0;
    }

    if (_ventana) _ventana->intercambiar();
    // Comes after the swap, so the last frame is shown. The saliendo() test keeps an exit code the
    // tree has already chosen from being replaced by 0.
    if (_max_cuadros && _hechos >= _max_cuadros && !_arbol.saliendo()) _arbol.salir(0);
    _esperar_limite(inicio);
    return !_arbol.saliendo();
}

void Bucle::_leer_eventos() {
    if (!_ventana || !_ventana->abierta()) return;
    SDL_Event s;
    while (SDL_PollEvent(&s)) {
        if (s.type == SDL_QUIT) {
            // The quit guard counts from here too: a stop that hangs still ends.
            GuardiaSalida::pedir();
            _cierre_dado = true;
            _arbol.pedir_cierre();
            continue;
        }
        if (s.type == SDL_WINDOWEVENT) {
            _ventana->manejar_evento(s);
            continue;
        }
        Evento e;
        if (traducir(s, e, _ventana->ancho(), _ventana->alto())) _entrada->enviar(e, _arbol);
    }
}

bool Bucle::traducir(const SDL_Event& s, Evento& e, int ancho, int alto) {
    switch (s.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.tipo = TipoEvento::TECLA;
            e.pulsado = s.type == SDL_KEYDOWN;
            e.repeticion = s.key.repeat != 0;
            // The scancode names the physical key, whatever the keyboard layout; typed characters
            // arrive separately as TEXTO.
            e.codigo = static_cast<int>(s.key.keysym.scancode);
            e.modificadores = s.key.keysym.mod;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.tipo = TipoEvento::BOTON_RATON;
            e.pulsado = s.type == SDL_MOUSEBUTTONDOWN;
            e.boton = boton_de_sdl(s.button.button);
            e.x = static_cast<float>(s.button.x);
            e.y = static_cast<float>(s.button.y);
            // SDL also makes mouse events out of touches and marks them with this id; the flag
            // lets receivers tell them from a real mouse.
            e.desde_toque = s.button.which == SDL_TOUCH_MOUSEID;
            e.modificadores = static_cast<std::uint16_t>(SDL_GetModState());
            return e.boton != 0;
        case SDL_MOUSEMOTION:
            e.tipo = TipoEvento::MOVIMIENTO;
            e.x = static_cast<float>(s.motion.x);
            e.y = static_cast<float>(s.motion.y);
            e.dx = static_cast<float>(s.motion.xrel);
            e.dy = static_cast<float>(s.motion.yrel);
            // For a movement, `boton` holds the mask of held buttons, not a button number as in
            // BOTON_RATON; `pulsado` is its left bit.
            e.boton = mascara_de_sdl(s.motion.state);
            e.pulsado = (e.boton & 1) != 0;
            e.desde_toque = s.motion.which == SDL_TOUCH_MOUSEID;
            e.modificadores = static_cast<std::uint16_t>(SDL_GetModState());
            return true;
        case SDL_MOUSEWHEEL: {
            e.tipo = TipoEvento::RUEDA;
            // With a flipped direction SDL reports the opposite sign, and multiplying by -1 turns
            // it back.
            float signo = s.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.dx = signo * s.wheel.preciseX;
            e.dy = signo * s.wheel.preciseY;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            e.x = static_cast<float>(mx);
            e.y = static_cast<float>(my);
            e.desde_toque = s.wheel.which == SDL_TOUCH_MOUSEID;
            e.modificadores = static_cast<std::uint16_t>(SDL_GetModState());
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            std::int64_t id = static_cast<std::int64_t>(s.tfinger.fingerId);
            // The index is the slot in _dedos and must stay the same while the finger is down.
            // Fingers A and B take 0 and 1; when A lifts, its slot becomes -1 and B keeps 1; the
            // next finger C gets 0.
            auto it = std::find(_dedos.begin(), _dedos.end(), id);
            int dedo;
            if (it != _dedos.end()) {
                dedo = static_cast<int>(it - _dedos.begin());
            } else if (s.type == SDL_FINGERDOWN) {
                auto libre = std::find(_dedos.begin(), _dedos.end(), -1);
                if (libre == _dedos.end()) libre = _dedos.insert(_dedos.end(), -1);
                *libre = id;
                dedo = static_cast<int>(libre - _dedos.begin());
            } else {
                return false;  // a finger we never saw touching
            }
            e.tipo = s.type == SDL_FINGERMOTION ? TipoEvento::ARRASTRE : TipoEvento::TOQUE;
            e.pulsado = s.type != SDL_FINGERUP;
            e.dedo = dedo;
            // SDL gives touch positions as fractions of the window: 0.5 across a width of 1280
            // becomes 640.
            e.x = s.tfinger.x * static_cast<float>(ancho);
            e.y = s.tfinger.y * static_cast<float>(alto);
            e.dx = s.tfinger.dx * static_cast<float>(ancho);
            e.dy = s.tfinger.dy * static_cast<float>(alto);
            if (s.type == SDL_FINGERUP) {
                // Freed only after the index went into the event. Free slots are trimmed from the
                // end alone, since removing one in the middle would shift the fingers still down.
                _dedos[static_cast<std::size_t>(dedo)] = -1;
                while (!_dedos.empty() && _dedos.back() == -1) _dedos.pop_back();
            }
            return true;
        }
        case SDL_TEXTINPUT:
            e.tipo = TipoEvento::TEXTO;
            e.texto = s.text.text;
            return !e.texto.empty();
        default:
            return false;
    }
}

void Bucle::_dibujar(double delta) {
    if (!_ventana || !_ventana->abierta()) {
        // With no window there is no image to save; dropping the requests keeps them from firing
        // on some later frame.
        _capturas.clear();
        return;
    }
    _ventana->hacer_actual();
    InfoDibujo info;
    info.ancho_px = _ventana->ancho_px();
    info.alto_px = _ventana->alto_px();
    info.delta = delta;
    info.cuadro = _arbol.cuadro();
    // GL state outlives the frame, so the target, viewport and write masks are set again whatever
    // the last callback left.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, info.ancho_px, info.alto_px);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(_fondo[0], _fondo[1], _fondo[2], _fondo[3]);
    glClear(GL_COLOR_BUFFER_BIT);  // the window has no depth or stencil

    std::erase_if(_dibujos, [](const Dibujo& d) { return d.atado && !vivo(d.dueno); });
    if (_dibujos_sucios) {
        // The stable sort keeps equal orders as added, because new callbacks are appended behind
        // those already sorted.
        std::stable_sort(_dibujos.begin(), _dibujos.end(),
                         [](const Dibujo& a, const Dibujo& b) { return a.orden < b.orden; });
        _dibujos_sucios = false;
    }
    // A callback may add or remove callbacks: walk a copy of the ids.
    std::vector<IdDibujo> ids;
    ids.reserve(_dibujos.size());
    for (auto& d : _dibujos) ids.push_back(d.id);
    for (IdDibujo id : ids) {
        auto it = std::find_if(_dibujos.begin(), _dibujos.end(), [id](const Dibujo& d) { return d.id == id; });
        // An earlier callback in this same frame may have removed this one or destroyed its owner.
        // Callbacks added during the walk are not in `ids` and start with the next frame.
        if (it == _dibujos.end() || (it->atado && !vivo(it->dueno))) continue;
        // Runs a copy: the callback may remove itself or make the vector grow, which would destroy
        // the function object while it runs.
        auto f = it->f;
        f(info);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, info.ancho_px, info.alto_px);
    }

    if (!_capturas.empty()) {
        // Taken out of the member first, so a capture requested from captura_hecha waits for the
        // next frame. This runs before the swap, while the frame is still in the back buffer.
        auto rutas = std::move(_capturas);
        _capturas.clear();
        for (auto& r : rutas) {
            bool ok = _ventana->capturar(r);
            if (ok) imprimir("[ventana] captura guardada: " + r);
            captura_hecha.emitir(r, ok);
        }
    }
}

void Bucle::_esperar_limite(std::uint64_t inicio) {
    if (_limite_fps <= 0) return;
    // Counts from the start of the frame: a cap of 60 gives 16666666 ns, so a frame that took 10
    // ms sleeps about 6.7 ms, and one over the target does not sleep.
    auto objetivo = static_cast<std::uint64_t>(1e9 / _limite_fps);
    std::uint64_t pasado = ahora_ns() - inicio;
    if (pasado < objetivo) std::this_thread::sleep_for(std::chrono::nanoseconds(objetivo - pasado));
}

}  // namespace motor
