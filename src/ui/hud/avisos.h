// Avisos: the layer of the short notices, drawn above every open panel (the
// panels at 15, the shop at 16, the junk sale at 60), under the new-version
// prompt and the loading screen. The overlay Cartel keeps, renews and times
// the notices and steps aside while a panel is shown; this layer only draws
// its queue, so a notice raised by a panel's button is seen over that panel.
//
// A full-screen canvas that takes no input; it redraws every frame while a
// notice is up and once more when the last one has gone. The world scene
// shows it whenever play shows (not under the title screen, nor in the clean
// screenshot). Main thread only; the overlay outlives it (both belong to the
// world scene, which makes the overlay first).
#pragma once

#include "motor/dibujo2d/capa.h"

namespace velmora {

class Cartel;

class Avisos : public motor::Capa {
public:
    static constexpr int ORDEN = 61;

    explicit Avisos(Cartel& cartel);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    void procesar(double delta) override;

private:
    Cartel& _cartel;
    bool _habia = false;  // notices at the last frame: one more redraw clears the last one
};

}  // namespace velmora
