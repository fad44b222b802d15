// TarjetaMundo: the world scene's glue of another player's card ("tarjeta",
// opened by a tap on that player) and of the party finder ("grupos", the
// side menu's "grupos" and the clan panel's "abrir_grupos").
//
// The card opens with the player's snapshot record and whether the combat
// controller may hit them (its attack button). Its actions, with the
// player's `id` and `n`:
// - "atacar": the card hides; the player becomes the combat target.
// - "grupo": the party invitation (api/party.php "invite" {target}); the
//   card tells "Le mandaste la invitación a <n>" or the reason.
// - "comerciar": the card hides; the trade request ("comercio" opener).
// - "amigo": the friend request (api/amigos.php "pedir" {target}); the card
//   tells "Le pediste amistad a <n>" once the server took it, or the reason.
// - "seguir": the card hides; the hero follows the player ("seguir" opener).
// - "mensaje": the card hides; the chat opens addressed to the player.
// - "duelo": the challenge (api/pvp.php "challenge" {target}); the card tells
//   the text "people.duel_sent" ({n}, {s}: the catalogue's PVP_CHALLENGE_S,
//   30 by default) or the reason.
// Offline the card's party, friend and duel buttons tell their "Sin
// servidor…" texts and send nothing.
//
// The party finder's `pedido(accion, datos)`: "comerciar" {target} takes
// the trade path (never the party endpoint); offline every other action
// shows the sample record; online a copy of the fields with `action` goes to
// api/party.php and the answer to `respuesta`. By default "finder", "lfg"
// and "open" fill the panel, and every action but "finder" tells what was
// done ("ask_answer" also asks "finder" again while the finder is shown);
// texts and failures go to the finder while it is shown, else to a world
// notice. The overlay's answers to join requests take the same path.
//
// The panels are the game's Tarjeta and Grupos, each made on first use.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Grupos;
class Mundo;
class Tarjeta;

class TarjetaMundo {
public:
    static constexpr const char* TARJETA = "tarjeta";
    static constexpr const char* GRUPOS = "grupos";
    static constexpr int RETO_S = 30;  // the challenge's seconds without a catalogue

    explicit TarjetaMundo(Mundo& m);

    // A tap on another player (the snapshot's record).
    bool abrir_tarjeta(const motor::Valor& jugador);
    void tarjeta_pedido(const std::string& accion, const motor::Valor& jugador);

    void abrir_grupos();
    void grupos_pedido(const std::string& accion, const motor::Valor& datos);
    // The offline party finder record.
    static motor::Valor muestra_grupos();

    // Where a party finder answer goes (the trade and finder answers' glue may
    // take it over): (action, answer). Set here to the finder's own handling.
    std::function<void(const std::string&, const motor::Valor&)> respuesta;

    // The panels once made, else null.
    Tarjeta* tarjeta() const { return _tarjeta; }
    Grupos* grupos() const { return _grupos; }

private:
    void _tarjeta_a(const std::string& endpoint, const std::string& accion, std::int64_t id, const std::string& listo,
                    const std::string& por_defecto, const std::string& sin_servidor);
    void _comerciar(std::int64_t id, const std::string& desde);
    void _grupos_respuesta(const std::string& accion, const motor::Valor& d);
    void _grupos_decir(const std::string& t);

    Tarjeta& _hecha_tarjeta();

    Mundo& _m;
    Tarjeta* _tarjeta = nullptr;
    Grupos* _grupos = nullptr;
};

}  // namespace velmora
