// MonturaMundo: riding. Every frame it brings the action bar's two mount
// buttons (the mount and its charge) to the hero's mount state, touching
// them only when that state changes; the action "montar" (its button, its
// key) mounts or dismounts through the server.
//
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class MonturaMundo {
public:
    static constexpr const char* SIN_EVOLUCION = "Las monturas se usan desde la evolución 1";
    static constexpr const char* SIN_MONTURA =
        "No tenés montura: armala con el Maestro de monturas de Derivud y equipala en la bolsa";
    static constexpr const char* MONTURA_DEFECTO = "mt_corcel";

    explicit MonturaMundo(Mundo& m);

    // The frame's button step.
    void botones();
    // Ride (1), dismount (0) or toggle (-1).
    void montar(int si = -1);
    // A ride answer, for the mount master's glue to hand to its panel when it is open.
    motor::Senal<const motor::Valor&> respuesta;
    // The state the buttons show now: "code|mon|evo".
    const std::string& clave() const { return _clave; }

private:
    int _evolucion() const;

    Mundo& _m;
    std::string _clave;
};

}  // namespace velmora
