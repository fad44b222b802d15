/*
 * Waits for the world through `_espera`, then sets the row of pets up once, placed from the hero's
 * position and the camera's directions. `_hecho` is set before `_armar` runs, so there is no
 * second try if the world or the hero is absent.
 */
#include "world/herramientas/mirar_mascotas.h"

#include <glm/geometric.hpp>

#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/herramientas/escena_herramientas.h"

namespace velmora {

MirarMascotas::MirarMascotas(EscenaHerramientas& e, std::vector<std::string> lista)
    : motor::Nodo("mirar_mascotas"), _e(e), _lista(std::move(lista)) {
    if (_lista.empty())
        for (const Mascota::Tipo& t : Mascota::tipos()) _lista.emplace_back(t.codigo);
    poner_proceso(true);
}

glm::vec3 MirarMascotas::lugar(glm::vec3 heroe, glm::vec3 derecha, glm::vec3 adelante, int i, int n) {
    // Centres the row on the hero: three pets stand at -1.05, 0 and 1.05 to the right, two at
    // -0.525 and 0.525.
    const float k = static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f;
    return heroe + derecha * k * ENTRE + adelante * DELANTE;
}

namespace {
// Drops the height and normalises; a vector that was nearly vertical has no direction left and
// gives `si_nada`.
glm::vec3 plano(glm::vec3 v, glm::vec3 si_nada) {
    v.y = 0.0f;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : si_nada;
}
}  // namespace

void MirarMascotas::procesar(double delta) {
    if (_hecho) return;
    if (!_espera.paso(_e, delta, ESPERA)) return;
    _hecho = true;
    _armar();
}

void MirarMascotas::_armar() {
    motor::Nodo* mundo = _e.mundo();
    motor::Nodo3D* heroe = _e.nodo_heroe();
    if (!mundo || !heroe) return;
    // These directions serve when the scene has no camera.
    glm::vec3 derecha(1, 0, 0), adelante(0, 0, -1), cam_pos = heroe->posicion() + glm::vec3(0, 0, 10);
    if (motor::Camara3D* c = _e.camara()) {
        const glm::mat4& g = c->global();
        // Column 0 of the camera's matrix is its right, and it looks along minus column 2.
        derecha = plano(glm::vec3(g[0]), derecha);
        adelante = plano(-glm::vec3(g[2]), adelante);
        cam_pos = glm::vec3(g[3]);
    }
    const int n = static_cast<int>(_lista.size());
    for (int i = 0; i < n; ++i) {
        const std::string& codigo = _lista[static_cast<std::size_t>(i)];
        const Mascota::Tipo* t = Mascota::tipo_de(codigo);
        if (!t) {
            motor::avisar("[mirar] mascota desconocida: " + codigo);
            // An unknown code keeps its index, so its place in the row stays empty.
            continue;
        }
        const glm::vec3 p = lugar(heroe->posicion(), derecha, adelante, i, n);
        auto* marca = mundo->crear<motor::Nodo3D>("marca_mascota_" + codigo);
        marca->poner_posicion(p);
        auto* m = mundo->crear<Mascota>("mascota_" + codigo);
        m->terreno = _e.terreno();
        // A marker at the pet's place is its owner while `poner` runs, in the hero's stead.
        m->dueno = motor::Ref<motor::Nodo3D>(marca);
        m->poner(codigo);
        m->dueno = motor::Ref<motor::Nodo3D>();  // it stays where it is
        m->poner_posicion(p + glm::vec3(0, static_cast<float>(t->vuela), 0));
        if (m->fig) {
            m->fig->mirar_hacia(plano(cam_pos - p, -adelante));
            m->fig->animar(t->reposo, true);
        }
    }
}

}  // namespace velmora
