/*
 * Registers a draw callback with the main loop while the node is in the tree, and draws the
 * subtree through the shared renderer. The callback holds a bare `this`, so leaving the tree or
 * destruction must remove it.
 */
#include "motor/escena3d/vista3d.h"

#include "motor/plataforma/bucle.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/vista_textura.h"

namespace motor {

Vista3D::Vista3D(std::string nombre) : Nodo(std::move(nombre)) {}

Vista3D::~Vista3D() {
    if (_id_dibujo)
        if (auto* b = Bucle::actual()) b->quitar_dibujo(_id_dibujo);
}

Camara3D* Vista3D::camara() { return Camara3D::actual_en(*this); }

bool Vista3D::dibujar_ahora(glm::ivec2 tam) {
    Camara3D* cam = camara();
    if (!cam) return false;
    auto& r = Renderizador3D::global();
    if (!r.iniciar()) return false;
    // An off-screen target wins and `tam` is then ignored.
    if (_destino) r.dibujar_en(*_destino, *this, *cam, entorno, opciones);
    else if (tam.x > 0 && tam.y > 0) r.dibujar(*this, *cam, entorno, opciones, 0, tam);
    else return false;
    // Copied at once, because the next view drawn overwrites the shared renderer's numbers.
    _est = r.estadisticas();
    return true;
}

void Vista3D::al_entrar_arbol() {
    auto* b = Bucle::actual();
    // A nonzero id means already registered; a second callback would draw twice a frame.
    if (!b || _id_dibujo) return;
    _id_dibujo = b->agregar_dibujo(
        ORDEN_3D,
        [this](const InfoDibujo& i) {
            if (visible_en_arbol()) dibujar_ahora({i.ancho_px, i.alto_px});
        },
        this);
}

void Vista3D::al_salir_arbol() {
    if (!_id_dibujo) return;
    if (auto* b = Bucle::actual()) b->quitar_dibujo(_id_dibujo);
    _id_dibujo = 0;
}

}  // namespace motor
