// Laberinto: the client's picture of the shifting labyrinth, a timed event
// whose walls move every phase. Each snapshot hands it the `lab` record of
// the player's own record (actualizar); when the phase there differs from
// the one shown and no request is out, it asks api/laberinto.php for the
// new layout. Applying a layout writes the walls into the terrain's tile
// grid (8 on a wall, a former wall back to 5) as a new grid snapshot, so
// walking and path finding respect them; the new walls rise out of the
// ground in 0.9 s while the previous ones sink (instanced stone blocks, one
// mesh per 16 × 16 tile block); a turning column of light marks the exit;
// and the signal `cambio` tells the world scene (which re-plans the walk,
// redraws the minimap and posts a notice). A failed or inactive answer
// changes nothing: the next snapshot whose phase differs asks again.
//
// The countdown (falta_s) runs on the server's clock estimate (Ses), not the
// device's, so a device clock that is off still shows the right seconds.
// Main thread only; the node lives as long as the map.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class MallaInstanciada;
}

namespace velmora {

class Arte;
class Net;
class Terreno;

class Laberinto : public motor::Nodo3D {
public:
    static constexpr int BLOQUE = 16;
    static constexpr double SUBIDA_S = 0.9;
    static constexpr const char* CAMINO = "api/laberinto.php";

    Laberinto();
    ~Laberinto() override;

    Terreno* terreno = nullptr;
    int fase = -1;
    glm::ivec2 salida{-1, -1};
    std::int64_t hasta_ms = 0;
    int ola = 1, olas = 5;
    motor::Senal<int> cambio;

    // Takes a MazeTick record; may send one layout request.
    void actualizar(const motor::Valor& lab);
    // Applies a MazeLayout answer (only when `activo` is 1).
    void aplicar(const motor::Valor& r);
    // Whole seconds left until `hasta_ms` on the server's clock, never below 0.
    int falta_s() const;
    // One frame: the walls' rise and fall and the exit's turn (the frame update runs it).
    void avanzar(double delta);

    // ---- read back
    bool pidiendo() const { return _pidiendo; }
    motor::Nodo3D* muros() const { return _nuevos; }
    motor::Nodo3D* muros_viejos() const { return _viejos; }
    motor::Nodo3D* marca_salida() const { return _salida; }
    double avance() const { return _t; }
    // Wall instances under the newest root.
    int cuantos_muros() const;

    // ---- injection points
    void poner_net(Net* n) { _net = n; }
    // The server clock in ms since the epoch (Ses's estimate by default).
    void poner_reloj_srv(std::function<std::int64_t()> f) { _reloj_srv = std::move(f); }
    void poner_arte(Arte* a) {
        _arte = a;
        _arte_propio = true;
    }
    // Whether walls cast shadows and how far they are seen (the graphics level's by default).
    std::function<bool()> sombras;
    std::function<double()> distancia;
    // A layout other than the first: the sound and the camera shake.
    std::function<void(const std::string&, double, double)> sonar;
    std::function<void(float)> sacudir;

protected:
    void procesar(double delta) override { avanzar(delta); }

private:
    void _escribir_rejilla(const motor::Valor& muros);
    motor::Nodo3D* _construir_muros(const motor::Valor& muros);
    void _crear_salida();

    Net* _net = nullptr;
    std::function<std::int64_t()> _reloj_srv;
    Arte* _arte = nullptr;
    bool _arte_propio = false;
    bool _pidiendo = false;
    motor::Nodo3D* _nuevos = nullptr;
    motor::Nodo3D* _viejos = nullptr;
    motor::Nodo3D* _salida = nullptr;
    double _t = 1.0;
};

}  // namespace velmora
