// PuebloCiudad: the town's NPC figures as the HUD and the minimap read them.
// It asks the world scene's town (`ciudad` of the scene state) for its cards
// (`fichas`: the NPC figures that exist and are shown, the hidden errand NPC
// only while it is seen) and keeps a copy of them, so the texts the HUD
// reads stay alive until the next count. Without a town there are no cards.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/hud/fuentes_hud.h"
#include "ui/hud/minimapa.h"

namespace velmora {

struct EstadoMundo;

class PuebloCiudad : public PuebloHud {
public:
    explicit PuebloCiudad(const EstadoMundo& s) : _s(s) {}

    // Takes the town's cards anew and gives how many there are.
    std::size_t cuantas() const override;
    bool ficha(std::size_t i, FichaHud& f) const override;

    // The minimap's NPC dots: each card's ground point (x, z) and role.
    std::vector<Minimapa::Npc> puntos() const;

private:
    struct Una {
        glm::vec3 pos{0.0f};
        std::string rol, nombre;
        bool con_nombre = false;
    };
    void _tomar() const;

    const EstadoMundo& _s;
    mutable std::vector<Una> _todas;
};

}  // namespace velmora
