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
// The travel panel (Portal) draws its own frame and is made by hacer_portal,
// which registers it with the panel registry (name "portal") and connects
// its "Viajar" to viajar(); the part reaches it only through Ventana, so
// tests hand in a maker of their own. Without a maker the opener logs that
// the panel is not in this build and the walk to the guardian still works.
// Main thread only.
#pragma once
#include <functional>
#include <string>

#include "motor/base/valor.h"

namespace motor {
class Nodo;
}

namespace velmora {

class Mundo;

class ViajeMundo {
public:
    static constexpr const char* NOMBRE = "portal";
    static constexpr const char* ENDPOINT = "api/warp.php";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no se puede viajar";
    static constexpr double CADA_MARCA = 0.3;  // s between two tries at marking a destination
    static constexpr int INTENTOS = 10;

    // What the part needs of the travel panel.
    struct Ventana {
        motor::Nodo* nodo = nullptr;  // the panel node, registered by the maker
        std::function<void(const motor::Valor& mapas, const motor::Valor& yo)> mostrar;
        std::function<void(const std::string& texto)> decir;
        std::function<void(const std::string& mapa)> marcar;
    };
    // Makes the travel panel once (empty: this build has none).
    std::function<Ventana(ViajeMundo&)> hacer_portal;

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
    motor::Nodo* panel() const { return _v.nodo; }
    bool mostrado() const;

private:
    bool _hacer();
    void _al_guardian();

    Mundo& _m;
    Ventana _v;
    std::string _marcar_mapa, _marcar_texto;
};

}  // namespace velmora
