/*
 * Drives a node tree one step at a time through paso, which updates the clocks, processes nodes by
 * priority, runs the advances and then empties the queues in _fin_de_cuadro. Callbacks may add or
 * defer more work while a queue is being walked, so the queue is first moved aside and new
 * requests land in the emptied member. Frees and scene changes are only recorded when asked for.
 * Input goes separately through enviar_evento.
 */
#include "motor/base/arbol.h"

#include <algorithm>

#include "motor/base/evento.h"
#include "motor/base/log.h"

namespace motor {
namespace {
Arbol* g_actual = nullptr;
}

Arbol::Arbol() : _raiz(std::make_unique<Nodo>("raiz")) {
    // Set before the root enters, so code run by _entrar already finds this tree through actual().
    g_actual = this;
    _raiz->_entrar(this);
}

Arbol::~Arbol() {
    // Every node leaves the tree (its leave notifications run) before any is destroyed.
    _raiz->_salir();
    // From here on a leaving node no longer marks the order dirty. Pending calls and advances are
    // then dropped without running.
    _destruyendo = true;
    _diferidas.clear();
    _avances.clear();
    _raiz.reset();
    if (g_actual == this) g_actual = nullptr;
}

Arbol* Arbol::actual() { return g_actual; }

void Arbol::_registrar_global(std::string nombre, std::unique_ptr<Nodo> n) {
    if (global(nombre)) {
        avisar("[motor] servicio global repetido: " + nombre);
        return;
    }
    n->poner_nombre(nombre);
    // Globals stay before the scene among the root's children.
    std::size_t pos = _globales.size();
    Nodo* p = _raiz->agregar_en(std::move(n), pos);
    _globales.emplace_back(std::move(nombre), p);
}

Nodo* Arbol::global(std::string_view nombre) const {
    for (auto& g : _globales)
        if (g.first == nombre) return g.second;
    return nullptr;
}

void Arbol::registrar_escena(std::string nombre, FabricaEscena f) { _escenas[std::move(nombre)] = std::move(f); }

bool Arbol::hay_escena(std::string_view nombre) const { return _escenas.count(std::string(nombre)) > 0; }

bool Arbol::cambiar_escena(std::string_view nombre) {
    auto it = _escenas.find(std::string(nombre));
    if (it == _escenas.end()) {
        avisar("[motor] no hay escena '" + std::string(nombre) + "'");
        return false;
    }
    std::unique_ptr<Nodo> e = it->second();
    if (!e) return false;
    if (e->nombre() == "Nodo") e->poner_nombre(std::string(nombre));
    cambiar_escena(std::move(e));
    return true;
}

void Arbol::cambiar_escena(std::unique_ptr<Nodo> escena) {
    // Only the last request before the end of the frame counts: a scene still waiting here is
    // destroyed by the assignment. Null is accepted and leaves the tree without a scene.
    _escena_nueva = std::move(escena);
    _hay_cambio = true;
}

void Arbol::diferir(std::function<void()> f, const ConVida* dueno) {
    _diferidas.push_back({std::move(f), dueno ? dueno->vida() : TestigoVida{}, dueno != nullptr});
}

Arbol::IdAvance Arbol::agregar_avance(Avance a, const ConVida* dueno, bool ignora_pausa) {
    // Ids start at 1, so 0 never names an advance; cancelar relies on that.
    IdAvance id = ++_siguiente_avance;
    _avances.push_back({id, std::move(a), dueno ? dueno->vida() : TestigoVida{}, dueno != nullptr, ignora_pausa});
    return id;
}

Arbol::IdAvance Arbol::despues(double segundos, std::function<void()> f, const ConVida* dueno, bool ignora_pausa,
                               bool ignora_escala) {
    double resta = segundos > 0 ? segundos : 0.0;
    return agregar_avance(
        [resta, f = std::move(f), ignora_escala](double escalado, double real) mutable {
            resta -= ignora_escala ? real : escalado;
            // Ten steps of 0.1 leave about 1.4e-16 of a 1.0 s wait, so it fires on the tenth step,
            // not the eleventh.
            if (resta > 1e-9) return true;  // rounding of summed deltas does not cost a frame
            f();
            return false;
        },
        dueno, ignora_pausa);
}

bool Arbol::cancelar(IdAvance id) {
    for (auto it = _avances.begin(); it != _avances.end(); ++it) {
        if (it->id == id) {
            _avances.erase(it);
            return true;
        }
    }
    // While the advances run they are out of the list: remember the cancellation.
    if (_avanzando && id && id <= _siguiente_avance) {
        _cancelados.push_back(id);
        return true;
    }
    return false;
}

bool Arbol::activo(IdAvance id) const {
    for (auto& a : _avances)
        if (a.id == id) return !a.atado || vivo(a.dueno);
    if (_avanzando) {
        for (auto& a : _avances_en_curso)
            if (a.id == id) return std::find(_cancelados.begin(), _cancelados.end(), id) == _cancelados.end();
    }
    return false;
}

void Arbol::pedir_cierre() {
    cierre_pedido.emitir();
    // The flag is read after the signal is emitted, so a listener that clears it during the
    // emission keeps the program open.
    if (_salir_al_cerrar) salir(0);
}

void Arbol::salir(int codigo) {
    _saliendo = true;
    _codigo = codigo;
}

void Arbol::_nodo_entra(Nodo*) { _orden_sucio = true; }

void Arbol::_nodo_sale(Nodo*) {
    if (!_destruyendo) _orden_sucio = true;
}

void Arbol::_liberar_diferido(Nodo* n) { _por_liberar.emplace_back(n); }

void Arbol::paso(double delta) {
    ++_cuadro;
    if (!(delta >= 0)) delta = 0;  // negative or NaN
    double escalado = delta * _escala;
    _delta_real = delta;
    _tiempo_real += delta;
    // Pausing stops this clock but not tiempo_real, and escalado keeps its value for advances that
    // ignore the pause.
    if (!_pausado) _tiempo += escalado;

    if (_orden_sucio) {
        _orden_sucio = false;
        std::vector<Nodo*> todos;
        _raiz->recorrer([&](Nodo& n) { todos.push_back(&n); });
        // Stable, so equal priorities keep tree order: A (0), B (-1), C (0) become B, A, C.
        std::stable_sort(todos.begin(), todos.end(),
                         [](const Nodo* a, const Nodo* b) { return a->prioridad() < b->prioridad(); });
        _procesables.clear();
        _procesables.reserve(todos.size());
        for (Nodo* n : todos) _procesables.emplace_back(n);
    }
    // Nodes that enter during this walk process from the next frame on.
    auto lista = _procesables;
    for (auto& r : lista) {
        Nodo* n = r.get();
        // Nodes processed earlier in this walk may have destroyed, detached or switched off this
        // one, so its state is read just before the call.
        if (!n || n->_arbol != this || !n->_procesa || n->_por_liberar) continue;
        if (!n->puede_procesar()) continue;
        n->procesar(escalado);
    }

    // Timers and tweens, in the order they were added.
    if (!_avances.empty()) {
        // Moving the list out lets a callback add advances without disturbing the walk. One added
        // by a node's procesar above is already in it and, unless paused, counts this frame's
        // delta.
        _avances_en_curso = std::move(_avances);
        _avances.clear();
        _cancelados.clear();
        _avanzando = true;
        std::vector<AvanceReg> siguen;
        auto cancelado = [this](IdAvance id) {
            return std::find(_cancelados.begin(), _cancelados.end(), id) != _cancelados.end();
        };
        for (auto& a : _avances_en_curso) {
            if (a.atado && !vivo(a.dueno)) continue;
            if (cancelado(a.id)) continue;
            if (_pausado && !a.ignora_pausa) {
                siguen.push_back(std::move(a));
                continue;
            }
            // Called in place: the advance keeps its own state (a timer's time left)
            // from frame to frame. Cancelling itself only marks it; the list in
            // progress is never changed while it runs.
            if (a.f(escalado, delta) && !cancelado(a.id)) siguen.push_back(std::move(a));
        }
        _avanzando = false;
        _avances_en_curso.clear();
        // Those added while advancing go after the survivors.
        for (auto& a : _avances)
            if (!cancelado(a.id)) siguen.push_back(std::move(a));
        _cancelados.clear();
        _avances = std::move(siguen);
    }

    _fin_de_cuadro();
}

// The order matters: a deferred call can ask for a free or a scene change and still get it in this
// frame. Work left after 16 rounds stays queued for the next frame, so a call that keeps deferring
// itself cannot hang this one.
void Arbol::_fin_de_cuadro() {
    // Deferred calls, including those deferred by deferred calls (bounded).
    for (int ronda = 0; ronda < 16 && !_diferidas.empty(); ++ronda) {
        auto lista = std::move(_diferidas);
        _diferidas.clear();
        for (auto& d : lista) {
            if (d.atada && !vivo(d.dueno)) continue;
            d.f();
        }
    }

    // Deferred frees.
    for (int ronda = 0; ronda < 16 && !_por_liberar.empty(); ++ronda) {
        auto lista = std::move(_por_liberar);
        _por_liberar.clear();
        for (auto& r : lista) {
            Nodo* n = r.get();
            if (!n) continue;  // already gone with its parent
            if (n == _raiz.get()) continue;
            // Without this, escena_actual() could point at a destroyed node and the change below
            // would try to detach it.
            if (n == _escena) _escena = nullptr;
            if (Nodo* p = n->padre()) {
                std::unique_ptr<Nodo> fuera = p->soltar(n);
                fuera.reset();
            }
            // A node without parent belongs to whoever holds it; it is not ours to delete.
        }
    }

    // The flag, not the pointer, says a change is due, since a null scene is a valid request.
    if (_hay_cambio) {
        _hay_cambio = false;
        if (_escena) {
            std::unique_ptr<Nodo> vieja = _raiz->soltar(_escena);
            _escena = nullptr;
            // The old scene is destroyed before the new one enters, so the two never share the
            // tree.
            vieja.reset();
        }
        if (_escena_nueva) _escena = _raiz->agregar(std::move(_escena_nueva));
    }
}

void Arbol::enviar_evento(Evento& e) {
    // Later nodes first: reverse of the depth-first pre-order.
    std::vector<Ref<Nodo>> orden;
    // With A and B under the root and C under B, the walk gives A, B, C and the event visits C, B,
    // A. Nodes that enter during the event do not get it.
    _raiz->recorrer([&](Nodo& n) {
        if (n.recibe_entrada() || n.recibe_entrada_sin_manejar()) orden.emplace_back(&n);
    });
    for (auto it = orden.rbegin(); it != orden.rend() && !e.manejado; ++it) {
        Nodo* n = it->get();
        // Asked again here because an earlier handler may have removed the node or changed what it
        // accepts.
        if (n && n->recibe_entrada() && n->_arbol == this && n->puede_procesar()) n->entrada(e);
    }
    if (!e.manejado && _fase_interfaz) _fase_interfaz(e);
    for (auto it = orden.rbegin(); it != orden.rend() && !e.manejado; ++it) {
        Nodo* n = it->get();
        if (n && n->recibe_entrada_sin_manejar() && n->_arbol == this && n->puede_procesar()) n->entrada_sin_manejar(e);
    }
}

}  // namespace motor
