// PunoCerrado: the closed-fist pose, a skeleton modifier that curls the
// fingers and the thumb of one hand every frame after the animation (the
// shared human clips carry no finger tracks for the modular bodies, so their
// hands would stay open around a weapon). The curl holds for that frame's
// pose only. A skeleton without the finger bones is left alone.
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

#include "motor/animacion/esqueleto.h"

namespace velmora {

class PunoCerrado : public motor::ModificadorEsqueleto {
public:
    static constexpr std::array<const char*, 4> DEDOS = {"Index", "Middle", "Ring", "Pinky"};
    static constexpr std::array<float, 3> GRADOS = {62.0f, 78.0f, 42.0f};
    static constexpr std::array<float, 3> GRADOS_PULGAR = {25.0f, 20.0f, 15.0f};

    explicit PunoCerrado(std::string mano = "RightHand", double cierre = 1.0, std::string nombre = "puno");

    std::string mano;
    double cierre;

    struct Curva {
        int hueso;
        glm::vec3 eje;  // in the bone's frame
        float grados;
    };
    // Built on the first frame (once, also when it finds nothing).
    const std::vector<Curva>& curvas(const motor::Esqueleto& e);

    void modificar(motor::Esqueleto& e, double delta) override;

private:
    std::vector<Curva> _curvas;
    bool _hecho = false;
};

}  // namespace velmora
