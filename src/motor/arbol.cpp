/*
 * Owns the root node and runs the program's frames over the tree below it. paso() processes the
 * nodes in priority order, then the timers and tweens, and ends with the deferred work: calls,
 * frees, then the scene change. Requests made during a frame are only queued, so nodes are not
 * deleted or scenes swapped by them while the tree is being walked. enviar_evento() is a separate
 * path that offers input to the nodes.
 */
#include "motor/arbol.h"

#include <algorithm>

#include "motor/evento.h"
#include "motor/log.h"

namespace motor {
namespace {
// The tree made last; a tree clears it on destruction only if it is still the one set.
Arbol* g_actual = nullptr;
}

Arbol::Arbol() : _raiz(std::make_unique<Nodo>("raiz")) {
    g_actual = this;
    _raiz->_entrar(this);
}

Arbol::~Arbol() {
    // Set before the root goes, so nodes leaving do not mark the order for a rebuild. The root is
    // reset by hand while the other members and actual() are still there for them.
    _destruyendo = true;
    _raiz.reset();
    if (g_actual == this) g_actual = nullptr;
}

Arbol* Arbol::actual() { return g_actual; }

void Arbol::_registrar_global(std::string nombre, std::unique_ptr<Nodo> n) {
    // The first service of a name wins; the repeated node is destroyed on return.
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
    // The factory runs now, but the scene enters the tree at the end of a frame. A null result
    // leaves any pending change alone.
    std::unique_ptr<Nodo> e = it->second();
    if (!e) return false;
    if (e->nombre() == "Nodo") e->poner_nombre(std::string(nombre));
    cambiar_escena(std::move(e));
    return true;
}

void Arbol::cambiar_escena(std::unique_ptr<Nodo> escena) {
    // The last request before the swap wins, and a scene still waiting is destroyed. The separate
    // flag lets a null scene mean removing the current one.
    _escena_nueva = std::move(escena);
    _hay_cambio = true;
}

void Arbol::diferir(std::function<void()> f, const ConVida* dueno) {
    // The last field tells "no owner" from "owner gone": only a call tied to an owner is dropped
    // when that owner dies.
    _diferidas.push_back({std::move(f), dueno ? dueno->vida() : TestigoVida{}, dueno != nullptr});
}

void Arbol::agregar_avance(Avance a, const ConVida* dueno, bool ignora_pausa) {
    _avances.push_back({std::move(a), dueno ? dueno->vida() : TestigoVida{}, dueno != nullptr, ignora_pausa});
}

void Arbol::pedir_cierre() {
    // Listeners run before the flag is read.
    cierre_pedido.emitir();
    if (_salir_al_cerrar) salir(0);
}

void Arbol::salir(int codigo) {
    // Only records the request; a frame in progress runs to its end.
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
    double escalado = delta * _escala;
    if (!_pausado) _tiempo += escalado;

    if (_orden_sucio) {
        _orden_sucio = false;
        std::vector<Nodo*> todos;
        _raiz->recorrer([&](Nodo& n) { todos.push_back(&n); });
        // A stable sort keeps tree order among nodes of equal priority.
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
        // An earlier node's procesar() may have deleted this one, taken it out of the tree or
        // queued it for freeing.
        if (!n || n->_arbol != this || !n->_procesa || n->_por_liberar) continue;
        if (!n->puede_procesar()) continue;
        n->procesar(escalado);
    }

    // Timers and tweens.
    if (!_avances.empty()) {
        // Moved out first, so a callback that adds another one does not change the list being
        // walked.
        auto avances = std::move(_avances);
        _avances.clear();
        std::vector<AvanceReg> siguen;
        for (auto& a : avances) {
            if (a.atado && !vivo(a.dueno)) continue;
            if (_pausado && !a.ignora_pausa) {
                siguen.push_back(std::move(a));
                continue;
            }
            // Gets scaled and real time, and returns true to be kept: at _escala 0.5, a delta of
            // 0.1 gives (0.05, 0.1).
            if (a.f(escalado, delta)) siguen.push_back(std::move(a));
        }
        // Those added while advancing go after the survivors.
        for (auto& a : _avances) siguen.push_back(std::move(a));
        _avances = std::move(siguen);
    }

    _fin_de_cuadro();
}

void Arbol::_fin_de_cuadro() {
    // Deferred calls, including those deferred by deferred calls (bounded).
    for (int ronda = 0; ronda < 16 && !_diferidas.empty(); ++ronda) {
        // Each round runs what the last one queued. A call that defers itself again runs 16 times,
        // then waits for the next frame.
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
            // Forgotten before it is destroyed, or the scene change below would use a dead
            // pointer.
            if (n == _escena) _escena = nullptr;
            if (Nodo* p = n->padre()) {
                std::unique_ptr<Nodo> fuera = p->soltar(n);
                fuera.reset();
            }
            // A node without parent belongs to whoever holds it; it is not ours to delete.
        }
    }

    if (_hay_cambio) {
        // Cleared first, so a change asked for while the new scene enters stays set for the next
        // frame.
        _hay_cambio = false;
        if (_escena) {
            std::unique_ptr<Nodo> vieja = _raiz->soltar(_escena);
            _escena = nullptr;
            vieja.reset();
        }
        if (_escena_nueva) _escena = _raiz->agregar(std::move(_escena_nueva));
    }
}

void Arbol::enviar_evento(Evento& e) {
    // Later nodes first: reverse of the depth-first pre-order.
    std::vector<Ref<Nodo>> orden;
    _raiz->recorrer([&](Nodo& n) {
        if (n.recibe_entrada() || n.recibe_entrada_sin_manejar()) orden.emplace_back(&n);
    });
    // With children A and B under the root, B is asked first, then A, then the root. The
    // references turn null if a handler deletes a node.
    for (auto it = orden.rbegin(); it != orden.rend() && !e.manejado; ++it) {
        Nodo* n = it->get();
        if (n && n->recibe_entrada() && n->_arbol == this && n->puede_procesar()) n->entrada(e);
    }
    if (!e.manejado && _fase_interfaz) _fase_interfaz(e);
    for (auto it = orden.rbegin(); it != orden.rend() && !e.manejado; ++it) {
        Nodo* n = it->get();
        if (n && n->recibe_entrada_sin_manejar() && n->_arbol == this && n->puede_procesar()) n->entrada_sin_manejar(e);
    }
}

}  // namespace motor
