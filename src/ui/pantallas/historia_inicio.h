// EscenasInicio: the opening scenes of the welcome story. "h1": a flame
// kindles under the night sky and a ring of twelve runes lights up; "h1b":
// the seven class medallions light one by one on an arc above the flame
// (0.6 s and every 0.55 s after, each with a click and a burst); "h2": a
// crown falls into the flame, and at 0.42 of the scene comes the blow —
// flash, shake, "fuego" and "trueno", a burst of 170 embers, a shock wave,
// six cracks and then a rain of embers. Each scene has a step (levels, fire,
// embers, timed events) and a picture drawn on the back canvas; both work on
// the shared EstadoHistoria and are drawn anew each frame.
#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/base/color.h"
#include "ui/pantallas/historia_estado.h"

namespace motor {
class Lienzo;
}

namespace velmora {

class EscenasInicio {
public:
    // The medallion colour of each class (1..7).
    static const motor::Color COLOR_ORDEN[7];
    // The portrait key of each class (1..7).
    static constexpr std::string_view CLAVES_CLASE[7] = {"knight", "wizard", "archer", "spellblade",
                                                         "warlord", "summoner", "monk"};

    // The step and the picture of the scene `s.id`; false when it is not one of these.
    static bool paso(EstadoHistoria& s);
    static bool dibujar(EstadoHistoria& s, motor::Lienzo& l);

    // Where the medallion of class c stands.
    static glm::vec2 pos_orden(const EstadoHistoria& s, int c);
    // The moment of the blow in "h2".
    static double golpe(const EstadoHistoria& s) { return 0.42 * s.duracion; }

private:
    static void _runas(EstadoHistoria& s, motor::Lienzo& l);
    static void _ordenes(EstadoHistoria& s, motor::Lienzo& l);
    static void _corona(EstadoHistoria& s, motor::Lienzo& l);
    static void _onda(EstadoHistoria& s, motor::Lienzo& l);
};

}  // namespace velmora
