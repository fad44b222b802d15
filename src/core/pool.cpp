/*
 * Parks nodes under one storage child and remembers them by name in bags of references. The tree
 * owns the nodes while the bags only point at them, so an entry can go stale and is checked again
 * before use. Taking a node removes its entry but leaves it under the storage until the caller
 * moves it.
 */
#include "core/pool.h"

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

Pool::Pool() : motor::Nodo("Pool") {
    _guardadero = agregar(std::make_unique<motor::Nodo>(GUARDADERO));
}

Pool* Pool::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Pool>("Pool") : nullptr;
}

void Pool::apagar(motor::Nodo& n) {
    n.poner_visible(false);
    n.poner_proceso(false);
    if (auto* n3 = dynamic_cast<motor::Nodo3D*>(&n)) n3->poner_posicion({0.0f, -1000.0f, 0.0f});
}

// Ownership passes to the storage node first; the bag then keeps only a reference.
motor::Nodo* Pool::_parquear(const std::string& nombre, std::unique_ptr<motor::Nodo> n) {
    motor::Nodo* p = _guardadero->agregar(std::move(n));
    apagar(*p);
    _bolsas[nombre].nodos.emplace_back(p);
    return p;
}

void Pool::registrar(const std::string& nombre, Fabrica fabrica, int cuantos) {
    Bolsa& b = _bolsas[nombre];
    b.fabrica = std::move(fabrica);
    // An empty factory is still stored, so it removes an earlier one; nodes already parked stay
    // available.
    if (!b.fabrica) return;
    for (int i = 0; i < cuantos; ++i) {
        std::unique_ptr<motor::Nodo> n = b.fabrica();
        if (!n) {
            motor::error("[pool] la fabrica de '" + nombre + "' no dio nada");
            return;
        }
        _parquear(nombre, std::move(n));
    }
}

motor::Nodo* Pool::sacar(const std::string& nombre) {
    auto it = _bolsas.find(nombre);
    if (it != _bolsas.end()) {
        auto& nodos = it->second.nodos;
        // Works from the back, dropping stale entries for good until a usable node turns up.
        while (!nodos.empty()) {
            motor::Ref<motor::Nodo> r = nodos.back();
            nodos.pop_back();
            // A parked node freed meanwhile, or taken away from the storage, is skipped.
            if (r && !r->por_liberar() && r->padre() == _guardadero) return r.get();
        }
    }
    if (it == _bolsas.end() || !it->second.fabrica) {
        motor::error(motor::fmt("[pool] no hay fabrica para '%s'", nombre.c_str()));
        return nullptr;
    }
    std::unique_ptr<motor::Nodo> n = it->second.fabrica();
    if (!n) {
        motor::error("[pool] la fabrica de '" + nombre + "' no dio nada");
        return nullptr;
    }
    // A new node joins the storage but no bag, so parqueados() does not count it until guardar().
    return _guardadero->agregar(std::move(n));
}

void Pool::guardar(const std::string& nombre, motor::Ref<motor::Nodo> r) {
    motor::Nodo* n = r.get();
    if (!n || n->por_liberar() || n == this || n == _guardadero) return;
    for (motor::Nodo* p = padre(); p; p = p->padre())
        if (p == n) return;  // an ancestor of the pool cannot be parked in it
    motor::Nodo* padre_actual = n->padre();
    if (!padre_actual) {
        motor::error("[pool] '" + nombre + "': un nodo sin padre se guarda entregándolo, no por referencia");
        return;
    }
    Bolsa& b = _bolsas[nombre];
    // A second entry for the same node would let sacar() hand it out twice.
    for (const auto& x : b.nodos)
        if (x.get() == n) {
            apagar(*n);  // already parked under this name
            return;
        }
    // The node already has the right parent, so only its bag changes: taken as "a" and returned as
    // "b", it ends in "b" alone.
    if (padre_actual == _guardadero) {
        // Parked under another name, or taken and never moved away: drop it from any other bag.
        for (auto& [k, otra] : _bolsas)
            std::erase_if(otra.nodos, [n](const motor::Ref<motor::Nodo>& x) { return x.get() == n; });
        apagar(*n);
        _bolsas[nombre].nodos.emplace_back(n);
        return;
    }
    // soltar() hands over ownership from the old parent, which _parquear() passes on to the
    // storage.
    _parquear(nombre, padre_actual->soltar(n));
}

void Pool::guardar(const std::string& nombre, std::unique_ptr<motor::Nodo> n) {
    if (!n || n->por_liberar()) return;
    _parquear(nombre, std::move(n));
}

std::size_t Pool::parqueados(const std::string& nombre) const {
    auto it = _bolsas.find(nombre);
    if (it == _bolsas.end()) return 0;
    std::size_t c = 0;
    // Same test as in sacar(), since stale entries stay in the bag until sacar() reaches them.
    for (const auto& r : it->second.nodos)
        if (r && !r->por_liberar() && r->padre() == _guardadero) ++c;
    return c;
}

bool Pool::tiene_fabrica(const std::string& nombre) const {
    auto it = _bolsas.find(nombre);
    return it != _bolsas.end() && static_cast<bool>(it->second.fabrica);
}

}  // namespace velmora
