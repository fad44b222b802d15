// RankingMundo: the world scene's glue of the top-players table, an
// own-frame panel under the node "ranking", opened by the key R and the side
// menu's "ranking" (its opener toggles: called while the table is shown it
// hides it, without a sound). Each opening marks the player's own row (the
// own record's name, "Derivud" without one); offline it shows the sample
// table (Muestras::tabla), online it posts api/ranking.php with no fields of
// its own and shows the answer. A failed request leaves an empty table and
// the failure's text in its place.
//
// The panel is the game's Ranking, made on first opening. Main thread only.
#pragma once

namespace velmora {

class Mundo;
class Ranking;

class RankingMundo {
public:
    static constexpr const char* NOMBRE = "ranking";
    static constexpr const char* SIN_NOMBRE = "Derivud";

    explicit RankingMundo(Mundo& m);

    // The opener (toggles).
    void abrir();
    // The panel once made, else null.
    Ranking* panel() const { return _panel; }

private:
    Mundo& _m;
    Ranking* _panel = nullptr;
};

}  // namespace velmora
