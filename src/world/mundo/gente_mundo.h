// GenteMundo: the world scene's glue of the people window "gente" (the
// party tab and the clan tab), of the party requests (api/party.php) and the
// clan tab's requests (api/clan.php), and of the two clan screens that the
// people window leads to: the clan window (ClanPanelMundo, owned here), the
// founding form and the wars panel (ClanesMundo), and the party finder.
//
// Opening (the side menu's "gente", the key G): a toggle; shown again, the
// window hides without a sound. An opening with the tab "clan" (the side
// menu's "clan", talking to a "clan" NPC) shows the clan tab and asks the
// clan status. The window shows the player record of Ses, or the offline
// sample player while that is empty, and every snapshot's record while shown.
//
// Party requests (the window's signals, the overlay's answer to an
// invitation, the friends window's invitation): offline they tell "Sin
// servidor no hay grupo"; a success refreshes the window with a copy of the
// record whose `party` is the answer's (and `pinv` cleared) and tells the
// action's text; a failure tells the reason. Texts go to the window's notice
// line while it is shown, else to a world notice (the player would not see them).
//
// Clan requests: the opening actions ("abrir_fundar", "abrir_guerras",
// "abrir_panel", "abrir_grupos") send nothing; offline every other action
// shows the sample clan; online "status", "leave", "invite", "apply_answer"
// and "invite_answer" go out, an answer holding `me` or `clan` goes to the
// window, any other successful answer is followed by "status".
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/paneles.h"

namespace velmora {

class ClanPanelMundo;
class Gente;
class Mundo;

class GenteMundo {
public:
    static constexpr const char* NOMBRE = "gente";
    static constexpr const char* FUNDAR = "clan_nuevo";
    static constexpr const char* GUERRAS = "guerras";

    explicit GenteMundo(Mundo& m);
    ~GenteMundo();

    // The opener: the party tab (a toggle), or the clan tab with a status request.
    void abrir(const Paneles::Apertura& a = {});
    // A party request with its fields; `listo` is told on success.
    void party(motor::Valor campos, const std::string& listo);
    // The clan tab's actions and the side menu's clan openings.
    void clan(const std::string& accion, const motor::Valor& dato);

    // The player record the social screens show: Ses's, else the sample player.
    static motor::Valor yo_actual();
    // The last clan status held by the people window (empty when none).
    motor::Valor estado_clan() const;

    Gente* gente() const { return _gente; }
    ClanPanelMundo& clan_panel() { return *_clan_panel; }

private:
    Gente* _hecha();
    void _decir(const std::string& t, const std::string& tipo = "sys");
    void _clan_respuesta(const motor::Valor& d, const std::string& listo);
    void _foto(const motor::Valor& foto);

    Mundo& _m;
    Gente* _gente = nullptr;
    std::unique_ptr<ClanPanelMundo> _clan_panel;
};

}  // namespace velmora
