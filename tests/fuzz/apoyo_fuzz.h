// Shared set-up of the fuzz targets: a quiet log (libFuzzer prints its own
// lines; the client's warnings for bad input are expected by the thousand)
// and a headless environment.
#pragma once
#include <cstdlib>
#include <memory>

#include "motor/base/log.h"

namespace fuzz {

inline void preparar() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!std::getenv("VELMORA_FUZZ_LOG")) motor::poner_gancho_log([](motor::NivelLog, std::string_view) {});
}

// One layer of kind P kept for the whole run, drawing on the recording
// canvas: what the input leaves in it is the next input's start.
template <class P>
P& grabando() {
    static std::unique_ptr<P> p;
    if (!p) {
        p = std::make_unique<P>();
        p->usar_grabador();
    }
    return *p;
}

}  // namespace fuzz
