// GuiaMisiones: taking the player to a quest. A tap on the overlay's quest
// tracker, the quests window's guide button, a yes to the go-there offer,
// the event question, an arrival after a trip and the practice chain all
// call guiar_mision() with a quest record; the record alone decides what
// "taking the player there" means, by the first rule that applies:
//  1. a courier quest, or a chain not at its last step: its hints (no walk);
//  2. a treasure map: the treasure's own guidance;
//  3. a relic still to be found: a card of the maps it drops on;
//  4. a talk on another map: the portal toward that map;
//  5. ready to hand in: the map's quest NPC, else the portal toward Derivud;
//  6. the tower: the map's events NPC (its talk then enters the solo
//     challenge), else the portal toward Derivud;
//  7. a gathering at an NPC standing here: that NPC (the exchange then
//     opens on its food barters);
//  8. the escort: a card (no walk);
//  9. a talk here: that NPC, else the portal toward Derivud;
// 10. hunting: an event quest whose event is not running gets the event
//     card; a quest on another map (online) goes to the portal and is kept
//     to resume 3 s after arriving on that map (arriving elsewhere forgets
//     it); else the hero walks in legs to the spot nearest to it, and the
//     overlay points there.
// The combat target and the fighting assistant are dropped first. Spots
// that are not two numbers are skipped; a hunt with no place (or no hero)
// says so on the quests window and keeps it up. Guidance never sends a
// request. Offline a hunt always uses this map's spots.
//
// avisar_misiones_de_evento() is the quests window's check of its first
// list: the first quest in progress of a timed event gets the event's
// question (running) or card (not yet, with the window shown again under
// it). Main thread only.
#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class GuiaMisiones {
public:
    static constexpr double REANUDAR = 3.0;  // s from arriving on the quest's map to resuming
    static constexpr const char* SIN_LUGAR =
        "Esta misión no tiene un lugar fijo: se cumple donde diga «Dónde».";

    explicit GuiaMisiones(Mundo& m);

    void guiar_mision(const motor::Valor& q);
    void cartel_evento_mision(const motor::Valor& q);
    void avisar_misiones_de_evento(const motor::Valor& lista);

    // The quest kept through a trip (null when none).
    const motor::Valor& pendiente() const { return _pendiente; }
    // The spot nearest to a ground point among a list of [x, y] tiles; on a
    // tie the earlier; entries that are not two numbers are skipped.
    static std::optional<glm::ivec2> mas_cerca(const motor::Valor& spots, glm::vec2 desde);
    // The relic card's line of one drop entry {map, n, pct}.
    static std::string linea_reliquia(const motor::Valor& caen);

private:
    void _al_armar();
    void _hablar_con(const motor::Valor& np);
    void _portal(const std::string& mapa, const std::string& texto);
    void _cazar(const motor::Valor& q);
    void _reliquia(const motor::Valor& q);
    void _esconder_misiones();
    void _decir_misiones(const std::string& t);
    // The first NPC of the map whose `clave` is `valor` (null when none).
    motor::Valor _npc(const std::string& clave, const std::string& valor) const;

    Mundo& _m;
    motor::Valor _pendiente;
};

}  // namespace velmora
