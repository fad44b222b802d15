// CanjeMundo: the world scene's glue of the exchange NPC's panel "canje"
// (opened by talking to an NPC of type "canje" and by the side menu's
// "canje"): pieces traded for a prize, pet materials and the pet's level,
// and barters. Every request goes to api/canje.php through the registry's
// request routine (a second press of an action still out is not sent):
// - pieces: "status" and "trade" {ids}; offline the panel gets an empty
//   record (no pieces, 5 asked). A failed "trade" asks "status" again; a
//   successful one asks for the next snapshot.
// - pets: "mascotas", "mat_buy" {pet: code}, "pet_up"; offline the pet tab
//   gets an empty record. A bought material and a raised level are told on
//   the notice line with the sound "nivel" at 0.9; after any pet action but
//   "mascotas" (whatever its answer) the next snapshot is asked for and the
//   pet tab asked again, so it always shows the server's state.
// - barters: "trueques" and "trocar" {id, veces}; offline the barter tab gets
//   an empty list. A failed "trocar" asks "trueques" once; a successful one
//   asks for the next snapshot.
// Failures end the panel's wait with the reason (fallo), its record stays.
//
// Opening: abrir_con() (the first tab, "status"); when `en_comida` was set
// (the quest guidance walked the player here for a food quest) it is
// cleared and the barter tab opens on the group "comida"; then every
// --solapa=N of the developer switches chooses tab N (clamped to the three).
// A tab chosen by the glue is followed by that tab's request.
//
// The panel is the game's Canje, made on first use (node "canje") with the
// player's own record of Ses, from which it reads the player's zen.
// Main thread only.
#pragma once
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/paneles.h"

namespace velmora {

class Canje;
class Mundo;

class CanjeMundo {
public:
    static constexpr const char* NOMBRE = "canje";
    static constexpr int SOLAPA_TRUEQUES = 2;

    explicit CanjeMundo(Mundo& m);

    // The opener.
    void abrir();
    // The panel's three requests.
    void pedido(const std::string& accion, const motor::Valor& ids);
    void pedido_mascota(const std::string& accion, const std::string& codigo);
    void pedido_trueque(const std::string& accion, const motor::Valor& id, int veces);

    // Set by the quest guidance: the next opening shows the food barters.
    bool en_comida = false;

    // The panel once made, else null.
    Canje* panel() const { return _panel; }

private:
    Canje& _hecho();
    bool _pedir(const std::string& accion, motor::Valor datos, bool pronto, Paneles::AlOk al_ok,
                Paneles::AlFallo al_fallo);

    Mundo& _m;
    Canje* _panel = nullptr;
};

}  // namespace velmora
