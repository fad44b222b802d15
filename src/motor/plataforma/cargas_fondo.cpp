/*
 * Two maps joined by load id do the work: _cargas, used on the main thread alone, holds what was
 * asked and for whom, while Compartido::listas, under its mutex, receives what the workers read.
 * pedir fills the first and queues the task that fills the second; atender, or estado with tomar,
 * matches them up again. An id in _cargas with no entry in listas is still pending, and an entry
 * in listas with no load in _cargas belongs to a cancelled one.
 */
#include "motor/plataforma/cargas_fondo.h"

#include <mutex>
#include <vector>

#include "motor/base/arbol.h"
#include "motor/plataforma/hilos_trabajo.h"

namespace motor {

// What the workers write: under its own mutex, kept alive by every task.
struct CargasFondo::Compartido {
    std::mutex mutex;
    std::unordered_map<Id, BytesCompartidos> listas;  // a nullptr value: failed
};

CargasFondo& CargasFondo::global() {
    // The resources first, so that they outlive the pool whose tasks read them.
    Recursos& recursos = Recursos::global();
    HilosTrabajo& hilos = HilosTrabajo::global();
    static CargasFondo instancia(hilos, recursos);
    return instancia;
}

CargasFondo::CargasFondo(HilosTrabajo& hilos, Recursos& recursos)
    : _hilos(hilos), _recursos(recursos), _compartido(std::make_shared<Compartido>()) {}

CargasFondo::~CargasFondo() = default;

CargasFondo::Id CargasFondo::pedir(std::string_view ruta, AlTerminar fin, const ConVida* dueno) {
    Id id = _siguiente++;
    Carga c;
    c.ruta = std::string(ruta);
    c.fin = std::move(fin);
    c.atada = dueno != nullptr;
    if (dueno) c.dueno = dueno->vida();
    // The task holds Compartido weakly: if this object goes before the read ends, lock() fails and
    // the bytes are dropped. recursos is a plain pointer, so the resources must outlive the tasks.
    std::weak_ptr<Compartido> compartido = _compartido;
    Recursos* recursos = &_recursos;
    c.tarea = _hilos.agregar([id, ruta = c.ruta, compartido, recursos] {
        // Read before the mutex is taken, so a slow load does not hold up estado, tomar or
        // atender.
        auto bytes = recursos->cargar(ruta);
        if (auto s = compartido.lock()) {
            std::lock_guard<std::mutex> l(s->mutex);
            s->listas[id] = std::move(bytes);
        }
    });
    // Noted before c is moved into the map, as c.fin cannot be relied on after that.
    bool con_aviso = static_cast<bool>(c.fin);
    _cargas.emplace(id, std::move(c));
    if (con_aviso) _enganchar_arbol();
    return id;
}

void CargasFondo::_enganchar_arbol() {
    Arbol* a = Arbol::actual();
    // A tree that is already hooked is left alone, so many calls to pedir share one step.
    if (!a || _arbol.get() == a) return;
    _arbol = Ref<Arbol>(a);
    a->agregar_avance(
        [this](double, double) {
            atender();
            for (auto& [id, c] : _cargas)
                if (c.fin) return true;
            // No load with a callback is left: dropping the tree lets a later pedir hook it again.
            _arbol.reiniciar();
            return false;
        },
        this, true);
}

CargasFondo::Estado CargasFondo::estado(Id id) const {
    if (!_cargas.count(id)) return Estado::DESCONOCIDA;
    std::lock_guard<std::mutex> l(_compartido->mutex);
    auto it = _compartido->listas.find(id);
    if (it == _compartido->listas.end()) return Estado::PENDIENTE;
    return it->second ? Estado::LISTA : Estado::FALLIDA;
}

// A pending load stays known; a failed one is forgotten like a good one, so estado then gives
// DESCONOCIDA.
CargasFondo::BytesCompartidos CargasFondo::tomar(Id id) {
    if (!_cargas.count(id)) return nullptr;
    BytesCompartidos b;
    {
        std::lock_guard<std::mutex> l(_compartido->mutex);
        auto it = _compartido->listas.find(id);
        if (it == _compartido->listas.end()) return nullptr;
        b = std::move(it->second);
        _compartido->listas.erase(it);
    }
    _cargas.erase(id);
    return b;
}

void CargasFondo::cancelar(Id id) {
    if (!_cargas.erase(id)) return;
    std::lock_guard<std::mutex> l(_compartido->mutex);
    _compartido->listas.erase(id);
    // A read still running writes its result later; atender() drops results of forgotten loads.
}

int CargasFondo::atender() {
    // Results are moved out under the lock and the callbacks run after it, because a callback may
    // call cancelar or tomar, which take this same non-recursive mutex.
    std::vector<std::pair<Id, BytesCompartidos>> hechas;
    {
        std::lock_guard<std::mutex> l(_compartido->mutex);
        for (auto it = _compartido->listas.begin(); it != _compartido->listas.end();) {
            auto c = _cargas.find(it->first);
            if (c == _cargas.end()) {
                it = _compartido->listas.erase(it);  // cancelled
            } else if (c->second.fin) {
                hechas.emplace_back(it->first, std::move(it->second));
                it = _compartido->listas.erase(it);
            } else {
                ++it;  // waits for tomar()
            }
        }
    }
    int n = 0;
    for (auto& [id, bytes] : hechas) {
        auto it = _cargas.find(id);
        if (it == _cargas.end()) continue;  // cancelled by an earlier callback
        // Out of the map before the callback runs, since that may add or remove loads and
        // invalidate the iterator.
        Carga c = std::move(it->second);
        _cargas.erase(it);
        // atada tells a load asked without an owner, which is delivered, from one whose owner has
        // died, which is dropped and not counted.
        if (c.atada && !vivo(c.dueno)) continue;
        c.fin(id, std::move(bytes));
        ++n;
    }
    return n;
}

void CargasFondo::esperar_todas() {
    std::vector<std::uint64_t> tareas;
    for (auto& [id, c] : _cargas) tareas.push_back(c.tarea);
    for (auto t : tareas) _hilos.esperar(t);
}

}  // namespace motor
