// Every model name the game's tables can ask for, taken from the tables
// themselves (Elenco, Aspecto, Vestidor, VestidorSets) so a name added to a
// table gets its model on the next build. Sorted, without repeats.
#pragma once
#include <string>
#include <vector>

namespace gen::modelos {

struct Catalogo {
    std::vector<std::string> humanos;   // whole bodies on the human rig: pj_, mob_, jefe_ human shapes
    std::vector<std::string> criaturas; // fa_, zm_, zp_, an_, sf_ and the creature mob_
    std::vector<std::string> armas;     // wp_, arma_
    std::vector<std::string> alas;      // ala_
    std::vector<std::string> colgados;  // kit_, acc_, pei_: models hung on bones
    std::vector<std::string> todos;     // all of the above
};

const Catalogo& catalogo();

// Creature names among the mob_ models (the rest of mob_ are human-shaped).
bool mob_criatura(const std::string& nombre);

}  // namespace gen::modelos
