// Lugares: the special places of a map in the world scene, set up on every
// world build after the terrain: the town (one Ciudad for the whole run,
// rebuilt for each map, its occluders handed to the camera and its murmur
// to the camera's view), the shifting labyrinth on the map "laberinto" and
// the tower or crypt stairs on maps whose id begins "torre_", "solo_" or
// "cripta_" (both made anew for such a map and freed at the next build),
// the gathering plants (one layer for the run, cleared on every build, any
// harvest cancelled, and filled by the gathering part, Recoleccion) and the
// underwater ambience on maps of the theme "sea".
// Each snapshot hands the labyrinth the `lab` record and the stairs the
// `torre` record of the player's own record; a new labyrinth layout
// re-plans the walk, redraws the minimap and is told in the chat. Every
// frame the overlay's status line follows the labyrinth or the stairs.
// Main thread only.
#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace velmora {

class Mundo;

class Lugares {
public:
    // After the terrain is configured for the new map (and the camera exists).
    static void armar(Mundo& m);
    // With each snapshot's own player record.
    static void foto(Mundo& m);
    // Every frame: the overlay's status line (the labyrinth's countdown or
    // the stairs' line) and the hidden errand NPC's check.
    static void cuadro(Mundo& m, double dt);
    // The status line: in the labyrinth once laid out, its countdown with the
    // wave; on a tower or crypt floor, the stairs' line; else empty.
    static std::string linea(const Mundo& m);
    // A press on the screen, the part asked right after the loot: a plant
    // within 40 pixels, else, while the hidden errand NPC is shown, the NPC
    // nearest within 55 when that is the hidden one. The plant's index or
    // the NPC's id becomes the walk's destination (the target is dropped);
    // false when neither lies under the point.
    static bool apuntar_antes(Mundo& m, glm::vec2 pantalla);
    // The same, then a town NPC within 70 pixels (after the actors).
    static bool apuntar(Mundo& m, glm::vec2 pantalla);
    // Walks to every NPC of the current map with this id (the scripted
    // "npc:" press); how many there were.
    static int ir_al_npc(Mundo& m, const std::string& id);
    static constexpr float PLANTA_PX = 40.0f;
    static constexpr float ESCONDIDO_PX = 55.0f;

private:
    // A new labyrinth layout: the walk re-planned to its goal, the minimap
    // redrawn and, after the first layout, a line in the chat.
    static void _cambio_laberinto(Mundo& m, int fase);
    // Clears the plants, cancels any harvest and asks the gathering part for the new map's list.
    static void _plantas(Mundo& m);
};

}  // namespace velmora
