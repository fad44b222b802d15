/*
 * Keeps a followed player's id and, on a timer, turns that figure's position into walking orders.
 * seguir sets the id, cuadro reads it each frame and clears it when the figure is gone, and
 * dejar_de_seguir clears it on request; id 0 means nobody.
 */
#include "world/mundo/seguir.h"

#include <cmath>

#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

Seguir::Seguir(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor("seguir", [this](const Paneles::Apertura& a) {
        seguir(a.dato.entero("id"), a.dato.texto("n"));
    });
}

void Seguir::seguir(std::int64_t id, const std::string& nombre) {
    if (id == 0) return;
    _id = id;
    _nombre = nombre;
    // Zero makes the next cuadro take a step at once instead of waiting out CADA.
    _t = 0.0;
    _m.soltar_auto();
    _m.notificar("Seguís a " + nombre + " (movete para dejar de seguirlo)", "sys");
}

void Seguir::dejar_de_seguir() {
    if (_id == 0) return;
    _m.notificar("Dejaste de seguir a " + _nombre, "sys");
    _id = 0;
}

void Seguir::cuadro(double dt) {
    if (_id == 0 || !_m.s.heroe) return;
    const Entidades* actores = _m.actores().actores();
    if (!actores) return;
    _t -= dt;
    if (_t > 0.0) return;
    _t = CADA;
    const Figura* f = actores->figura(_id);
    if (!f) {
        _m.notificar(_nombre + " se fue del mapa", "sys");
        _id = 0;
        return;
    }
    const glm::vec3 el = f->posicion(), yo = _m.pos_heroe();
    const glm::vec2 d(el.x - yo.x, el.z - yo.z);
    const float largo = glm::length(d);
    if (!(largo > LEJOS)) return;
    // Hero at (0, 0), player at (4, 0): largo is 4, the point is 2.5, and lround sends the hero to
    // tile (3, 0). The check above also keeps largo from being zero.
    const glm::vec2 meta = glm::vec2(el.x, el.z) - d / largo * ANTES;
    _m.caminar_a({static_cast<int>(std::lround(meta.x)), static_cast<int>(std::lround(meta.y))});
}

}  // namespace velmora
