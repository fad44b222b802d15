// ViajeMundo: the world scene's part for map travel. It owns the opener
// "portal": talking to a portal guardian opens the travel panel and applies
// the destination the walk there was started with; the side menu's entry
// (and --portal) goes to the portal. Going to the portal with a destination
// and a text (the quest guidance, the courier quests) walks the hero to the
// map's last "warp" NPC and remembers both for the talk; on a map without a
// guardian, offline or without a hero the panel opens at once on that map.
// A destination is marked on the panel once it is shown (it waits for the
// guide catalogue online), tried every 0.3 s up to ten times, then dropped.
// "Viajar" posts api/warp.php {map} (no action): "Abriendo el portal…",
// the refusal on the panel, or the panel hidden, "puerta" and "Viajando…".
// Offline the panel lists the sample maps and a trip says
// "Sin servidor no se puede viajar".
//
// The travel panel is the game's Portal (own frame, node "portal"), made on
// first opening with its "Viajar" connected to viajar(). Main thread only.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;
class Portal;

class ViajeMundo {
public:
    static constexpr const char* NOMBRE = "portal";
    static constexpr const char* ENDPOINT = "api/warp.php";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no se puede viajar";
    static constexpr double CADA_MARCA = 0.3;  // s between two tries at marking a destination
    static constexpr int INTENTOS = 10;

    explicit ViajeMundo(Mundo& m);

    // Toggles the panel: offline with the sample maps, online with the
    // catalogue's maps and the player record once the catalogue is there.
    void abrir_portal();
    // Goes to the portal, toward `mapa` when given, telling why with `texto`.
    void ir_al_portal(const std::string& mapa = {}, const std::string& texto = {});
    // Opens the panel afresh with `mapa` marked and `texto` on its notice line.
    void abrir_portal_hacia(const std::string& mapa, const std::string& texto);
    // Marks `mapa` once the panel is shown, trying `intentos` more times.
    void marcar_portal(const std::string& mapa, const std::string& texto, int intentos);
    // The panel's "Viajar" on a map id.
    void viajar(const std::string& mapa);

    // The destination and text kept for the talk with the guardian (both empty at rest).
    const std::string& marcar_mapa() const { return _marcar_mapa; }
    const std::string& marcar_texto() const { return _marcar_texto; }
    // The portal guardian of a map record: its last NPC of type "warp" (null when none).
    static motor::Valor guardian(const motor::Valor& mapa);
    // The panel once made, else null.
    Portal* panel() const { return _v; }
    bool mostrado() const;

private:
    Portal& _hacer();
    void _al_guardian();

    Mundo& _m;
    Portal* _v = nullptr;
    std::string _marcar_mapa, _marcar_texto;
};

}  // namespace velmora
