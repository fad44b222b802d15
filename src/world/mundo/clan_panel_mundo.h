// ClanPanelMundo: the world scene's glue of the clan window "clan_panel"
// (the side menu's "clan_panel", the people window's "Miembros y misiones"
// and its search button), owned by the people window's glue, whose clan
// status it opens on and keeps up to date.
//
// Opening shows the people window's last clan status on the asked tab and
// then asks "status". Every request of the window goes to api/clan.php;
// offline it tells "Sin servidor no hay clanes". Answers: donations, the
// blessing and calling the clan put the new status and ask for the next
// snapshot at once; "missions", "events" and "rank" fill their tabs; a
// mission started or claimed asks "missions" again; any other answer that
// holds `me` is the new status of the window and of the people window. A
// donation, the blessing, the call and a claim are out one at a time, their
// buttons waiting. A failure tells the reason (the answer's code when the
// text table has none). Main thread only.
#pragma once
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/paneles.h"

namespace velmora {

class ClanPanel;
class Mundo;

class ClanPanelMundo {
public:
    static constexpr const char* NOMBRE = "clan_panel";

    explicit ClanPanelMundo(Mundo& m);

    void abrir(int cual);
    void pedido(const std::string& accion, const motor::Valor& datos);
    void respuesta(const std::string& accion, bool ok, const motor::Valor& d);

    ClanPanel* panel() const { return _panel; }

private:
    bool _hecho();

    Mundo& _m;
    ClanPanel* _panel = nullptr;
};

}  // namespace velmora
