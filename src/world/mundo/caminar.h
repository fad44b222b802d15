// Caminar: the hero walks its tile path at once, without waiting for the
// server: one tile every 170 ms times the server's slow factor (never below
// 0.4; offline 1), drawn as a uniform Catmull-Rom curve through the tile
// centres so corners are smooth and a straight run keeps one tile per step.
// A long frame completes several steps. At the end of a path the arrival
// checks run once. A path the server reports for the hero can replace the
// walked one, joined from its tile nearest to the hero (jumping there first
// when it is more than 3 tiles away).
#pragma once
#include <glm/vec3.hpp>

#include "world/mundo/estado.h"

namespace velmora {

class Mundo;

class Caminar {
public:
    static constexpr double LENTO_MIN = 0.4;
    static constexpr double RASTRO_CADA = 0.05;

    explicit Caminar(Mundo& m) : _m(m) {}

    // One frame of dt seconds.
    void caminar(double dt);
    // Seconds per tile now.
    double segundos_por_casilla() const;
    void seguir_ruta_del_servidor(const Casillas& nueva);

    static glm::vec3 curva(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
    static glm::vec3 tangente(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);

private:
    void _llegar();
    void _poner_heroe(glm::vec3 p);
    float _altura(float x, float z) const;

    Mundo& _m;
};

}  // namespace velmora
