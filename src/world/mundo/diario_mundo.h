// DiarioMundo: the world scene's glue of the daily login reward, the panel
// "diario" of the registry, opened by the side menu's "diario" and, once a
// day, by the start-of-run check.
//
// The panel's request `pedido(accion)` ("status", "claim") goes to
// api/diario.php; offline the panel gets the sample record (muestra()) and
// nothing is sent. A success is shown (poner); after "claim" the next
// snapshot is asked for and the side menu's daily badge follows `puede`. A
// failure ends the panel's wait with the reason (fallo).
//
// The start-of-run check (preguntar_diario) runs once per scene, online
// only, 4 s after the scene started or at the world entry, whichever comes
// later (so the reward never opens under the title screen): the push-notice
// set-up of entry (AvisosMundo::al_entrar), api/pvp.php "status" for the
// side menu's duels badge (no duel played today and one may be played), then
// api/diario.php "status": with a reward to claim the daily badge goes on
// and, unless --sin-diario was given or the welcome story or the tour is
// running, the panel opens when it has not opened by itself yet today. The
// day is kept on Cfg (run-time only, never written to the settings file), so
// a rebuilt scene the same day does not open it again. Failures of the check
// are silent.
//
// The panel is the game's Diario, made on first use (node "diario").
// Main thread only.
#pragma once
#include <functional>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Diario;
class Mundo;

class DiarioMundo {
public:
    static constexpr const char* NOMBRE = "diario";
    static constexpr const char* VISTO = "diario_visto";  // the Cfg entry of the day it last opened by itself
    static constexpr double CHEQUEO_S = 4.0;

    explicit DiarioMundo(Mundo& m);

    // The opener.
    void abrir();
    // The panel's request.
    void pedido(const std::string& accion);
    // The start of the scene: the check's 4 s start counting.
    void empezar();
    // The start-of-run check (see above); once per scene.
    void preguntar_diario();

    // The offline record: seven days, two claimed, today's claimable.
    static motor::Valor muestra();
    // The system's local date, "2026-12-31".
    static std::string hoy();

    // ---- optional (empty: the welcome feature is not in this scene; hoy())
    std::function<bool()> bienvenida_activa;  // the welcome story or the tour is running
    std::function<std::string()> fecha;       // today's date

    // The panel once made, else null.
    Diario* panel() const { return _panel; }

private:
    Diario& _hecho();
    void _quizas_preguntar();
    void _duelos(const motor::Valor& d);
    void _estado(const motor::Valor& d);

    Mundo& _m;
    Diario* _panel = nullptr;
    bool _cuatro_s = false;
    bool _entro = false;
    bool _preguntado = false;
};

}  // namespace velmora
