// What the HUD's tests share: a fake actor table and town, a camera at the
// origin looking down −Z, and the recording canvases of a Hud at a screen size.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/evento.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/escena3d/camara3d.h"
#include "ui/hud/fuentes_hud.h"
#include "ui/hud/hud.h"

namespace prueba {

// Stands in for the game world behind the HUD: tests fill the actor table through poner and the
// town through todas, and the HUD reads both by index through the overridden interfaces. A failed
// lookup returns false and leaves the output argument untouched. grabado then draws a layer at a
// chosen size and hands back what was recorded, while the small builders below make the input
// events to feed it.
struct ActoresFalsos : velmora::ActoresHud {
    struct Uno {
        velmora::ActorHud a;
        std::string nombre, titulo;
    };
    std::deque<Uno> todos;  // stable addresses for the texts

    // The returned reference lets a test set further fields, and it stays valid when more actors
    // are added at the end of the deque. Texts are the exception: actor() overwrites nombre and
    // titulo from the strings kept in Uno, so changing them through the reference has no effect on
    // a read.
    velmora::ActorHud& poner(std::int64_t id, glm::vec3 pies, bool mob, std::string nombre = "", int nivel = 0,
                             std::string titulo = "") {
        Uno& u = todos.emplace_back();
        u.nombre = std::move(nombre);
        u.titulo = std::move(titulo);
        u.a.id = id;
        u.a.con_figura = u.a.visible = true;
        u.a.pos = pies;
        u.a.mob = mob;
        u.a.nivel = nivel;
        return u.a;
    }
    std::size_t cuantos() const override { return todos.size(); }
    bool actor(std::size_t i, velmora::ActorHud& a) const override {
        if (i >= todos.size()) return false;
        a = todos[i].a;
        a.nombre = todos[i].nombre;
        a.titulo = todos[i].titulo;
        return true;
    }
    // Searches in insertion order, so with a repeated id the first actor added wins. It goes
    // through actor() to get the texts filled in as well.
    bool datos(std::int64_t id, velmora::ActorHud& a) const override {
        for (std::size_t i = 0; i < todos.size(); i++)
            if (todos[i].a.id == id) return actor(i, a);
        return false;
    }
};

struct PuebloFalso : velmora::PuebloHud {
    struct Una {
        glm::vec3 pos;
        std::string rol, nombre;
        bool con_nombre = false;
    };
    std::deque<Una> todas;
    std::size_t cuantas() const override { return todas.size(); }
    // con_nombre is copied as it stands and not worked out from nombre, so a test that wants a
    // named entry sets both.
    bool ficha(std::size_t i, velmora::FichaHud& f) const override {
        if (i >= todas.size()) return false;
        f.pos = todas[i].pos;
        f.rol = todas[i].rol;
        f.con_nombre = todas[i].con_nombre;
        f.nombre = todas[i].nombre;
        return true;
    }
};

// The cast is unchecked: the layer must already be using a LienzoGrabador as its canvas. The
// result refers to the layer's own canvas, so the layer has to outlive it.
inline const motor::LienzoGrabador& grabado(motor::Capa& c, glm::vec2 tam) {
    c._dibujar_ahora(tam);
    return static_cast<const motor::LienzoGrabador&>(c.lienzo());
}

inline motor::Evento toque(float x, float y, bool pulsado = true, int dedo = 0) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = pulsado;
    e.dedo = dedo;
    e.x = x, e.y = y;
    return e;
}
inline motor::Evento toque(glm::vec2 p, bool pulsado = true, int dedo = 0) { return toque(p.x, p.y, pulsado, dedo); }
// Builds key presses alone; repeticion marks one as coming from a held key.
inline motor::Evento tecla(int codigo, bool repeticion = false) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::TECLA;
    e.pulsado = true;
    e.repeticion = repeticion;
    e.codigo = codigo;
    return e;
}
inline motor::Evento clic(float x, float y, bool pulsado = true, int boton = 1) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::BOTON_RATON;
    e.pulsado = pulsado;
    e.boton = boton;
    e.x = x, e.y = y;
    return e;
}
inline motor::Evento arrastre(float x, float y, int dedo = 0) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::ARRASTRE;
    e.dedo = dedo;
    e.x = x, e.y = y;
    return e;
}

}  // namespace prueba
