// EstrenosFondo: worker threads, each with a context shared with the
// window's, that make a program's first draws before the main thread does.
// A software renderer compiles each program for the state it is first drawn
// with (100–200 ms a time, which cannot be split across frames); a worker
// repeating the draw (DibujoDescrito) leaves the driver's shader cache
// holding the code, so that the main thread's own first draw only loads it.
//
// The main thread hands a draw over under its own key (encargar), asks how
// it goes (estado) and, once done, makes the real draw; a program to be
// linked likewise (encargar_programa), which the main thread then links
// from the driver's cache. Draws that describe
// the same thing to the driver are repeated once. A draw that cannot be
// described, or whose repetition fails, counts as done at once: the main
// thread draws it as it would without workers. The workers read only the
// plain data handed over, never the main thread's wrappers.
//
// Made on the main thread (abrir) while the window is open; nothing (with
// one log line) when no shared context can be made, and the caller goes on
// without it. Destroyed on the main thread: the draws not started are
// dropped, the running ones finished. When the window closes first, the
// workers stop then and every draw counts as done. While a pool is alive,
// the programs linked keep their texts (ProgramaGL::guardar_fuentes), and
// abierto() names it, so that a layer that does not own it can hand draws
// over too.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "motor/base/vida.h"
#include "motor/gpu/dibujo_descrito.h"

namespace motor {

class Ventana;
class ContextoCompartido;

class EstrenosFondo : public ConVida {
public:
    static std::unique_ptr<EstrenosFondo> abrir(Ventana& v, int hilos);
    ~EstrenosFondo() override;
    EstrenosFondo(const EstrenosFondo&) = delete;
    EstrenosFondo& operator=(const EstrenosFondo&) = delete;

    enum class Estado { NUEVO, EN_CURSO, HECHO };
    Estado estado(std::uint64_t clave) const;
    // The pool alive, if any (main thread): the last one opened.
    static EstrenosFondo* abierto();

    // Hands a draw over (nothing: it cannot be described, and counts as done).
    void encargar(std::uint64_t clave, std::optional<DibujoDescrito> d);
    // Hands over a program to link (the main thread links it once done).
    void encargar_programa(std::uint64_t clave, ProgramaGL::Fuentes f);
    // Draws handed over and not yet repeated; repetitions made by the workers.
    int en_curso() const;
    int repetidos() const;
    int hilos() const { return static_cast<int>(_hilos.size()); }

private:
    EstrenosFondo() = default;
    void _trabajar(ContextoCompartido* c);
    void _parar();

    struct Trabajo {
        std::uint64_t huella;
        DibujoDescrito dibujo;
        bool solo_programa = false;
    };
    void _poner(std::uint64_t clave, Trabajo t);  // with the mutex held
    mutable std::mutex _mutex;
    std::condition_variable _hay;
    std::deque<Trabajo> _cola;
    std::unordered_map<std::uint64_t, std::uint64_t> _claves;  // key → the description's print
    std::unordered_map<std::uint64_t, bool> _huellas;          // print → done
    int _en_curso = 0, _repetidos = 0;
    bool _parado = false;
    std::vector<std::unique_ptr<ContextoCompartido>> _contextos;
    std::vector<std::thread> _hilos;
};

}  // namespace motor
