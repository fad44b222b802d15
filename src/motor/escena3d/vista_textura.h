// VistaTextura: an off-screen 3D view whose picture lands in a texture (the
// character preview, icon and portrait renderers). The texture is RGBA8 and
// keeps its alpha, so a transparent background stays transparent.
// Main thread only, with the GL context current.
#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <optional>

#include "motor/plataforma/imagen.h"

namespace motor {

class Textura;

class VistaTextura {
public:
    ~VistaTextura();
    VistaTextura(const VistaTextura&) = delete;
    VistaTextura& operator=(const VistaTextura&) = delete;

    // Nothing (logged) on a bad size or when the target can't be made.
    static std::unique_ptr<VistaTextura> crear(int ancho, int alto);
    // Changes the size (the texture object is replaced).
    bool redimensionar(int ancho, int alto);

    const std::shared_ptr<Textura>& textura() const { return _textura; }
    glm::ivec2 tamano() const { return _tamano; }
    unsigned fbo() const { return _fbo; }
    // The picture, top row first (for saving portraits and icons).
    std::optional<Imagen> leer() const;

private:
    VistaTextura() = default;
    bool _hacer(int ancho, int alto);
    std::shared_ptr<Textura> _textura;
    unsigned _fbo = 0;
    glm::ivec2 _tamano{0};
};

}  // namespace motor
