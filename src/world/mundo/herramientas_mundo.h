// HerramientasMundo: the part of the world scene that adds the developer
// tools its switches asked for. At the end of the scene's first frame each
// tool of the switches (Interruptores::herramientas) is made by its entry in
// a table of makers, keyed by the tool's name, and added under the scene.
// The part is also the tools' view of the scene (EscenaHerramientas): the
// hero, terrain, actors, effects, light, camera and the viewer's switches.
//
// Main thread only; the tools live as long as the scene.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "motor/base/valor.h"
#include "world/herramientas/escena_herramientas.h"

namespace motor {
class Nodo;
}

namespace velmora {

class Mundo;

class HerramientasMundo : public EscenaHerramientas {
public:
    using Hacer = std::function<std::unique_ptr<motor::Nodo>(EscenaHerramientas&, const motor::Valor& miembros)>;

    explicit HerramientasMundo(Mundo& m);

    // Called at the end of every frame; acts once, on the first.
    void cuadro();
    // The maker of a tool by name (null for a name that is not a tool).
    static const Hacer* maker(const std::string& nombre);
    // The names the table knows.
    static std::vector<std::string> nombres();

    // ---- EscenaHerramientas
    motor::Nodo3D* nodo_heroe() override;
    Figura* figura_heroe() override;
    const Terreno* terreno() override;
    bool cargando() const override;
    motor::Nodo3D* actores() override;
    Efectos* efectos() override;
    motor::Nodo* mundo() override;
    motor::LuzSol* sol() override;
    motor::Camara3D* camara() override;
    const motor::Entorno3D* entorno() override;
    const std::vector<std::pair<std::string, std::string>>& interruptores_mirar() const override { return _mirar; }
    void terminar(int codigo) override;

private:
    Mundo& _m;
    bool _hechas = false;
    std::vector<std::pair<std::string, std::string>> _mirar;
};

}  // namespace velmora
