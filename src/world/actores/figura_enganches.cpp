// The mount and pet hooks of a figure.
#include <glm/gtc/matrix_transform.hpp>

#include "core/quality.h"
#include "motor/animacion/esqueleto.h"
#include "world/actores/con_terreno.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"
#include "world/actores/nodos.h"

namespace velmora {

namespace {

bool detalle_equipo() {
    const Quality* q = Quality::uno();
    return !q || q->detalle_equipo;
}

}  // namespace

// The casts hold because poner_montura and poner_mascota store a Montura and a Mascota in these
// fields; an empty field gives null.
Montura* Figura::montura() const { return static_cast<Montura*>(_montura.get()); }
Mascota* Figura::mascota() const { return static_cast<Mascota*>(_mascota.get()); }

void Figura::poner_montura(std::string_view codigo, int etapa) {
    if (codigo.empty() || !cuerpo) {
        _desmontar();
        return;
    }
    Montura* m = montura();
    if (!m) {
        m = crear<Montura>("montura");
        _montura = motor::Ref<motor::Nodo>(m);
    }
    m->poner(codigo, etapa, es_heroe || detalle_equipo());
    // If the mount ends up without a figure, the rider is put back on the ground instead of
    // sitting on nothing.
    if (!m->fig) {
        _desmontar();
        return;
    }
    double cadera = 0.95;
    if (motor::Esqueleto* e = esqueleto(); e && e->buscar_hueso("Hips") >= 0) {
        glm::vec3 p = cuerpo->posicion();
        // The hip is measured with the body at height 0; a lift left over from an earlier seat
        // would otherwise be counted in the chain.
        cuerpo->poner_posicion({p.x, 0.0f, p.z});
        glm::mat4 cadena(1.0f);
        for (motor::Nodo* n = e; n && n != this; n = n->padre())
            if (auto* n3 = dynamic_cast<motor::Nodo3D*>(n)) cadena = n3->transformacion() * cadena;
        cadera = (cadena * e->reposo_global(e->buscar_hueso("Hips")))[3].y;
    }
    // The seat lies 0.06 below the hip bone: the default 0.95 gives 0.89.
    m->cadera = cadera - 0.06;
    m->sentar(*this);
    // The current clip is started again, or the rest clip if none has run, now that the figure is
    // seated.
    const std::string actual = anim_actual.empty() ? std::string(anim::REPOSO) : anim_actual;
    animar(actual, true);
}

void Figura::_desmontar() {
    Montura* m = montura();
    if (!m) return;
    // The rider gets down while the mount still exists; only then is the node deleted and the
    // reference dropped.
    m->bajar();
    borrar_nodo(m);
    _montura = motor::Ref<motor::Nodo>();
    lift_montado = 0.0;
    if (cuerpo) cuerpo->poner_posicion({0, 0, 0});
}

void Figura::poner_mascota(std::string_view codigo) {
    if (codigo.empty() || (!es_heroe && !detalle_equipo())) {
        if (Mascota* p = mascota()) borrar_nodo(p);
        _mascota = motor::Ref<motor::Nodo>();
        return;
    }
    Mascota* p = mascota();
    if (!p) {
        // The pet hangs beside its owner, under the same parent, so a figure outside the scene
        // gets none.
        if (!padre()) return;
        auto nueva = std::make_unique<Mascota>("mascota");
        p = nueva.get();
        p->dueno = motor::Ref<motor::Nodo3D>(this);
        if (const auto* ct = dynamic_cast<const ConTerreno*>(padre())) p->terreno = ct->terreno();
        padre()->agregar(std::move(nueva));
        _mascota = motor::Ref<motor::Nodo>(p);
    }
    p->poner(codigo);
}

}  // namespace velmora
