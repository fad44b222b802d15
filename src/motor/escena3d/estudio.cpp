/*
 * Draws a caller's node tree into an off-screen view through the shared 3D renderer and reads the
 * pixels back. An instance comes only from crear, which returns one only if its view exists, so
 * the other methods use the view unchecked.
 */
#include "motor/escena3d/estudio.h"

#include <algorithm>

#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/vista_textura.h"

namespace motor {

// Defined here because the header only declares VistaTextura, and deleting the view needs its full
// type.
Estudio::~Estudio() = default;

std::unique_ptr<Estudio> Estudio::crear(int ancho, int alto, int msaa, bool transparente) {
    std::unique_ptr<Estudio> e(new Estudio());
    e->_vista = VistaTextura::crear(ancho, alto);
    if (!e->_vista) return nullptr;
    e->opciones.msaa = std::clamp(msaa, 0, 8);
    e->opciones.fondo_transparente = transparente;
    e->entorno.fondo = Fondo::COLOR;
    e->entorno.color_fondo = glm::vec3(0.0f);
    return e;
}

bool Estudio::redimensionar(int ancho, int alto) {
    if (_vista->tamano() == glm::ivec2(ancho, alto)) return true;
    return _vista->redimensionar(ancho, alto);
}

glm::ivec2 Estudio::tamano() const { return _vista->tamano(); }

std::optional<Imagen> Estudio::tomar(Nodo& raiz, const Camara3D& camara) {
    Renderizador3D& r = Renderizador3D::global();
    // Starts the renderer if it is not ready yet; a failed start gives no picture.
    if (!r.listo() && !r.iniciar()) return std::nullopt;
    r.dibujar_en(*_vista, raiz, camara, entorno, opciones);
    return _vista->leer();
}

}  // namespace motor
