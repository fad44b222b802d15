// HilosTrabajo: a pool of worker threads for work that can run beside the
// game (terrain and decoration chunks, background reads of resources).
//
// A task gets an id when queued; terminada(id) tells whether it has finished
// and esperar(id) blocks until it has. Ids are never reused in a run, and an id
// that was never given counts as finished.
//
// Rules for tasks: a task runs on another thread, so it must not touch the
// state of the main thread (nodes, the node tree, signals, the GL context,
// settings, Azar::global()). It reads what it was given (immutable data or
// copies), builds plain results, and hands them over through a mutex of its
// own component; the main thread collects them. A task must not wait for
// another task of the same pool (with every worker waiting, nothing would
// run). A task that throws is logged and counts as finished.
//
// The global pool has one worker for each processor but one (at least one).
// Destroying a pool drops the tasks not yet started and waits for the running
// ones.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace motor {

class HilosTrabajo {
public:
    using IdTarea = std::uint64_t;
    using Tarea = std::function<void()>;

    explicit HilosTrabajo(int hilos = 0);  // 0: from the processor count
    ~HilosTrabajo();
    HilosTrabajo(const HilosTrabajo&) = delete;
    HilosTrabajo& operator=(const HilosTrabajo&) = delete;

    static HilosTrabajo& global();
    static int hilos_por_defecto();

    IdTarea agregar(Tarea t);
    bool terminada(IdTarea id) const;
    void esperar(IdTarea id);
    void esperar_todas();

    int hilos() const { return static_cast<int>(_hilos.size()); }
    std::size_t pendientes() const;  // queued or running

private:
    void _trabajar();

    mutable std::mutex _mutex;
    std::condition_variable _hay_trabajo;
    std::condition_variable _termino;
    std::deque<std::pair<IdTarea, Tarea>> _cola;
    std::unordered_set<IdTarea> _sin_terminar;
    IdTarea _siguiente = 1;
    bool _parar = false;
    std::vector<std::thread> _hilos;
};

}  // namespace motor
