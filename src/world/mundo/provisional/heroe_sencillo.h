// HeroeSencillo: the hero's stand-in figure while the game's animated
// character is not part of the build: a lit body, head and weapon in the
// colour of the class, turning smoothly toward where it faces and bobbing
// while it runs. It keeps the animation names it is asked for, so walking
// and input behave as with the real figure.
#pragma once
#include <string>

#include "world/mundo/figura_heroe.h"

namespace velmora {

class HeroeSencillo : public FiguraHeroe {
public:
    explicit HeroeSencillo(int clase = 1);

    void animar(const std::string& nombre, bool forzado = false, double bloqueo = 0.0) override;
    void mirar_hacia(glm::vec3 direccion) override;
    void ritmo_paso(float velocidad) override { _ritmo = velocidad; }
    const std::string& animacion() const override { return _anim; }

    float giro_objetivo() const { return _giro_meta; }

protected:
    void procesar(double delta) override;

private:
    motor::Nodo3D* _cuerpo = nullptr;
    std::string _anim = "reposo";
    double _bloqueo = 0.0;
    float _giro = 0.0f;
    float _giro_meta = 0.0f;
    float _ritmo = 0.0f;
    double _fase = 0.0;
};

}  // namespace velmora
