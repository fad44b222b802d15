// Arbol: the running node tree. It owns the root, the global services (single
// instances reached by name, created in a fixed order before any scene) and
// the current scene; it runs one frame at a time: input in three phases,
// per-frame processing by priority, timers and tweens, calls deferred to the
// end of the frame, deferred frees and the scene change.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "motor/base/nodo.h"

namespace motor {

class Arbol : public ConVida {
public:
    Arbol();
    ~Arbol() override;

    // The tree that is running (the last one created and not destroyed).
    static Arbol* actual();

    Nodo* raiz() { return _raiz.get(); }

    // ---- global services, in creation order, children of the root
    template <class T>
    T* registrar_global(std::string nombre, std::unique_ptr<T> n) {
        T* p = n.get();
        _registrar_global(std::move(nombre), std::move(n));
        return p;
    }
    Nodo* global(std::string_view nombre) const;
    template <class T>
    T* global_como(std::string_view nombre) const { return dynamic_cast<T*>(global(nombre)); }

    // ---- scenes
    using FabricaEscena = std::function<std::unique_ptr<Nodo>()>;
    void registrar_escena(std::string nombre, FabricaEscena f);
    bool hay_escena(std::string_view nombre) const;
    // Replaces the current scene at the end of the frame. False when no scene has that name.
    bool cambiar_escena(std::string_view nombre);
    void cambiar_escena(std::unique_ptr<Nodo> escena);
    Nodo* escena_actual() const { return _escena; }

    // ---- frame
    // One frame of `delta` real seconds: processing, timers, tweens, deferred work.
    void paso(double delta);
    // Sends an input event through the three phases (see motor/entrada.h).
    void enviar_evento(Evento& e);
    std::uint64_t cuadro() const { return _cuadro; }
    double tiempo() const { return _tiempo; }  // scaled seconds processed so far
    double tiempo_real() const { return _tiempo_real; }  // real seconds of every frame so far
    double delta_real() const { return _delta_real; }    // real seconds of the current frame

    // ---- pause and time scale
    void poner_pausa(bool p) { _pausado = p; }
    bool pausado() const { return _pausado; }
    // 0 stops scaled time; negative or NaN counts as 0 (time never runs backwards).
    void poner_escala_tiempo(double e) { _escala = e > 0 ? e : 0.0; }
    double escala_tiempo() const { return _escala; }

    // ---- deferred calls: run at the end of the frame, in order; skipped once the owner is gone.
    void diferir(std::function<void()> f, const ConVida* dueno = nullptr);

    // ---- quitting and the window's close request
    Senal<> cierre_pedido;  // the window asked to close; listeners clean up
    void pedir_cierre();     // emits cierre_pedido, then quits with code 0 unless told otherwise
    void poner_salir_al_cerrar(bool s) { _salir_al_cerrar = s; }
    void salir(int codigo = 0);
    bool saliendo() const { return _saliendo; }
    int codigo_salida() const { return _codigo; }

    // ---- tree timers: call f once after `segundos` (of scaled time, or real
    // time with ignora_escala), from the frame step; never after the owner is
    // gone. With ignora_pausa it also counts while the tree is paused.
    using IdAvance = std::uint64_t;
    IdAvance despues(double segundos, std::function<void()> f, const ConVida* dueno = nullptr,
                     bool ignora_pausa = false, bool ignora_escala = false);
    // Stops a tree timer or any other advance; false when it already ended.
    bool cancelar(IdAvance id);
    bool activo(IdAvance id) const;

    // Restarting the program: Sistema::reiniciar (motor/sistema.h).

    // Hook for timers and tweens (motor/temporizador.h, motor/tween.h): called
    // once per frame step with the scaled and the real delta until it gives
    // false or its owner is gone; skipped while paused unless ignora_pausa.
    using Avance = std::function<bool(double delta_escalado, double delta_real)>;  // false: done
    IdAvance agregar_avance(Avance a, const ConVida* dueno, bool ignora_pausa);

    // Called by Nodo.
    void _nodo_entra(Nodo* n);
    void _nodo_sale(Nodo* n);
    void _liberar_diferido(Nodo* n);
    void _prioridad_cambio() { _orden_sucio = true; }

private:
    void _registrar_global(std::string nombre, std::unique_ptr<Nodo> n);
    void _fin_de_cuadro();

    std::unique_ptr<Nodo> _raiz;
    std::vector<std::pair<std::string, Nodo*>> _globales;
    std::unordered_map<std::string, FabricaEscena> _escenas;
    Nodo* _escena = nullptr;
    std::unique_ptr<Nodo> _escena_nueva;
    bool _hay_cambio = false;

    struct Diferida {
        std::function<void()> f;
        TestigoVida dueno;
        bool atada;
    };
    std::vector<Diferida> _diferidas;
    std::vector<Ref<Nodo>> _por_liberar;

    struct AvanceReg {
        IdAvance id;
        Avance f;
        TestigoVida dueno;
        bool atado;
        bool ignora_pausa;
    };
    std::vector<AvanceReg> _avances;
    std::vector<AvanceReg> _avances_en_curso;
    std::vector<IdAvance> _cancelados;  // cancelled while the advances run
    IdAvance _siguiente_avance = 0;
    bool _avanzando = false;

    std::vector<Ref<Nodo>> _procesables;  // nodes in the tree, sorted by priority then tree order
    bool _orden_sucio = true;
    bool _destruyendo = false;
    std::function<void(Evento&)> _fase_interfaz;

public:
    // Phase 2 of input: the interface layers (set by the canvas layer system).
    void poner_fase_interfaz(std::function<void(Evento&)> f) { _fase_interfaz = std::move(f); }

    std::uint64_t _cuadro = 0;
    double _tiempo = 0.0;
    double _tiempo_real = 0.0;
    double _delta_real = 0.0;
    double _escala = 1.0;
    bool _pausado = false;
    bool _saliendo = false;
    bool _salir_al_cerrar = true;
    int _codigo = 0;
};

}  // namespace motor
