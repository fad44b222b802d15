// AjustesEntorno: what the world's builders (terrain chunks, scattered
// vegetation) read of the graphics level and the device, in one plain record.
// del_juego() reads the running services (Quality, Cfg) and falls back to the
// defaults of the middle tier on a desktop when they are not there (tools,
// tests). The builders take a function that gives one, so tests can hand
// them any tier without a running tree. Main thread only.
#pragma once
#include <functional>

namespace velmora {

struct AjustesEntorno {
    int nivel = 1;            // graphics tier: 0 low, 1 medium, 2 high
    double distancia = 82.0;  // view distance in world units
    double pasto = 0.6;       // grass density, 0 for none
    bool sombras = true;      // shadow casting of decoration meshes
    bool movil = false;       // a phone or tablet
    bool web = false;         // the web build
    bool software = false;    // the renderer draws in software (llvmpipe and the like)

    // The running graphics level and settings, else the defaults above.
    static AjustesEntorno del_juego();
    bool operator==(const AjustesEntorno&) const = default;
};

using FuenteAjustes = std::function<AjustesEntorno()>;

}  // namespace velmora
