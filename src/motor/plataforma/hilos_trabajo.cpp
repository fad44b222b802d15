/*
 * A queue, a set of unfinished ids and a stop flag, guarded by one mutex, carry tasks from callers
 * to workers. agregar enters the id in both queue and set; a worker takes the task off the queue,
 * but its id stays in the set until the call has ended. Waiting and asking look at the set, so a
 * running task still counts as pending.
 */
#include "motor/plataforma/hilos_trabajo.h"

#include <exception>

#include "motor/base/log.h"

namespace motor {

HilosTrabajo& HilosTrabajo::global() {
    static HilosTrabajo instancia;
    return instancia;
}

// hardware_concurrency may give 0 when the count is unknown; 0, 1 and 2 all end as one worker,
// while 8 gives 7.
int HilosTrabajo::hilos_por_defecto() {
    int n = static_cast<int>(std::thread::hardware_concurrency());
    return n > 2 ? n - 1 : 1;
}

HilosTrabajo::HilosTrabajo(int hilos) {
    if (hilos <= 0) hilos = hilos_por_defecto();
    _hilos.reserve(static_cast<std::size_t>(hilos));
    for (int i = 0; i < hilos; ++i) _hilos.emplace_back([this] { _trabajar(); });
}

HilosTrabajo::~HilosTrabajo() {
    {
        std::lock_guard<std::mutex> l(_mutex);
        _parar = true;
        // Dropped ids leave the set too, or a wait on one of them would never end.
        for (auto& [id, t] : _cola) _sin_terminar.erase(id);
        _cola.clear();
    }
    _hay_trabajo.notify_all();
    for (auto& h : _hilos) h.join();
    _termino.notify_all();
}

HilosTrabajo::IdTarea HilosTrabajo::agregar(Tarea t) {
    IdTarea id;
    {
        std::lock_guard<std::mutex> l(_mutex);
        id = _siguiente++;
        if (_parar) return id;  // never runs; counts as finished
        // Done under the same lock as the queueing: a worker could otherwise finish the task
        // before its id was entered, and the id would then stay for good.
        _sin_terminar.insert(id);
        _cola.emplace_back(id, std::move(t));
    }
    _hay_trabajo.notify_one();
    return id;
}

bool HilosTrabajo::terminada(IdTarea id) const {
    std::lock_guard<std::mutex> l(_mutex);
    return _sin_terminar.count(id) == 0;
}

void HilosTrabajo::esperar(IdTarea id) {
    std::unique_lock<std::mutex> l(_mutex);
    _termino.wait(l, [&] { return _sin_terminar.count(id) == 0; });
}

void HilosTrabajo::esperar_todas() {
    std::unique_lock<std::mutex> l(_mutex);
    _termino.wait(l, [&] { return _sin_terminar.empty(); });
}

std::size_t HilosTrabajo::pendientes() const {
    std::lock_guard<std::mutex> l(_mutex);
    return _sin_terminar.size();
}

void HilosTrabajo::_trabajar() {
    for (;;) {
        std::pair<IdTarea, Tarea> trabajo;
        {
            std::unique_lock<std::mutex> l(_mutex);
            _hay_trabajo.wait(l, [&] { return _parar || !_cola.empty(); });
            if (_cola.empty()) return;  // stopping
            trabajo = std::move(_cola.front());
            _cola.pop_front();
        }
        // Runs without the lock, so other workers go on and the task may itself call agregar. An
        // exception leaving the thread's function would end the program.
        try {
            trabajo.second();
        } catch (const std::exception& e) {
            error(std::string("[hilos] una tarea falló: ") + e.what());
        } catch (...) {
            error("[hilos] una tarea falló");
        }
        trabajo.second = nullptr;  // captured state goes before the task counts as finished
        {
            std::lock_guard<std::mutex> l(_mutex);
            _sin_terminar.erase(trabajo.first);
        }
        // Wakes every waiter, since each may be waiting for a different id.
        _termino.notify_all();
    }
}

}  // namespace motor
