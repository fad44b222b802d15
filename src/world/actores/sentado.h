// Sentado: the riding pose, a skeleton modifier on the rider's skeleton. Each
// frame after the animation it leans the spine forward and folds the legs
// around the mount by the mount's leg tuck; the change holds for that frame's
// pose only.
#pragma once
#include "motor/animacion/esqueleto.h"

namespace velmora {

class Figura;

class Sentado : public motor::ModificadorEsqueleto {
public:
    static constexpr float INCLINA = 0.2f;
    explicit Sentado(Figura* jinete) : motor::ModificadorEsqueleto("Sentado"), _jinete(jinete) {}
    double encoge = 0.4;  // leg tuck of the mount

    void modificar(motor::Esqueleto& e, double delta) override;

private:
    Figura* _jinete;
};

}  // namespace velmora
