// The global services of the game, created in a fixed order before any scene:
// the patch state first (it may mount a pack over the resources, so whatever
// loads before it comes from the base program), then the settings (everything
// after reads them), the signal hub, the request queue, sign-in and polling,
// texts, sound, graphics level, node pools, the model catalogue, the
// materials and frame timing.
//
// Each service is reached by its name (Arbol::global). A service's class is
// plugged in with registrar_servicio(); until then its place holds an empty
// node of that name, so the order and the names never change as the services
// land.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Arbol;
class Nodo;
}  // namespace motor

namespace velmora {

using FabricaServicio = std::function<std::unique_ptr<motor::Nodo>()>;

class RegistroServicios {
public:
    // The names of the services, in creation order.
    static const std::vector<std::string>& orden();
    static bool es_servicio(std::string_view nombre);

    // Plugs in the class of a service (replacing an earlier one). False, with
    // a log line, for a name that is not a service or an empty factory.
    bool registrar(std::string_view nombre, FabricaServicio f);
    bool tiene(std::string_view nombre) const;

    // Creates every service in order under the tree's root; an empty node of
    // the same name stands for a service without a class (or whose factory
    // gave nothing). Services already in the tree are left as they are.
    void crear(motor::Arbol& arbol) const;

private:
    std::vector<std::pair<std::string, FabricaServicio>> _fabricas;
};

// The registry with the services of the game that have been built.
RegistroServicios servicios_del_juego();

// Creates the game's services in the tree, in order.
void crear_servicios(motor::Arbol& arbol);

}  // namespace velmora
