// MirarMascotas (--mirar-mascotas[=<codes>]): lines pets up in front of the
// hero, 1.05 apart and 2.4 ahead along the camera's view, facing the camera
// and playing their idle, flying pets at their height; the given codes, or
// every pet of the table in its order. The game goes on around them.
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/nodo.h"
#include "world/herramientas/escena_herramientas.h"

namespace velmora {

class MirarMascotas : public motor::Nodo {
public:
    static constexpr double ESPERA = 1.5;
    static constexpr float ENTRE = 1.05f, DELANTE = 2.4f;

    MirarMascotas(EscenaHerramientas& e, std::vector<std::string> lista);

    // Where pet i of n stands on the ground, from the hero and the camera's
    // horizontal right and forward (both of length 1).
    static glm::vec3 lugar(glm::vec3 heroe, glm::vec3 derecha, glm::vec3 adelante, int i, int n);
    // The codes shown: the list, or every pet of the table.
    const std::vector<std::string>& codigos() const { return _lista; }

protected:
    void procesar(double delta) override;

private:
    void _armar();
    EscenaHerramientas& _e;
    std::vector<std::string> _lista;
    EsperaMundo _espera;
    bool _hecho = false;
};

}  // namespace velmora
