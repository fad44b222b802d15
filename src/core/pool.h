// Pool: reusable nodes parked out of sight instead of freed, above all the
// animated figures of monsters and other players, so that a figure that comes
// back into view is ready at once. Each kind has a name ("fig:<model>") and a
// factory that makes a new one; parked nodes live under the child
// "guardadero", switched off (invisible, not processing, a 3D node moved to
// (0, -1000, 0)). The pool never frees nodes and never limits a bag.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "motor/base/nodo.h"

namespace velmora {

class Pool : public motor::Nodo {
public:
    using Fabrica = std::function<std::unique_ptr<motor::Nodo>()>;
    static constexpr const char* GUARDADERO = "guardadero";

    Pool();
    // The instance registered in the running tree, or nullptr.
    static Pool* uno();

    // Sets the factory of a name (a later call replaces it) and parks
    // `cuantos` new nodes made with it now (each call adds that many more).
    void registrar(const std::string& nombre, Fabrica fabrica, int cuantos = 0);
    // The last node parked under the name, else a new one from its factory,
    // added under the storage node; nullptr (and an error line) when the name
    // has neither. The node comes as it was parked: under the storage node and
    // switched off. The caller moves it under its own parent, switches on what
    // it needs and resets it.
    motor::Nodo* sacar(const std::string& nombre);
    // Parks a node: detached from its parent, added under the storage node,
    // switched off and put into the name's bag. Nothing for none or a node
    // already freed (or about to be).
    void guardar(const std::string& nombre, motor::Ref<motor::Nodo> n);
    // Parks a node that has no parent.
    void guardar(const std::string& nombre, std::unique_ptr<motor::Nodo> n);

    motor::Nodo* guardadero() const { return _guardadero; }
    // Nodes parked under a name now.
    std::size_t parqueados(const std::string& nombre) const;
    bool tiene_fabrica(const std::string& nombre) const;

    // Switches a node off as parked nodes are.
    static void apagar(motor::Nodo& n);

private:
    motor::Nodo* _parquear(const std::string& nombre, std::unique_ptr<motor::Nodo> n);

    struct Bolsa {
        Fabrica fabrica;
        std::vector<motor::Ref<motor::Nodo>> nodos;  // last in, first out
    };
    motor::Nodo* _guardadero = nullptr;
    std::unordered_map<std::string, Bolsa> _bolsas;
};

}  // namespace velmora
