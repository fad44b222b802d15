// Torre: the stairs of the current floor of a tower event or of the crypt,
// closed (a red glow on the ground) until enough monsters have fallen, then
// open (a golden glow and a column of light that breathe), and the status
// line the world scene's overlay shows (linea).
//
// The world scene makes one for maps whose id begins "torre_", "solo_" or
// "cripta_", hands it the terrain and the `torre` record of its own player
// record on every snapshot (actualizar), and frees it at the next map
// build. The stairs model is built when the node enters the tree; the node
// stays hidden until a stairs tile is known. Missing keys take their
// defaults; an `esc` that is not a pair of numbers counts as none.
// Main thread only.
#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

class Arte;
class Terreno;

class Torre : public motor::Nodo3D {
public:
    Torre();
    ~Torre() override;

    Terreno* terreno = nullptr;
    int piso = 0, pisos = 10, falta = 0;
    bool solo = false, cripta = false, jefe = false;
    glm::ivec2 escalera{-1, -1};

    // Takes a TowerFloorState record.
    void actualizar(const motor::Valor& t);
    std::string linea() const;
    bool abierta() const { return _abierto && _abierto->visible(); }
    motor::Nodo3D* marca_cerrada() const { return _cerrado; }
    motor::Nodo3D* grupo_abierto() const { return _abierto; }
    // Times the opening sound played (read back).
    int sonidos() const { return _sonidos; }

    void poner_arte(Arte* a) {
        _arte = a;
        _arte_propio = true;
    }
    // Plays a sound (Audio's by default).
    std::function<void(const std::string&, double)> sonar;

protected:
    void al_entrar_arbol() override;
    void procesar(double delta) override;

private:
    void _construir();
    motor::Nodo3D* _cerrado = nullptr;
    motor::Nodo3D* _abierto = nullptr;
    bool _construida = false;
    double _t = 0.0;
    int _sonidos = 0;
    Arte* _arte = nullptr;
    bool _arte_propio = false;
};

}  // namespace velmora
