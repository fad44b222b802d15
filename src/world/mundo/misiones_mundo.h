// MisionesMundo: the world scene's part for the quest NPC's window
// (Misiones, own frame, node "misiones"). It makes the panel on first use,
// registers the opener "misiones" (talk to a quest NPC, the side menu's entry
// with the nearest quest NPC within 8 tiles, --misiones) and turns the row
// buttons into api/quests.php requests through the panel registry:
// "accept" and "turnin" with the panel's `npc` (sent even when empty),
// "abandon" without it, each followed by a fresh "list" so the panel always
// shows the server's list. Every answer's `active` goes to the overlay's
// quest tracker. A hand-in plays "nivel", tells the practice chain and, with
// a trial loan in the answer, shows the loan's card.
//
// Two guards beside the registry's: the rows send nothing while one quests
// action is out (a second tap would post twice, and its refusal would
// replace "¡Entregada!"), and a "list" asked by an earlier opening (another
// NPC's) is not applied after a reopening. One "list" is out at a time; one
// asked meanwhile (a reopening, the list after an action) goes when it is back. Offline the panel shows the
// sample list and every action says "Sin servidor no hay misiones".
//
// The guide button goes to the quest guidance (GuiaMisiones::guiar_mision);
// the first list answer of an opening goes once to its check for event
// quests (GuiaMisiones::avisar_misiones_de_evento). Making the part gives
// the quest texts the map table's names.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

class Misiones;
class Mundo;

class MisionesMundo {
public:
    static constexpr const char* NOMBRE = "misiones";
    static constexpr const char* ENDPOINT = "api/quests.php";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no hay misiones";

    explicit MisionesMundo(Mundo& m);
    ~MisionesMundo();

    // Opens the window for a quest NPC's id (empty: away from one).
    void abrir(const std::string& npc);
    // One quests action of the panel: "accept", "turnin", "abandon" or "list"; `listo` is the success text.
    // False when nothing was sent (no panel, offline, another action out).
    bool mision(const std::string& accion, const std::string& quest, const std::string& listo);
    // The offline sample answer: four quests.
    static motor::Valor de_prueba();
    // The whole hours of a trial loan (`seg`, 24 h without it).
    static int horas_prueba(const motor::Valor& prueba);
    // The loan card's lines: each loaned item's name, then the explanation.
    static std::vector<std::string> renglones_prueba(const motor::Valor& prueba);

    Misiones* panel() const { return _panel; }
    bool accion_fuera() const { return _fuera; }

    // The practice chain, told of each hand-in with the quest's id (set by
    // PracticaMundo when it is made; tests listen in through it).
    std::function<void(const std::string& id)> entregada;

private:
    Misiones& _hacer();
    void _respuesta(const std::string& accion, const std::string& quest, const std::string& listo,
                    const motor::Valor& d);
    void _tarjeta(const motor::Valor& prueba);
    void _lista_otra();

    Mundo& _m;
    Misiones* _panel = nullptr;
    std::uint64_t _apertura = 0;  // openings so far
    bool _fuera = false;          // an accept, turnin or abandon is out
    bool _lista_fuera = false;    // a "list" is out
    bool _otra_lista = false;     // a "list" was asked while one was out: ask again when it is back
    bool _aviso_ev = false;       // the opening's first list still checks for event quests
};

}  // namespace velmora
