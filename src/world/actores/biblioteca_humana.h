// BibliotecaHumana: the shared human clips a figure merges into a model that
// has no clips of its own (models/anim_humano.glb, re-based per model for the
// game's own bodies), and the skeleton they were made for (held weapons on
// the modular bodies are turned from its bone frames). They come from the
// catalogue service's shared animations, or from a run-wide set of this
// module's own when no service is registered (tools, tests).
//
// The source can be replaced (tools and tests); reiniciar() forgets what this
// module loaded. Main thread.
#pragma once
#include <functional>
#include <string_view>

#include "motor/animacion/animacion.h"

namespace motor {
class Esqueleto;
}

namespace velmora {

class BibliotecaHumana {
public:
    // The library for a model and its skeleton; nullptr when there is none.
    static motor::BibliotecaPtr para(std::string_view modelo, const motor::Esqueleto* esqueleto);
    // The skeleton of the shared clips, nullptr when missing.
    static const motor::Esqueleto* esqueleto_fuente();

    using Fuente = std::function<motor::BibliotecaPtr(std::string_view, const motor::Esqueleto*)>;
    using FuenteEsqueleto = std::function<const motor::Esqueleto*()>;
    // Empty functions restore the default (the shared file as it is).
    static void poner_fuente(Fuente f, FuenteEsqueleto e = {});
    static void reiniciar();
};

}  // namespace velmora
