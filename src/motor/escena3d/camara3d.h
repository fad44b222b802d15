// Camara3D: a perspective view placed by its node transform (it looks along
// its -Z). It gives the view and projection matrices, projects world points
// to screen pixels (origin top-left, y down) with a test for points behind the
// camera, and turns screen pixels into world rays.
#pragma once
#include <glm/glm.hpp>

#include "motor/escena3d/frustum.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {

class Camara3D : public Nodo3D {
public:
    explicit Camara3D(std::string nombre = "Camara3D");

    float fov() const { return _fov; }  // vertical field of view in degrees
    void poner_fov(float grados);
    float cerca() const { return _cerca; }
    float lejos() const { return _lejos; }
    void poner_cerca(float c);
    void poner_lejos(float l);

    // World to view (the inverse of the camera's rigid global transform).
    glm::mat4 vista() const;
    glm::mat4 proyeccion(float aspecto) const;
    glm::mat4 vista_proyeccion(float aspecto) const { return proyeccion(aspecto) * vista(); }
    Frustum frustum(float aspecto) const { return Frustum(vista_proyeccion(aspecto)); }

    // Screen pixel of a world point for a view of `tamano` pixels. For a point
    // behind the camera the result is meaningless: test esta_detras first.
    glm::vec2 proyectar(glm::vec3 mundo, glm::vec2 tamano) const;
    bool esta_detras(glm::vec3 mundo) const;
    // Ray through a screen pixel: it starts at the camera and has unit length.
    glm::vec3 rayo_origen(glm::vec2 pantalla, glm::vec2 tamano) const;
    glm::vec3 rayo_direccion(glm::vec2 pantalla, glm::vec2 tamano) const;
    // The world point at a screen pixel, `profundidad` units in front of the camera.
    glm::vec3 proyectar_posicion(glm::vec2 pantalla, float profundidad, glm::vec2 tamano) const;

    // The current camera of a tree is the one its 3D view draws through.
    // Making one current makes the others of the same tree stop being so.
    void hacer_actual();
    bool es_actual() const { return _actual; }
    // The current camera under `raiz` (itself included), else the first camera
    // found in tree order, else nullptr. Hidden cameras are skipped.
    static Camara3D* actual_en(Nodo& raiz);

private:
    bool _actual = false;
    float _fov = 70.0f;
    float _cerca = 0.05f;
    float _lejos = 4000.0f;
};

}  // namespace motor
