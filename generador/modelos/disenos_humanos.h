// The look of every human-shaped model of the catalogue: class and NPC
// bodies, human monsters, bosses. A name the table does not hold gets a
// plain clothed body coloured from its name.
#pragma once
#include <string_view>

#include "generador/modelos/humano.h"

namespace gen::modelos {

struct DisenoHumano {
    Atuendo atuendo;
    Proporciones proporciones;  // kept standard for whole-body models of the shared rig
    bool de_espaldas = false;   // built facing +z
};

DisenoHumano diseno_humano(std::string_view modelo);

}  // namespace gen::modelos
