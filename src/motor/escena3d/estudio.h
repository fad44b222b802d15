// Estudio: an off-screen picture of a small 3D world of the caller's (the
// portrait and icon renderers): a VistaTextura of a size, the view options
// (multisampling, transparent background) and the environment it is drawn
// with, and tomar(), which draws the world now through a camera and reads
// the picture back, top row first, alpha kept.
// Main thread only, with the GL context current.
#pragma once
#include <memory>
#include <optional>

#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/plataforma/imagen.h"

namespace motor {

class Camara3D;
class Nodo;
class VistaTextura;

class Estudio {
public:
    ~Estudio();
    Estudio(const Estudio&) = delete;
    Estudio& operator=(const Estudio&) = delete;

    // Nothing (logged) when the off-screen view cannot be made.
    static std::unique_ptr<Estudio> crear(int ancho, int alto, int msaa = 4, bool transparente = true);
    bool redimensionar(int ancho, int alto);
    glm::ivec2 tamano() const;

    Entorno3D entorno;
    OpcionesVista opciones;

    // Draws `raiz` through `camara` and reads the picture; nothing when the
    // renderer is not ready.
    std::optional<Imagen> tomar(Nodo& raiz, const Camara3D& camara);

private:
    Estudio() = default;
    std::unique_ptr<VistaTextura> _vista;
};

}  // namespace motor
