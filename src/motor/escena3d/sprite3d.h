// Sprite3D: a picture in the 3D world, a square of the texture's size times
// `tamano_pixel` world units per pixel, centred on the node (or standing on
// its bottom edge). By default it always faces the camera (billboard), is
// unshaded and alpha blended; `modulacion` tints it.
#pragma once
#include <memory>

#include "motor/escena3d/material.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {

class Textura;
class Malla;

class Sprite3D : public Nodo3D {
public:
    explicit Sprite3D(std::string nombre = "Sprite3D");

    void poner_textura(std::shared_ptr<Textura> t);
    const std::shared_ptr<Textura>& textura() const { return _textura; }
    void poner_tamano_pixel(float p) { _tamano_pixel = p; }
    float tamano_pixel() const { return _tamano_pixel; }
    void poner_modulacion(glm::vec4 c);
    void poner_cartel(Cartel c);
    void poner_sombreado(bool s);
    void poner_centrado(bool c) { _centrado = c; }
    void poner_corte_alfa(bool c);
    void poner_prioridad_render(int p) { _material->poner_prioridad(p); }
    // World size of the drawn square.
    glm::vec2 tamano_mundo() const;

    void recolectar(ColaRender& cola) override;

private:
    std::shared_ptr<Textura> _textura;
    std::shared_ptr<MaterialEstandar> _material;
    float _tamano_pixel = 0.01f;
    bool _centrado = true;
};

}  // namespace motor
