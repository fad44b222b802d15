// FiguraHeroe: what the world scene asks of the hero's figure: its place (a
// 3D node), the animation it plays, where it faces, its stride and its lift
// while riding. The walking, the correction and the input parts work
// through this alone, so the figure behind it can be the game's animated
// character or the plain stand-in of provisional/heroe_sencillo.h, and tests
// can look at what was asked.
//
// Main thread only.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

class FiguraHeroe : public motor::Nodo3D {
public:
    explicit FiguraHeroe(std::string nombre = "heroe") : motor::Nodo3D(std::move(nombre)) {}

    // Plays an animation ("reposo", "caminar", "correr", "nadar"); nothing when
    // it plays already (unless forced) or while an earlier lock runs.
    virtual void animar(const std::string& nombre, bool forzado = false, double bloqueo = 0.0) = 0;
    // Turns toward a ground direction (directions shorter than 0.01 are ignored).
    virtual void mirar_hacia(glm::vec3 direccion) = 0;
    // Matches the stride to a ground speed in tiles per second.
    virtual void ritmo_paso(float velocidad) = 0;
    // Extra height while riding a mount.
    virtual float alto_extra() const { return 0.0f; }
    // Dresses the figure with a look record.
    virtual void vestir(const motor::Valor& /*look*/) {}
    // The animation playing now.
    virtual const std::string& animacion() const = 0;
};

}  // namespace velmora
