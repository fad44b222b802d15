// DuelosMundo: the world scene's part for the duels window (node "duelos")
// and three watchers that run beside it.
// - Opening (side menu "duelos", an NPC of type "pvp", --duelos): the panel
//   is made on first use; it opens on Semana and asks "semana" itself; then,
//   online, the glue asks "status". Offline the panel's own request tells
//   "Sin servidor no hay duelos" and the panel gets a sample status and a
//   two-row sample ranking (Muestras). Each --solapa=N then shows tab N.
// - Requests (pvp): "video" opens the rewarded-video chooser for the prize
//   "duelo"; any other action posts api/pvp.php {action} through the panel
//   registry. A failure puts the reason on the panel's notice line; an
//   answer goes to the panel, and one holding a `match` record hides the
//   panel and gives the "bueno" notice of "pvp.found".
// - The queue poll (vigilar_duelo, every frame): while the panel is shown
//   with a queue record and the game is online, "status" every 1.5 s, the
//   next one only after the previous one was answered.
// - Damage over time (vigilar_ahogo, every applied snapshot's `me`): the
//   floating numbers of `ahg`, `psn`, `chl` and `brn` over the hero, and the
//   drowning notice at once and then every 30 s while `ahogo` is 1.
// - The town's music (vigilar_lugar, every frame): every 0.5 s, whether a
//   paved tile lies in the 5 × 5 square around the hero (never on a map of
//   the theme "arena"); an answer that held 1.5 s goes to the sound service.
// Main thread only; lives as long as one load of the scene.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Duelos;
class Mundo;

class DuelosMundo {
public:
    static constexpr const char* NOMBRE = "duelos";
    static constexpr const char* ENDPOINT = "api/pvp.php";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no hay duelos";
    static constexpr double SONDEO_S = 1.5;
    static constexpr std::int64_t AHOGO_CADA_MS = 30000;
    static constexpr double LUGAR_CADA_S = 0.5;
    static constexpr double LUGAR_FIRME_S = 1.5;
    static constexpr int LUGAR_RADIO = 2;  // tiles each way around the hero
    static constexpr float ALTO_NUMERO = 1.9f;
    static constexpr const char* AHOGO_AVISO =
        "¡Te estás ahogando! Poné el Pez burbuja: te lo da la misión «Burbujas de aire» de la Capitana de "
        "Nerith, o la Domadora de Derivud por zen. En la ciudad hay aire.";

    explicit DuelosMundo(Mundo& m);

    // The opener.
    void abrir();
    // One request of the panel.
    void pvp(const std::string& accion);
    void vigilar_duelo(double dt);
    void vigilar_ahogo(const motor::Valor& yo);
    void vigilar_lugar(double dt);

    // The panel once made, else null.
    Duelos* panel() const { return _panel; }
    // Optional: where the town-or-field answer goes; set to en_ciudad of Audio
    // when the part is made (tests listen in through it).
    std::function<void(bool en_ciudad)> musica_ciudad;

private:
    Duelos* _hacer();
    void _llego(const motor::Valor& d);
    bool _cerca_de_ciudad() const;

    Mundo& _m;
    Duelos* _panel = nullptr;
    double _duelo_sondeo = 0;
    bool _sondeo_fuera = false;  // the poll's "status" waits for its answer
    std::int64_t _ahogo_aviso_t = 0;
    double _lugar_t = 0;
    bool _lugar_candidato = false;
    double _lugar_desde = 0;
    int _lugar_dicho = -1;  // the answer last told (-1: none yet)
};

}  // namespace velmora
