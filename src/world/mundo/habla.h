// Habla: walking up to an NPC and talking to it. The player reaches an NPC
// by tapping it, by the town directory, by a quest's guidance or by a
// scripted "npc:" press; ir_al_npc() makes it the target and walks to the
// tile at its corner toward +x/+z (its tile's centre, rounded away from
// zero), in guided legs of at most 28 tiles when that lies more than 30
// tiles away. Walking asks cerca_del_npc() every frame and at the end of a
// path: within 2.6 tiles of the NPC's tile centre the rest of the path is
// dropped and the talk starts. The talk runs the onboarding and quest
// special cases, the greeting (Saludos), the report of talk quests
// (Charla), then the service of the NPC's type through its panel's opener
// (the panel registry); a type the client does not serve says "Este
// todavía no atiende".
//
// The guided legs (guia_tramo) serve every far walk: the quest guidance
// sets the goal with guiar_a() as a far NPC does. Each leg ends at most 28
// tiles toward the goal (12 when no path reaches that far); within 4 tiles
// the guidance ends and, with an NPC target not yet in reach, the hero walks
// on to the NPC's own tile.
//
// The target is the scene state's npc_destino (the NPC's id, which every
// other kind of target clears) with the record held here; a world build
// clears both, so an NPC of the old map is never talked to on the new one.
// Main thread only.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Habla {
public:
    static constexpr float CERCA_NPC = 2.6f;     // tiles from the NPC's tile centre
    static constexpr float LEJOS_GUIA = 30.0f;   // beyond this the walk goes in legs
    static constexpr float TRAMO = 28.0f;        // the longest leg
    static constexpr float TRAMO_CORTO = 12.0f;  // the leg tried when the long one has no path
    static constexpr float FIN_GUIA = 4.0f;      // the legs end this near the goal
    static constexpr float SIN_CAMINO = 4.5f;    // no path, but this near: talk anyway

    explicit Habla(Mundo& m);

    // Walk to an NPC record ({id, type, role, x, y, …}) and talk on arrival.
    void ir_al_npc(const motor::Valor& np);
    // An NPC target exists and the hero is within reach of it.
    bool cerca_del_npc() const;
    // The talk; clears the target first.
    void hablar(const motor::Valor& np);
    // The NPC walked to, when the target is still set (else null).
    motor::Valor destino() const;
    // The NPC whose service opened last: openers that serve one NPC read its id here.
    const motor::Valor& atendido() const { return _atendido; }

    // ---- guided legs
    // Walk toward a far tile in legs.
    void guiar_a(glm::ivec2 meta);
    // Plans and starts the next leg (the walk calls it each time a path ends while guided).
    void guia_tramo();
    glm::ivec2 guia_meta() const { return _guia_meta; }

    // ---- walking's checks
    // Every walking frame: within reach of the target NPC, the rest of the path goes and the talk starts.
    void al_caminar();
    // At the end of a path: the next guided leg, else the talk when in reach.
    void al_llegar();
    // A world build: no target, no guidance.
    void olvidar();

    // The panel a service type opens ("shop" → "mercado", …); "" for a type not served.
    static std::string_view panel_de(std::string_view tipo);
    // The goal tile of an NPC: its tile centre rounded half away from zero.
    static glm::ivec2 meta_de(const motor::Valor& np);
    // An NPC record's id as text (the map may give it as a number).
    static std::string id_de(const motor::Valor& np);

    // ---- the steps of the onboarding and the quest guidance. A talk with
    // the herald enters the solo tower (EventosMundo::entrar), with the guide
    // starts the tour (BienvenidaMundo::tutorial_empezar), with the quest
    // giver takes the first quest (PracticaMundo::primera_mision): the scene's
    // own parts, reached through the scene.
    bool entrar_desafio = false;  // the quest guidance asks for the solo tower
    std::string tut_estado;       // "ir_elara", "ir_capitana" or ""

private:
    void _servicio(const motor::Valor& np);

    Mundo& _m;
    motor::Valor _destino;
    motor::Valor _atendido = motor::Valor::nuevo_dic();
    glm::ivec2 _guia_meta{-1, -1};
};

}  // namespace velmora
