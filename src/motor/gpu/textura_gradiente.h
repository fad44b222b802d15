// Generated gradient textures: colour stops along a line (left to right, or
// top to bottom) or from the centre out to the edge of a circle. Colours are
// RGBA 0..1; positions 0..1 (stops are sorted; outside the first and last
// stop their colour holds). The picture functions work on any thread.
#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "motor/plataforma/imagen.h"
#include "motor/gpu/textura.h"

namespace motor {

struct ParadaGradiente {
    float posicion = 0.0f;
    glm::vec4 color{1.0f};
};

// The colour at t of a gradient (white without stops).
glm::vec4 color_gradiente(std::vector<ParadaGradiente> paradas, float t);

Imagen imagen_gradiente_lineal(const std::vector<ParadaGradiente>& paradas, int ancho, int alto = 1,
                               bool vertical = false);
// Centre at the middle; 1 at the inscribed circle's edge and beyond.
Imagen imagen_gradiente_radial(const std::vector<ParadaGradiente>& paradas, int lado);

std::shared_ptr<Textura> textura_gradiente_lineal(const std::vector<ParadaGradiente>& paradas, int ancho,
                                                  int alto = 1, bool vertical = false);
std::shared_ptr<Textura> textura_gradiente_radial(const std::vector<ParadaGradiente>& paradas, int lado = 64);

}  // namespace motor
