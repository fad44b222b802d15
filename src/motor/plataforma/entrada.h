// Entrada: the engine's input state. It sees every input event before the
// tree does (real or injected, handled or not) and keeps: keys held by
// physical position, mouse buttons and position, the touches down with their
// fingers, and the named input actions. Scripted input (developer switches)
// goes in through inyectar() and then travels like a real event.
//
// Frames: the main loop calls nuevo_cuadro() before it reads the frame's
// events; "recien" queries are true in the frame in which the change happened.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/evento.h"
#include "motor/plataforma/teclas.h"

namespace motor {

class Arbol;

class Entrada {
public:
    Entrada() = default;
    Entrada(const Entrada&) = delete;
    Entrada& operator=(const Entrada&) = delete;

    // The program's one input state (the main loop feeds it).
    static Entrada& global();

    // ---- feeding
    void nuevo_cuadro();  // start of a frame: "recien" flags refer to this frame from now on
    std::uint64_t cuadro() const { return _cuadro; }
    // Takes the state change an event carries (before the tree sees it).
    void registrar(const Evento& e);
    // Queues a synthetic event (marked sintetico); the loop delivers it in the
    // next frame, in the order injected, after the window's own events.
    void inyectar(Evento e);
    std::size_t inyectados_pendientes() const { return _cola.size(); }
    // Registers and sends every queued event to the tree; events injected while
    // delivering wait for the next frame.
    void entregar_inyectados(Arbol& arbol);
    // Registers the event and sends it through the tree's input phases.
    void enviar(Evento& e, Arbol& arbol);
    // Everything released without events (the window lost focus).
    void soltar_todo();

    // ---- keyboard (codes of motor/teclas.h)
    bool tecla_pulsada(int codigo) const;
    bool tecla_recien_pulsada(int codigo) const;
    bool tecla_recien_soltada(int codigo) const;
    bool shift() const { return tecla_pulsada(tecla::SHIFT_IZQ) || tecla_pulsada(tecla::SHIFT_DER); }
    bool ctrl() const { return tecla_pulsada(tecla::CTRL_IZQ) || tecla_pulsada(tecla::CTRL_DER); }
    bool alt() const { return tecla_pulsada(tecla::ALT_IZQ) || tecla_pulsada(tecla::ALT_DER); }

    // ---- mouse (buttons as in Evento: 1 left, 2 right, 3 middle)
    glm::vec2 raton() const { return _raton; }
    bool boton_pulsado(int boton) const;

    // ---- touches
    bool toque_activo(int dedo) const;
    glm::vec2 posicion_toque(int dedo) const;  // last known place of the finger
    std::vector<int> dedos() const;            // fingers down, lowest first
    std::size_t num_toques() const { return _toques.size(); }

    // ---- named actions
    // Registers (or replaces) an action bound to keys by physical position.
    // dead zone: strength below it counts as not pressed (0..1).
    void registrar_accion(std::string nombre, std::vector<int> teclas, float zona_muerta = 0.5f);
    bool hay_accion(std::string_view nombre) const;
    void quitar_accion(std::string_view nombre);
    std::vector<int> teclas_de(std::string_view nombre) const;
    float zona_muerta(std::string_view nombre) const;
    // An analog source of the action (e.g. an on-screen stick), 0..1; keys give 1.
    void poner_fuerza_analogica(std::string_view nombre, float valor);
    bool accion_pulsada(std::string_view nombre) const;
    bool accion_recien_pulsada(std::string_view nombre) const;
    bool accion_recien_soltada(std::string_view nombre) const;
    // 0 inside the dead zone, else rescaled so that the dead zone maps to 0 and full to 1.
    float fuerza(std::string_view nombre) const;
    // fuerza(positiva) - fuerza(negativa), in -1..1.
    float eje(std::string_view negativa, std::string_view positiva) const;
    // True when the event is a key press (not a repeat) of one of the action's keys.
    bool es_accion(const Evento& e, std::string_view nombre) const;

private:
    struct Accion {
        std::vector<int> teclas;
        float zona = 0.5f;
        float analogica = 0.0f;
        bool pulsada = false;
        std::uint64_t cuadro_cambio = 0;
    };
    struct Estado {
        bool pulsado = false;
        std::uint64_t cuadro_cambio = 0;
    };
    float _bruta(const Accion& a) const;
    void _actualizar_acciones();
    const Accion* _accion(std::string_view nombre) const;

    std::uint64_t _cuadro = 1;
    std::vector<Estado> _teclas = std::vector<Estado>(tecla::CANTIDAD);
    Estado _botones[10];  // by Evento button number
    glm::vec2 _raton{0.0f};
    std::unordered_map<int, glm::vec2> _toques;
    std::unordered_map<std::string, Accion> _acciones;
    std::vector<Evento> _cola;
};

}  // namespace motor
