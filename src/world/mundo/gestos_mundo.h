// GestosMundo: the world scene's part for gestures and the world boss's
// board. At the first world build it makes the gestures layer (Gestos) and
// the boss board (RankingDragon), once for the scene's life (the HUD's
// bubbles get the gesture icons where the HUD is made).
//
// A gesture chosen on the layer plays on the hero at once (Gestos::animar)
// and goes on to the market part's gesture routine, which shows the bubble
// over the own figure and, online, tells the server (api/gesto.php); it is
// never refused here. A gesture event ("emo") of another character shows
// its bubble and plays on its figure when that one is on the map; the
// server's echo of the own gesture is ignored. The board's button walks the
// hero to the boss only on the capital's map ("derivud"). The developer
// switch --gesto=<g> makes that gesture 2 s after the first build, as if
// chosen, and leaves the menu open. A clean screenshot (--foto-limpia) hides
// both layers. Main thread only; lives as long as one
// load of the scene.
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Gestos;
class Mundo;
class RankingDragon;

class GestosMundo {
public:
    static constexpr double PRUEBA_EN = 2.0;        // s after the first build for --gesto=
    static constexpr const char* MAPA_DRAGON = "derivud";

    explicit GestosMundo(Mundo& m);

    // A gesture the player made.
    void gesto(const std::string& g);
    // A snapshot's "emo" event, with the own character's id.
    void emo(const motor::Valor& d, std::int64_t yo);
    // The board's button: the tile to walk to.
    void ir_al_dragon(glm::ivec2 casilla);

    Gestos* gestos() const { return _gestos; }
    RankingDragon* ranking_dragon() const { return _dragon; }

private:
    void _armado();

    Mundo& _m;
    Gestos* _gestos = nullptr;
    RankingDragon* _dragon = nullptr;
};

}  // namespace velmora
