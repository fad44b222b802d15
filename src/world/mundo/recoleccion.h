// Recoleccion: gathering the map's plants. The plant list comes from
// api/plantas.php "lista" at each world build of a map without an event
// (an answer for another map is dropped); the developer switch
// --plantas=<tier> lays eight sample plants around the hero instead. A tap
// on a plant, the pick-up button with no loot near, or the assistant walks
// the hero to a ready plant (ir_a_planta); within 1.8 tiles the harvest
// starts ("empezar" {i}), the HUD's bar fills over the plant's seconds
// (at least 0.5) and then "terminar" {i} brings the gathered quantity, the
// plant's regrowth time and the bag. Walking cuts a harvest before its end
// request ("Se cortó la recolección"). Offline the harvest runs without
// requests and greys the plant for two minutes.
//
// Every answer is applied only while its map and its harvest are still the
// current ones: an answer that arrives after a world build or a cancelled
// harvest changes nothing. The assistant's refusals are silent. Main thread
// only.
#pragma once
#include <cstdint>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Recoleccion {
public:
    static constexpr float CERCA = 1.8f;              // tiles from the plant's tile
    static constexpr double DURACION_MIN = 0.5;       // s
    static constexpr double MARGEN = 0.1;             // s past the duration before the end request
    static constexpr std::int64_t TOMADA_MS = 60000;  // a plant another player took
    static constexpr std::int64_t SIN_SERVIDOR_MS = 120000;
    static constexpr double MUESTRA_TRAS = 1.5;  // s from the build to the sample plants
    static constexpr std::int64_t MUESTRA_TOMADA_MS = 600000;

    explicit Recoleccion(Mundo& m) : _m(m) {}

    // Harvesting, or walking to a plant.
    bool recolectando() const { return _recolecta >= 0 || _m_planta() >= 0; }
    // The world build (after the layer was emptied): the new map's plants.
    void pedir_plantas();
    bool cerca_de_planta(int ip) const;
    void ir_a_planta(int ip, bool automatico = false);
    void recolectar(int ip);
    void cancelar();
    void cuadro(double dt);
    // A walk ended: the plant walked to is harvested when near.
    void al_llegar();

    int actual() const { return _recolecta; }
    bool pedido() const { return _pedido; }

    // The eight sample plants of --plantas= around a tile.
    static motor::Valor muestra(int cx, int cy, int tier);

private:
    int _m_planta() const;
    void _terminar();
    bool _vigente(std::uint64_t vuelta) const { return vuelta == _vuelta; }

    Mundo& _m;
    int _recolecta = -1;
    double _t = 0.0;
    bool _pedido = false;
    bool _auto = false;
    // Grows at every world build and every end of a harvest: answers of an older round are dropped.
    std::uint64_t _vuelta = 0;
};

}  // namespace velmora
