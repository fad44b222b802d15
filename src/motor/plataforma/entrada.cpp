/*
 * Turns a stream of events into state that can be asked at any moment: keys, buttons, touches and
 * named actions. enviar records an event and then hands it to the tree; injected events wait in a
 * queue and take the same path. Each key, button and action stores whether it is down and the
 * frame of its last change, and the "recien" queries compare that frame with _cuadro. Actions are
 * derived: _actualizar_acciones must run after a change to keys or analog values, or they go
 * stale.
 */
#include "motor/plataforma/entrada.h"

#include <SDL2/SDL_scancode.h>

#include <algorithm>

#include "motor/base/arbol.h"
#include "motor/base/log.h"

namespace motor {

// Event codes index _teclas directly and are compared with no translation, so the engine's key
// numbers must equal SDL's scancodes. These checks sample each group and stop the build if one
// drifts.
static_assert(tecla::A == SDL_SCANCODE_A && tecla::N0 == SDL_SCANCODE_0 && tecla::ESPACIO == SDL_SCANCODE_SPACE);
static_assert(tecla::F1 == SDL_SCANCODE_F1 && tecla::AV_PAG == SDL_SCANCODE_PAGEDOWN && tecla::ARRIBA == SDL_SCANCODE_UP);
static_assert(tecla::SHIFT_IZQ == SDL_SCANCODE_LSHIFT && tecla::SUPER_DER == SDL_SCANCODE_RGUI);
static_assert(tecla::CANTIDAD == SDL_NUM_SCANCODES);

Entrada& Entrada::global() {
    static Entrada e;
    return e;
}

// Ends the "just changed" state of everything at once. A key pressed in frame 7 is recently
// pressed while _cuadro is 7; at 8 it is only held. Events of a frame must therefore be recorded
// after this call.
void Entrada::nuevo_cuadro() { ++_cuadro; }

void Entrada::registrar(const Evento& e) {
    switch (e.tipo) {
        case TipoEvento::TECLA: {
            // Code 0 is SDL's unknown key. Repeats are ignored, so a held key keeps the frame of
            // its real press.
            if (e.codigo <= 0 || e.codigo >= tecla::CANTIDAD || e.repeticion) return;
            Estado& t = _teclas[static_cast<std::size_t>(e.codigo)];
            // A second press without a release changes nothing; renewing cuadro_cambio would make
            // the key look newly pressed.
            if (t.pulsado == e.pulsado) return;
            t.pulsado = e.pulsado;
            t.cuadro_cambio = _cuadro;
            _actualizar_acciones();
            return;
        }
        case TipoEvento::BOTON_RATON: {
            // The position is taken even when the button number falls outside 1 to 9 and is then
            // ignored.
            _raton = {e.x, e.y};
            if (e.boton <= 0 || e.boton >= 10) return;
            Estado& b = _botones[e.boton];
            if (b.pulsado != e.pulsado) {
                b.pulsado = e.pulsado;
                b.cuadro_cambio = _cuadro;
            }
            return;
        }
        case TipoEvento::MOVIMIENTO:
        case TipoEvento::RUEDA:
            if (e.tipo == TipoEvento::MOVIMIENTO) _raton = {e.x, e.y};
            return;
        case TipoEvento::TOQUE:
            if (e.pulsado)
                _toques[e.dedo] = {e.x, e.y};
            else
                _toques.erase(e.dedo);
            return;
        case TipoEvento::ARRASTRE:
            // A drag of a finger that is down moves it; a stray drag does not invent a touch.
            if (auto it = _toques.find(e.dedo); it != _toques.end()) it->second = {e.x, e.y};
            return;
        case TipoEvento::TEXTO:
            return;
    }
}

void Entrada::inyectar(Evento e) {
    e.sintetico = true;
    // Cleared because the caller may pass on a copy of an event that was already handled.
    e.manejado = false;
    _cola.push_back(std::move(e));
}

void Entrada::enviar(Evento& e, Arbol& arbol) {
    // Recorded first, so a handler that asks for the state while it treats the event already sees
    // its effect.
    registrar(e);
    arbol.enviar_evento(e);
}

void Entrada::entregar_inyectados(Arbol& arbol) {
    if (_cola.empty()) return;
    // The queue is emptied before delivery: a handler that calls inyectar adds to the new queue,
    // for the next call, and does not disturb the list being walked.
    std::vector<Evento> lista = std::move(_cola);
    _cola.clear();
    for (Evento& e : lista) enviar(e, arbol);
}

// Everything released here counts as released in this frame, so the "recien_soltada" queries
// answer true. Only the state changes; no event is sent to the tree.
void Entrada::soltar_todo() {
    for (Estado& t : _teclas) {
        if (t.pulsado) {
            t.pulsado = false;
            t.cuadro_cambio = _cuadro;
        }
    }
    for (Estado& b : _botones) {
        if (b.pulsado) {
            b.pulsado = false;
            b.cuadro_cambio = _cuadro;
        }
    }
    _toques.clear();
    // Analog values are cleared before the update, or an action held by a stick would stay
    // pressed.
    for (auto& [nombre, a] : _acciones) a.analogica = 0.0f;
    _actualizar_acciones();
}

bool Entrada::tecla_pulsada(int c) const {
    return c > 0 && c < tecla::CANTIDAD && _teclas[static_cast<std::size_t>(c)].pulsado;
}
bool Entrada::tecla_recien_pulsada(int c) const {
    if (c <= 0 || c >= tecla::CANTIDAD) return false;
    const Estado& t = _teclas[static_cast<std::size_t>(c)];
    return t.pulsado && t.cuadro_cambio == _cuadro;
}
bool Entrada::tecla_recien_soltada(int c) const {
    if (c <= 0 || c >= tecla::CANTIDAD) return false;
    const Estado& t = _teclas[static_cast<std::size_t>(c)];
    return !t.pulsado && t.cuadro_cambio == _cuadro;
}

bool Entrada::boton_pulsado(int boton) const { return boton > 0 && boton < 10 && _botones[boton].pulsado; }

bool Entrada::toque_activo(int dedo) const { return _toques.count(dedo) > 0; }

// Without that finger the answer is (0, 0), which is also a real position; toque_activo tells them
// apart.
glm::vec2 Entrada::posicion_toque(int dedo) const {
    auto it = _toques.find(dedo);
    return it == _toques.end() ? glm::vec2(0.0f) : it->second;
}

std::vector<int> Entrada::dedos() const {
    std::vector<int> r;
    r.reserve(_toques.size());
    for (auto& [d, p] : _toques) r.push_back(d);
    std::sort(r.begin(), r.end());
    return r;
}

// ---------------------------------------------------------------- actions

void Entrada::registrar_accion(std::string nombre, std::vector<int> teclas, float zona_muerta) {
    if (nombre.empty()) {
        avisar("[entrada] acción sin nombre");
        return;
    }
    std::erase_if(teclas, [](int c) {
        if (c > 0 && c < tecla::CANTIDAD) return false;
        avisar(fmt("[entrada] tecla fuera de rango: %d", c));
        return true;
    });
    Accion a;
    a.teclas = std::move(teclas);
    // Held below 1 because fuerza divides by 1 - zona.
    a.zona = std::clamp(zona_muerta, 0.0f, 0.99f);
    // An action whose key is already down starts as pressed, but not as just pressed once the
    // frame counter has moved past 0.
    a.cuadro_cambio = 0;
    a.pulsada = _bruta(a) > 0.0f && _bruta(a) >= a.zona;
    _acciones[std::move(nombre)] = std::move(a);
}

bool Entrada::hay_accion(std::string_view nombre) const { return _accion(nombre) != nullptr; }

void Entrada::quitar_accion(std::string_view nombre) {
    auto it = _acciones.find(std::string(nombre));
    if (it != _acciones.end()) _acciones.erase(it);
}

std::vector<int> Entrada::teclas_de(std::string_view nombre) const {
    const Accion* a = _accion(nombre);
    return a ? a->teclas : std::vector<int>{};
}

float Entrada::zona_muerta(std::string_view nombre) const {
    const Accion* a = _accion(nombre);
    return a ? a->zona : 0.0f;
}

// The pointer leads into _acciones, so it must not be kept across quitar_accion.
const Entrada::Accion* Entrada::_accion(std::string_view nombre) const {
    auto it = _acciones.find(std::string(nombre));
    return it == _acciones.end() ? nullptr : &it->second;
}

// Strength before the dead zone: one held key is worth a full 1, whatever the analog value.
float Entrada::_bruta(const Accion& a) const {
    float r = std::clamp(a.analogica, 0.0f, 1.0f);
    for (int c : a.teclas)
        if (tecla_pulsada(c)) return 1.0f;
    return r;
}

void Entrada::_actualizar_acciones() {
    for (auto& [nombre, a] : _acciones) {
        float b = _bruta(a);
        // The test against 0 is needed when the dead zone is 0: a stick at rest would otherwise
        // satisfy 0 >= 0 and count as pressed.
        bool p = b > 0.0f && b >= a.zona;
        if (p != a.pulsada) {
            a.pulsada = p;
            a.cuadro_cambio = _cuadro;
        }
    }
}

void Entrada::poner_fuerza_analogica(std::string_view nombre, float valor) {
    auto it = _acciones.find(std::string(nombre));
    if (it == _acciones.end()) return;
    it->second.analogica = std::clamp(valor, 0.0f, 1.0f);
    _actualizar_acciones();
}

bool Entrada::accion_pulsada(std::string_view nombre) const {
    const Accion* a = _accion(nombre);
    return a && a->pulsada;
}

bool Entrada::accion_recien_pulsada(std::string_view nombre) const {
    const Accion* a = _accion(nombre);
    return a && a->pulsada && a->cuadro_cambio == _cuadro;
}

bool Entrada::accion_recien_soltada(std::string_view nombre) const {
    const Accion* a = _accion(nombre);
    return a && !a->pulsada && a->cuadro_cambio == _cuadro;
}

// Rescales what lies beyond the dead zone to 0..1, so strength grows from 0 at its edge without a
// jump. With zone 0.2, an analog value of 0.6 gives 0.4 / 0.8 = 0.5, and a key gives 0.8 / 0.8 =
// 1.
float Entrada::fuerza(std::string_view nombre) const {
    const Accion* a = _accion(nombre);
    if (!a || !a->pulsada) return 0.0f;
    float b = _bruta(*a);
    return std::clamp((b - a->zona) / (1.0f - a->zona), 0.0f, 1.0f);
}

// From -1 to 1; two keys held on opposite sides cancel out to 0.
float Entrada::eje(std::string_view negativa, std::string_view positiva) const {
    return fuerza(positiva) - fuerza(negativa);
}

// Looks at the event alone, not at the stored state, and matches key presses only: releases,
// repeats and analog changes give false.
bool Entrada::es_accion(const Evento& e, std::string_view nombre) const {
    if (e.tipo != TipoEvento::TECLA || !e.pulsado || e.repeticion) return false;
    const Accion* a = _accion(nombre);
    return a && std::find(a->teclas.begin(), a->teclas.end(), e.codigo) != a->teclas.end();
}

}  // namespace motor
