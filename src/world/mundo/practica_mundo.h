// PracticaMundo: the beginner's line of quests and the own level-up. When
// the guided tour has sent a new character to the quest giver, talking to
// it takes the first hunt for the player ("p_aranitas") and guides there;
// each hand-in of a practice quest takes the next one of the table at once,
// speaks its tip (some only once the next quest is really taken) and
// guides to it. A next quest the server refuses as done, active or above
// the level counts as handed in and the line goes on past it; any other
// refusal ends it quietly. The line keeps no state: the server knows what
// is done. Offline nothing is sent.
//
// A level-up of the own character shows the HUD banner, the effect at the
// hero, "nivel_evo<stage>", a camera shake and the companion's line; 3 s
// later, with points to spend, the offer "Repartir solo" (which posts
// api/stats.php "auto"); then the level tips, gated once each, in a fixed
// order. A level reached while a panel covers the world waits, and the
// whole show plays once the last panel has closed (the highest level when
// several came meanwhile). rect_hud() gives the guided tour the screen rectangle of each HUD
// element it points at. Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/base/rect.h"
#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class PracticaMundo {
public:
    static constexpr double GUIAR_PRIMERA = 0.8;    // s from taking the first quest to its guidance
    static constexpr double GUIAR_SIGUIENTE = 0.6;  // s for the next practice quest
    static constexpr double AVISOS_TRAS = 3.0;      // s from taking "v_squire" to the push-notice question
    static constexpr double PUNTOS_TRAS = 3.0;      // s from a level-up to the points offer
    static constexpr double MIRAR_PANEL = 0.25;     // s between two looks for the panel that hides a level-up
    static constexpr const char* PRIMERA = "p_aranitas";

    struct Paso {
        std::string_view cobrada, siguiente, consejo;
    };
    // The practice table: handed-in quest → next quest and tip (null when not in it).
    static const Paso* paso_de(std::string_view cobrada);
    // A tip spoken only once the next quest has been taken.
    static bool dicho_al_tomar(std::string_view consejo);
    // The level tips of a level-up, in order, each with whether it passes the level cap.
    static std::vector<std::pair<std::string, bool>> consejos_de_nivel(int nivel);

    explicit PracticaMundo(Mundo& m);

    // The tour ended at the quest giver and the player talked to it.
    void primera_mision(const std::string& npc_id);
    // After a successful hand-in in the quests window.
    void siguiente_de_practica(const std::string& cobrada);
    // The own character reached a level.
    void subi_de_nivel(int nivel);
    // A level-up waiting for the panels to close (0: none).
    int nivel_pendiente() const { return _nivel_pendiente; }
    // The points offer was accepted.
    void repartir_solo();
    // The screen rectangle of a HUD element (empty when it does not exist yet).
    motor::Rect rect_hud(std::string_view que) const;
    // The smallest rectangle holding these action buttons as last drawn.
    motor::Rect _union(const std::vector<std::string_view>& ids) const;

private:
    void _tomar(const std::string& siguiente, const std::string& consejo, const std::string& npc);
    void _tomada(const std::string& siguiente, const std::string& consejo, const std::string& npc,
                 const motor::Valor& d);
    void _activas(const motor::Valor& d);
    void _mostrar_nivel(int nivel);
    void _esperar_paneles();

    Mundo& _m;
    int _nivel_pendiente = 0;
};

}  // namespace velmora
