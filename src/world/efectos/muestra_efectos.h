// MuestraEfectos: the developer preview of effects and powers. Given a list
// of effect kinds and a list of power ids, it plays them again and again in a
// row in front of a node (the hero): each kind with `lanzar` at a point of
// the row, each power as its cast from a point of the row towards a target 4
// units ahead and its impact there (or its aura, for a strengthening power).
// The first round plays PRIMERA_S after the node enters the tree, the next
// every CADA_S. It does nothing while the effects node or the node it stands
// by is gone. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "motor/base/nodo.h"
#include "motor/base/vida.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

class Efectos;

class MuestraEfectos : public motor::Nodo {
public:
    static constexpr double PRIMERA_S = 0.5;
    static constexpr double CADA_S = 2.2;
    static constexpr float PASO = 2.4f;     // between points of the row
    static constexpr float DELANTE = 4.0f;  // the row of kinds, and the powers' targets, ahead

    MuestraEfectos(Efectos* efectos, motor::Nodo3D* junto_a, std::vector<std::string> kinds,
                   std::vector<std::string> poderes, int clase);

    // One round now (the timer calls it).
    void mostrar();
    int rondas() const { return _rondas; }

protected:
    void procesar(double delta) override;

private:
    motor::Ref<Efectos> _efectos;
    motor::Ref<motor::Nodo3D> _junto_a;
    std::vector<std::string> _kinds, _poderes;
    int _clase;
    double _falta = PRIMERA_S;
    int _rondas = 0;
};

}  // namespace velmora
