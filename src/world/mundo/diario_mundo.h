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
// set-up of entry (a hook of that feature), api/pvp.php "status" for the
// side menu's duels badge (no duel played today and one may be played), then
// api/diario.php "status": with a reward to claim the daily badge goes on
// and, unless --sin-diario was given or the welcome story or the tour is
// running, the panel opens when it has not opened by itself yet today. The
// day is kept on Cfg (run-time only, never written to the settings file), so
// a rebuilt scene the same day does not open it again. Failures of the check
// are silent.
//
// The panel class plugs in with usar<P>(): P derives from Pantalla and offers
// abrir_con(), poner(record), fallo(text) and the signal pedido(accion).
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Mundo;

class DiarioMundo {
public:
    static constexpr const char* NOMBRE = "diario";
    static constexpr const char* VISTO = "diario_visto";  // the Cfg entry of the day it last opened by itself
    static constexpr double CHEQUEO_S = 4.0;

    struct Panel {
        Pantalla* pantalla = nullptr;
        std::function<void()> abrir_con;
        std::function<void(const motor::Valor&)> poner;
        std::function<void(const std::string&)> fallo;
    };

    explicit DiarioMundo(Mundo& m);

    template <class P>
    void usar() {
        _hacer = [this]() -> Panel {
            P* r = _reg.nueva(std::make_unique<P>(), NOMBRE);
            r->pedido.conectar(_dueno, [this](const std::string& a) { pedido(a); });
            return Panel{r, [r] { r->abrir_con(); }, [r](const motor::Valor& d) { r->poner(d); },
                         [r](const std::string& t) { r->fallo(t); }};
        };
        _reg.poner_abridor(NOMBRE, [this] { abrir(); });
    }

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

    // ---- hooks of other features (empty: nothing)
    std::function<void()> avisos_al_entrar;   // the push-notice set-up of entry
    std::function<bool()> bienvenida_activa;  // the welcome story or the tour is running
    std::function<std::string()> fecha;       // today's date; empty: hoy()

    const Panel* panel() const { return _panel.pantalla ? &_panel : nullptr; }

private:
    bool _hecho();
    void _quizas_preguntar();
    void _duelos(const motor::Valor& d);
    void _estado(const motor::Valor& d);

    Mundo& _m;
    Paneles& _reg;                 // the scene's registry (usable in the templates above)
    const motor::ConVida* _dueno;  // the scene, owner of the panels' connections
    std::function<Panel()> _hacer;
    Panel _panel;
    bool _cuatro_s = false;
    bool _entro = false;
    bool _preguntado = false;
};

}  // namespace velmora
