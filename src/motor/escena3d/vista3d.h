// Vista3D: a node that shows the 3D nodes below it: every frame of the main
// loop it draws them through their current camera (Camara3D::actual_en) with
// its environment and view options, into the window or into an off-screen
// view. The world scene and the character preview each have one.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

#include "motor/escena3d/entorno3d.h"
#include "motor/base/nodo.h"
#include "motor/escena3d/renderizador3d.h"

namespace motor {

class Camara3D;
class VistaTextura;

class Vista3D : public Nodo {
public:
    explicit Vista3D(std::string nombre = "Vista3D");
    ~Vista3D() override;

    Entorno3D entorno;
    OpcionesVista opciones;

    // Off-screen target (nullptr: the window).
    void poner_destino(std::shared_ptr<VistaTextura> v) { _destino = std::move(v); }
    const std::shared_ptr<VistaTextura>& destino() const { return _destino; }
    // The camera it draws through (nullptr: it draws nothing).
    Camara3D* camara();

    // Draws now, into the target, or into the window at `tamano` pixels.
    // False when there is no camera or the renderer can't start.
    bool dibujar_ahora(glm::ivec2 tamano_ventana = {0, 0});
    // Numbers of its last frame.
    const EstadisticasRender& estadisticas() const { return _est; }

protected:
    void al_entrar_arbol() override;
    void al_salir_arbol() override;

private:
    std::shared_ptr<VistaTextura> _destino;
    EstadisticasRender _est;
    std::uint64_t _id_dibujo = 0;
};

}  // namespace motor
