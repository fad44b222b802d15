// Encargos: the world scene's check of the hidden errand NPC. Twice a second
// (while the town, the overlay and the hero exist) it looks through the
// quests in progress that the overlay holds for the first courier quest
// waiting on this map ("encargo" a package, "tesoro" a treasure map, or
// "cadena" a chain of letters not yet at its last step) with a hidden spot
// `esc`; it has the town place the hidden person there under the key
// "<quest id>:<step>" (or removes it when no such quest is current here),
// shows the figure only within 40 tiles of the hero, and tells the player:
// once per person "¡Ahí está …!" within 6 tiles, and from farther away the
// compass side it calls from, every 20 s when a voice clip said it, else
// every 5 s. Voice clips play only when the resource exists.
//
// Talking to the hidden person delivers the quest (api/quests.php
// "entregar" {quest}): a refusal as too far ("err.encargo_lejos") is tried
// once more 0.9 s later; success removes the person, takes the new quest
// list and shows the box of what happened: the next letter of a chain, the
// end of a chain, or the reward of a package or a treasure. A treasure map
// is guided to (the hidden person once assembled), assembled from four
// pieces ("armar"), or explained piece by piece with a hunt for a missing
// one; a package or chain shows its hints. Boxes go through the shared
// dialog (Paneles::cartel_aviso); offline nothing is sent.
//
// State lives in the scene state (enc_t, enc_aviso, enc_voz_t). Main thread
// only.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Encargos {
public:
    static constexpr double CADA = 0.5;     // s between two checks
    static constexpr float CERCA = 6.0f;    // tiles: "it is here"
    static constexpr double VOZ_SI = 20.0;  // s until the next call after a voiced one
    static constexpr double VOZ_NO = 5.0;   // s after one without a clip

    // Every frame, with the frame time.
    static void cuadro(Mundo& m, double dt);
    // One check against this list of quests in progress.
    static void revisar(Mundo& m, const motor::Valor& misiones);
    // The first courier quest of the list that waits on this map with a hidden spot; null when none.
    static motor::Valor actual(const motor::Valor& misiones, const std::string& mapa);
    // The compass key ("n", "ne", "e", … "no") of a ground vector (x, z); north is −z.
    static std::string rumbo(glm::vec2 d);
    static constexpr double REINTENTO = 0.9;  // s before a delivery refused as too far is tried again

    // Delivers the quest of a hidden person's record ({quest: "<id>:<step>", …}).
    static void entregar(Mundo& m, const motor::Valor& np, bool otra_vez = true);
    // The answer of a delivery (also reached by tests).
    static void entregado(Mundo& m, const motor::Valor& d, const std::string& quest);
    // A treasure quest chosen in the quest list: go to it, assemble it, or hunt its pieces.
    static void tesoro_guiar(Mundo& m, const motor::Valor& q);
    // The hints of a package or chain.
    static void pistas(Mundo& m, const motor::Valor& q);
    // A name as a box title begins: one with a comma gets a second comma after it.
    static std::string con_coma(const std::string& nombre);
    // The reward lines of a delivery answer's `reward`.
    static std::vector<std::string> premios(const motor::Valor& reward);

    // The name of a compass key ("norte", "noreste", …; "" for an unknown key).
    static std::string nombre_rumbo(const std::string& clave);
};

}  // namespace velmora
