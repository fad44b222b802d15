/*
 * Turns a texture into one quad for the render queue. The setters edit the node's own material or
 * its size fields, and recolectar() reads them when items are gathered, taking the quad's size
 * from the texture. Without a texture nothing is queued.
 */
#include "motor/escena3d/sprite3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/textura.h"

namespace motor {

namespace {
// One 1x1 quad serves every sprite, since the size goes into the model matrix; the static keeps it
// alive behind the raw pointer that recolectar() queues.
std::shared_ptr<Malla> cuadro_unidad() {
    static std::shared_ptr<Malla> m = Malla::desde(primitivas::cuadro({1.0f, 1.0f}));
    return m;
}
}  // namespace

Sprite3D::Sprite3D(std::string nombre) : Nodo3D(std::move(nombre)), _material(std::make_shared<MaterialEstandar>()) {
    auto& p = _material->editar();
    p.sin_sombreado = true;
    p.transparencia = Transparencia::ALFA;
    p.cartel = Cartel::SI;
    // With the billboard off, the picture can still be seen from behind.
    p.cull = Cara::NINGUNA;
    p.sombra = false;
}

void Sprite3D::poner_textura(std::shared_ptr<Textura> t) {
    _textura = t;
    _material->editar().textura_albedo = std::move(t);
}
void Sprite3D::poner_modulacion(glm::vec4 c) { _material->editar().albedo = c; }
void Sprite3D::poner_cartel(Cartel c) { _material->editar().cartel = c; }
void Sprite3D::poner_sombreado(bool s) { _material->editar().sin_sombreado = !s; }
void Sprite3D::poner_corte_alfa(bool c) {
    _material->editar().transparencia = c ? Transparencia::CORTE_ALFA : Transparencia::ALFA;
}

glm::vec2 Sprite3D::tamano_mundo() const {
    if (!_textura) return glm::vec2(0.0f);
    return glm::vec2(static_cast<float>(_textura->ancho()), static_cast<float>(_textura->alto())) * _tamano_pixel;
}

void Sprite3D::recolectar(ColaRender& cola) {
    if (!_textura) return;
    auto m = cuadro_unidad();
    if (!m) return;
    glm::vec2 t = tamano_mundo();
    glm::mat4 local(1.0f);
    // The billboard keeps the model's origin: stand on the bottom edge by moving the origin up.
    if (!_centrado) local = glm::translate(local, glm::vec3(0.0f, t.y * 0.5f, 0.0f));
    // Multiplied last, the scale acts on the quad first, so the shift above isn't scaled by it:
    // 100x50 pixels at 0.01 give a 1x0.5 square raised by 0.25.
    local = glm::scale(local, glm::vec3(t.x, t.y, 1.0f));
    ElementoRender e;
    e.malla = m.get();
    e.material = _material.get();
    e.modelo = global() * local;
    float r = glm::length(t) * 0.5f;
    glm::vec3 c(e.modelo[3]);
    e.caja = CajaEjes(c - glm::vec3(r), c + glm::vec3(r));
    e.sombra = false;
    e.nodo = this;
    cola.agregar(e);
}

}  // namespace motor
